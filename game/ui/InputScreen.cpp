#include "game/ui/InputScreen.h"

#include <string>

#include "engine/math/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/SkillType.h"
#include "game/units/InputManager.h"

namespace game {

namespace {

using engine::RectTransform;
using engine::Vector2;

RectTransform* Node(const std::string& name, RectTransform* parent, Vector2 anchor, Vector2 position, Vector2 size) {
  RectTransform* rt = RectTransform::Create(name, parent);
  rt->SetAnchors(anchor, anchor);
  rt->setSizeDelta(size);
  rt->setAnchoredPosition(position);
  return rt;
}

engine::Image* Picture(RectTransform* rt, const std::string& sprite) {
  auto* image = rt->gameObject().AddComponent<engine::Image>();
  image->sprite = sprite;
  return image;
}

UIInputButton* MakeButton(RectTransform* parent, const std::string& name, const std::string& action,
                          const std::string& sprite, Vector2 position, float size) {
  RectTransform* rt = Node(name, parent, Vector2(1, 0), position, Vector2(size, size));
  Picture(rt, sprite);
  auto* button = rt->gameObject().AddComponent<UIInputButton>(action);
  RectTransform* label = RectTransform::Create("Label", rt);
  label->StretchToParent();
  auto* text = label->gameObject().AddComponent<engine::Text>();
  text->setText(action);
  text->fontSize = 40;
  text->alignment = engine::TextAnchor::MiddleCenter;
  text->raycastTarget = false;
  return button;
}

}  // namespace

void InputScreen::UIAwake() {
  CachedTransitionScreen::UIAwake();
  if (!joystick) BuildControls();
}

void InputScreen::BuildControls() {
  if (joystick) return;
  auto* page = gameObject().GetComponent<RectTransform>();
  if (!page) page = gameObject().AddComponent<RectTransform>();

  RectTransform* stick = Node("Joystick", page, Vector2(0, 0), Vector2(330, 300), Vector2(JoystickSize, JoystickSize));
  Picture(stick, "joystick_base");
  joystick = stick->gameObject().AddComponent<engine::Joystick>();
  RectTransform* handle = Node("Handle", stick, Vector2(0.5f, 0.5f), Vector2(0, 0), Vector2(160, 160));
  Picture(handle, "joystick_handle")->raycastTarget = false;
  joystick->handle = handle;
  // Pads centred on the stick's rim: a pointer held on one reads as the stick pushed all
  // the way to that side. Invisible, yet they catch pointers and pass them to the stick.
  const float rim = JoystickSize * 0.5f;
  const struct {
    const char* name;
    Vector2 at;
  } pads[] = {
      {"JoystickLeft", {-rim, 0}}, {"JoystickRight", {rim, 0}}, {"JoystickUp", {0, rim}}, {"JoystickDown", {0, -rim}}};
  for (const auto& pad : pads)
    Picture(Node(pad.name, stick, Vector2(0.5f, 0.5f), pad.at, Vector2(80, 80)), "")->color = engine::Color(1, 1, 1, 0);

  buttons.clear();
  buttons.emplace_back(
      MakeButton(page, "AttackButton", SkillTypeText(SkillType::Attack), "button_red", Vector2(-300, 280), 280));
  buttons.emplace_back(MakeButton(page, "JumpButton", InputManager::JUMP, "button_round", Vector2(-620, 190), 200));
  buttons.emplace_back(MakeButton(page, "DefendButton", InputManager::DEFEND, "button_green", Vector2(-300, 600), 200));
}

void InputScreen::LateUpdate() {
  engine::Joystick* stick = joystick.Get();
  if (stick && stick->isActiveAndEnabled() && stick->isHeld()) {
    InputManager* manager = InputManager::Instance();
    if (!manager || manager->inputType == INPUTTYPE::TOUCHSCREEN) {
      InputManager::DirectionEvent(stick->direction());
      _sendingDirection = true;
    }
    return;
  }
  StopDirection();
}

void InputScreen::OnDisable() {
  CachedTransitionScreen::OnDisable();
  StopDirection();
}

void InputScreen::StopDirection() {
  if (!_sendingDirection) return;
  _sendingDirection = false;
  InputManager::DirectionEvent(engine::Vector2::zero());
}

}  // namespace game
