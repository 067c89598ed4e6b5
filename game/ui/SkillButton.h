#pragma once
// A skill family's button on the input screen: the pointer button that presses the family's
// action, and the looks the skill system's responses give it.
//
// - Looks: enabled (icon in its active colour, cooldown overlay hidden), cooling down (icon
//   in its disabled colour, the overlay filling from empty to full while its label counts
//   the seconds left: whole seconds from 1 up, tenths below) and condition unmet (the
//   "conditionNotReached" overlay over the icon, as the "Ultimate" shows until the attack
//   power allows it). Nothing here hides that overlay again: whoever lays the button out
//   does that from isAvailableEvent.
// - HandleResponse: a response for another family is ignored. While the button is inactive
//   (itself or its screen) only the last response is kept, and handled when it shows again.
//   SuccessUsage starts the cooldown (a cooldown of 0 re-enables the button one frame
//   later); ErrorCondition shows the condition overlay; Available enables the button; the
//   other responses change nothing.
// - The cooldown runs on the button: hidden mid-cooldown, it keeps the cooling-down look
//   until the next response of its family.
// - IsReady reads those looks as a player reads them: shown, no cooldown overlay, no
//   condition overlay.

#include <functional>
#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/InvokedSkillResponse.h"
#include "game/ui/UIInputButton.h"

namespace game {

// What the hero's combat hub hands the screen for one family: its icon (a sprite name; the
// button shows the family's name as its label) and the first response to show; no
// response hides the button.
struct SkillButtonData {
  std::string icon;
  std::optional<InvokedSkillResponse> initialData;
};

struct NotAvailableUiPanel {
  engine::Ref<engine::GameObject> panel;
  engine::Ref<engine::Image> backrgound;
  engine::Color activeBackrgoundColor = engine::Color::white();
  engine::Color disabledBackrgoundColor = engine::Color(0.45f, 0.45f, 0.45f, 1);

  void IsActive(bool value);
};

struct CooldownPanel {
  engine::Ref<engine::GameObject> cooldownPanel;
  engine::Ref<engine::Image> cooldownImage;
  engine::Ref<engine::Text> cooldownText;
  engine::RoutineHandle cooldownRoutine;
  float currentCooldownValue = 0;

  void IsActive(bool value);
  void SetRunningState(bool value) { Cooldown(value ? 0.0f : 1.0f); }
  // Fill = lerp; the label shows what is left of currentCooldownValue.
  void Cooldown(float lerp);
  void StartCooldownSequence(float duration, std::function<void()> endAction, engine::Component& routineParent);

 private:
  // The label last written and what decided it: the same seconds are not formatted again.
  std::string _label;
  std::optional<int> _labelKey;
};

class SkillButton : public engine::Component {
 public:
  SkillButton() {
    wantsFixedUpdate = false;
    wantsUpdate = false;
    wantsLateUpdate = false;
  }

  engine::Ref<UIInputButton> inputButton;
  engine::Ref<engine::Text> iconLabel;  // the family's name over the icon
  NotAvailableUiPanel iconPanel;
  CooldownPanel cooldown;
  NotAvailableUiPanel conditionNotReached;
  engine::Event<> isAvailableEvent;
  engine::Event<> notAvailableEvent;

  void InitState(const SkillButtonData& data);
  void InitState(const InvokedSkillResponse& initialState, const std::string& icon);
  void HandleResponse(const InvokedSkillResponse& response);
  void IsEnabledSkill(bool value);
  void Reset() { IsEnabledSkill(true); }
  const std::string& Family() const;
  // What a player sees: the button is shown, not cooling down and without the condition
  // overlay, so a press may start its skill.
  bool IsReady() const;

  void OnEnable() override;

 private:
  std::optional<InvokedSkillResponse> _cachedResponse;
};

}  // namespace game
