/*
 * Builds the touch controls in code and links them to the input and skill systems. UIAwake or
 * InitAbilities calls BuildControls, which makes the joystick, the three fixed buttons and the
 * empty skill slots; InitAbilities then fills the slots with skill buttons. Skill responses are
 * stored per family and handed to the buttons, while LateUpdate forwards the held joystick's
 * direction. The file-local helpers stack on each other: Node makes a rect, MakeButton a pointer
 * button on it, and MakeSkillButton adds the skill's looks to that button.
 */
#include "game/ui/InputScreen.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/math/Color.h"
#include "engine/text/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/SkillType.h"
#include "game/units/InputManager.h"

namespace game {

namespace {

using engine::RectTransform;
using engine::Vector2;

// Both anchors are the same point, so `size` is the node's real size and `position` is an offset
// from that point of the parent.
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

// Anchors the button to the parent's lower right corner, so a position inside the parent has a
// negative x and a positive y. The object it makes carries the image, the pointer button and a
// child called "Label", which Caption and MakeSkillButton rely on.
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
  // The text covers the whole button, so it must not take the pointers meant for the button.
  text->raycastTarget = false;
  return button;
}

// The button's name as a small caption at its foot, under its icon.
engine::Text* Caption(UIInputButton& button) {
  engine::Transform* label = button.gameObject().transform().Find("Label");
  if (!label) return nullptr;
  auto* caption = label->gameObject().GetComponent<RectTransform>();
  // The anchors span the full width and the lowest 26 % of the button, and the zero size delta
  // keeps the rect to that area: 31.2 units high on a 120 unit button, then moved 12 down.
  caption->SetAnchors(Vector2(0, 0), Vector2(1, 0.26f));
  caption->setSizeDelta(Vector2(0, 0));
  caption->setAnchoredPosition(Vector2(0, -12));
  auto* text = label->gameObject().GetComponent<engine::Text>();
  if (text) text->fontSize = 22;
  return text;
}

// The looks of a skill family's button over its pointer button: the cooldown overlay that
// fills from the bottom with the seconds left, and the condition overlay (hidden again when
// the skill becomes available).
SkillButton* MakeSkillButton(UIInputButton* pointer) {
  engine::GameObject& object = pointer->gameObject();
  auto* rect = object.GetComponent<RectTransform>();
  auto* skill = object.AddComponent<SkillButton>();
  skill->inputButton = pointer;
  skill->iconLabel = Caption(*pointer);
  auto* image = object.GetComponent<engine::Image>();
  skill->iconPanel.backrgound = image;
  // Takes the image's current colour as the active one, so a tint has to be set before this point.
  skill->iconPanel.activeBackrgoundColor = image->color;
  skill->iconPanel.disabledBackrgoundColor = engine::Color(0.5f, 0.5f, 0.5f, 1);

  RectTransform* cooldown = RectTransform::Create("Cooldown", rect, false);
  cooldown->StretchToParent();
  // The overlay reuses the button's own sprite, so the shade has the same shape as the button
  // beneath it.
  auto* fill = Picture(cooldown, image->sprite);
  fill->color = engine::Color(0, 0, 0, 0.55f);
  fill->type = engine::Image::Type::Filled;
  fill->fillMethod = engine::Image::FillMethod::Vertical;
  fill->raycastTarget = false;
  RectTransform* seconds = RectTransform::Create("CooldownText", cooldown);
  seconds->StretchToParent();
  auto* text = seconds->gameObject().AddComponent<engine::Text>();
  text->fontSize = 56;
  text->alignment = engine::TextAnchor::MiddleCenter;
  text->raycastTarget = false;
  skill->cooldown.cooldownPanel = &cooldown->gameObject();
  skill->cooldown.cooldownImage = fill;
  skill->cooldown.cooldownText = text;

  RectTransform* locked = RectTransform::Create("ConditionNotReached", rect, false);
  locked->StretchToParent();
  auto* shade = Picture(locked, image->sprite);
  shade->color = engine::Color(0.15f, 0.15f, 0.15f, 0.7f);
  shade->raycastTarget = false;
  skill->conditionNotReached.panel = &locked->gameObject();
  // The handler holds a Ref, not a bare pointer, and checks it each time, because the event can
  // fire when the overlay no longer exists.
  skill->isAvailableEvent.Add([locked = engine::Ref<engine::GameObject>(&locked->gameObject())] {
    if (engine::GameObject* o = locked.Get()) o->SetActive(false);
  });
  return skill;
}

}  // namespace

