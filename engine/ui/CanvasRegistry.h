#pragma once
// The canvases of one engine, so the UI's per-frame work (layout, pointer raycasts, drawing)
// finds them without searching the object tree. An engine module, added by the first
// canvas that is enabled.
//
// Rules:
// - A Canvas is listed from its OnEnable to its OnDisable (or destruction), in creation
//   order.
// - Roots(): the listed canvases that are active, enabled, not pending destruction and
//   have no Canvas above them, in draw order: by sortingOrder, ties in creation order.
//   Found again only after the object tree changed; re-sorted when a sortingOrder changed.

#include <cstdint>
#include <typeinfo>
#include <vector>

#include "engine/core/EngineModule.h"

namespace engine {

class Canvas;
class Component;
class Engine;

class CanvasRegistry : public EngineModule {
 public:
  explicit CanvasRegistry(Engine& engine) : _engine(&engine) {}

  // The engine's registry, or nullptr when no canvas was ever enabled in it.
  static CanvasRegistry* Of(Engine& engine);
  // The engine's registry, added when it has none.
  static CanvasRegistry& Install(Engine& engine);

  void Add(Canvas* canvas);
  void Remove(Canvas* canvas);
  const std::vector<Canvas*>& Canvases() const { return _canvases; }
  const std::vector<Canvas*>& Roots();
  // Whether `c` is a CanvasGroup (or of a type derived from one), learned once per type.
  bool IsCanvasGroup(const Component& c);
  // A number for one screen point's pointer tests, never given before in this engine (what a
  // node keeps of a test is known by it).
  std::uint64_t NextPointerTest() { return ++_pointerTests; }

  void OnShutdown() override {
    _canvases.clear();
    _roots.clear();
  }

 private:
  Engine* _engine;
  std::vector<Canvas*> _canvases;
  std::vector<Canvas*> _roots;
  struct TypeAnswer {
    const std::type_info* type;
    bool yes;
  };
  std::vector<TypeAnswer> _groupTypes;  // sorted by type
  std::uint64_t _rootsVersion = 0;
  std::uint64_t _pointerTests = 0;
  bool _rootsKept = false;
};

}  // namespace engine
