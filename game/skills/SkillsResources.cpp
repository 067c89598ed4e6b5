/*
 * Turns a JSON file into the list that GetResource searches, resolving each model name through the
 * lookup that ModelFiles builds over the skill model content. A failure of the file as a whole
 * ends the load, while a bad entry costs only itself.
 */
#include "game/skills/SkillsResources.h"

#include "engine/core/ContentRoot.h"
#include "engine/core/Debug.h"
#include "engine/json/Json.h"
#include "engine/json/JsonReader.h"
#include "game/core/ContentFiles.h"
#include "game/skills/ActiveSkillsUsageSequence.h"

namespace game {

bool SkillsResources::LoadContent(const std::string& path) {
  // The old list goes before anything is read, so an unreadable file or a wrong shape leaves it
  // empty.
  resourcesList.clear();
  std::string error;
  auto json = engine::ReadJsonFile(path, &error);
  if (!json) {
    engine::Debug::LogError(error);
    return false;
  }
  const engine::Json* list = engine::JsonReader::Member(*json, "resourcesList");
  if (!list || !list->is_array()) {
    engine::Debug::LogError(path + ": $.resourcesList: expected an array of {model, icon}");
    return false;
  }
  const auto models = ActiveSkillsUsageSequence::ModelFiles(engine::ContentPath(ContentFiles::SkillModels));
  bool clean = true;
  for (std::size_t i = 0; i < list->size(); ++i) {
    const std::string where = path + ": $.resourcesList[" + std::to_string(i) + "]";
    const engine::Json& entry = (*list)[i];
    const engine::Json* model = engine::JsonReader::Member(entry, "model");
    const engine::Json* icon = engine::JsonReader::Member(entry, "icon");
    // The model name is required; the icon may be absent and then becomes an empty string, but a
    // present one must be a string.
    if (!model || !model->is_string() || (icon && !icon->is_string())) {
      engine::Debug::LogError(where + ": expected {\"model\": model file name, \"icon\": sprite name}");
      clean = false;
      continue;
    }
    SkillResource resource{models(model->get<std::string>()), icon ? icon->get<std::string>() : std::string()};
    if (!resource.model) {
      engine::Debug::LogError(where + ".model: no skill model named " + model->get<std::string>());
      clean = false;
      continue;
    }
    resourcesList.push_back(std::move(resource));
  }
  return clean;
}

}  // namespace game
