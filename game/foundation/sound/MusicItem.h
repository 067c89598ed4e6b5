#pragma once
// A music theme: a name and its clip.
//
// Content form (LoadFile, content/sounds/music.json):
//   {"MusicItems": [{"name": "lobby", "clip": "lobby"}, ...]}
// `clip` names a clip of the clip library. An entry of the wrong kind is skipped; an unknown
// clip name keeps the item without a clip (playing it does nothing); both are logged naming
// the file and the JSON path.

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/ClipLibrary.h"

namespace game {

struct MusicItem {
  engine::AudioClipPtr clip;
  std::string name;

  static std::vector<MusicItem> LoadFile(const std::string& path, const engine::ClipLibrary& clips);
  // sounds/music.json under the content root.
  static std::string DefaultPath();
};

}  // namespace game
