#pragma once
// A value between minValue and maxValue, set by code or by pressing and dragging along
// the slider.
//
// Rules:
// - The value is clamped to [min, max] (NaN reads as min) and rounded when wholeNumbers;
//   changing min, max or wholeNumbers re-applies that to the current value.
// - onValueChanged(value) is raised only when the value changes; SetValueWithoutNotify
//   changes it silently.
// - normalizedValue is the value's place in [min, max] as 0..1 (0 when min == max).
// - Visuals: fillRect's anchors span 0..normalizedValue along the direction (the rest of
//   its anchors 0..1); handleRect's anchors sit at normalizedValue.
// - A press (and every drag movement after it) sets the value from the pointer's place
//   along the handle's parent rectangle (else the fill's parent, else the slider's own);
//   drags start without a threshold. Only while interactable.

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"

namespace engine {

class RectTransform;

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  Event<float> onValueChanged;

  Direction direction() const { return _direction; }
  void setDirection(Direction d);
  float minValue() const { return _min; }
  float maxValue() const { return _max; }
  bool wholeNumbers() const { return _wholeNumbers; }
  void setMinValue(float v);
  void setMaxValue(float v);
  void setWholeNumbers(bool v);

  float value() const { return _value; }
  void setValue(float v) { Set(v, true); }
  void SetValueWithoutNotify(float v) { Set(v, false); }
  float normalizedValue() const;
  void setNormalizedValue(float n);

  void OnEnable() override;
  void OnPointerDown(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnInitializePotentialDrag(PointerEventData& data) override;

 private:
  float ClampValue(float v) const;
  void Set(float v, bool notify);
  void UpdateVisuals();
  void SetFromPointer(PointerEventData& data);
  int axis() const { return _direction == Direction::LeftToRight || _direction == Direction::RightToLeft ? 0 : 1; }
  bool reversed() const { return _direction == Direction::RightToLeft || _direction == Direction::TopToBottom; }

  Direction _direction = Direction::LeftToRight;
  float _min = 0.0f;
  float _max = 1.0f;
  bool _wholeNumbers = false;
  float _value = 0.0f;
};

}  // namespace engine
