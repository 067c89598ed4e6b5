#pragma once
// RandomUtility: plain uniform picks.
//
// - GetRandom(items): an element at a uniform index in [0, count) of any random-access
//   collection (vector, array, built-in array). An empty collection gives the element
//   type's default value and a logged warning.
// - GetRandom(val): a uniform float in [-val, val], both ends included.
// Each call makes exactly one draw (also for an empty collection), from the source passed
// in or, without one, from GameRandom().

#include <climits>
#include <cstddef>
#include <iterator>
#include <ranges>

#include "engine/core/Debug.h"
#include "engine/math/Random.h"
#include "game/foundation/utility/GameRandom.h"

namespace game {

struct RandomUtility {
  template <std::ranges::random_access_range R>
    requires std::ranges::sized_range<R>
  static std::ranges::range_value_t<R> GetRandom(const R& items, engine::RandomSource& random) {
    auto count = std::ranges::size(items);
    int index = random.Range(0, static_cast<int>(count > static_cast<std::size_t>(INT_MAX) ? INT_MAX : count));
    if (count == 0) {
      engine::Debug::LogWarning("RandomUtility.GetRandom: the collection is empty, returned the default value");
      return std::ranges::range_value_t<R>{};
    }
    return std::ranges::begin(items)[index];
  }
  template <std::ranges::random_access_range R>
    requires std::ranges::sized_range<R>
  static std::ranges::range_value_t<R> GetRandom(const R& items) {
    return GetRandom(items, GameRandom());
  }

  static float GetRandom(float val, engine::RandomSource& random) { return random.Range(-val, val); }
  static float GetRandom(float val) { return GetRandom(val, GameRandom()); }
};

}  // namespace game
