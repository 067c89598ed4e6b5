/*
 * Turns bound keys into pointer presses on widgets found by object name. Loading checks the JSON
 * and fills _bindings through Bind; OnInput then compares each binding with the key state and
 * sends pointer downs and ups to the event system's InputState. _held links the two halves of a
 * press: it remembers which pointer id a key put down, so that the same one is lifted later.
 */
#include "engine/ui/KeyBindings.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Debug.h"
#include "engine/json/Json.h"
#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRegistry.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// Depth first, a parent before its children and siblings in order. An inactive object ends the
// search of its whole branch.
GameObject* FindActive(GameObject& g, const std::string& name) {
  if (!g.activeInHierarchy()) return nullptr;
  if (g.name() == name) return &g;
  for (Transform* c : g.transform().children())
    if (GameObject* f = FindActive(c->gameObject(), name)) return f;
  return nullptr;
}
}  // namespace

KeyBindings& KeyBindings::Install(Engine& engine) {
  if (auto* k = engine.GetModule<KeyBindings>()) return *k;
  EventSystem::Install(engine);
  return *engine.AddModule(std::make_unique<KeyBindings>());
}

int KeyBindings::LoadFile(const std::string& path, const KeyNameTest& isKey) {
  std::ifstream in(path);
  if (!in) {
    Debug::LogError(path + ": cannot be read; no keys are bound");
    return 0;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  return LoadText(ss.str(), path, isKey);
}

std::string KeyBindings::BoundTo(const std::string& key) const {
  auto it = _bindings.find(key);
  return it == _bindings.end() ? std::string() : it->second;
}

int KeyBindings::LoadText(const std::string& text, const std::string& source, const KeyNameTest& isKey) {
  std::string limit;
  // The limits are tested on the raw text, before the parser has to handle it.
  if (!CheckJsonLimits(text, &limit)) {
    Debug::LogError(source + ": refused, " + limit);
    return 0;
  }
  // With exceptions turned off, malformed text comes back as a discarded value, which the next
  // test catches.
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object() || !doc.contains("keys") || !doc["keys"].is_object()) {
    Debug::LogError(source + ": $.keys: expected an object of key name to widget name");
    return 0;
  }
  int n = 0;
  for (auto& [key, v] : doc["keys"].items()) {
    if (!v.is_string() || v.get<std::string>().empty()) {
      Debug::LogError(source + ": $.keys." + key + ": expected a widget name; skipped");
      continue;
    }
    if (isKey && !isKey(key)) {
      Debug::LogError(source + ": $.keys." + key + ": no key is named \"" + key + "\"; it presses nothing");
      continue;
    }
    // Loading adds to what is already bound: a key bound before gets the new widget, and other
    // keys keep theirs.
    Bind(key, v.get<std::string>());
    ++n;
  }
  return n;
}

void KeyBindings::OnInput() {
  EventSystem* events = EventSystem::current();
  Engine* engine = Engine::Current();
  if (!events || !engine) return;
  InputState& input = events->input();
  if (_held.empty() && !input.AnyKeyDown()) return;  // no key to press or to let go of
  for (auto& [key, objectName] : _bindings) {
    auto held = _held.find(key);
    // The up goes to the remembered pointer id, with no new search for the widget, so it is sent
    // even if the widget has since been hidden or moved.
    if (held != _held.end() && !input.GetKey(key)) {
      input.PointerUp(held->second);
      _held.erase(held);
      continue;
    }
    if (held == _held.end() && input.GetKeyDown(key)) {
      static const std::vector<Canvas*> none;
      const CanvasRegistry* registry = CanvasRegistry::Of(*engine);
      for (Canvas* canvas : registry ? registry->Canvases() : none) {
        if (!canvas->isActiveAndEnabled() || !canvas->isRootCanvas()) continue;
        GameObject* target = FindActive(canvas->gameObject(), objectName);
        auto* rt = target ? target->GetComponent<RectTransform>() : nullptr;
        if (!rt) continue;
        // Each press takes a fresh id, counting up from 900, so two keys held together are two
        // separate pointers.
        const int id = _nextPointer++;
        input.PointerDown(id, rt->screenRect().center());
        _held[key] = id;
        // One key presses one widget: the first canvas with a match wins. Without a match nothing
        // enters _held, so no up follows.
        break;
      }
    }
  }
}

}  // namespace engine
