#pragma once
// The 0..99 integer rolls of the fight (crit, life steal, evade, block), drawn from the game's
// seeded random source. Tests can script the next rolls; a scripted queue is used up first.

#include <deque>

namespace game {

struct CombatRolls {
  // An integer uniform in 0..99 inclusive.
  static int Roll();
  // The next rolls, in order (replaces any queue left).
  static void Script(std::deque<int> values) { _scripted = std::move(values); }
  static void ClearScript() { _scripted.clear(); }
  // Scripted rolls not yet drawn.
  static int Left() { return static_cast<int>(_scripted.size()); }

 private:
  static inline std::deque<int> _scripted;
};

}  // namespace game
