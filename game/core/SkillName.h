#pragma once
// The upgradeable skills the player owns and levels. The value's name is the skill's key
// everywhere: the skill store "_SKILLS_V1", analytics, phrase keys and remote JSON. The
// loadout walks the values in order, 0 to SkillNameCount - 1.

#include <array>
#include <string>
#include <string_view>

namespace game {

enum class SkillName : int {
  WebStrike = 0,
  Evasion = 1,
  WebShot = 2,
  AirCombo = 3,
  FatalityMelee = 4,
  YankEnemy = 5,
  SwingKick = 6,
  ThrowEnemy = 7,
  YankDown = 8,
  YankEnvironment = 9,
  FatalityRange = 10,
  AirLaunchSplash = 11,
  ExtraFocusOnFullCombo = 12,
  ExtraFocusOnLowHP = 13,
  FatalityMelee2 = 14,
  FatalityMelee3 = 15,
  ShockingShoot = 16,
  DashStrike = 17,
  PowerStrike = 18,
  Skill20 = 19,
};

inline constexpr int SkillNameCount = 20;

namespace detail {
inline constexpr std::array<std::string_view, SkillNameCount> kSkillNames{
    "WebStrike",      "Evasion",         "WebShot",         "AirCombo",
    "FatalityMelee",  "YankEnemy",       "SwingKick",       "ThrowEnemy",
    "YankDown",       "YankEnvironment", "FatalityRange",   "AirLaunchSplash",
    "ExtraFocusOnFullCombo", "ExtraFocusOnLowHP", "FatalityMelee2", "FatalityMelee3",
    "ShockingShoot",  "DashStrike",      "PowerStrike",     "Skill20"};
}  // namespace detail

// The value's name; the number in decimal for a value outside the list.
inline std::string SkillNameText(SkillName skill) {
  const int value = static_cast<int>(skill);
  if (value < 0 || value >= SkillNameCount) return std::to_string(value);
  return std::string(detail::kSkillNames[static_cast<std::size_t>(value)]);
}

// The skill named exactly `text` ("WebStrike"); false (out untouched) for any other text.
inline bool ParseSkillName(std::string_view text, SkillName& out) {
  for (int i = 0; i < SkillNameCount; ++i) {
    if (detail::kSkillNames[static_cast<std::size_t>(i)] == text) {
      out = static_cast<SkillName>(i);
      return true;
    }
  }
  return false;
}

}  // namespace game
