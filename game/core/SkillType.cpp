/*
 * Translates skill families and statuses to and from text. The family names sit in bit order, so
 * parsing turns a table index into a single flag, while printing tests each bit and joins the
 * names it finds.
 */
#include "game/core/SkillType.h"

namespace game {

namespace {
// Entry n names the flag 1 << n: "Ultimate" is at index 5, and 1 << 5 is 32.
const char* const kFamilyNames[] = {"Unexpected", "Attack",    "AirLauncher", "AirCombo",    "GroundedAttack",
                                      "Ultimate",   "WebStrike", "WebAirYank",  "WebThrow",    "WebShoot",
                                      "WebSwing",   "RageRun",   "ThrowPoison", "MagicJump",   "Evade",
                                      "Fatality",   "Interaction", "Shoot",     "FlameStrike", "Splash"};
}  // namespace

bool ParseSkillType(const std::string& name, SkillType& out) {
  if (name == "EmptySkill") {
    out = SkillType::EmptySkill;
    return true;
  }
  for (int bit = 0; bit < 20; ++bit) {
    if (name == kFamilyNames[bit]) {
      out = static_cast<SkillType>(1 << bit);
      return true;
    }
  }
  return false;
}

std::string SkillTypeText(SkillType type) {
  const char* const* names = kFamilyNames;
  const int value = static_cast<int>(type);
  if (value == 0) return "EmptySkill";
  std::string out;
  int known = 0;
  for (int bit = 0; bit < 20; ++bit) {
    if (value & (1 << bit)) {
      if (!out.empty()) out += ", ";
      out += names[bit];
      known |= 1 << bit;
    }
  }
  // One bit without a name turns the whole answer into a number: 6 gives "Attack, AirLauncher",
  // but 1048578 (2 + 1048576) gives "1048578".
  if (known != value) return std::to_string(value);
  return out;
}

const char* SkillStatusText(SkillStatus status) {
  switch (status) {
    case SkillStatus::Inactive: return "Inactive";
    case SkillStatus::Failed: return "Failed";
    case SkillStatus::Success: return "Success";
    case SkillStatus::Running: return "Running";
  }
  return "Unknown";
}

}  // namespace game
