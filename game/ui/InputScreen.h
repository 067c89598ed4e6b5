#pragma once
// The fight's on-screen controls: a joystick at the lower left and the "Attack", "Jump"
// and "Defend" buttons (UIInputButton) at the lower right of the 1920 x 1080 canvas.
//
// - Direction: after the frame's updates (LateUpdate), while the joystick is held, its
//   direction (the finger's offset over the stick's radius, at most length 1) goes out
//   through InputManager::DirectionEvent every frame; when the stick is let go, or the
//   screen is hidden while it is held, one zero vector follows, so the hero stops. Nothing
//   is sent when the scene's input manager reads the keyboard itself.
// - Keys: the joystick has four invisible pads at its edges, "JoystickLeft",
//   "JoystickRight", "JoystickUp" and "JoystickDown"; a key bound to a pad (content/ui/
//   keys.json) holds the stick fully over to that side, like a thumb. The buttons are
//   "AttackButton", "JumpButton" and "DefendButton".
// - Skills: the attack button is the "Attack" family's SkillButton; InitAbilities lays out
//   one SkillButton per further family, in the order given, in the slots "SkillSlot0" to
//   "SkillSlot15" of a grid around Attack, Jump and Defend at the lower right (nearest the
//   thumb first), rebuilt on every call. A family past the last slot gets no button and an error in the log, once per
//   family. HandleSkillResponse hands a response to every skill button, then the attack
//   button (each takes only its own family's). A skill button is named after its family
//   ("UltimateButton"); the keys of content/ui/keys.json press the slots ("1" the first),
//   so whatever family fills a slot has a key.
// - Icons: a family's button shows the icon its data names, else familyIcons' sprite for
//   the family (filled from the skill resources at start), else the plain round button;
//   the family's name stays as a small caption at the button's foot.
// - A screen that wakes without controls builds this layout (BuildControls), so the UI
//   root's plain page gets it too.
// - Skill answers: HandleSkillResponse keeps the last answer per family (a button's state
//   until the HUD draws it); LastSkillResponse gives it back, null for a family never told.

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "game/core/InvokedSkillResponse.h"
#include "game/foundation/screens/CachedTransitionScreen.h"
#include "game/ui/SkillButton.h"
#include "game/ui/UIInputButton.h"

namespace game {

class InputScreen : public CachedTransitionScreen {
 public:
  static constexpr float JoystickSize = 400.0f;
  static constexpr std::size_t SlotCount = 16;
  static constexpr float SlotSize = 120.0f;
  static constexpr float SlotPitch = 135.0f;

  InputScreen() { wantsLateUpdate = true; }

  engine::Ref<engine::Joystick> joystick;
  std::vector<engine::Ref<UIInputButton>> buttons;
  engine::Ref<SkillButton> attack;
  std::vector<engine::Ref<engine::RectTransform>> slotsForSkills;
  std::map<std::string, std::string> familyIcons;  // family -> sprite

  void InitAbilities(const SkillButtonData& attackData, const std::vector<SkillButtonData>& skillsData);
  void HandleSkillResponse(const InvokedSkillResponse& response);
  // The skill buttons in use, in slot order (the attack button not among them).
  std::vector<SkillButton*> Skills() const;

  // Builds the joystick and the three buttons under the screen (nothing when it has a
  // joystick already).
  void BuildControls();

  const InvokedSkillResponse* LastSkillResponse(const std::string& family) const;

  void UIAwake() override;
  void LateUpdate() override;
  void OnDisable() override;

 private:
  void StopDirection();

  void KeepSkillResponse(const InvokedSkillResponse& response);

  bool _sendingDirection = false;
  std::vector<engine::Ref<SkillButton>> _skills;
  // In the order the families were first told.
  std::vector<InvokedSkillResponse> _skillResponses;
  std::set<std::string> _familiesWithoutSlot;  // already reported
};

}  // namespace game
