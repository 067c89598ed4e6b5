#pragma once
// The numbers of one run of the game, written as one JSON object when the run ends
// (`--summary FILE`). Every key is always present, 0 or empty when nothing happened; the
// named counts (skills by class name, reactions by ReactionType name, enemies by preset,
// screens by type name) are sorted by name, so two equal runs write equal text.
//
//   {"seed", "levels", "won", "lost", "frames", "gameSeconds", "wallSeconds", "stopReason",
//    "hero": {"hits", "kills", "deaths", "revives", "hitsTaken", "damageTaken", "damageDealt",
//             "healed"},
//    "skills": {}, "reactions": {}, "counterAttacks": {"started", "blocked"},
//    "enemies": {"spawned", "killed", "byPreset": {}}, "stages": {"started", "completed"},
//    "waves": {"started", "completed"}, "projectiles": {"fired", "hit"},
//    "loot": {"dropped", "picked"}, "weapons": {"picked", "dropped", "shots"},
//    "props": {"hits", "broken", "itemsDropped", "healthPicked"},
//    "screens": {}, "log": {"errors", "warnings"}}
//
// WriteFile writes through a temporary file beside the target and a rename, so a reader
// never sees half a summary; false (with the reason) when it cannot.

#include <cstdint>
#include <map>
#include <string>

#include "engine/json/Json.h"

namespace game {

struct RunSummary {
  struct Hero {
    long long hits = 0, kills = 0, deaths = 0, revives = 0, hitsTaken = 0;
    double damageTaken = 0, damageDealt = 0, healed = 0;
  };
  struct Pair {
    long long first = 0, second = 0;
  };
  using Counts = std::map<std::string, long long>;

  std::uint64_t seed = 0;
  long long levels = 0, won = 0, lost = 0, frames = 0;
  double gameSeconds = 0, wallSeconds = 0;
  std::string stopReason;
  Hero hero;
  Counts skills, reactions, enemiesByPreset, screens;
  Pair counterAttacks;  // started, blocked
  Pair enemies;         // spawned, killed
  Pair stages, waves;   // started, completed
  Pair projectiles;     // fired, hit
  Pair loot;            // dropped, picked
  long long weaponsPicked = 0, weaponsDropped = 0, weaponShots = 0;
  struct Props {
    long long hits = 0, broken = 0, itemsDropped = 0, healthPicked = 0;
  } props;
  long long logErrors = 0, logWarnings = 0;

  engine::Json ToJson() const;
  bool WriteFile(const std::string& path, std::string* error) const;
};

}  // namespace game
