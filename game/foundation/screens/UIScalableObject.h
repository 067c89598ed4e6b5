#pragma once
// A looping scale pulse of UI objects.
//
// - Scale for progress d: Lerp(startScale, finalScale, d); with type Curve plus
//   curveSeed x curve.GetValue(curve.loopLength x d). Applied to every object of
//   objectsForScale, or to this object when the list is empty.
// - The loop: t from 0, forward. Each frame it applies the scale for t / animationLength,
//   waits a frame, then advances by the frame's scaled time. Forward, on reaching
//   animationLength it clamps there (and shows the final scale); without `loop` it raises
//   finishAction and ends; with `loop` it restarts at 0 (Repeat) or turns back (PingPong).
//   Backward, on reaching 0 it clamps; without `loop` finishAction and the end; with
//   PingPong forward again. An animationLength of 0 or less shows the final scale and the
//   pass is done (finishAction).
// - finishAction gets, on creation, StopScaling() and then the raising of stopEvent.
// - StartScaling() does nothing while a loop is running; StartScaling(duration) first sets
//   animationLength. StopScaling() stops the loop and forgets it.
// - Activated with playOnAwake: StartScaling(). Deactivation stops the loop and forgets it,
//   so the next activation starts a fresh one.

#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "game/foundation/screens/CurveData.h"
#include "game/foundation/screens/LoopType.h"
#include "game/foundation/screens/MoveType.h"

namespace game {

class UIScalableObject : public engine::Component {
 public:
  UIScalableObject() {
    wantsFixedUpdate = false;
    wantsUpdate = false;
    wantsLateUpdate = false;
  }

  std::vector<engine::Ref<engine::GameObject>> objectsForScale;
  bool playOnAwake = true;
  bool loop = true;
  LoopType loopType = LoopType::PingPong;
  engine::Vector3 startScale = engine::Vector3::one();
  engine::Vector3 finalScale = engine::Vector3::one();
  float animationLength = 1.0f;
  MoveType type = MoveType::Linear;
  std::shared_ptr<const CurveData> curve;
  engine::Vector3 curveSeed = engine::Vector3::zero();
  engine::Event<> stopEvent;
  engine::Event<> finishAction;

  void StartScaling();
  void StartScaling(float duration);
  void StopScaling();
  bool IsScaling() const { return _running; }

  // The scale for progress d (0..1).
  engine::Vector3 ScaleAt(float d) const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  static engine::Routine Loop(UIScalableObject* self, float length);
  void Apply(float d);

  bool _running = false;
  engine::RoutineHandle _routine;
};

}  // namespace game