void InputScreen::HandleSkillResponse(const InvokedSkillResponse& response) {
  KeepSkillResponse(response);
  for (SkillButton* button : Skills()) button->HandleResponse(response);
  if (SkillButton* a = attack.Get()) a->HandleResponse(response);
}

// Keeps one entry per family: a known family is overwritten in place, and a new one is appended.
// The stored answers therefore don't grow with the number of skill uses.
void InputScreen::KeepSkillResponse(const InvokedSkillResponse& response) {
  for (InvokedSkillResponse& kept : _skillResponses) {
    if (kept.inputFamilyName != response.inputFamilyName) continue;
    kept = response;
    return;
  }
  _skillResponses.push_back(response);
}

// The pointer leads into _skillResponses. A later response of the same family changes what it
// points to, and the first response of a new family may reallocate the vector and leave it
// dangling, so use it at once and don't store it.
const InvokedSkillResponse* InputScreen::LastSkillResponse(const std::string& family) const {
  for (const InvokedSkillResponse& kept : _skillResponses)
    if (kept.inputFamilyName == family) return &kept;
  return nullptr;
}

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
  // The handle lies over the stick, so it lets pointers through to the stick below.
  Picture(handle, "joystick_handle")->raycastTarget = false;
  joystick->handle = handle;
  // Pads centred on the stick's rim: a pointer held on one reads as the stick pushed all
  // the way to that side. Invisible, yet they catch pointers and pass them to the stick.
  const float rim = JoystickSize * 0.5f;
  // With JoystickSize 400 the rim is 200, so the left pad is centred at (-200, 0), a full radius
  // from the middle.
  const struct {
    const char* name;
    Vector2 at;
  } pads[] = {
      {"JoystickLeft", {-rim, 0}}, {"JoystickRight", {rim, 0}}, {"JoystickUp", {0, rim}}, {"JoystickDown", {0, -rim}}};
  for (const auto& pad : pads)
    Picture(Node(pad.name, stick, Vector2(0.5f, 0.5f), pad.at, Vector2(80, 80)), "")->color = engine::Color(1, 1, 1, 0);

  // The right thumb's grid from the lower right corner, one cell every SlotPitch: Attack
  // fills the corner's two by two cells, Jump the cell left of it, Defend the one above it.
  // The skill slots take the other cells nearest the thumb first, up to five rows high, so
  // the top of the screen stays free for the health, progress and enemy panels.
  const auto cell = [](int column, int row) { return Vector2(-100 - SlotPitch * column, 100 + SlotPitch * row); };
  buttons.clear();
  // Cells (0, 0) and (1, 1) are centred at (-100, 100) and (-235, 235), so the button sits midway
  // at (-167.5, 167.5). Its size, 135 + 120 = 255, reaches the outer edges of both cells.
  buttons.emplace_back(MakeButton(page, "AttackButton", SkillTypeText(SkillType::Attack), "button_red",
                                  (cell(0, 0) + cell(1, 1)) * 0.5f, SlotPitch + SlotSize));
  // Reads buttons.back(), so this has to come before the next button is added.
  attack = MakeSkillButton(buttons.back().Get());
  buttons.emplace_back(MakeButton(page, "JumpButton", InputManager::JUMP, "icon_jump", cell(2, 0), SlotSize));
  buttons.emplace_back(MakeButton(page, "DefendButton", InputManager::DEFEND, "icon_defend", cell(0, 2), SlotSize));
  // Starts at 1 because MakeSkillButton has already turned the attack button's label into a
  // caption.
  for (std::size_t i = 1; i < buttons.size(); ++i) Caption(*buttons[i].Get());
  // Pairs of column and row, in the order skills fill them. The first, {1, 2}, gives (-235, 370).
  // An entry must not name a cell held by Attack, Jump or Defend, and the list must stay SlotCount
  // long.
  static constexpr int kSlots[SlotCount][2] = {{1, 2}, {2, 1}, {2, 2}, {3, 0}, {3, 1}, {0, 3}, {1, 3}, {3, 2},
                                               {2, 3}, {4, 0}, {4, 1}, {3, 3}, {4, 2}, {0, 4}, {1, 4}, {2, 4}};
  slotsForSkills.clear();
  for (std::size_t i = 0; i < SlotCount; ++i)
    slotsForSkills.emplace_back(Node("SkillSlot" + std::to_string(i), page, Vector2(1, 0),
                                     cell(kSlots[i][0], kSlots[i][1]), Vector2(SlotSize, SlotSize)));
}

