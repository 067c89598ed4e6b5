#pragma once
// The handle of one started routine, on its own so that a host's interface (every
// component) does not carry the routine machinery.

#include <cstdint>

namespace engine {

// Identifies one started routine. Stale handles (stopped or finished) are ignored.
struct RoutineHandle {
  std::uint32_t index = UINT32_MAX;
  std::uint32_t generation = 0;
  bool IsValid() const { return index != UINT32_MAX; }
  friend bool operator==(const RoutineHandle&, const RoutineHandle&) = default;
};

}  // namespace engine
