#pragma once
// Base of the widgets a player presses: interactable flag, per-pointer hover and press,
// and the colour transition of a target graphic.
//
// Rules:
// - IsInteractable: the own flag and every canvas group above (CanvasGroup.h).
// - State: Disabled when not interactable; Pressed while some pointer that went down on
//   it is held and over it; Highlighted while some pointer is over it; else Normal.
//   Pointers are tracked by id, so two fingers on one widget release it only when both
//   have left.
// - ColorTint writes colors.<state> x colorMultiplier into targetGraphic's tint (the
//   graphic's own colour stays the game's), at once; None leaves the tint white.
// - Disabling the component (or deactivating its object) forgets every pointer.
// - targetGraphic defaults to the first Graphic on the object, found in Awake.

#include <set>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

class Graphic;

struct ColorBlock {
  Color normalColor = Color::white();
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  float colorMultiplier = 1.0f;
};

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
 public:
  enum class Transition { None, ColorTint };
  enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

  Selectable() {
    wantsFixedUpdate = false;
    wantsLateUpdate = false;
  }

  bool interactable() const { return _interactable; }
  void setInteractable(bool value);
  Transition transition = Transition::ColorTint;
  ColorBlock colors;
  Ref<Graphic> targetGraphic;

  bool IsActive() const { return isActiveAndEnabled(); }
  bool IsInteractable() const;
  SelectionState currentSelectionState() const;
  bool IsPressed() const;
  bool IsHighlighted() const { return !_hovering.empty(); }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  // Follows canvas-group changes.
  void Update() override { ApplyState(); }

  void OnPointerDown(PointerEventData& data) override;
  void OnPointerUp(PointerEventData& data) override;
  void OnPointerEnter(PointerEventData& data) override;
  void OnPointerExit(PointerEventData& data) override;

 protected:
  void ApplyState();

 private:
  bool _interactable = true;
  std::set<int> _pressing;
  std::set<int> _hovering;
};

}  // namespace engine
