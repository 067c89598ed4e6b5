#pragma once
// Least form of the meta games: shows one only when the conditions allow it, and no meta
// game exists yet, so `complete` is always called at once.

#include "game/meta/IMetaGames.h"
#include "game/meta/IMetaGamesFactory.h"
#include "game/meta/IShowMetaConditions.h"

namespace game {

class MetaGames : public IMetaGames {
 public:
  MetaGames(IMetaGamesFactory& factory, IShowMetaConditions& conditions)
      : _factory(&factory), _conditions(&conditions) {}

  void TryShow(int level, MetaType meta, std::function<void()> complete) override {
    if (complete) complete();
  }

 private:
  IMetaGamesFactory* _factory;
  IShowMetaConditions* _conditions;
};

}  // namespace game
