/*
 * Keeps two pictures of the pointers: _fedPointers, updated while events are fed, and _pointers,
 * which BeginFrame brings up to date by replaying the queue. Feeding checks events against the
 * first, because the second still shows the last frame. Keys are queued unchecked and filtered
 * during the replay. The queries read frame state only, so their answers hold until the next
 * BeginFrame.
 */
#include "engine/ui/InputState.h"

namespace engine {

void InputState::PointerDown(int pointerId, Vector2 screenPosition) {
  Pointer& p = _fedPointers[pointerId];
  // Must come before the position is overwritten, so the release lands at the old place.
  if (p.pressed) _queued.push_back({PointerEvent::Kind::Up, pointerId, p.position, {}});
  p.position = screenPosition;
  p.pressed = true;
  _queued.push_back({PointerEvent::Kind::Down, pointerId, screenPosition, {}});
}

void InputState::PointerMove(int pointerId, Vector2 screenPosition) {
  auto it = _fedPointers.find(pointerId);
  // Tested through find, since operator[] below would create an entry for a finger that is not
  // down.
  if (pointerId != kMouse && (it == _fedPointers.end() || !it->second.pressed)) return;
  Pointer& p = _fedPointers[pointerId];
  p.position = screenPosition;
  _queued.push_back({PointerEvent::Kind::Move, pointerId, screenPosition, {}});
}

void InputState::PointerUp(int pointerId, Vector2 screenPosition) {
  auto it = _fedPointers.find(pointerId);
  if (it == _fedPointers.end() || !it->second.pressed) return;
  _queued.push_back({PointerEvent::Kind::Up, pointerId, screenPosition, {}});
  if (pointerId == kMouse) {
    it->second.pressed = false;
    it->second.position = screenPosition;
  } else {
    _fedPointers.erase(it);
  }
}

void InputState::PointerUp(int pointerId) {
  auto it = _fedPointers.find(pointerId);
  if (it != _fedPointers.end()) PointerUp(pointerId, it->second.position);
}

void InputState::Scroll(int pointerId, Vector2 delta) {
  auto it = _fedPointers.find(pointerId);
  // A pointer never fed, or a lifted finger, has no position to scroll at.
  if (it == _fedPointers.end()) return;
  _queued.push_back({PointerEvent::Kind::Scroll, pointerId, it->second.position, delta});
}

void InputState::KeyDown(const std::string& name) { _queuedKeys.push_back({name, true}); }
void InputState::KeyUp(const std::string& name) { _queuedKeys.push_back({name, false}); }

const std::vector<PointerEvent>& InputState::BeginFrame() {
  _keysDown.clear();
  _keysUp.clear();
  for (const KeyEvent& k : _queuedKeys) {
    if (k.down) {
      // insert reports true only for a new name, which drops key repeats. A down and up in one
      // frame leave the key in both _keysDown and _keysUp, but not held.
      if (_keysHeld.insert(k.name).second) _keysDown.insert(k.name);
    } else if (_keysHeld.erase(k.name) > 0) {
      _keysUp.insert(k.name);
    }
  }
  _queuedKeys.clear();

  _pointersDown.clear();
  _pointersUp.clear();
  // The old frame's vector becomes the queue and is then emptied. Events fed while a caller walks
  // the returned list go to the queue and wait for the next frame.
  _frameEvents.swap(_queued);
  _queued.clear();
  for (const PointerEvent& e : _frameEvents) {
    switch (e.kind) {
      case PointerEvent::Kind::Down: {
        // Read before this pointer is stored, or it would count itself as held and never become
        // primary.
        bool anyHeld = !PressedPointers().empty();
        _pointers[e.pointerId] = Pointer{e.position, true};
        _pointersDown.insert(e.pointerId);
        if (!anyHeld) {
          _primary = e.pointerId;
          _hasPrimary = true;
        }
        break;
      }
      case PointerEvent::Kind::Move:
        _pointers[e.pointerId].position = e.position;
        break;
      case PointerEvent::Kind::Up:
        // Recorded apart from _pointers, so GetPointerUp still answers for a finger erased just
        // below.
        _pointersUp.insert(e.pointerId);
        if (e.pointerId == kMouse)
          _pointers[e.pointerId] = Pointer{e.position, false};
        else
          _pointers.erase(e.pointerId);
        break;
      case PointerEvent::Kind::Scroll:
        break;
    }
    // Kept separately so that PrimaryPosition outlives a lifted finger.
    if (_hasPrimary && e.pointerId == _primary) _primaryPosition = e.position;
  }
  return _frameEvents;
}

bool InputState::IsPressed(int pointerId) const {
  auto it = _pointers.find(pointerId);
  return it != _pointers.end() && it->second.pressed;
}

Vector2 InputState::PointerPosition(int pointerId) const {
  auto it = _pointers.find(pointerId);
  return it != _pointers.end() ? it->second.position : Vector2::zero();
}

std::vector<int> InputState::PressedPointers() const {
  std::vector<int> out;
  // The map is ordered, so ids come out ascending.
  for (auto& [id, p] : _pointers)
    if (p.pressed) out.push_back(id);
  return out;
}

}  // namespace engine
