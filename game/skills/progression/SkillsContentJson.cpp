/*
 * Shared readers for skill names and for whole content files. Failures are recorded in the
 * JsonReader with the current path, and LoadContentFile turns them into one logged error.
 */
#include "game/skills/progression/SkillsContentJson.h"

#include "engine/core/Debug.h"

namespace game {

namespace skills_json {

bool ReadSkillName(engine::JsonReader& reader, const engine::Json* value, SkillName& out) {
  if (!value || !value->is_string()) return reader.Fail("a skill name such as \"Evasion\"", value);
  const std::string& text = value->get_ref<const std::string&>();
  if (!ParseSkillName(text, out)) return reader.Fail("a skill name such as \"Evasion\" (not \"" + text + "\")", value);
  return true;
}

bool ReadSkillNames(engine::JsonReader& reader, const engine::Json* value, std::vector<SkillName>& out) {
  std::vector<SkillName> result;
  if (value && !value->is_null()) {
    if (!value->is_array()) return reader.Fail("an array of skill names", value);
    // Names are gathered in a local list, so one bad name leaves `out` as it was; the index scope
    // puts the element's position in the error path.
    for (std::size_t i = 0; i < value->size(); ++i) {
      auto index = reader.EnterIndex(i);
      SkillName name{};
      if (!ReadSkillName(reader, &(*value)[i], name)) return false;
      result.push_back(name);
    }
  }
  out = std::move(result);
  return true;
}

bool LoadContentFile(const std::string& path,
                     const std::function<bool(engine::JsonReader&, const engine::Json&)>& read) {
  std::string error;
  auto json = engine::ReadJsonFile(path, &error);
  if (!json) {
    engine::Debug::LogError(error);
    return false;
  }
  engine::JsonReader reader(path);
  if (!read(reader, *json)) {
    // `read` may return false without having recorded an error, so a general message stands in for
    // the missing one.
    engine::Debug::LogError(reader.Error() ? reader.Error()->Text() : path + ": could not be read");
    return false;
  }
  return true;
}

}  // namespace skills_json

}  // namespace game
