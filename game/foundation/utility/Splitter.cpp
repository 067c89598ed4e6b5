/*
 * Maps chances to slots of a cut interval, edits and resizes the cut points, and converts them to
 * and from text. The lookups rely on the points being in order, so each way of changing them here
 * preserves that order. Reading text checks the whole strip first, then resizes through the
 * virtual UpdateSize, so that a derived table can adjust its values before the points are written.
 */
#include "game/foundation/utility/Splitter.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/core/Debug.h"

namespace game {

namespace {

std::string_view Trim(std::string_view s) {
  auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
  return s;
}

// A finite float in [0, 1] taking the whole text, or false.
bool ParsePoint(std::string_view text, float& out) {
  text = Trim(text);
  // std::from_chars does not accept a leading plus, so it is dropped here.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return false;
  float value = 0.0f;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
  // The end check refuses trailing text, so "0.5x" fails although 0.5 was read.
  if (error != std::errc() || end != text.data() + text.size()) return false;
  // from_chars can also read "nan", which would pass both range comparisons, hence the finite
  // test.
  if (!std::isfinite(value) || value < 0.0f || value > 1.0f) return false;
  out = value + 0.0f;  // -0 reads as 0
  return true;
}

}  // namespace

std::pair<float, float> Splitter::GetRange(int index) const {
  int n = static_cast<int>(arr.size());
  // Index n is valid because n points make n + 1 slots: with points 0.25 and 0.75, index 2 gives
  // (0.75, 1).
  if (n == 0 || index < 0 || index > n) return {0.0f, 0.0f};
  float lower = index == 0 ? 0.0f : arr[static_cast<std::size_t>(index - 1)];
  float upper = index == n ? 1.0f : arr[static_cast<std::size_t>(index)];
  return {lower, upper};
}

float Splitter::GetLength(int index) const {
  auto [lower, upper] = GetRange(index);
  return upper - lower;
}

bool Splitter::IndexOnRange(int index) const { return index >= 0 && index < static_cast<int>(arr.size()); }

int Splitter::IndexOfChance(const std::vector<float>& points, float chance) {
  const int n = static_cast<int>(points.size());
  if (n == 0) return 0;
  for (int i = 0; i <= n; ++i) {
    const float lower = i == 0 ? 0.0f : points[static_cast<std::size_t>(i - 1)];
    const float upper = i == n ? 1.0f : points[static_cast<std::size_t>(i)];
    // Both ends are included and the lowest slot is tried first, so with points 0.25 and 0.75 a
    // chance of 0.25 gives slot 0, not 1.
    if (lower <= chance && chance <= upper) return i;
  }
  return 0;
}

void Splitter::UpdatePointValue(int index, float value) {
  // NaN is refused up front because clamp would let it through and it would break the ordering.
  if (!IndexOnRange(index) || std::isnan(value)) return;
  value = std::clamp(value, 0.0f, 1.0f);
  auto at = static_cast<std::size_t>(index);
  arr[at] = value;
  // Each loop stops at the first neighbour already in order. From 0.2, 0.5, 0.8, setting the
  // middle point to 0.9 gives 0.2, 0.9, 0.9, and setting it to 0.1 gives 0.1, 0.1, 0.8.
  for (std::size_t i = at; i > 0 && arr[i - 1] > value; --i) arr[i - 1] = value;
  for (std::size_t i = at + 1; i < arr.size() && arr[i] < value; ++i) arr[i] = value;
}

int Splitter::ResizePoints(int newSize) {
  newSize = std::max(newSize, 0);
  int oldCount = static_cast<int>(arr.size());
  if (oldCount == 0) {
    arr.resize(static_cast<std::size_t>(newSize));
    for (int i = 0; i < newSize; ++i)
      arr[static_cast<std::size_t>(i)] = static_cast<float>(i + 1) / static_cast<float>(newSize + 1);
    return oldCount;
  }
  if (newSize <= oldCount) {
    arr.resize(static_cast<std::size_t>(newSize));
    return oldCount;
  }
  float last = arr.back();
  // The extra 1 in the divisor leaves room for a last slot before 1: growing from the single point
  // 0.4 to two points gives a step of 0.3 and a new point at 0.7.
  float step = (1.0f - last) / static_cast<float>(newSize + 1 - oldCount);
  for (int j = oldCount; j < newSize; ++j) arr.push_back(last + step * static_cast<float>(j + 1 - oldCount));
  return oldCount;
}

std::string Splitter::SplitterValues() const {
  std::string text;
  char buffer[32];
  for (std::size_t i = 0; i < arr.size(); ++i) {
    if (i > 0) text.push_back(':');
    auto [end, error] = std::to_chars(buffer, buffer + sizeof(buffer), arr[i]);
    if (error == std::errc()) text.append(buffer, end);
  }
  return text;
}

bool Splitter::SetSplitterValues(std::string_view text) {
  // Points are gathered in a local list, so a bad part found late leaves arr untouched.
  std::vector<float> points;
  if (!Trim(text).empty()) {
    std::size_t start = 0;
    while (true) {
      std::size_t colon = text.find(':', start);
      std::string_view part = text.substr(start, colon == std::string_view::npos ? std::string_view::npos : colon - start);
      float value = 0.0f;
      if (!ParsePoint(part, value)) {
        engine::Debug::LogError("Splitter: part " + std::to_string(points.size() + 1) + " \"" + std::string(part) +
                                "\" of \"" + std::string(text) +
                                "\" is not a number in [0, 1]; the strip was left unchanged");
        return false;
      }
      // Equal neighbours are accepted and make a slot of zero length.
      if (!points.empty() && value < points.back()) {
        engine::Debug::LogError("Splitter: the points of \"" + std::string(text) +
                                "\" decrease; the strip was left unchanged");
        return false;
      }
      points.push_back(value);
      if (colon == std::string_view::npos) break;
      start = colon + 1;
    }
  }
  UpdateSize(static_cast<int>(points.size()));
  // The loop is also bounded by arr, since its size is up to the UpdateSize override.
  for (std::size_t i = 0; i < points.size() && i < arr.size(); ++i) arr[i] = points[i];
  return true;
}

}  // namespace game
