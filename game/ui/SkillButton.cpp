/*
 * Shows one skill's state on its button: ready, cooling down or refused. Responses are matched to
 * the button by the input family name, which InitState stores as the input button's action. A
 * successful use dims the icon and starts a timed sequence that redraws the cooldown picture and
 * label and finally enables the button again. A response that arrives while the button is hidden
 * is kept and replayed by OnEnable.
 */
#include "game/ui/SkillButton.h"

#include <cmath>
#include <optional>

#include "engine/scene/GameObject.h"
#include "engine/text/Format.h"
#include "game/foundation/routines/RoutineExtension.h"

namespace game {

void NotAvailableUiPanel::IsActive(bool value) {
  if (engine::GameObject* p = panel.Get()) p->SetActive(value);
  if (engine::Image* image = backrgound.Get()) image->color = value ? activeBackrgoundColor : disabledBackrgoundColor;
}

void CooldownPanel::IsActive(bool value) {
  if (engine::GameObject* p = cooldownPanel.Get()) p->SetActive(value);
  // The picture starts empty when the panel opens and counts as full when it closes, in line with
  // the 0 to 1 run of the cooldown.
  Cooldown(value ? 0.0f : 1.0f);
}

namespace {

// What decides the label's text, or nothing where the text is made every time: whole
// seconds from 1 up ("{0}" of the floor), below a second the tenth shown. A float's "0.0"
// text rounds its shortest digits half away from zero, so it moves to the next tenth exactly
// at the float nearest each x.x5: the count of those at or below the value is the tenth
// (10 reads "1.0").
std::optional<int> LabelKey(float remaining) {
  if (remaining >= 1) {
    // The largest float below 2^31 is 2147483520; anything above it would overflow the cast.
    if (remaining >= 2147483520.0f) return std::nullopt;  // beyond an int
    return static_cast<int>(std::floor(remaining));
  }
  // Written as a negation so that NaN is caught along with negative values.
  if (!(remaining >= 0)) return std::nullopt;
  static constexpr float kNextTenth[] = {0.05f, 0.15f, 0.25f, 0.35f, 0.45f, 0.55f, 0.65f, 0.75f, 0.85f, 0.95f};
  int tenth = 0;
  for (float at : kNextTenth) tenth += remaining >= at ? 1 : 0;
  // Tenths map to -1 down to -11, apart from the whole seconds, which are 1 or more. For 0.3,
  // three thresholds are reached, giving key -4 and the text "0.3".
  return -1 - tenth;
}

}  // namespace

void CooldownPanel::Cooldown(float lerp) {
  if (engine::Image* image = cooldownImage.Get()) image->setFillAmount(lerp);
  engine::Text* text = cooldownText.Get();
  if (!text) return;
  const float remaining = currentCooldownValue * (1 - lerp);
  // The label is made again only when what it shows changes (or something else wrote it).
  const std::optional<int> key = LabelKey(remaining);
  // Values such as 3.9 and 3.1 share key 3, so frames in between skip the formatting. Comparing
  // the text as well catches a label changed from outside.
  if (key && key == _labelKey && text->text() == _label) return;
  _label = remaining >= 1 ? engine::Format("{0}", static_cast<int>(std::floor(remaining)))
                          : engine::Format("{0:0.0}", remaining);
  _labelKey = key;
  text->setText(_label);
}

void CooldownPanel::StartCooldownSequence(float duration, std::function<void()> endAction,
                                          engine::Component& routineParent) {
  // The old run stops even when no new one can start. With an inactive parent the method ends
  // there and endAction is not called.
  routineParent.StopCoroutine(cooldownRoutine);
  cooldownRoutine = {};
  if (!routineParent.isActiveAndEnabled()) return;
  // Must be set before Cooldown(0), which computes the label from it.
  currentCooldownValue = duration;
  Cooldown(0);
  cooldownRoutine = RoutineExtension::StartLerp(
      routineParent, duration, [this](float t) { Cooldown(t); }, std::move(endAction));
}

const std::string& SkillButton::Family() const {
  // A static empty string gives the returned reference something lasting to point to when there is
  // no input button.
  static const std::string none;
  UIInputButton* button = inputButton.Get();
  return button ? button->action : none;
}

bool SkillButton::IsReady() const {
  auto shown = [](const engine::Ref<engine::GameObject>& panel) {
    const engine::GameObject* p = panel.Get();
    return p && p->activeInHierarchy();
  };
  // The panels are tested by what is visible in the hierarchy, so a panel under an inactive parent
  // doesn't block the skill.
  return gameObject().activeInHierarchy() && !Family().empty() && !shown(cooldown.cooldownPanel) &&
         !shown(conditionNotReached.panel);
}

void SkillButton::InitState(const SkillButtonData& data) {
  gameObject().SetActive(data.initialData.has_value());
  if (data.initialData) InitState(*data.initialData, data.icon);
}

void SkillButton::InitState(const InvokedSkillResponse& initialState, const std::string& icon) {
  // Enabled is the starting point: a response that is neither an error nor Available leaves the
  // button usable and raises no event.
  IsEnabledSkill(true);
  if (engine::Image* image = iconPanel.backrgound.Get()) {
    if (!icon.empty()) image->sprite = icon;
    image->gameObject().SetActive(true);
  }
  if (UIInputButton* button = inputButton.Get()) button->action = initialState.inputFamilyName;
  if (engine::Text* label = iconLabel.Get()) label->setText(initialState.inputFamilyName);
  if (initialState.responce == SkillResponseType::ErrorCondition) {
    IsEnabledSkill(false);
    notAvailableEvent.Raise();
  } else if (initialState.responce == SkillResponseType::Available) {
    IsEnabledSkill(true);
    isAvailableEvent.Raise();
  }
}

void SkillButton::IsEnabledSkill(bool value) {
  iconPanel.IsActive(value);
  // The cooldown panel is the inverse of the icon's state, so it also appears for an initial
  // error, with no countdown running.
  cooldown.IsActive(!value);
}

void SkillButton::HandleResponse(const InvokedSkillResponse& response) {
  if (response.inputFamilyName != Family()) return;
  if (!gameObject().activeInHierarchy()) {
    // Only the latest response is kept. The family check above comes first, so another skill's
    // response can't replace it.
    _cachedResponse = response;
    return;
  }
  switch (response.responce) {
    case SkillResponseType::SuccessUsage:
      IsEnabledSkill(false);
      cooldown.StartCooldownSequence(
          response.cooldown,
          [self = engine::Ref<SkillButton>(this)] {
            if (SkillButton* b = self.Get()) b->IsEnabledSkill(true);
          },
          *this);
      break;
    case SkillResponseType::ErrorCondition:
      conditionNotReached.IsActive(true);
      notAvailableEvent.Raise();
      break;
    case SkillResponseType::Available:
      IsEnabledSkill(true);
      isAvailableEvent.Raise();
      break;
    default: break;
  }
}

void SkillButton::OnEnable() {
  if (!_cachedResponse) return;
  InvokedSkillResponse cached = *_cachedResponse;
  // Emptied before the replay, because HandleResponse may store the response again if the button
  // is still not active in the hierarchy; a later reset would lose it.
  _cachedResponse.reset();
  HandleResponse(cached);
}

}  // namespace game
