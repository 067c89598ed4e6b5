/*
 * Turns a JSON loadout entry into an ActiveSkillContainer: first the numbers and names, then the
 * skill model, and the combo only when no model is named. Names are turned into objects by
 * resolver functions, and the shorter Read supplies those for the game's content folder. A path
 * scope is entered before a failure is reported, so the error points at the member concerned.
 */
#include "game/skills/ActiveSkillContainerJson.h"

#include <map>

#include "game/skills/ActiveSkillModelRegistry.h"
#include "engine/core/BuildInfo.h"
#include "engine/core/Debug.h"
#include "game/skills/ActiveSkillsUsageSequence.h"

namespace game {

namespace {


// Refuses an empty name, either kind of slash and "..", because the name is pasted into a file
// path: "hero_basic" passes, "../hero_basic" does not.
bool IsPlainName(const std::string& name) {
  return !name.empty() && name.find_first_of("/\\") == std::string::npos && name.find("..") == std::string::npos;
}

}  // namespace

bool ActiveSkillContainerJson::Read(const engine::Json& entry, engine::JsonReader& reader, ActiveSkillContainer& out,
                                    const ModelResolver& models, const ComboResolver& combos) {
  if (!entry.is_object()) return reader.Fail("a loadout entry object", &entry);
  std::string model;
  // The chain stops at the first member that fails, so `out` may be partly filled when this
  // returns false.
  if (!ActiveSkillModelRegistry::ReadMember(entry, "cooldown", out.cooldown, reader) ||
      !ActiveSkillModelRegistry::ReadMember(entry, "cooldownInAttacksSeries", out.cooldownInAttacksSeries, reader) ||
      !ActiveSkillModelRegistry::ReadMember(entry, "attackSeriesCount", out.attackSeriesCount, reader) ||
      !ActiveSkillModelRegistry::ReadMember(entry, "breakPriority", out.breakPriority, reader) ||
      !ActiveSkillModelRegistry::ReadMember(entry, "globalAttackPriority", out.globalAttackPriority, reader) ||
      !ActiveSkillModelRegistry::ReadMember(entry, "family", out.family, reader) || !ActiveSkillModelRegistry::ReadMember(entry, "skillModel", model, reader))
    return false;
  if (!model.empty()) {
    // An empty resolver counts as one that knows no names.
    out.skillModel = models ? models(model) : nullptr;
    if (!out.skillModel) {
      auto scope = reader.EnterMember("skillModel");
      return reader.Fail("the name of a skill model file of content/skills", engine::JsonReader::Member(entry, "skillModel"));
    }
    // A combo written beside a named model is neither read nor checked.
    return true;
  }
  const engine::Json* combo = engine::JsonReader::Member(entry, "combo");
  // An entry with neither model nor combo is valid here and leaves both pointers as they were.
  if (!combo || combo->is_null()) return true;
  auto scope = reader.EnterMember("combo");
  if (combo->is_string()) {
    out.combo = combos ? combos(combo->get<std::string>()) : nullptr;
    if (!out.combo) return reader.Fail("the name of a combo file of content/skills/combos", combo);
    return true;
  }
  std::shared_ptr<ComboModel> inline_ = ComboModel::Read(*combo, reader);
  if (!inline_) return false;
  out.combo = std::move(inline_);
  return true;
}

bool ActiveSkillContainerJson::Read(const engine::Json& entry, engine::JsonReader& reader, ActiveSkillContainer& out) {
  const std::string folder = std::string(engine::SourceContentDir()) + "/skills";
  return Read(entry, reader, out, ActiveSkillsUsageSequence::ModelFiles(folder), ComboFiles(folder + "/combos"));
}

ActiveSkillContainerJson::ComboResolver ActiveSkillContainerJson::ComboFiles(const std::string& folder) {
  using Cache = std::map<std::string, ComboModelPtr, std::less<>>;
  // Static, so the combos last for the whole run. Sharing one object per file matters to
  // AbstractSkillTaskManager, which maps combos by pointer: two objects made from one file would
  // count as two combos.
  static std::map<std::string, std::shared_ptr<Cache>, std::less<>> caches;
  std::shared_ptr<Cache>& cache = caches[folder];
  if (!cache) cache = std::make_shared<Cache>();
  auto loaded = cache;
  return [folder, loaded](const std::string& name) -> ComboModelPtr {
    // A stored null counts as found. Failures are cached below as well, so a bad file is logged
    // once and is not tried again during the run, even if it is corrected meanwhile.
    if (auto it = loaded->find(name); it != loaded->end()) return it->second;
    ComboModelPtr combo;
    if (!IsPlainName(name)) {
      engine::Debug::LogError("Combo name " + name + " is not a combo file name");
    } else {
      const std::string path = folder + "/" + name + ".json";
      std::string error;
      if (auto json = engine::ReadJsonFile(path, &error)) {
        engine::JsonReader reader(path);
        combo = ComboModel::Read(*json, reader);
        if (!combo && reader.Error()) engine::Debug::LogError(reader.Error()->Text());
      } else {
        engine::Debug::LogError(error);
      }
    }
    (*loaded)[name] = combo;
    return combo;
  };
}

}  // namespace game
