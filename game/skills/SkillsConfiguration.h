#pragma once
// The skills' configuration record. Least form: no fields until the skill progression is
// built.

namespace game {

struct SkillsConfiguration {};

}  // namespace game
