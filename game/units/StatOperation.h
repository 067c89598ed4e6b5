#pragma once
// How a stat operation changes a stat's value.

namespace game {

enum class StatOperation {
  Plus = 0,
  Minus = 1,
  Multiplie = 2,
};

}  // namespace game
