/*
 * Turns the music file into a list of named clips. The file is parsed first, then each array entry
 * is read through one JsonReader, whose scopes track the path for error messages. A failed entry
 * is logged and the loop moves on, so one bad entry costs only itself.
 */
#include "game/foundation/sound/MusicItem.h"
#include "engine/core/ContentRoot.h"
#include "game/core/ContentFiles.h"

#include "engine/core/Debug.h"
#include "engine/json/Json.h"
#include "engine/json/JsonReader.h"

namespace game {

std::vector<MusicItem> MusicItem::LoadFile(const std::string& path, const engine::ClipLibrary& clips) {
  std::vector<MusicItem> items;
  std::string error;
  auto json = engine::ReadJsonFile(path, &error);
  if (!json) {
    engine::Debug::LogError(error);
    return items;
  }
  engine::JsonReader reader(path);
  // Stays open to the end of the function, so the path of each later error starts at MusicItems.
  auto scope = reader.EnterMember("MusicItems");
  const engine::Json* list = engine::JsonReader::Member(*json, "MusicItems");
  if (!list || !list->is_array()) {
    reader.Fail("an array of music items", list);
    engine::Debug::LogError(reader.Error()->Text());
    return items;
  }
  for (std::size_t i = 0; i < list->size(); ++i) {
    auto at = reader.EnterIndex(i);
    const engine::Json& node = (*list)[i];
    MusicItem item;
    std::string clipName;
    bool ok = node.is_object() ? true : reader.Fail("a music item object", &node);
    if (ok) {
      auto m = reader.EnterMember("name");
      ok = reader.Read(engine::JsonReader::Member(node, "name"), item.name);
    }
    if (ok) {
      auto m = reader.EnterMember("clip");
      ok = reader.Read(engine::JsonReader::Member(node, "clip"), clipName);
      if (ok) {
        // A failed lookup leaves ok true, since only unreadable fields drop an item.
        item.clip = clips.Get(clipName);
        if (!item.clip)
          engine::Debug::LogError(engine::JsonReadError{reader.File(), reader.Path(),
                                                        "the name of a clip of the clip library",
                                                        "\"" + clipName + "\" (the item has no clip)"}
                                      .Text());
      }
    }
    if (!ok) {
      engine::Debug::LogError(reader.Error()->Text() + " (music item skipped)");
      // Forgets the reported failure before the next entry is read with the same reader.
      reader.ClearError();
      continue;
    }
    items.push_back(std::move(item));
  }
  return items;
}

std::string MusicItem::DefaultPath() { return engine::ContentPath(ContentFiles::Music); }

}  // namespace game
