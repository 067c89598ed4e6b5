#include "engine/ui/CanvasGroup.h"

#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {
// Calls f(group) for every counting group from obj upward; f returns false to stop.
template <class F>
void ForEachGroup(const GameObject& obj, F f) {
  for (const Transform* t = &obj.transform(); t; t = t->parent()) {
    // Most objects have no group: the kept first-of-type answer says so without a search.
    if (!t->gameObject().GetComponent<CanvasGroup>()) continue;
    bool stop = false;
    for (CanvasGroup* g : t->gameObject().GetComponents<CanvasGroup>()) {
      if (!g->isActiveAndEnabled()) continue;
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
