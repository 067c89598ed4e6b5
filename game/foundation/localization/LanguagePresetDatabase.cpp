/*
 * Loads the languages on offer from a JSON file into objectsList. LoadFile walks the array and
 * hands each element to ReadPreset, which fills a local record and moves it out only when
 * complete. Both work on one JsonReader, whose open scopes make up the path shown in errors. After
 * a bad record its error is cleared before the next one is read.
 */
#include "game/foundation/localization/LanguagePresetDatabase.h"

#include "engine/core/Debug.h"
#include "engine/json/Json.h"
#include "engine/json/JsonReader.h"

namespace game {

namespace {

bool ReadPreset(const engine::Json& node, LanguagePresset& out, engine::JsonReader& reader) {
  if (!node.is_object()) return reader.Fail("a language preset object", &node);
  LanguagePresset p;
  // Opens the member's scope before reading, so that an error names the member, and closes it on
  // return, so that the next path does not include it.
  auto read = [&](const char* name, auto& field) {
    auto scope = reader.EnterMember(name);
    return reader.Read(engine::JsonReader::Member(node, name), field);
  };
  if (!read("SecretUniqueKey", p.SecretUniqueKey) || !read("icon", p.icon) || !read("isOpenOnStart", p.isOpenOnStart))
    return false;
  {
    auto scope = reader.EnterMember("lang");
    const engine::Json* lang = engine::JsonReader::Member(node, "lang");
    std::optional<engine::SystemLanguage> l;
    if (lang && lang->is_string()) l = engine::SystemLanguages::FromName(lang->get<std::string>());
    // The range is tested on the long long before the cast to int, because narrowing could turn a
    // huge number into a small one: 4294967297 would become 1.
    if (lang && lang->is_number_integer() && lang->get<long long>() >= 0 && lang->get<long long>() <= 1000 &&
        engine::SystemLanguages::IsValid(static_cast<int>(lang->get<long long>())))
      l = static_cast<engine::SystemLanguage>(lang->get<long long>());
    // Reached alike for a missing member, a wrong kind, and an unlisted name or number; the lang
    // default of the class is not used as a fallback.
    if (!l) return reader.Fail("a language name such as \"Russian\" or its number", lang);
    p.lang = *l;
  }
  {
    auto scope = reader.EnterMember("viewName");
    auto name = std::make_shared<LocalizedFrase>();
    if (!LocalizedFrase::ReadJson(engine::JsonReader::Member(node, "viewName"), *name, reader)) return false;
    p.viewName = std::move(name);
  }
  out = std::move(p);
  return true;
}

}  // namespace

int LanguagePresetDatabase::LoadFile(const std::string& path) {
  objectsList.clear();
  std::string error;
  auto json = engine::ReadJsonFile(path, &error);
  if (!json) {
    engine::Debug::LogError(error);
    return 0;
  }
  engine::JsonReader reader(path);
  auto scope = reader.EnterMember("objectsList");
  const engine::Json* list = engine::JsonReader::Member(*json, "objectsList");
  if (!list || !list->is_array()) {
    reader.Fail("an array of language presets", list);
    engine::Debug::LogError(reader.Error()->Text());
    return 0;
  }
  for (std::size_t i = 0; i < list->size(); ++i) {
    auto at = reader.EnterIndex(i);
    LanguagePresset preset;
    if (!ReadPreset((*list)[i], preset, reader)) {
      engine::Debug::LogError(reader.Error()->Text() + " (language preset skipped)");
      reader.ClearError();
      continue;
    }
    // Runs while the index scope is still open, so the path passed on points to this record.
    preset.OnLoaded(path + ": " + reader.Path());
    objectsList.push_back(std::move(preset));
  }
  return static_cast<int>(objectsList.size());
}

}  // namespace game
