#pragma once
// A language the player may choose, with its display name.

#include <memory>

#include "engine/platform/SystemLanguage.h"
#include "game/foundation/storage/DBObject.h"
#include "game/foundation/localization/LocalizedFrase.h"

namespace game {

class LanguagePresset : public DBObject {
 public:
  engine::SystemLanguage lang = engine::SystemLanguage::English;
  std::shared_ptr<LocalizedFrase> viewName;
};

}  // namespace game
