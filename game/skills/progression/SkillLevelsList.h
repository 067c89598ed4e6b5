#pragma once
// Skill levels written as text, for setting up a player's saved skills by hand (the
// program's --skill-levels): "all=1", "PowerStrike=2,Evasion=1", "all=max,WebStrike=-1".
//
// - Entries are NAME=LEVEL, separated by commas; spaces around names and levels are allowed.
// - NAME is a skill as the saved data names it ("PowerStrike"), or "all": every skill of
//   the skill tree. Later entries win over earlier ones for the same skill.
// - LEVEL is a whole number from -1 (locked) and 0 (open to buy) up to the skill's maximum
//   level, or "max" for that maximum. For "all" a number above a skill's maximum gives that
//   skill its maximum; for a named skill it is refused. A skill outside the tree has no
//   level above 0.
// - Parse checks the text alone; Apply checks every level against the tree first and then
//   stores them all through SkillsService::SetSkillLevel, or stores none.

#include <string>
#include <vector>

#include "game/core/SkillName.h"

namespace game {

class SkillsService;

class SkillLevelsList {
 public:
  static constexpr int Max = 1 << 30;  // "max": the skill's own maximum

  struct Entry {
    bool all = false;
    SkillName name = SkillName::WebStrike;  // when not `all`
    int level = 0;                          // or Max
  };

  // False with `error` saying which entry is wrong and why.
  static bool Parse(const std::string& text, SkillLevelsList& out, std::string& error);

  // Stores the levels; true with `written` listing each skill stored as "Name=level" in the
  // order given, false with `error` (then nothing is stored).
  bool Apply(SkillsService& skills, std::string& written, std::string& error) const;

  const std::vector<Entry>& Entries() const { return _entries; }

 private:
  std::vector<Entry> _entries;
};

}  // namespace game
