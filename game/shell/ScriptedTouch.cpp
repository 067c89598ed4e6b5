#include "game/shell/ScriptedTouch.h"

#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRegistry.h"
#include "engine/ui/EventSystem.h"

namespace game {

namespace {

engine::GameObject* FindActive(engine::GameObject& g, const std::string& name) {
  if (!g.activeInHierarchy()) return nullptr;
  if (g.name() == name) return &g;
  for (engine::Transform* c : g.transform().children())
    if (engine::GameObject* f = FindActive(c->gameObject(), name)) return f;
  return nullptr;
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
    _found.clear();
    _foundVersion = _engine->TreeVersion();
  }
  for (const auto& [known, widget] : _found)
    if (known == name) return widget;
  engine::RectTransform* widget = nullptr;
  static const std::vector<engine::Canvas*> none;
  const engine::CanvasRegistry* registry = engine::CanvasRegistry::Of(*_engine);
  for (engine::Canvas* canvas : registry ? registry->Canvases() : none) {
    if (!canvas->isActiveAndEnabled() || !canvas->isRootCanvas()) continue;
    if (engine::GameObject* found = FindActive(canvas->gameObject(), name))
      if ((widget = found->GetComponent<engine::RectTransform>())) break;
  }
  _found.emplace_back(name, widget);
  return widget;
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
