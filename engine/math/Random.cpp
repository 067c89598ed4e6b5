/*
 * Expands a 64-bit seed into four 32-bit state words, steps them for each draw and maps draws onto
 * ranges and the unit disc. NextUInt32 advances the shared state, so the number and order of draws
 * decide every later result. The two range mappings work from their arguments alone.
 */
#include "engine/math/Random.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

namespace {

std::uint64_t SplitMix64(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// k must stay in 1 to 31, since 0 would shift a 32-bit value by 32, which is undefined.
constexpr std::uint32_t RotateLeft(std::uint32_t v, int k) { return (v << k) | (v >> (32 - k)); }

}  // namespace

void RandomSource::Seed(std::uint64_t seed) {
  _seed = seed;
  std::uint64_t x = seed;
  std::uint64_t a = SplitMix64(x);
  std::uint64_t b = SplitMix64(x);
  _state[0] = static_cast<std::uint32_t>(a);
  _state[1] = static_cast<std::uint32_t>(a >> 32);
  _state[2] = static_cast<std::uint32_t>(b);
  _state[3] = static_cast<std::uint32_t>(b >> 32);
  // The all-zero state would only ever give zeros.
  if ((_state[0] | _state[1] | _state[2] | _state[3]) == 0) _state[0] = 1;
}

std::uint32_t RandomSource::NextUInt32() {
  std::uint32_t result = RotateLeft(_state[1] * 5u, 7) * 9u;
  std::uint32_t t = _state[1] << 9;
  _state[2] ^= _state[0];
  _state[3] ^= _state[1];
  _state[1] ^= _state[2];
  _state[0] ^= _state[3];
  _state[2] ^= t;
  _state[3] = RotateLeft(_state[3], 11);
  return result;
}

float RandomSource::RangeFromValue01(float a, float b, float v) {
  // This form returns a exactly at v = 0 and b exactly at v = 1.
  float result = a * (1.0f - v) + b * v;
  // Rounding in the blend can land just outside the ends; Min and Max let a exceed b.
  return Mathf::Clamp(result, Mathf::Min(a, b), Mathf::Max(a, b));
}

int RandomSource::RangeFromBits(int a, int b, std::uint32_t bits) {
  if (b <= a) return a;
  // Widened first because b - a can overflow int. With a = 10, b = 14 and bits = 0x80000000, span
  // is 4, offset 2, result 12.
  auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a);
  auto offset = static_cast<std::int64_t>((static_cast<std::uint64_t>(bits) * span) >> 32);
  return static_cast<int>(static_cast<std::int64_t>(a) + offset);
}

Vector2 RandomSource::InsideUnitCircle() {
  double angle = static_cast<double>(Value01()) * 2.0 * 3.14159265358979323846;
  // Area grows with the radius squared, so without the root points would crowd the centre; 0.25
  // gives radius 0.5.
  double radius = std::sqrt(static_cast<double>(Value01()));
  return {static_cast<float>(radius * std::cos(angle)), static_cast<float>(radius * std::sin(angle))};
}

}  // namespace engine
