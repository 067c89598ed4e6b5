#pragma once
// The names of the skills. Least form: the skill catalogue joins here with the skills.

#include <string>

namespace game {

enum class SkillName : int {
  None = 0,
};

// The value's name; the number in decimal for a value outside the list.
inline std::string SkillNameText(SkillName skill) {
  switch (skill) {
    case SkillName::None: return "None";
  }
  return std::to_string(static_cast<int>(skill));
}

}  // namespace game
