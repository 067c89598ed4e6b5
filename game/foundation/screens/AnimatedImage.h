#pragma once
// The press animation of a button: its image grows by UiSettings::scaleDlt while a pointer
// holds it and shrinks back on release.
//
// - Created: startScale = the target's local scale; maxScale = startScale + scaleDlt.
// - Pointer down: stops a running release; unless a press is already running, notes the
//   current scale and lerps the target's scale from it to maxScale over
//   touchAnimationDuration through touchImageLerp.
// - Pointer up or exit: the mirror image, back to startScale over touchUpAnimationDuration
//   through touchUpImageLerp. A quick release scales back from wherever the press got to.
// - Both run on the UiSettings object. Without UiSettings the button does not animate
//   (one error is logged). The target defaults to the Image on the same object.

#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Image.h"

namespace game {

class UiSettings;

class AnimatedImage : public engine::Component,
                      public engine::IPointerDownHandler,
                      public engine::IPointerUpHandler,
                      public engine::IPointerExitHandler {
 public:
  explicit AnimatedImage(engine::Image* image = nullptr) : target(image) {
    wantsFixedUpdate = false;
    wantsUpdate = false;
    wantsLateUpdate = false;
  }

  engine::Ref<engine::Image> target;
  engine::Vector3 startScale = engine::Vector3::one();
  engine::Vector3 maxScale = engine::Vector3::one();
  engine::Vector3 currentScale = engine::Vector3::one();

  bool IsPressing() const;
  bool IsReleasing() const;

  void Awake() override;
  void OnDestroy() override;
  void OnPointerDown(engine::PointerEventData& data) override;
  void OnPointerUp(engine::PointerEventData& data) override { Release(); }
  void OnPointerExit(engine::PointerEventData& data) override { Release(); }

  void Press();
  void Release();

 private:
  void Animate(bool press);
  bool Running(const engine::RoutineHandle& handle) const;
  void StopOne(engine::RoutineHandle& handle);

  engine::Ref<UiSettings> _host;
  engine::RoutineHandle touchDown;
  engine::RoutineHandle touchUp;
};

}  // namespace game
