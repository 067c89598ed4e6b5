#pragma once
// An on-screen input button: the finger (or a key's pointer) that goes down on it holds
// its action until it comes up.
//
// - Down: the action is pressed at once (so a tap within one frame still reads PRESS, then
//   RELEASE), and again every frame while held (PRESS turns into HOLD after the hold
//   delay). Up of the holding pointer: the action is released. Other pointers are ignored
//   while one holds the button.
// - Hidden while held (the button or its screen deactivated, the component disabled): the
//   action is released, so it never stays stuck in HOLD with nobody to lift it.
// - The states come from the scene's InputManager; the button looks it up when enabled
//   and again when inputManagerInited is raised. Without a manager it does nothing.
// - Pressed look: while held, a dark shade (child "PressedShade", made when first enabled)
//   covers the button, whichever pointer holds it (a finger, the mouse, a key's pointer);
//   letting go hides it. The button's own colours stay its owner's (a skill button's looks).
// The object needs a raycast-target graphic (an Image) to catch pointers.

#include <string>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Component.h"
#include "engine/ui/EventHandlers.h"

namespace game {

class InputManager;
class InputStates;

class UIInputButton : public engine::Component, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
 public:
  UIInputButton() {
    wantsFixedUpdate = false;
    wantsLateUpdate = false;
  }
  explicit UIInputButton(std::string actionName) : UIInputButton() { action = std::move(actionName); }

  static constexpr float PressedShadeAlpha = 0.4f;

  std::string action;

  bool IsHeld() const { return _held; }

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnPointerDown(engine::PointerEventData& data) override;
  void OnPointerUp(engine::PointerEventData& data) override;

 private:
  InputStates* States() const;
  void ReleaseHeld();
  void ShowPressed(bool pressed);
  void MakePressedShade();

  engine::Ref<InputManager> _manager;
  engine::EventToken _initedToken = 0;
  engine::Ref<engine::GameObject> _pressedShade;
  bool _held = false;
  int _pointerId = 0;
};

}  // namespace game
