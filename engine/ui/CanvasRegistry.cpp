/*
 * Keeps the registered canvases in instance-ID order and derives from them the active roots in
 * draw order. Add and Remove invalidate the derived list; Roots refills it on its next call, or
 * when the engine's tree version has changed. Callers get a reference to that shared list, so a
 * later call can change it under them.
 */
#include "engine/ui/CanvasRegistry.h"

#include <algorithm>
#include <functional>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

namespace {
// Sorting orders 5, 0, 0 with IDs 1, 2, 3 draw as IDs 2, 3, 1.
bool DrawsBefore(const Canvas* a, const Canvas* b) {
  if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
  return a->GetInstanceID() < b->GetInstanceID();
}
}  // namespace

CanvasRegistry* CanvasRegistry::Of(Engine& engine) { return engine.GetModule<CanvasRegistry>(); }

CanvasRegistry& CanvasRegistry::Install(Engine& engine) {
  if (auto* registry = Of(engine)) return *registry;
  return *engine.AddModule(std::make_unique<CanvasRegistry>(engine));
}

bool CanvasRegistry::IsCanvasGroup(const Component& c) {
  const std::type_info* type = &typeid(c);
  // Sorted by type_info address, so on a miss this is also the insertion point, and later
  // components of that type skip the dynamic_cast.
  auto at = std::lower_bound(_groupTypes.begin(), _groupTypes.end(), type,
                             [](const TypeAnswer& a, const std::type_info* t) { return std::less<>{}(a.type, t); });
  if (at != _groupTypes.end() && at->type == type) return at->yes;
  const bool yes = dynamic_cast<const CanvasGroup*>(&c) != nullptr;
  _groupTypes.insert(at, TypeAnswer{type, yes});
  return yes;
}

void CanvasRegistry::Add(Canvas* canvas) {
  if (!canvas || std::find(_canvases.begin(), _canvases.end(), canvas) != _canvases.end()) return;
  auto at = std::upper_bound(_canvases.begin(), _canvases.end(), canvas, [](const Canvas* a, const Canvas* b) {
    return a->GetInstanceID() < b->GetInstanceID();
  });
  _canvases.insert(at, canvas);
  _rootsKept = false;
}

void CanvasRegistry::Remove(Canvas* canvas) {
  std::erase(_canvases, canvas);
  // Dropped here too, so the kept list never holds the removed pointer while awaiting its rebuild.
  std::erase(_roots, canvas);
  _rootsKept = false;
}

const std::vector<Canvas*>& CanvasRegistry::Roots() {
  const std::uint64_t version = _engine->TreeVersion();
  if (!_rootsKept || _rootsVersion != version) {
    _roots.clear();
    for (Canvas* c : _canvases)
      if (c->isActiveAndEnabled() && c->isRootCanvas()) _roots.push_back(c);
    _rootsVersion = version;
    _rootsKept = true;
    std::stable_sort(_roots.begin(), _roots.end(), DrawsBefore);
  } else if (!std::is_sorted(_roots.begin(), _roots.end(), DrawsBefore)) {
    // sortingOrder is a plain field: writing it changes no version, so order is checked even when
    // the list is kept.
    std::stable_sort(_roots.begin(), _roots.end(), DrawsBefore);
  }
  return _roots;
}

}  // namespace engine
