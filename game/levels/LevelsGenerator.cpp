/*
 * Turns a level number into a playable Level: finds the slot, chooses a layout, copies its stages
 * and hands the copies to DrawSequence, which fills in the enemies. The saved sequence is the
 * state shared between calls, so generating again for the same number repeats the same enemies
 * until ResetStoredLevel empties it or the enemy count changes. Failed lookups fall back to looser
 * ones before the level is left without stages.
 */
#include "game/levels/LevelsGenerator.h"

#include "engine/core/Debug.h"
#include "game/assembly/UnitPreset.h"
#include "game/foundation/utility/GameRandom.h"
#include "game/levels/TrueRandomPool.h"

namespace game {

std::shared_ptr<const LevelScheme> LevelsGenerator::ChooseLayout(int levelNumber, const LevelStructure& slot) const {
  if (slot.Scheme) return slot.Scheme;
  const bool hasNew = _availableUnits->HasNew();
  if (auto s = _schemes->Get(levelNumber, hasNew, slot.IsBoss)) return s;
  // Without waiting enemies the first query already ran unfiltered, so repeating it would give the
  // same answer.
  if (hasNew)
    if (auto s = _schemes->Get(levelNumber, false, slot.IsBoss)) return s;
  if (auto s = _schemes->Get(levelNumber, false, !slot.IsBoss)) {
    engine::Debug::LogError("LevelsGenerator: level " + std::to_string(levelNumber) + " has no " +
                            (slot.IsBoss ? "boss" : "ordinary") + " layout; playing " + s->key);
    return s;
  }
  return nullptr;
}

Level LevelsGenerator::Generate(int levelNumber) {
  Level level;
  std::optional<LevelStructure> slot = _structure->Get(levelNumber);
  if (!slot) {
    engine::Debug::LogError("LevelsGenerator: level " + std::to_string(levelNumber) +
                            " has no slot in the level list; playing the last slot");
    const int count = _structure->SlotCount();
    // The last slot of the list: the highest number of the first pass, or of the cycle.
    for (int n = count; n >= 1 && !slot; --n) slot = _structure->Get(n);
    if (!slot) {
      engine::Debug::LogError("LevelsGenerator: the level list is empty; level " + std::to_string(levelNumber) +
                              " is played without stages");
      return level;
    }
  }
  level.Scene = slot->Scene;
  level.BossLevel = slot->IsBoss;
  level.LeftBorder = slot->SpawnPointOffset;
  std::shared_ptr<const LevelScheme> layout = ChooseLayout(levelNumber, *slot);
  if (!layout) {
    engine::Debug::LogError("LevelsGenerator: no layout for level " + std::to_string(levelNumber) +
                            "; it is played without stages");
    return level;
  }
  // The layout is shared and const; presets are written into these copies, so the next level using
  // it starts from the authored containers.
  for (const Stage& s : layout->Stages) level.Stages.push_back(s.ConfiguredCopy());
  DrawSequence(levelNumber, level.Stages);
  return level;
}

void LevelsGenerator::DrawSequence(int levelNumber, std::vector<Stage>& stages) {
  int count = 0;
  ForEachContainer(stages, [&count](EnemyContainer&) { ++count; });
  PresetList stored = _storedUnits->Units();
  const std::optional<int> storedLevel = _storedUnits->Level();
  // A sequence saved for level 3 with 6 enemies is not reused by level 4, even if its layout also
  // has 6.
  const bool otherLevel = storedLevel && *storedLevel != levelNumber;
  if (static_cast<int>(stored.size()) != count || otherLevel) {
    _storedUnits->Reset();
    TrueRandomPool pool(*_availableUnits, _random ? *_random : GameRandom());
    _storedUnits->Reset();
    stored.clear();
    bool gap = false;
    ForEachContainer(stages, [&](EnemyContainer& c) {
      std::shared_ptr<const UnitPreset> p = c.preset;
      if (!p) p = pool.GetNext(c.RandomType);
      if (!p && c.RandomType != RandomEnemyType::RandomAll) p = pool.GetNext(RandomEnemyType::RandomAll);
      if (!p && !_baseUnits.empty()) p = _baseUnits.front();
      if (p)
        _storedUnits->AddUnit(*p);
      else
        gap = true;
      // A null is kept too, so positions here still match the containers; the saved list misses
      // it, comes out shorter than the count and is drawn again next time.
      stored.push_back(p);
    });
    if (gap)
      engine::Debug::LogError("LevelsGenerator: no enemy preset at all for level " + std::to_string(levelNumber) +
                              "; its empty places count as beaten");
  }
  _storedUnits->Level(levelNumber);
  std::size_t i = 0;
  ForEachContainer(stages, [&](EnemyContainer& c) {
    if (!c.preset && i < stored.size()) c.preset = stored[i];
    ++i;
  });
}

void LevelsGenerator::ResetStoredLevel() {
  // The saved units must be read before Reset empties the list, or none would reach
  // ResearchNewUnits.
  _availableUnits->ResearchNewUnits(_storedUnits->Units());
  _storedUnits->Reset();
}

}  // namespace game