void InputScreen::InitAbilities(const SkillButtonData& attackData, const std::vector<SkillButtonData>& skillsData) {
  if (!joystick) BuildControls();
  _skills.clear();
  // Empties the slots but keeps the slot nodes for the new buttons. Children are visited from last
  // to first, so removing one can't shift those still to come.
  for (auto& slot : slotsForSkills)
    if (RectTransform* s = slot.Get())
      for (int i = s->transform().childCount() - 1; i >= 0; --i)
        gameObject().engine().Destroy(&s->transform().GetChild(i)->gameObject());
  // Works on its own copy of the data, so the caller's stays unchanged. An icon named in the data
  // wins over the one in familyIcons.
  auto withIcon = [this](SkillButtonData data) {
    if (data.icon.empty() && data.initialData) {
      auto it = familyIcons.find(data.initialData->inputFamilyName);
      if (it != familyIcons.end()) data.icon = it->second;
    }
    return data;
  };
  if (SkillButton* a = attack.Get()) a->InitState(withIcon(attackData));
  for (std::size_t i = slotsForSkills.size(); i < skillsData.size(); ++i) {
    if (!skillsData[i].initialData) continue;
    const std::string& family = skillsData[i].initialData->inputFamilyName;
    // insert() reports true only for a family not yet in the set, so calling InitAbilities again
    // doesn't repeat the message.
    if (_familiesWithoutSlot.insert(family).second)
      engine::Debug::LogError(engine::Format("InputScreen: no slot left for the skill family {0} ({1} slots); it has no button",
                                             family, slotsForSkills.size()));
  }
  for (std::size_t i = 0; i < skillsData.size() && i < slotsForSkills.size(); ++i) {
    RectTransform* slot = slotsForSkills[i].Get();
    // Skill i belongs to slot i. An entry without initialData leaves its slot empty instead of
    // moving later skills forward, so slot numbers, and the keys tied to them, stay put.
    if (!slot || !skillsData[i].initialData) continue;
    const std::string& family = skillsData[i].initialData->inputFamilyName;
    UIInputButton* pointer = MakeButton(slot, family + "Button", family, "button_round", Vector2(0, 0), SlotSize);
    // MakeButton anchored the button to the slot's corner; moving the anchors to the centre makes
    // its (0, 0) position the middle of the slot.
    pointer->gameObject().GetComponent<RectTransform>()->SetAnchors(Vector2(0.5f, 0.5f), Vector2(0.5f, 0.5f));
    SkillButton* button = MakeSkillButton(pointer);
    _skills.emplace_back(button);
    button->InitState(withIcon(skillsData[i]));
  }
}

// Makes a new list on each call and leaves out buttons that no longer exist, so callers need no
// null check.
std::vector<SkillButton*> InputScreen::Skills() const {
  std::vector<SkillButton*> out;
  for (const auto& b : _skills)
    if (SkillButton* button = b.Get()) out.push_back(button);
  return out;
}

void InputScreen::LateUpdate() {
  engine::Joystick* stick = joystick.Get();
  if (stick && stick->isActiveAndEnabled() && stick->isHeld()) {
    InputManager* manager = InputManager::Instance();
    // With no input manager present, the stick counts as the active input and its direction still
    // goes out.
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

// _sendingDirection is set when a direction goes out, so an idle stick sends no zeros. It is
// cleared before the event, so a listener that disables this screen and re-enters here doesn't
// send a second zero.
void InputScreen::StopDirection() {
  if (!_sendingDirection) return;
  _sendingDirection = false;
  InputManager::DirectionEvent(engine::Vector2::zero());
}

}  // namespace game
