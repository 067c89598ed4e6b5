#include "engine/ui/CanvasGroup.h"

#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasRegistry.h"

namespace engine {

namespace {
// Calls f(group) for every counting group from obj upward; f returns false to stop.
template <class F>
void ForEachGroup(const GameObject& obj, F f) {
  CanvasRegistry* registry = CanvasRegistry::Of(obj.engine());
  for (const Transform* t = &obj.transform(); t; t = t->parent()) {
    // Most objects have no group: the kept first-of-type answer says so without a search.
    const GameObject& at = t->gameObject();
    if (!at.GetComponent<CanvasGroup>()) continue;
    bool stop = false;
    for (const auto& c : at.components()) {
      if (c->IsPendingDestroy()) continue;
      CanvasGroup* g = registry ? (registry->IsCanvasGroup(*c) ? static_cast<CanvasGroup*>(c.get()) : nullptr)
                                : dynamic_cast<CanvasGroup*>(c.get());
      if (!g || !g->isActiveAndEnabled()) continue;
      if (!f(*g)) return;
      stop = stop || g->ignoreParentGroups;
    }
    if (stop) return;
  }
}
}  // namespace

void CanvasGroup::setAlpha(float value) { _alpha = Mathf::Clamp01(value); }

float CanvasGroup::EffectiveAlpha(const GameObject& obj) {
  float a = 1.0f;
  ForEachGroup(obj, [&](CanvasGroup& g) {
    a *= g.alpha();
    return true;
  });
  return a;
}

bool CanvasGroup::IsInteractable(const GameObject& obj) {
  bool yes = true;
  ForEachGroup(obj, [&](CanvasGroup& g) { return yes = g.interactable; });
  return yes;
}

bool CanvasGroup::BlocksRaycasts(const GameObject& obj) {
  bool yes = true;
  ForEachGroup(obj, [&](CanvasGroup& g) { return yes = g.blocksRaycasts; });
  return yes;
}

}  // namespace engine
