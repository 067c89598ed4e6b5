/*
 * Answers size queries by reducing them to one lookup, Get, that takes the kind of size and the
 * axis. Get tries the node's LayoutElement overrides first and falls back to the components that
 * report their own size.
 */
#include "engine/ui/LayoutUtility.h"

#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
enum class Kind { Min, Preferred, Flexible };

float Override(const LayoutElement& e, Kind k, int axis) {
  switch (k) {
    case Kind::Min: return axis == 0 ? e.minWidth : e.minHeight;
    case Kind::Preferred: return axis == 0 ? e.preferredWidth : e.preferredHeight;
    case Kind::Flexible: return axis == 0 ? e.flexibleWidth : e.flexibleHeight;
  }
  return -1.0f;
}

float FromElement(const ILayoutElement& e, Kind k, int axis) {
  switch (k) {
    case Kind::Min: return axis == 0 ? e.minWidth() : e.minHeight();
    case Kind::Preferred: return axis == 0 ? e.preferredWidth() : e.preferredHeight();
    case Kind::Flexible: return axis == 0 ? e.flexibleWidth() : e.flexibleHeight();
  }
  return 0.0f;
}

float Get(const RectTransform& rect, Kind k, int axis) {
  const GameObject& obj = rect.gameObject();
  // The choice is made per value, not per element: an element with only minWidth set decides the
  // minimum width and leaves the preferred width to the others. Zero counts as set, so it can
  // force a size down to nothing.
  for (LayoutElement* e : obj.GetComponents<LayoutElement>()) {
    if (!e->isActiveAndEnabled()) continue;
    float v = Override(*e, k, axis);
    if (v >= 0.0f) return v;
  }
  // Starting from 0 means a negative size reported by a component never gets through.
  float best = 0.0f;
  for (auto& c : obj.components()) {
    if (c->IsPendingDestroy() || !c->isActiveAndEnabled()) continue;
    if (auto* e = dynamic_cast<const ILayoutElement*>(c.get())) best = Mathf::Max(best, FromElement(*e, k, axis));
  }
  return best;
}
}  // namespace

float LayoutUtility::GetMinSize(const RectTransform& rect, int axis) { return Get(rect, Kind::Min, axis); }

float LayoutUtility::GetPreferredSize(const RectTransform& rect, int axis) {
  // The two kinds may come from different components, so they can disagree: min 80 with preferred
  // 50 gives 80.
  return Mathf::Max(Get(rect, Kind::Min, axis), Get(rect, Kind::Preferred, axis));
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, int axis) { return Get(rect, Kind::Flexible, axis); }

bool LayoutUtility::IgnoresLayout(const GameObject& obj) {
  for (LayoutElement* e : obj.GetComponents<LayoutElement>())
    if (e->isActiveAndEnabled() && e->ignoreLayout) return true;
  return false;
}

}  // namespace engine
