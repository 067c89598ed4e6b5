#pragma once
// RandomSource: a seeded, deterministic random number source for gameplay.
//
// The generator is xoshiro128** (32-bit output), seeded through splitmix64, written here so
// the sequence never depends on a standard library version: the same seed gives the same
// draws on every build and machine. Not for security.
//
// Draws (one NextUInt32 per call unless stated; the count never depends on the arguments,
// so seeded replays stay in step):
// - NextUInt32(): the raw 32 bits.
// - Value01(): k / (2^24 - 1) for k the top 24 bits of one draw: uniform over [0, 1] with
//   both 0 and 1 reachable. Value01FromBits(k) is the same mapping without a draw.
// - Range(float a, float b): uniform in [a, b], both ends reachable (a and b in any order).
// - Range(int a, int b) and Int(a, b): uniform in [a, b), upper end excluded; a when b <= a
//   (still one draw). Bias below (b - a) / 2^32.
// - InsideUnitCircle(): a uniform point in the closed unit disc. Two draws: the angle, then
//   the radius.
// - Sign(): +1 or -1.
// - Pick(count): an index in [0, count); 0 when count <= 0.

#include <cstdint>

#include "engine/math/Vector2.h"

namespace engine {

class RandomSource {
 public:
  static constexpr std::uint64_t kDefaultSeed = 0x5EED5EEDull;
  static constexpr std::uint32_t kValue01Max = (1u << 24) - 1u;

  RandomSource() { Seed(kDefaultSeed); }
  explicit RandomSource(std::uint64_t seed) { Seed(seed); }

  // Restarts the sequence; the same seed always gives the same sequence.
  void Seed(std::uint64_t seed);
  std::uint64_t seed() const { return _seed; }

  std::uint32_t NextUInt32();
  float Value01() { return Value01FromBits(NextUInt32() >> 8); }
  // k / (2^24 - 1) for the low 24 bits of k: 0 -> 0.0f, 2^24 - 1 -> 1.0f exactly.
  static float Value01FromBits(std::uint32_t k) {
    return static_cast<float>(k & kValue01Max) / static_cast<float>(kValue01Max);
  }
  float Range(float a, float b) { return RangeFromValue01(a, b, Value01()); }
  int Range(int a, int b) { return RangeFromBits(a, b, NextUInt32()); }
  // The mappings Range uses, without a draw: v in [0, 1] to [a, b] (exactly a at 0 and b
  // at 1), and 32 random bits to [a, b) (a when b <= a).
  static float RangeFromValue01(float a, float b, float v);
  static int RangeFromBits(int a, int b, std::uint32_t bits);
  int Int(int a, int b) { return Range(a, b); }
  Vector2 InsideUnitCircle();
  int Sign() { return (NextUInt32() & 0x80000000u) ? 1 : -1; }
  int Pick(int count) { return Range(0, count); }

 private:
  std::uint64_t _seed = kDefaultSeed;
  std::uint32_t _state[4] = {1, 0, 0, 0};
};

}  // namespace engine
