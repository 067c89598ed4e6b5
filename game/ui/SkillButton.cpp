#include "game/ui/SkillButton.h"

#include <charconv>
#include <cmath>
#include <string_view>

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
  Cooldown(value ? 0.0f : 1.0f);
}

void CooldownPanel::Cooldown(float lerp) {
  if (engine::Image* image = cooldownImage.Get()) image->setFillAmount(lerp);
  engine::Text* text = cooldownText.Get();
  if (!text) return;
  const float remaining = currentCooldownValue * (1 - lerp);
  if (remaining < 1) {
    text->setText(engine::Format("{0:0.0}", remaining));
    return;
  }
  // Whole seconds: the label changes once a second, so the digits are written on the stack
  // and a new text is made only when they differ from the shown one.
  char digits[16];
  const auto written = std::to_chars(digits, digits + sizeof digits, static_cast<int>(std::floor(remaining)));
  const std::string_view shown(digits, static_cast<std::size_t>(written.ptr - digits));
  if (text->text() != shown) text->setText(std::string(shown));
}

void CooldownPanel::StartCooldownSequence(float duration, std::function<void()> endAction,
                                          engine::Component& routineParent) {
  routineParent.StopCoroutine(cooldownRoutine);
  cooldownRoutine = {};
  if (!routineParent.isActiveAndEnabled()) return;
  currentCooldownValue = duration;
  Cooldown(0);
  cooldownRoutine = RoutineExtension::StartLerp(
      routineParent, duration, [this](float t) { Cooldown(t); }, std::move(endAction));
}

const std::string& SkillButton::Family() const {
  static const std::string none;
  UIInputButton* button = inputButton.Get();
  return button ? button->action : none;
}

bool SkillButton::IsReady() const {
  auto shown = [](const engine::Ref<engine::GameObject>& panel) {
    const engine::GameObject* p = panel.Get();
    return p && p->activeInHierarchy();
  };
  return gameObject().activeInHierarchy() && !Family().empty() && !shown(cooldown.cooldownPanel) &&
         !shown(conditionNotReached.panel);
}

void SkillButton::InitState(const SkillButtonData& data) {
  gameObject().SetActive(data.initialData.has_value());
  if (data.initialData) InitState(*data.initialData, data.icon);
}

void SkillButton::InitState(const InvokedSkillResponse& initialState, const std::string& icon) {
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
  cooldown.IsActive(!value);
}

void SkillButton::HandleResponse(const InvokedSkillResponse& response) {
  if (response.inputFamilyName != Family()) return;
  if (!gameObject().activeInHierarchy()) {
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
  _cachedResponse.reset();
  HandleResponse(cached);
}

}  // namespace game
