#pragma once
// Splitter: a weighted strip. The interval [0, 1] is cut at n points (`arr`, non-decreasing,
// each in [0, 1]) into n + 1 slots; a slot's weight is its length. Designers author the
// strips; ValuesSplitter<T> hangs a value on every slot and draws from it.
//
// Slot i (0 <= i <= n) runs from lower(i) to upper(i): lower(0) = 0, lower(i) = arr[i - 1],
// upper(n) = 1, upper(i) = arr[i].
//
// Rules:
// - A chance that falls exactly on a cut point belongs to the slot below it, so a slot of
//   zero length is never picked; a chance outside [0, 1] (or NaN) picks slot 0.
// - A strip made in code has no points until it is sized; authored strips carry theirs.
// - UpdatePointValue keeps the points in order by pushing the neighbours along.
// - The text form (SplitterValues) is the points in the shortest round-trip float text with
//   "." as the decimal point, joined by ":" — the same on every machine. Text that does not
//   parse as such a strip is refused with a logged error and changes nothing.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace game {

class Splitter {
 public:
  virtual ~Splitter() = default;

  int arrCount = 1;        // the point count the designers' editor shows
  std::vector<float> arr;  // the cut points

  // (lower(i), upper(i)); (0, 0) when there are no points or i is not a slot.
  std::pair<float, float> GetRange(int index) const;
  // upper(i) - lower(i).
  float GetLength(int index) const;
  // True when index names a cut point (0 <= index < n).
  bool IndexOnRange(int index) const;
  // The first slot whose range holds the chance (ends included); 0 when none does.
  int GetIndexOfChance(float chance) const { return IndexOfChance(arr, chance); }
  // The same for the cut points `points` (a table that keeps its points elsewhere).
  static int IndexOfChance(const std::vector<float>& points, float chance);
  // Moves one cut point to `value` clamped to [0, 1]; points below that are greater follow
  // it down, points above that are smaller follow it up. Ignored for a non-point index
  // or a NaN value.
  void UpdatePointValue(int index, float value);

  // Resizes the strip to newSize points, keeping what it can:
  // - no points yet: newSize points spread evenly, point i at (i + 1) / (newSize + 1);
  // - growing: the new points spread evenly between the last old point and 1;
  // - shrinking: the highest points go.
  // A negative size counts as 0. Derived tables resize their values along with it.
  virtual void UpdateSize(int newSize) = 0;

  // The points as text, e.g. "0.25:0.75"; empty when there are no points.
  std::string SplitterValues() const;
  // Reads points from text: resizes to the part count, then sets each point. An empty text
  // means no points. Returns false (error logged, strip unchanged) on a part that is not a
  // number in [0, 1] or points that decrease.
  bool SetSplitterValues(std::string_view text);

 protected:
  // The point half of UpdateSize (see there); returns the old point count.
  int ResizePoints(int newSize);
};

}  // namespace game
