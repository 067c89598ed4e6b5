#pragma once
// The hero's stats by level and rank. Least form: bound at start-up; no operations yet.

#include "game/meta/CharactersConfiguration.h"

namespace game {

class IntResourcesService;

class CharacterStatsService {
 public:
  CharacterStatsService(IntResourcesService& statsStore, const CharactersConfiguration& configuration)
      : _statsStore(&statsStore), _configuration(&configuration) {}

 private:
  IntResourcesService* _statsStore;
  const CharactersConfiguration* _configuration;
};

}  // namespace game
