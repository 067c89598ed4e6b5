#pragma once
// The engine module that runs the animation phase (frame phase 6): it advances every enabled
// Animator of an active object by the frame's scaled time, in creation order, firing their
// events; then, for each animator that ran, it calls OnAnimatorIK(0) on the started, enabled
// components of that animator's object (the IK pass hook), again in creation order.
//
// - Animators join on Awake (an object created inactive joins when first activated) and
//   leave when destroyed. One that joins during the pass runs from the next frame.
// - The IK hook goes to the components of the object that have one: each animator keeps the
//   list of them, made again when the object's components change; a component whose
//   OnAnimatorIK is the base one drops out of it at its first call.
// - In a frame without scaled time (time scale 0) no animator runs and every
//   deltaPosition() reads zero.
// - Cost: O(animators + their event keys crossed) per frame.
//
// Install it when the engine is set up: AnimatorModule::Of(engine). The first animator adds
// it otherwise, which must not happen from inside another module's hook (the engine is
// walking its module list then).

#include <cstdint>
#include <vector>

#include "engine/core/EngineModule.h"
#include "engine/core/Object.h"

namespace engine {

class Animator;
class Engine;

class AnimatorModule final : public EngineModule {
 public:
  // The engine's module, added when it has none.
  static AnimatorModule& Of(Engine& engine);

  // Animators taking part, live ones only.
  int AnimatorCount() const;

  void OnAnimate() override;
  void OnShutdown() override;

 private:
  friend class Animator;
  explicit AnimatorModule(Engine& engine) : _engine(&engine) {}
  void Join(Animator* animator);
  // From the animator's OnDestroy: its place is emptied, and the list closed up next pass.
  void Leave(Animator* animator);
  void CallAnimatorIK(Animator& animator);

  Engine* _engine;
  // Live animators by instance id, so in creation order (nullptr: one that left). Plain
  // pointers: an animator leaves before its memory goes, and a pass reads no alive flags.
  std::vector<Animator*> _animators;
  std::vector<Animator*> _joining;
  std::vector<Animator*> _ran;  // the pass's animators, for the IK hook (nullptr: one that left)
  bool _running = false;
  std::uint64_t _passes = 0;  // passes begun (root motion is valid for the pass that made it)
};

}  // namespace engine
