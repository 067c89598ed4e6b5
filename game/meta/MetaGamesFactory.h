#pragma once
// Least form: the meta games join with their screens.

#include "game/meta/IMetaGamesFactory.h"

namespace game {

class MetaGamesFactory : public IMetaGamesFactory {};

}  // namespace game
