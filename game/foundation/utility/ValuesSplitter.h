#pragma once
// ValuesSplitter<T>: a Splitter with one value per slot (`values`, arr.size() + 1 entries).
// A draw takes a uniform chance in [0, 1] (both ends included) and returns the value of the
// slot it lands in (see Splitter for the slot rules).
//
// Rules:
// - A fresh table has no points and one default value, so every draw gives that value.
// - A table with fewer values than slots (authored but not sized) cannot be drawn from:
//   a draw logs a warning and gives T's default value instead of reading past the end.
// - UpdateSize keeps the values of the slots that survive; new slots get T's default.
//   Sizing a table with no points yet resets every value to the default.
// - GetRandomValue makes exactly one Value01 draw, also when the table is unsized.

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/math/Random.h"
#include "game/foundation/utility/GameRandom.h"
#include "game/foundation/utility/Splitter.h"

namespace game {

template <class T>
class ValuesSplitter : public Splitter {
 public:
  std::vector<T> values = std::vector<T>(1);

  // The value of the slot the chance falls in.
  T GetValueOfChance(float chance) const {
    if (values.size() < arr.size() + 1) {
      engine::Debug::LogWarning("ValuesSplitter: " + std::to_string(values.size()) + " value(s) for " +
                                std::to_string(arr.size() + 1) +
                                " slot(s); the table is not sized, returned the default value");
      return T{};
    }
    return values[static_cast<std::size_t>(GetIndexOfChance(chance))];
  }
  T GetRandomValue(engine::RandomSource& random) const { return GetValueOfChance(random.Value01()); }
  T GetRandomValue() const { return GetRandomValue(GameRandom()); }

  void UpdateSize(int newSize) override {
    if (newSize < 0) {
      engine::Debug::LogWarning("ValuesSplitter: size " + std::to_string(newSize) + " read as 0");
      newSize = 0;
    }
    int oldCount = ResizePoints(newSize);
    auto slots = static_cast<std::size_t>(newSize) + 1;
    if (oldCount == 0) {
      values.assign(slots, T{});
      return;
    }
    auto kept = static_cast<std::size_t>(std::min(oldCount, newSize)) + 1;
    if (values.size() > kept) values.resize(kept);
    values.resize(slots);
  }
};

}  // namespace game
