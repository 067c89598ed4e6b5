#include "game/shell/RequiredContent.h"

#include "game/foundation/ConfigData.h"
#include "game/foundation/ContentFiles.h"

namespace game {

std::vector<std::string> RequiredContentFiles() {
  std::vector<std::string> files;
  for (const ConfigData::Field& field : ConfigData::Fields())
    files.push_back(std::string(ContentFiles::Config) + "/" + field.name + ".json");
  for (const char* file : {ContentFiles::PhysicsLayers, ContentFiles::Clips, ContentFiles::Sounds, ContentFiles::Music,
                           ContentFiles::Sprites, ContentFiles::Hits, ContentFiles::EffectsDictionary,
                           ContentFiles::ActiveSkillsSequence})
    files.emplace_back(file);
  return files;
}

}  // namespace game
