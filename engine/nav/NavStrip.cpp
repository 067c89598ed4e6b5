/*
 * Keeps the walkable ground as a list of stretches along x, computed from the bounds and the
 * merged obstacles. SetBounds, AddObstacle and ClearObstacles end in Rebuild, so the queries just
 * scan a list that is up to date. Obstacles are kept while there are no bounds, so the two may be
 * set in either order. CalculatePath builds on ClosestWalkablePoint for its start and on StretchOf
 * to find how far it may go.
 */
#include "engine/nav/NavStrip.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// A coordinate that is not a number reads as the fallback, so bad input never spreads NaN.
float Finite(float v, float fallback) { return std::isfinite(v) ? v : fallback; }
}  // namespace

NavStrip::NavStrip() {
  wantsFixedUpdate = false;
  wantsUpdate = false;
  wantsLateUpdate = false;
}

// One end that is NaN or infinite leaves the strip without bounds, and Rebuild then empties the
// stretches.
void NavStrip::SetBounds(float x1, float x2, float z1, float z2) {
  _hasBounds = std::isfinite(x1) && std::isfinite(x2) && std::isfinite(z1) && std::isfinite(z2);
  _minX = std::min(x1, x2);
  _maxX = std::max(x1, x2);
  _minZ = std::min(z1, z2);
  _maxZ = std::max(z1, z2);
  Rebuild();
}

void NavStrip::AddObstacle(float x1, float x2) {
  Span s{std::min(x1, x2), std::max(x1, x2)};
  if (!(s.from < s.to)) return;  // empty, or not a number
  _obstacles.push_back(s);
  // Merging compares a span with the last merged one alone, which works only in order of `from`.
  std::sort(_obstacles.begin(), _obstacles.end(), [](const Span& a, const Span& b) { return a.from < b.from; });
  std::vector<Span> merged;
  for (const Span& o : _obstacles) {
    // Touching spans must merge too: 0..2 and 2..5 kept apart would make Rebuild add a stretch of
    // zero width at 2.
    if (!merged.empty() && o.from <= merged.back().to) {
      // A later span can lie inside the last one (0..10, then 3..4), so the end must not move
      // back.
      merged.back().to = std::max(merged.back().to, o.to);
    } else {
      merged.push_back(o);
    }
  }
  _obstacles = std::move(merged);
  Rebuild();
}

void NavStrip::ClearObstacles() {
  _obstacles.clear();
  Rebuild();
}

// Sweeps from _minX, where `start` is the first x not yet covered. Bounds 0..10 with obstacles
// 2..4 and 8..12 give 0..2 and 4..8; `start` is then 12, past the end, so no last stretch is
// added.
void NavStrip::Rebuild() {
  _stretches.clear();
  if (!_hasBounds) return;
  float start = _minX;
  for (const Span& o : _obstacles) {
    if (o.to <= start) continue;
    if (o.from >= _maxX) break;
    if (o.from >= start) _stretches.push_back({start, o.from});
    start = o.to;
  }
  if (start <= _maxX) _stretches.push_back({start, _maxX});
}

int NavStrip::StretchOf(float x) const {
  for (std::size_t i = 0; i < _stretches.size(); ++i)
    if (x >= _stretches[i].from && x <= _stretches[i].to) return static_cast<int>(i);
  return -1;
}

bool NavStrip::Contains(const Vector3& p) const {
  return _hasBounds && p.x >= _minX && p.x <= _maxX && p.z >= _minZ && p.z <= _maxZ;
}

bool NavStrip::IsWalkable(const Vector3& p) const { return Contains(p) && StretchOf(p.x) >= 0; }

// With no stretches the point comes back unchanged, so the result is walkable only on a strip that
// is not empty.
Vector3 NavStrip::ClosestWalkablePoint(const Vector3& p) const {
  if (_stretches.empty()) return p;
  Vector3 out = p;
  out.z = std::clamp(Finite(p.z, _minZ), _minZ, _maxZ);
  float best = 0.0f;
  float bestDistance = -1.0f;
  for (const Span& s : _stretches) {
    const float px = Finite(p.x, _stretches.front().from);
    const float x = std::clamp(px, s.from, s.to);
    const float d = std::fabs(x - px);
    // The strict comparison gives a tie to the lower x: with stretches 0..2 and 4..8, x = 3 goes
    // to 2.
    if (bestDistance < 0.0f || d < bestDistance) {
      best = x;
      bestDistance = d;
    }
  }
  out.x = best;
  return out;
}

bool NavStrip::CalculatePath(const Vector3& from, const Vector3& to, NavMeshPath& path) const {
  path.ClearCorners();
  if (_stretches.empty()) return false;
  const Vector3 start = ClosestWalkablePoint(from);
  // The max keeps a -1 from StretchOf from turning into a huge index.
  const Span& stretch = _stretches[static_cast<std::size_t>(std::max(0, StretchOf(start.x)))];
  Vector3 end = to;
  end.x = std::clamp(Finite(to.x, start.x), stretch.from, stretch.to);
  end.z = std::clamp(Finite(to.z, start.z), _minZ, _maxZ);
  // Exact comparison works because clamp returns a value in range unchanged. With stretches 0..2
  // and 4..8, going from x = 1 to x = 6 ends at 2, Partial; a NaN target equals nothing and is
  // Partial as well.
  path.status = (end.x == to.x && end.z == to.z) ? NavMeshPathStatus::Complete : NavMeshPathStatus::Partial;
  path.corners = {start, end};
  return true;
}

}  // namespace engine
