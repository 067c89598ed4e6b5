#pragma once
// The engine module that plays every tween (Tween.h holds the rules). In the frame's tween
// phase (after LateUpdate) it advances each standalone tween and sequence in creation
// order, on scaled or unscaled time, and drops those that ended or whose target is gone.
//
// The pass works on the list as it was when the phase began: tweens made during it join the
// next frame's pass; tweens killed during it stop at once and leave the list after the pass.
// Before each tween steps its targets are checked, and after the pass every tween is
// checked again, so a target whose destruction was requested during the pass is seen
// while it is still in memory.
// Cost: O(live tweens + their targets) per frame.

#include <memory>
#include <vector>

#include "engine/core/EngineModule.h"
#include "engine/tween/TweenCore.h"

namespace engine {

class Engine;
class Object;

class TweenManager : public EngineModule {
 public:
  explicit TweenManager(Engine& engine);
  ~TweenManager() override;

  // The engine's tween module, added on first use. Add it when the engine is set up if
  // tweens may first be made from inside another module's hook.
  static TweenManager& Of(Engine& engine);

  // Registers a new standalone tween (the factories and Sequence::Create call this).
  void Add(const std::shared_ptr<TweenCore>& tween);
  // Standalone tweens and sequences not yet killed.
  int ActiveCount() const;
  // Kills every tween (completing each when `complete`), latest first; returns how many.
  int KillAll(bool complete = false);
  // Kills the tweens bound to `target` (directly or through a tween of a sequence).
  int KillTweensOf(const Object* target, bool complete = false);

  void OnTweens() override;
  void OnShutdown() override;

 private:
  // Kills a tween whose target is being destroyed (OnKill fires) or gone (silently).
  static bool DropIfUnbound(TweenCore& tween);
  void Prune();

  Engine& _engine;
  std::vector<std::shared_ptr<TweenCore>> _tweens;  // creation order
};

}  // namespace engine
