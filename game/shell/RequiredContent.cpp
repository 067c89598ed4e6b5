/*
 * Lists file paths in a fixed order, the configuration fields first and the named content files
 * after them.
 */
#include "game/shell/RequiredContent.h"

#include "game/core/ContentFiles.h"
#include "game/shell/ConfigRecords.h"

namespace game {

std::vector<std::string> RequiredContentFiles() {
  std::vector<std::string> files;
  // A field named "Abc" without its own file gives the config folder plus "/Abc.json"; one with
  // ownFile set adds nothing in this loop.
  for (const ConfigRecords::Field& field : ConfigRecords::Fields())
    if (!field.ownFile) files.push_back(std::string(ContentFiles::Config) + "/" + field.name + ".json");
  for (const char* file : {ContentFiles::PhysicsLayers, ContentFiles::Clips, ContentFiles::Sounds, ContentFiles::Music,
                           ContentFiles::Sprites, ContentFiles::Hits, ContentFiles::EffectsDictionary,
                           ContentFiles::ActiveSkillsSequence})
    files.emplace_back(file);
  return files;
}

}  // namespace game
