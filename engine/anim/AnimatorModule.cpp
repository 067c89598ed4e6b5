#include "engine/anim/AnimatorModule.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"

namespace engine {

AnimatorModule& AnimatorModule::Of(Engine& engine) {
  if (auto* existing = engine.GetModule<AnimatorModule>()) return *existing;
  return *engine.AddModule(std::unique_ptr<AnimatorModule>(new AnimatorModule(engine)));
}

int AnimatorModule::AnimatorCount() const {
  int n = 0;
  for (const auto& a : _animators) n += a ? 1 : 0;
  for (const auto& a : _joining) n += a ? 1 : 0;
  return n;
}

void AnimatorModule::Join(Animator* animator) { _joining.emplace_back(animator); }

void AnimatorModule::OnAnimate() {
  if (_running) return;
  _running = true;
  std::erase_if(_animators, [](const Ref<Animator>& a) { return !a; });
  if (!_joining.empty()) {
    auto joining = std::move(_joining);
    _joining.clear();
    for (auto& a : joining) {
      if (!a) continue;
      const auto id = a->GetInstanceID();
      auto at = std::upper_bound(_animators.begin(), _animators.end(), id,
                                 [](std::uint64_t v, const Ref<Animator>& r) { return v < r->GetInstanceID(); });
      _animators.insert(at, a);
    }
  }

  for (auto& a : _animators) a->ClearDelta();
  const double dt = _engine->TimeData().deltaTime;
  if (dt > 0.0) {
    std::vector<Animator*>& ran = _ran;  // kept between frames: the pass allocates nothing
    ran.clear();
    const std::size_t count = _animators.size();
    for (std::size_t i = 0; i < count; ++i) {
      Animator* a = _animators[i].Get();
      if (!a || !a->isActiveAndEnabled()) continue;
      try {
        a->RunPass(dt, true);
      } catch (const std::exception& ex) {
        Debug::LogError("Exception in the animation pass of " + a->GetName() + ": " + ex.what());
      }
      ran.push_back(a);
    }
    // The IK pass hook, after every animator's events.
    for (std::size_t i = 0; i < ran.size(); ++i) {
      Animator* a = ran[i];
      if (!a->IsAlive() || !a->isActiveAndEnabled()) continue;
      GameObject& obj = a->gameObject();
      const std::size_t n = obj.components().size();
      for (std::size_t k = 0; k < n && k < obj.components().size(); ++k) {
        Component* c = obj.components()[k].get();
        if (!c->HasStarted() || !c->isActiveAndEnabled()) continue;
        try {
          c->OnAnimatorIK(0);
        } catch (const std::exception& ex) {
          Debug::LogError("Exception in OnAnimatorIK of " + c->GetName() + ": " + ex.what());
        } catch (...) {
          Debug::LogError("Exception in OnAnimatorIK of " + c->GetName());
        }
      }
    }
    ran.clear();
  }
  _running = false;
}

void AnimatorModule::OnShutdown() {
  _animators.clear();
  _joining.clear();
}

}  // namespace engine
