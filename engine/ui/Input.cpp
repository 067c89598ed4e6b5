/*
 * Forwards each poll to the current event system's InputState, looked up anew on every call, so a
 * switch of the current system shows at once. The answers are frame state: input fed since the
 * last BeginFrame is not seen yet.
 */
#include "engine/ui/Input.h"

#include "engine/ui/EventSystem.h"

namespace engine {

InputState* Input::state() {
  EventSystem* es = EventSystem::current();
  // May be null, so each caller tests it first.
  return es ? &es->input() : nullptr;
}

bool Input::GetKey(const std::string& name) {
  InputState* s = state();
  return s && s->GetKey(name);
}
bool Input::GetKeyDown(const std::string& name) {
  InputState* s = state();
  return s && s->GetKeyDown(name);
}
bool Input::GetKeyUp(const std::string& name) {
  InputState* s = state();
  return s && s->GetKeyUp(name);
}
bool Input::GetPointerDown() {
  InputState* s = state();
  return s && s->GetPrimaryDown();
}
bool Input::GetPointer() {
  InputState* s = state();
  return s && s->GetPrimary();
}
bool Input::GetPointerUp() {
  InputState* s = state();
  return s && s->GetPrimaryUp();
}
Vector2 Input::pointerPosition() {
  InputState* s = state();
  return s ? s->PrimaryPosition() : Vector2::zero();
}

}  // namespace engine
