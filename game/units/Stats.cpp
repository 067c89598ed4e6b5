/*
 * Keeps named numbers in a flat vector searched by exact name, so the first match decides reads,
 * updates and removals. AddStat and UpdateStat call each other yet stop after one hop, because
 * each handles the case the other passes on.
 */
#include "game/units/Stats.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/text/Format.h"

namespace game {

// The pointer aims into the vector, so a later append or erase can leave it dangling.
const Stat* Stats::Find(const std::string& name) const {
  for (const Stat& s : stats)
    if (s.Name == name) return &s;
  return nullptr;
}

void Stats::AddStat(const Stat& stat) {
  if (Find(stat.Name)) {
    UpdateStat(stat);
    return;
  }
  stats.push_back(stat);
}

void Stats::UpdateStat(const Stat& stat) {
  for (Stat& s : stats) {
    if (s.Name == stat.Name) {
      s.Value = stat.Value;
      return;
    }
  }
  AddStat(stat);
}

void Stats::RemoveStat(const Stat& stat) {
  auto it = std::find_if(stats.begin(), stats.end(), [&](const Stat& s) { return s.Name == stat.Name; });
  if (it != stats.end()) stats.erase(it);
}

float Stats::GetStat(const std::string& name) const {
  if (const Stat* s = Find(name)) return s->Value;
  LogUnknown(name);
  return 0;
}

void Stats::LogUnknown(const std::string& name) {
  engine::Debug::LogError(engine::Format("Attemp to get uninitialized stat {0}. Returned 0", name));
}

}  // namespace game
