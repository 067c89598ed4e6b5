#pragma once
// A path on the navigation strip: its status and its corner points, start first.

#include <cmath>
#include <vector>

#include "engine/math/Vector3.h"

namespace engine {

enum class NavMeshPathStatus {
  Complete,  // ends at the point asked for
  Partial,   // ends at the reachable point nearest to it
  Invalid,   // no path (nothing computed yet, or no walkable strip)
};

struct NavMeshPath {
  NavMeshPathStatus status = NavMeshPathStatus::Invalid;
  std::vector<Vector3> corners;

  void ClearCorners() {
    corners.clear();
    status = NavMeshPathStatus::Invalid;
  }
  int cornerCount() const { return static_cast<int>(corners.size()); }
  // Length on the strip's plane (heights ignored).
  float Length() const {
    float total = 0.0f;
    for (std::size_t i = 1; i < corners.size(); ++i)
      total += std::hypot(corners[i].x - corners[i - 1].x, corners[i].z - corners[i - 1].z);
    return total;
  }
};

}  // namespace engine
