#include "game/shell/ScriptedTouch.h"

#include <vector>

#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRegistry.h"
#include "engine/ui/EventSystem.h"

namespace game {

namespace {

// Under `g` (itself included), in tree order over active objects: each entry not yet decided
// is decided by the first object with its name, found when that object has a RectTransform.
void FindActive(engine::GameObject& g, std::vector<ScriptedTouch::Found>& found, std::vector<char>& decided,
                std::size_t& left) {
  if (left == 0 || !g.activeInHierarchy()) return;
  const std::string& name = g.name();
  for (std::size_t i = 0; i < found.size(); ++i) {
    if (decided[i] || found[i].name != name) continue;
    decided[i] = 1;
    --left;
    found[i].widget = g.GetComponent<engine::RectTransform>();
  }
  for (engine::Transform* c : g.transform().children()) FindActive(c->gameObject(), found, decided, left);
}

bool IsWithin(engine::Transform* t, const engine::Transform* ancestor) {
  for (; t; t = t->parent())
    if (t == ancestor) return true;
  return false;
}

engine::Vector2 Centre(engine::RectTransform* widget) { return widget->screenRect().center(); }

}  // namespace

engine::RectTransform* ScriptedTouch::Find(const std::string& name) const {
  if (_foundVersion != _engine->TreeVersion()) {
    // The tree changed: the names asked for since the last change are looked for again, all in
    // one walk (a player's checks ask for the same few buttons frame after frame).
    std::erase_if(_found, [](const Found& f) { return !f.asked; });
    for (Found& f : _found) f.asked = false;
    _foundVersion = _engine->TreeVersion();
    FindAll();
  }
  for (Found& f : _found)
    if (f.name == name) {
      f.asked = true;
      return f.widget;
    }
  _found.push_back(Found{name, nullptr, true});
  FindAll(_found.size() - 1);
  return _found.back().widget;
}

void ScriptedTouch::FindAll(std::size_t from) const {
  // The first active object with the name under a root canvas, canvases in registration order:
  // one whose first such object has no RectTransform leaves the name to the next canvas.
  for (std::size_t i = from; i < _found.size(); ++i) _found[i].widget = nullptr;
  _decided.assign(_found.size(), 1);
  static const std::vector<engine::Canvas*> none;
  const engine::CanvasRegistry* registry = engine::CanvasRegistry::Of(*_engine);
  for (engine::Canvas* canvas : registry ? registry->Canvases() : none) {
    std::size_t left = 0;
    for (std::size_t i = from; i < _found.size(); ++i) {
      _decided[i] = _found[i].widget != nullptr;
      if (!_decided[i]) ++left;
    }
    if (left == 0) break;
    if (!canvas->isActiveAndEnabled() || !canvas->isRootCanvas()) continue;
    FindActive(canvas->gameObject(), _found, _decided, left);
  }
}

bool ScriptedTouch::Reachable(engine::RectTransform* widget) const {
  engine::EventSystem* events = _engine->GetModule<engine::EventSystem>();
  if (!widget || !events || !widget->gameObject().activeInHierarchy()) return false;
  const engine::RaycastResult hit = events->RaycastTopmost(Centre(widget));
  if (!hit.isValid()) return false;
  return IsWithin(&hit.gameObject.Get()->transform(), &widget->transform());
}

bool ScriptedTouch::Down(Finger finger, engine::RectTransform* widget, engine::Vector2 offset) {
  engine::EventSystem* events = _engine->GetModule<engine::EventSystem>();
  if (!events || IsDown(finger) || !Reachable(widget)) return false;
  events->input().PointerDown(PointerId(finger), Centre(widget) + offset);
  _down[Index(finger)] = true;
  _held[Index(finger)] = widget;
  return true;
}

void ScriptedTouch::MoveTo(Finger finger, engine::Vector2 offset) {
  engine::EventSystem* events = _engine->GetModule<engine::EventSystem>();
  engine::RectTransform* widget = HeldWidget(finger);
  if (events && widget && _down[Index(finger)]) events->input().PointerMove(PointerId(finger), Centre(widget) + offset);
}

void ScriptedTouch::Up(Finger finger) {
  if (!_down[Index(finger)]) return;
  if (engine::EventSystem* events = _engine->GetModule<engine::EventSystem>()) events->input().PointerUp(PointerId(finger));
  _down[Index(finger)] = false;
  _held[Index(finger)] = nullptr;
}

void ScriptedTouch::Lift() {
  for (Finger f : {Finger::LeftThumb, Finger::RightThumb, Finger::Index}) Up(f);
}

}  // namespace game
