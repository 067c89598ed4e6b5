#pragma once
// The answer to one skill input, carried to the HUD's skill buttons. The buttons enable on
// Available, show their not-available panel on ErrorCondition, run their cooldown display on
// SuccessUsage and ignore the rest (ErrorCooldown and ErrorUnitDead are never sent).

namespace game {

enum class SkillResponseType : int {
  Available = 0,
  ErrorCondition = 1,
  ErrorCooldown = 2,
  ErrorUnitDead = 3,
  StartFailure = 4,
  SuccessUsage = 5,
};

inline const char* SkillResponseTypeText(SkillResponseType type) {
  switch (type) {
    case SkillResponseType::Available: return "Available";
    case SkillResponseType::ErrorCondition: return "ErrorCondition";
    case SkillResponseType::ErrorCooldown: return "ErrorCooldown";
    case SkillResponseType::ErrorUnitDead: return "ErrorUnitDead";
    case SkillResponseType::StartFailure: return "StartFailure";
    case SkillResponseType::SuccessUsage: return "SuccessUsage";
  }
  return "Unknown";
}

}  // namespace game
