#pragma once
// Keys press on-screen buttons, as a finger would: while a bound key is held, a pointer
// of its own is down at the centre of the first active widget with the bound object
// name, so holds, releases and clicks behave exactly as with touch. Bindings come from
// content (content/ui/keys.json: { "keys": { "Space": "SoundButton", ... } }); a key
// whose widget is not on screen does nothing.
//
// Loading: keys are named as the window names them ("Left", "Return", "Space", "Z"). Given a
// test of key names, a name that is no key is logged once, naming the file and the JSON
// path, and left unbound; so is a binding whose value is not a widget name.

#include <functional>
#include <map>
#include <string>

#include "engine/core/EngineModule.h"

namespace engine {

class Engine;
class EventSystem;

class KeyBindings : public EngineModule {
 public:
  // Added after the event system, so a key seen this frame presses on the next.
  static KeyBindings& Install(Engine& engine);
  void Bind(const std::string& key, const std::string& objectName) { _bindings[key] = objectName; }
  // True when the window can send a key of that name.
  using KeyNameTest = std::function<bool(const std::string&)>;
  // Both return how many keys were bound. Without a test every name is taken.
  int LoadFile(const std::string& path, const KeyNameTest& isKey = {});
  int LoadText(const std::string& text, const std::string& source, const KeyNameTest& isKey = {});
  // The widget bound to a key; empty when none.
  std::string BoundTo(const std::string& key) const;
  static std::string DefaultPath();
  void OnInput() override;

 private:
  std::map<std::string, std::string> _bindings;
  std::map<std::string, int> _held;  // key -> pointer id while pressed
  int _nextPointer = 900;
};

}  // namespace engine
