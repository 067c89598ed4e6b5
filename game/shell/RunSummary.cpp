/*
 * Turns the counts of one run into a JSON object and puts its text on disk. ToJson builds each
 * section from plain fields, name maps and pairs, whose two numbers get their names only from the
 * keys passed here. WriteFile calls ToJson itself, so the text shows the fields as they stand at
 * that call.
 */
#include "game/shell/RunSummary.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <unistd.h>

namespace game {

namespace {

// Starting from an explicit object, an empty map still gives an object, just without keys.
engine::Json Named(const RunSummary::Counts& counts) {
  engine::Json out = engine::Json::object();
  for (const auto& [name, count] : counts) out[name] = count;
  return out;
}

// A pair of 12 and 5 with the names "fired" and "hit" gives {"fired": 12, "hit": 5}.
engine::Json PairJson(const char* first, const char* second, const RunSummary::Pair& pair) {
  engine::Json out = engine::Json::object();
  out[first] = pair.first;
  out[second] = pair.second;
  return out;
}

// Amounts of health are whole in play; a fraction is kept to three places so the text is
// the same on every machine.
double Rounded(double value) { return std::round(value * 1000.0) / 1000.0; }

}  // namespace

engine::Json RunSummary::ToJson() const {
  engine::Json j = engine::Json::object();
  j["seed"] = seed;
  j["levels"] = levels;
  j["won"] = won;
  j["lost"] = lost;
  j["frames"] = frames;
  // 12.34567 becomes 12345.67, rounds to 12346 and is written as 12.346.
  j["gameSeconds"] = Rounded(gameSeconds);
  j["wallSeconds"] = Rounded(wallSeconds);
  j["stopReason"] = stopReason;
  engine::Json h = engine::Json::object();
  h["hits"] = hero.hits;
  h["kills"] = hero.kills;
  h["deaths"] = hero.deaths;
  h["revives"] = hero.revives;
  h["hitsTaken"] = hero.hitsTaken;
  h["damageTaken"] = Rounded(hero.damageTaken);
  h["damageDealt"] = Rounded(hero.damageDealt);
  h["healed"] = Rounded(hero.healed);
  j["hero"] = std::move(h);
  j["skills"] = Named(skills);
  j["reactions"] = Named(reactions);
  j["counterAttacks"] = PairJson("started", "blocked", counterAttacks);
  engine::Json e = PairJson("spawned", "killed", enemies);
  e["byPreset"] = Named(enemiesByPreset);
  j["enemies"] = std::move(e);
  j["stages"] = PairJson("started", "completed", stages);
  j["waves"] = PairJson("started", "completed", waves);
  j["projectiles"] = PairJson("fired", "hit", projectiles);
  j["loot"] = PairJson("dropped", "picked", loot);
  j["weapons"] = engine::Json{{"picked", weaponsPicked}, {"dropped", weaponsDropped}, {"shots", weaponShots}};
  j["props"] = engine::Json{{"hits", props.hits},
                            {"broken", props.broken},
                            {"itemsDropped", props.itemsDropped},
                            {"healthPicked", props.healthPicked}};
  j["screens"] = Named(screens);
  j["log"] = engine::Json{{"errors", logErrors}, {"warnings", logWarnings}};
  return j;
}

bool RunSummary::WriteFile(const std::string& path, std::string* error) const {
  // The process id keeps two processes with the same target off each other's temporary file.
  const std::string temporary = path + ".tmp." + std::to_string(::getpid());
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << ToJson().dump(2) << '\n';
    // Closing flushes what is still buffered, so a write that fails only then, as on a full disk,
    // shows in the test below.
    out.close();
    if (!out) {
      if (error) *error = "cannot write " + temporary + ": " + std::strerror(errno);
      std::remove(temporary.c_str());
      return false;
    }
  }
  // Until the rename succeeds, an earlier summary at the path stays as it was.
  if (std::rename(temporary.c_str(), path.c_str()) != 0) {
    // The message is built before the remove, which may change errno.
    if (error) *error = "cannot rename " + temporary + " to " + path + ": " + std::strerror(errno);
    std::remove(temporary.c_str());
    return false;
  }
  return true;
}

}  // namespace game
