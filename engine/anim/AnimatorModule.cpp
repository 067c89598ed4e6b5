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
  for (const Animator* a : _animators) n += a ? 1 : 0;
  for (const Animator* a : _joining) n += a ? 1 : 0;
  return n;
}

void AnimatorModule::Join(Animator* animator) {
  animator->_module = this;
  _joining.push_back(animator);
}

void AnimatorModule::Leave(Animator* animator) {
  animator->_module = nullptr;
  for (Animator*& a : _joining)
    if (a == animator) a = nullptr;
  for (Animator*& a : _animators)
    if (a == animator) a = nullptr;
  for (Animator*& a : _ran)
    if (a == animator) a = nullptr;
}

void AnimatorModule::OnAnimate() {
  if (_running) return;
  _running = true;
  std::erase(_animators, nullptr);
  if (!_joining.empty()) {
    for (Animator* a : _joining) {
      if (!a) continue;
      const auto id = a->GetInstanceID();
      auto at = std::upper_bound(_animators.begin(), _animators.end(), id,
                                 [](std::uint64_t v, const Animator* r) { return v < r->GetInstanceID(); });
      _animators.insert(at, a);
    }
    _joining.clear();
  }

  ++_passes;  // every animator's root motion of the last pass now reads zero
  const double dt = _engine->TimeData().deltaTime;
  if (dt > 0.0) {
    std::vector<Animator*>& ran = _ran;  // kept between frames: the pass allocates nothing
    ran.clear();
    const std::size_t count = _animators.size();
    for (std::size_t i = 0; i < count; ++i) {
      Animator* a = _animators[i];
      if (!a || !a->isActiveAndEnabled()) continue;
      try {
        a->RunPass(dt, true);
      } catch (const std::exception& ex) {
        Debug::LogError("Exception in the animation pass of " + a->GetName() + ": " + ex.what());
      }
      ran.push_back(a);
    }
    // The IK pass hook, after every animator's events. One destroyed meanwhile has left the
    // list (Leave), so no alive flag need be read.
    for (std::size_t i = 0; i < ran.size(); ++i) {
      Animator* a = ran[i];
      if (!a || !a->isActiveAndEnabled()) continue;
      CallAnimatorIK(*a);
    }
    ran.clear();
  }
  _running = false;
}

void AnimatorModule::CallAnimatorIK(Animator& animator) {
  GameObject& obj = animator.gameObject();
  std::vector<Component*>& receivers = animator._ikReceivers;
  if (animator._ikVersion != obj.componentsVersion()) {
    receivers.clear();
    for (const auto& c : obj.components())
      if (!c->_noAnimatorIK && !c->IsPendingDestroy()) receivers.push_back(c.get());
    animator._ikVersion = obj.componentsVersion();
  }
  // A hook may add or destroy components: the list is walked by index as it was made, and a
  // change of the object's components ends the walk (the next frame makes it again).
  const std::uint64_t version = animator._ikVersion;
  for (std::size_t k = 0; k < receivers.size() && obj.componentsVersion() == version; ++k) {
    Component* c = receivers[k];
    if (!c->HasStarted() || !c->isActiveAndEnabled()) continue;
    try {
      c->OnAnimatorIK(0);
    } catch (const std::exception& ex) {
      Debug::LogError("Exception in OnAnimatorIK of " + c->GetName() + ": " + ex.what());
    } catch (...) {
      Debug::LogError("Exception in OnAnimatorIK of " + c->GetName());
    }
    if (c->_noAnimatorIK && obj.componentsVersion() == version) receivers.erase(receivers.begin() + static_cast<std::ptrdiff_t>(k--));
  }
}

void AnimatorModule::OnShutdown() {
  for (Animator* a : _animators)
    if (a) a->_module = nullptr;
  for (Animator* a : _joining)
    if (a) a->_module = nullptr;
  _animators.clear();
  _joining.clear();
}

}  // namespace engine
