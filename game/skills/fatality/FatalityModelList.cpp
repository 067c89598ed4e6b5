/*
 * Loads a list of skill models entry by entry, looking strings up among the model files and
 * parsing objects in place. Bad entries are dropped so that one mistake does not cost the whole
 * list.
 */
#include "game/skills/fatality/FatalityModelList.h"

#include "engine/core/ContentRoot.h"
#include "engine/core/Debug.h"
#include "game/core/ContentFiles.h"
#include "game/skills/ActiveSkillModelRegistry.h"
#include "game/skills/ActiveSkillsUsageSequence.h"

namespace game {

bool FatalityModelList::Read(const engine::Json& node, std::string_view member, Models& out,
                             engine::JsonReader& reader) {
  const engine::Json* list = engine::JsonReader::Member(node, member);
  if (!list || list->is_null()) return true;
  auto scope = reader.EnterMember(member);
  if (!list->is_array()) return reader.Fail("an array of skill models", list);
  const auto files = ActiveSkillsUsageSequence::ModelFiles(engine::ContentPath(ContentFiles::SkillModels));
  // Collected apart from the caller's list, which is replaced only at the end; an empty array, or
  // one with only bad entries, thus leaves it empty.
  Models read;
  for (std::size_t i = 0; i < list->size(); ++i) {
    auto item = reader.EnterIndex(i);
    const engine::Json& entry = (*list)[i];
    std::shared_ptr<ActiveSkillModel> model;
    if (entry.is_string()) {
      model = files(entry.get<std::string>());
      if (!model) reader.Fail("the name of a skill model file", &entry);
    } else if (entry.is_object()) {
      model = ActiveSkillModelRegistry::Default().Read(entry, reader);
    } else {
      reader.Fail("a skill model name or an inline skill model", &entry);
    }
    if (!model) {
      if (reader.Error()) engine::Debug::LogError(reader.Error()->Text() + "; left out");
      // Without this the dropped entry's error would stay in the reader, although the read as a
      // whole succeeds.
      reader.ClearError();
      continue;
    }
    read.push_back(std::move(model));
  }
  out = std::move(read);
  return true;
}

}  // namespace game
