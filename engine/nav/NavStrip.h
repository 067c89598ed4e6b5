#pragma once
// The walkable ground of a level: a flat band along x (x from minX to maxX, depth z from
// minZ to maxZ), optionally cut by obstacles that block the whole depth between two x
// values (a closed gate, a pit). It stands where a navigation mesh would, behind the same
// agent interface (NavMeshAgent.h), and lives as a component on a level object; agents use
// the first active one in the scene unless given one.
//
// Rules:
// - Heights are ignored: points are kept at the y they were given, distances are measured
//   on the x-z plane.
// - Edges belong to the strip: a point on the border or on an obstacle's end is walkable.
//   Obstacles that overlap or touch merge into one.
// - A path from `from` to `to`: `from` is first moved to the nearest walkable point; the
//   path is the straight segment to `to` (two corners) when `to` lies in the same walkable
//   stretch (status Complete), else to the point of that stretch nearest to `to`: x and z
//   clamped (status Partial). With no walkable ground at all the path is Invalid.
// Cost: O(obstacles) per query.

#include <vector>

#include "engine/math/Vector3.h"
#include "engine/nav/NavMeshPath.h"
#include "engine/scene/Component.h"

namespace engine {

class NavStrip : public Component {
 public:
  NavStrip();

  // The band; each pair of ends may come in either order. Until set the strip is empty.
  void SetBounds(float x1, float x2, float z1, float z2);
  float minX() const { return _minX; }
  float maxX() const { return _maxX; }
  float minZ() const { return _minZ; }
  float maxZ() const { return _maxZ; }
  // True when nothing is walkable (no bounds, or obstacles cover them).
  bool IsEmpty() const { return _stretches.empty(); }

  // Blocks the whole depth strictly between x1 and x2 (either order; an empty span is ignored).
  void AddObstacle(float x1, float x2);
  void ClearObstacles();
  struct Span {
    float from;
    float to;
  };
  // Merged obstacles, and the walkable stretches between them, in x order.
  const std::vector<Span>& obstacles() const { return _obstacles; }
  const std::vector<Span>& stretches() const { return _stretches; }

  // Inside the band's rectangle (obstacles not considered).
  bool Contains(const Vector3& point) const;
  // Inside the band and outside every obstacle.
  bool IsWalkable(const Vector3& point) const;
  // The nearest walkable point (y kept); the point itself when walkable.
  Vector3 ClosestWalkablePoint(const Vector3& point) const;
  // Fills `path` by the rules above; false (path Invalid, no corners) when nothing is walkable.
  bool CalculatePath(const Vector3& from, const Vector3& to, NavMeshPath& path) const;

 private:
  void Rebuild();
  // Index of the stretch holding x, -1 when none.
  int StretchOf(float x) const;

  bool _hasBounds = false;
  float _minX = 0.0f, _maxX = 0.0f, _minZ = 0.0f, _maxZ = 0.0f;
  std::vector<Span> _obstacles;
  std::vector<Span> _stretches;
};

}  // namespace engine
