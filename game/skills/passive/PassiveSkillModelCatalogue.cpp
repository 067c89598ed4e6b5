/*
 * Loads the passive skill models from JSON and finds them by SkillName. Load parses the file and
 * hands the tree to Read, which builds each list entry through ReadModel and keeps the good ones
 * in file order. A bad entry costs only itself: it is logged, the result turns false and the loop
 * goes on. Default shares one catalogue, filled on the first call.
 */
#include "game/skills/passive/PassiveSkillModelCatalogue.h"

#include "game/skills/ActiveSkillModelRegistry.h"
#include "engine/core/BuildInfo.h"
#include "engine/core/Debug.h"
#include "engine/json/JsonReader.h"
#include "game/skills/passive/ExtraAttackPowerForHealthModel.h"
#include "game/skills/passive/SetStatsModel.h"

namespace game {

namespace {


// No list, or a null one, is valid and leaves the model without operations; one bad operation
// fails the whole model.
bool ReadStats(const engine::Json& node, SetStatsModel& model, engine::JsonReader& reader) {
  const engine::Json* list = engine::JsonReader::Member(node, "stats");
  if (!list || list->is_null()) return true;
  auto scope = reader.EnterMember("stats");
  if (!list->is_array()) return reader.Fail("an array of stat operations", list);
  for (std::size_t i = 0; i < list->size(); ++i) {
    auto item = reader.EnterIndex(i);
    StatOperationModel operation;
    if (!StatOperationModel::JsonFields().ReadFields(&(*list)[i], operation, reader)) return false;
    model.stats.push_back(operation);
  }
  return true;
}

// The type is read first because it decides which class to make; key and duration belong to the
// shared base and are read last for both types.
std::shared_ptr<PassiveSkillModel> ReadModel(const engine::Json& node, engine::JsonReader& reader) {
  if (!node.is_object()) {
    reader.Fail("a passive skill model object", &node);
    return nullptr;
  }
  std::string type;
  if (!ActiveSkillModelRegistry::ReadMember(node, "type", type, reader)) return nullptr;
  std::shared_ptr<PassiveSkillModel> model;
  if (type == SetStatsModel::TypeName) {
    auto made = std::make_shared<SetStatsModel>();
    if (!ReadStats(node, *made, reader)) return nullptr;
    model = made;
  } else if (type == ExtraAttackPowerForHealthModel::TypeName) {
    auto made = std::make_shared<ExtraAttackPowerForHealthModel>();
    if (!ActiveSkillModelRegistry::ReadMember(node, "healthForEnable", made->healthForEnable, reader) ||
        !ActiveSkillModelRegistry::ReadMember(node, "attackPowerBonus", made->attackPowerBonus, reader))
      return nullptr;
    model = made;
  } else {
    auto scope = reader.EnterMember("type");
    reader.Fail("a passive skill model type (SetStatsModel, ExtraAttackPowerForHealthModel)",
                engine::JsonReader::Member(node, "type"));
    return nullptr;
  }
  if (!ActiveSkillModelRegistry::ReadMember(node, "key", model->key, reader) || !ActiveSkillModelRegistry::ReadMember(node, "duration", model->duration, reader))
    return nullptr;
  return model;
}

}  // namespace

std::shared_ptr<PassiveSkillModel> PassiveSkillModelCatalogue::FindModel(const std::string& skillName) const {
  for (const auto& model : models)
    if (model->SkillName() == skillName) return model;
  return nullptr;
}

bool PassiveSkillModelCatalogue::Read(const engine::Json& node, const std::string& file) {
  // Cleared before the shape test, so a failed read leaves an empty list and not the earlier
  // models.
  models.clear();
  const engine::Json* list = node.is_object() ? engine::JsonReader::Member(node, "models") : nullptr;
  if (!list || !list->is_array()) {
    engine::Debug::LogError(file + ": $.models: expected an array of passive skill models");
    return false;
  }
  bool clean = true;
  for (std::size_t i = 0; i < list->size(); ++i) {
    // A new reader per entry keeps one entry's error out of the next. The two scopes stay open to
    // the end of the pass because the duplicate message below prints reader.Path().
    engine::JsonReader reader(file);
    auto s1 = reader.EnterMember("models");
    auto s2 = reader.EnterIndex(i);
    std::shared_ptr<PassiveSkillModel> model = ReadModel((*list)[i], reader);
    if (!model) {
      engine::Debug::LogError(reader.Error() ? reader.Error()->Text() : file + ": bad passive skill model");
      clean = false;
      continue;
    }
    // The name joins key and type: a second SetStatsModel with key Tough clashes on
    // Tough_passive_skill_SetStatsModel, while an ExtraAttackPowerForHealthModel with key Tough
    // does not.
    if (FindModel(model->SkillName())) {
      engine::Debug::LogError(file + ": " + reader.Path() + ": the passive skill " + model->SkillName() +
                              " is given already; the first stays");
      clean = false;
      continue;
    }
    models.push_back(std::move(model));
  }
  return clean;
}

bool PassiveSkillModelCatalogue::Load(const std::string& path) {
  std::string error;
  auto json = engine::ReadJsonFile(path, &error);
  if (!json) {
    models.clear();
    engine::Debug::LogError(error);
    return false;
  }
  return Read(*json, path);
}

std::string PassiveSkillModelCatalogue::DefaultContentPath() {
  return std::string(engine::SourceContentDir()) + "/skills/passiveSkills.json";
}

std::shared_ptr<const PassiveSkillModelCatalogue> PassiveSkillModelCatalogue::Default() {
  // The static is initialised once, even when several threads call. Load's result is not looked
  // at, so after an unreadable file callers get an empty catalogue, not null.
  static const std::shared_ptr<const PassiveSkillModelCatalogue> catalogue = [] {
    auto loaded = std::make_shared<PassiveSkillModelCatalogue>();
    loaded->Load(DefaultContentPath());
    return loaded;
  }();
  return catalogue;
}

}  // namespace game
