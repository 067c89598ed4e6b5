/*
 * Answers layer name questions from the current world's table, or from a built-in one when there
 * is no world. The table is chosen anew on each call, so the same name can give another number
 * once a different engine is current.
 */
#include "engine/physics/LayerMask.h"

#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {
const PhysicsLayers& CurrentLayers() {
  // Built once, on first use, so its names stamp stays the same between calls.
  static const PhysicsLayers builtIn;
  PhysicsWorld* world = PhysicsWorld::OfCurrent();
  return world ? world->layers() : builtIn;
}
}  // namespace

int LayerMask::NameToLayer(std::string_view name) { return CurrentLayers().NameToLayer(name); }

std::uint64_t LayerMask::NamesStamp() { return CurrentLayers().NamesStamp(); }

std::string LayerMask::LayerToName(int layer) { return CurrentLayers().LayerToName(layer); }

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  const PhysicsLayers& layers = CurrentLayers();
  unsigned bits = 0;
  for (std::string_view n : names) {
    int layer = layers.NameToLayer(n);
    // An unknown name gives -1, and shifting by a negative count is undefined, so it is skipped.
    // Layers 0 and 2 give 1 | 4 = 5; a repeated name changes nothing.
    if (layer >= 0) bits |= 1u << layer;
  }
  return static_cast<int>(bits);
}

int LayerMask::GetMask(const std::vector<std::string>& names) {
  const PhysicsLayers& layers = CurrentLayers();
  unsigned bits = 0;
  for (const std::string& n : names) {
    int layer = layers.NameToLayer(n);
    if (layer >= 0) bits |= 1u << layer;
  }
  return static_cast<int>(bits);
}

}  // namespace engine
