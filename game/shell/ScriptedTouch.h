#pragma once
// The scripted player's fingers: pointers fed to the event system exactly as the platform
// feeds a person's touches, so every press goes through the same path as a finger's (UI
// raycast, press, drag, release, click).
//
// - Find(name): the first active widget with that object name under a root canvas (what it
//   found, or that it found none, is kept until the object tree changes; then the names asked
//   for since the change before are looked for again in one walk).
// - Reachable(widget): a finger at the widget's centre would land on it: the topmost UI hit
//   there is the widget or one of its children (it is shown, and no fade or page covers it).
// - Down(finger, widget, offset): the finger goes down at the widget's centre (plus `offset`
//   pixels), when it is reachable and the finger is up; false otherwise.
// - MoveTo(finger, offset): a held finger moves to its widget's centre plus `offset`.
// - Up(finger): a held finger lifts where it is. Lift() lifts every finger.
// What is fed takes effect in the next frame's input phase, as a real touch does.

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "engine/ui/RectTransform.h"

namespace engine {
class Engine;
}

namespace game {

class ScriptedTouch {
 public:
  // The left thumb steers, the right one presses the fight's buttons, the index finger taps
  // the screens' buttons.
  enum class Finger { LeftThumb = 0, RightThumb = 1, Index = 2 };

  // A name asked for, what was found for it, and whether it was asked for since the tree last
  // changed.
  struct Found {
    std::string name;
    engine::RectTransform* widget = nullptr;
    bool asked = false;
  };

  explicit ScriptedTouch(engine::Engine& engine) : _engine(&engine) {}

  engine::RectTransform* Find(const std::string& name) const;
  bool Reachable(engine::RectTransform* widget) const;
  bool Down(Finger finger, engine::RectTransform* widget, engine::Vector2 offset = {});
  void MoveTo(Finger finger, engine::Vector2 offset);
  void Up(Finger finger);
  void Lift();
  bool IsDown(Finger finger) const { return _down[Index(finger)]; }
  // The widget a held finger went down on (null when up or when the widget is gone).
  engine::RectTransform* HeldWidget(Finger finger) const { return _held[Index(finger)].Get(); }

 private:
  static std::size_t Index(Finger f) { return static_cast<std::size_t>(f); }
  static int PointerId(Finger f) { return 700 + static_cast<int>(f); }

  engine::Engine* _engine;
  // Looks for the names of _found from `from` on (the ones before are kept as found).
  void FindAll(std::size_t from = 0) const;

  mutable std::vector<Found> _found;
  mutable std::vector<char> _decided;  // kept for its room: a walk's "first match seen" per name
  mutable std::uint64_t _foundVersion = 0;
  std::array<engine::Ref<engine::RectTransform>, 3> _held;
  std::array<bool, 3> _down{};
};

}  // namespace game
