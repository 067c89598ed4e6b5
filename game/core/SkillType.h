#pragma once
// The skill families (flags: a counter or an interruptor list may name several) and the
// status a skill or a reaction reports.

#include <string>

namespace game {

enum class SkillType : int {
  EmptySkill = 0,
  Unexpected = 1,
  Attack = 2,
  AirLauncher = 4,
  AirCombo = 8,
  GroundedAttack = 16,
  Ultimate = 32,
  WebStrike = 64,
  WebAirYank = 128,
  WebThrow = 256,
  WebShoot = 512,
  WebSwing = 1024,
  RageRun = 2048,
  ThrowPoison = 4096,
  MagicJump = 8192,
  Evade = 16384,
  Fatality = 32768,
  Interaction = 65536,
  Shoot = 131072,
  FlameStrike = 262144,
  Splash = 524288,
};

enum class SkillStatus : int { Inactive = 0, Failed = 1, Success = 2, Running = 3 };

// The family's name ("Attack"); several flags are joined with ", "; "EmptySkill" for 0.
std::string SkillTypeText(SkillType type);
const char* SkillStatusText(SkillStatus status);
// The family named `name` ("Attack", "EmptySkill"); false for an unknown name.
bool ParseSkillType(const std::string& name, SkillType& out);

// Whether `set` holds every flag of `type`. The empty type matches nothing.
inline bool HasAllFlags(SkillType set, SkillType type) {
  const int t = static_cast<int>(type);
  return t != 0 && (static_cast<int>(set) & t) == t;
}

}  // namespace game
