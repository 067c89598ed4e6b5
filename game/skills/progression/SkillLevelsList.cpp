/*
 * Turns a comma-separated text of skill levels into entries and stores those entries in a
 * SkillsService. Parse looks at the text alone, so a level above a skill's maximum passes it and
 * is judged in Apply, where the tree is at hand. Apply first works out one final level per skill
 * and writes only after the last entry has been accepted, so a refused entry leaves the stored
 * levels alone.
 */
#include "game/skills/progression/SkillLevelsList.h"

#include <algorithm>
#include <charconv>
#include <string_view>
#include <utility>

#include "engine/text/Format.h"
#include "game/skills/progression/SkillsService.h"

namespace game {

namespace {

std::string_view Trim(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// Gives "max" as the Max marker, else a number of at least -1. The number must fill the whole
// text: "2x", an empty text and a value beyond int are all refused.
bool ParseLevel(std::string_view text, int& out) {
  if (text == "max") {
    out = SkillLevelsList::Max;
    return true;
  }
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || value < SkillsService::LOCKED_SKILL_LEVEL) return false;
  out = value;
  return true;
}

}  // namespace

bool SkillLevelsList::Parse(const std::string& text, SkillLevelsList& out, std::string& error) {
  out._entries.clear();
  std::string_view rest(text);
  while (true) {
    const std::size_t comma = rest.find(',');
    const std::string_view item = Trim(rest.substr(0, comma));
    const std::size_t equals = item.find('=');
    Entry entry;
    const std::string_view name = equals == std::string_view::npos ? item : Trim(item.substr(0, equals));
    if (equals == std::string_view::npos || name.empty()) {
      error = engine::Format("'{0}' is not NAME=LEVEL", std::string(item));
      return false;
    }
    entry.all = name == "all";
    if (!entry.all && !ParseSkillName(name, entry.name)) {
      error = engine::Format("'{0}' is no skill (a skill's saved name, such as PowerStrike, or all)", std::string(name));
      return false;
    }
    const std::string_view level = Trim(item.substr(equals + 1));
    if (!ParseLevel(level, entry.level)) {
      error = engine::Format("the level of {0} must be a whole number from -1 or max, got '{1}'", std::string(name),
                             std::string(level));
      return false;
    }
    out._entries.push_back(entry);
    // The end is tested after the item is read, so an empty text or a trailing comma ("all=1,")
    // yields an empty item, which is refused above.
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  return true;
}

bool SkillLevelsList::Apply(SkillsService& skills, std::string& written, std::string& error) const {
  auto maxLevel = [&skills](SkillName name) {
    const SkillConfiguration* configuration = skills.GetSkillConfig(name);
    return configuration ? configuration->MaxLevel() : 0;
  };
  // The final level of each skill, in the order first named.
  std::vector<std::pair<SkillName, int>> levels;
  // A repeated skill keeps its place and takes the later level: "all=1,Evasion=2" stores Evasion
  // once, at 2.
  auto set = [&levels](SkillName name, int level) {
    auto it = std::find_if(levels.begin(), levels.end(), [name](const auto& l) { return l.first == name; });
    if (it == levels.end())
      levels.emplace_back(name, level);
    else
      it->second = level;
  };
  for (const Entry& entry : _entries) {
    if (entry.all) {
      // Max is larger than a real level count, so the minimum turns "max" into each skill's own
      // maximum; -1 stays -1.
      for (SkillName name : skills.GetSkillTree()) set(name, std::min(entry.level, maxLevel(name)));
      continue;
    }
    // A skill without a configuration has maximum 0 here, so "max" stores 0 and a named level of 1
    // is refused.
    const int max = maxLevel(entry.name);
    if (entry.level == Max) {
      set(entry.name, max);
    } else if (entry.level > max) {
      error = engine::Format("{0} goes up to level {1}, not {2}", SkillNameText(entry.name), max, entry.level);
      return false;
    } else {
      set(entry.name, entry.level);
    }
  }
  written.clear();
  for (const auto& [name, level] : levels) {
    skills.SetSkillLevel(name, level);
    written += engine::Format(written.empty() ? "{0}={1}" : ", {0}={1}", SkillNameText(name), level);
  }
  return true;
}

}  // namespace game
