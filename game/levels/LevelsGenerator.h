#pragma once
// Level generation. Generate(n):
//   1. the slot of n (none: logged, the last slot; no slots at all: an empty level);
//   2. its own layout, else a shared one for (n, new enemies waiting, the slot's IsBoss);
//      none: again without the new-enemies filter, then with the other IsBoss; still none:
//      logged, an empty level (no stages, which completes at once);
//   3. a Level with the slot's scene, boss flag and offset and copies of the layout's stages;
//   4. the stored sequence is drawn again when its length differs from the layout's enemy
//      count, or when it was drawn for another level number ("storedUnitsLevel"; a save
//      without a number counts as this level's once and then gets it). A draw: every
//      container in container order gets its fixed preset, else the random pool's preset of
//      its kind, else one of any kind, else the first base preset; the sequence and the
//      level number are saved;
//   5. every container without a fixed preset takes the stored preset at its position
//      (fixed presets, a boss, always stay).
// So a retry of the same level meets the same enemies in the same places, and the next
// level never inherits the previous level's sequence.

#include "engine/math/Random.h"
#include "game/levels/IAvailableUnits.h"
#include "game/levels/ILevelSchemeProvider.h"
#include "game/levels/ILevelsGenerator.h"
#include "game/levels/ILevelsStructureProvider.h"
#include "game/levels/IStoredUnits.h"

namespace game {

class LevelsGenerator : public ILevelsGenerator {
 public:
  LevelsGenerator(const ILevelsStructureProvider& structure, const ILevelSchemeProvider& schemes,
                  IAvailableUnits& availableUnits, IStoredUnits& storedUnits, PresetList baseUnits,
                  engine::RandomSource* random = nullptr, bool debug = false)
      : _structure(&structure),
        _schemes(&schemes),
        _availableUnits(&availableUnits),
        _storedUnits(&storedUnits),
        _baseUnits(std::move(baseUnits)),
        _random(random),
        _debug(debug) {}

  Level Generate(int levelNumber) override;
  bool DebugEnabled() const override { return _debug; }
  void ResetStoredLevel() override;

 private:
  std::shared_ptr<const LevelScheme> ChooseLayout(int levelNumber, const LevelStructure& slot) const;
  void DrawSequence(int levelNumber, std::vector<Stage>& stages);

  const ILevelsStructureProvider* _structure;
  const ILevelSchemeProvider* _schemes;
  IAvailableUnits* _availableUnits;
  IStoredUnits* _storedUnits;
  PresetList _baseUnits;
  engine::RandomSource* _random;  // none: the game's source at each draw
  bool _debug;
};

}  // namespace game
