#pragma once
// Pointer and key input of one engine, fed by the platform layer (or a test) and read by
// the event system and by game code that polls.
//
// Rules:
// - Feeding (PointerDown/Move/Up, Scroll, KeyDown/KeyUp) queues events; they take effect
//   at the next BeginFrame, which the event system calls at the start of the frame's
//   input phase. Events keep their order, so a press and release inside one frame are
//   both seen.
// - Pointer ids: kMouse (-1) is the mouse, which exists from its first event on and keeps
//   hovering after a release. Every other id is a finger: it exists from its down to its
//   up. Moves and ups of a finger that is not down are ignored; a second down of a held
//   pointer first releases it where it is.
// - Keys are names (exact match). GetKeyDown / GetKeyUp are true during the frame in
//   which the change took effect; GetKey while held. A down while held is ignored (no key
//   repeat), and an up of a key that is not held is ignored.
// - The primary pointer is the one pressed first while no other was held; it stays
//   primary until the next press with nothing held.

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/math/Vector2.h"

namespace engine {

struct PointerEvent {
  enum class Kind { Down, Move, Up, Scroll };
  Kind kind = Kind::Move;
  int pointerId = 0;
  Vector2 position;
  Vector2 scrollDelta;
};

class InputState {
 public:
  static constexpr int kMouse = -1;

  // Feeding.
  void PointerDown(int pointerId, Vector2 screenPosition);
  void PointerMove(int pointerId, Vector2 screenPosition);
  void PointerUp(int pointerId, Vector2 screenPosition);
  // Up where the pointer is (its last fed position).
  void PointerUp(int pointerId);
  void Scroll(int pointerId, Vector2 delta);
  void KeyDown(const std::string& name);
  void KeyUp(const std::string& name);

  // Applies everything fed since the previous call; returns this frame's pointer events
  // (the ones that took effect, in order).
  const std::vector<PointerEvent>& BeginFrame();
  const std::vector<PointerEvent>& frameEvents() const { return _frameEvents; }

  // Keys, as of this frame.
  bool GetKey(const std::string& name) const { return _keysHeld.count(name) > 0; }
  bool GetKeyDown(const std::string& name) const { return _keysDown.count(name) > 0; }
  bool GetKeyUp(const std::string& name) const { return _keysUp.count(name) > 0; }
  bool AnyKeyDown() const { return !_keysDown.empty(); }

  // Pointers, as of this frame.
  bool HasPointer(int pointerId) const { return _pointers.count(pointerId) > 0; }
  bool IsPressed(int pointerId) const;
  Vector2 PointerPosition(int pointerId) const;
  bool GetPointerDown(int pointerId) const { return _pointersDown.count(pointerId) > 0; }
  bool GetPointerUp(int pointerId) const { return _pointersUp.count(pointerId) > 0; }
  std::vector<int> PressedPointers() const;

  // The primary pointer: went down this frame, is held, went up this frame, position.
  bool GetPrimaryDown() const { return _hasPrimary && GetPointerDown(_primary); }
  bool GetPrimary() const { return _hasPrimary && IsPressed(_primary); }
  bool GetPrimaryUp() const { return _hasPrimary && GetPointerUp(_primary); }
  Vector2 PrimaryPosition() const { return _primaryPosition; }

 private:
  struct Pointer {
    Vector2 position;
    bool pressed = false;
  };
  struct KeyEvent {
    std::string name;
    bool down = false;
  };
  // The state as fed so far (ahead of the frame state), to validate and place events.
  std::map<int, Pointer> _fedPointers;
  std::vector<PointerEvent> _queued;
  std::vector<KeyEvent> _queuedKeys;

  std::map<int, Pointer> _pointers;
  std::set<int> _pointersDown;
  std::set<int> _pointersUp;
  std::vector<PointerEvent> _frameEvents;
  std::set<std::string> _keysHeld;
  std::set<std::string> _keysDown;
  std::set<std::string> _keysUp;
  int _primary = 0;
  bool _hasPrimary = false;
  Vector2 _primaryPosition;
};

}  // namespace engine
