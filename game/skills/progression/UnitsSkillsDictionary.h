#pragma once
// The skill decoder of each hero skin (configuration asset; the configuration field
// "SkillDecoders"). Skins are named by their template names.
//
// GetDecoder(skin): the decoder of the first entry for that skin, else defaultDecoder.
//
// Content:
//   {"defaultDecoder": SkillsDecoderConfiguration,
//    "skinDecoders": [{"skin": "hero_night", "decoder": SkillsDecoderConfiguration}, ...]}

#include <string>
#include <vector>

#include "engine/json/Json.h"
#include "engine/json/JsonReader.h"
#include "game/skills/progression/SkillsDecoderConfiguration.h"

namespace game {

struct UnitSkillsDecoder {
  std::string skin;
  SkillsDecoderConfiguration decoder;
};

class UnitsSkillsDictionary {
 public:
  SkillsDecoderConfiguration defaultDecoder;
  std::vector<UnitSkillsDecoder> skinDecoders;

  const SkillsDecoderConfiguration& GetDecoder(const std::string& skin) const;

  // Reads the content form above; all or nothing (on an error the reader holds it and this
  // object is unchanged).
  bool Read(engine::JsonReader& reader, const engine::Json& node);
  // The configuration field's content file; on an error logs it and keeps the old values.
  bool LoadContent(const std::string& path);
};

}  // namespace game
