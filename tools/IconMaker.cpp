// Paints the program's icon, a web over a teal disc, and writes it as a PNG with the engine's
// writer. Run by the build: IconMaker OUT.png SIZE.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/draw/PngWriter.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kSpokes = 8;
constexpr int kRings = 3;
constexpr int kSamples = 4;  // per axis, for smooth edges

double DistanceToSegment(double px, double py, double ax, double ay, double bx, double by) {
  const double dx = bx - ax, dy = by - ay;
  const double t = std::clamp(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
  return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
}

// 0 outside, 1 on the disc, 2 on a thread of the web; (x, y) in -1..1 around the centre.
int Paint(double x, double y) {
  const double r = std::hypot(x, y);
  if (r > 0.94) return 0;
  constexpr double thread = 0.045;
  for (int s = 0; s < kSpokes; ++s) {
    const double a = 2 * kPi * s / kSpokes;
    if (DistanceToSegment(x, y, 0, 0, 0.8 * std::cos(a), 0.8 * std::sin(a)) < thread) return 2;
  }
  // Each ring is a polygon through the spokes, so the threads meet where they cross.
  for (int ring = 1; ring <= kRings; ++ring) {
    const double rr = 0.8 * ring / kRings;
    for (int s = 0; s < kSpokes; ++s) {
      const double a0 = 2 * kPi * s / kSpokes, a1 = 2 * kPi * (s + 1) / kSpokes;
      if (DistanceToSegment(x, y, rr * std::cos(a0), rr * std::sin(a0), rr * std::cos(a1), rr * std::sin(a1)) < thread)
        return 2;
    }
  }
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: IconMaker OUT.png SIZE\n");
    return 2;
  }
  const int size = std::atoi(argv[2]);
  if (size < 16 || size > 1024) {
    std::fprintf(stderr, "IconMaker: SIZE must be from 16 to 1024, got '%s'\n", argv[2]);
    return 2;
  }
  const double disc[3] = {26, 158, 153};  // the hero's teal
  const double web[3] = {245, 245, 245};
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(size) * size * 4);
  for (int py = 0; py < size; ++py) {
    for (int px = 0; px < size; ++px) {
      double colour[3] = {0, 0, 0};
      int covered = 0;
      for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
          const double x = (px + (sx + 0.5) / kSamples) / size * 2 - 1;
          const double y = (py + (sy + 0.5) / kSamples) / size * 2 - 1;
          const int paint = Paint(x, y);
          if (paint == 0) continue;
          ++covered;
          for (int c = 0; c < 3; ++c) colour[c] += paint == 2 ? web[c] : disc[c];
        }
      }
      std::uint8_t* out = &rgba[(static_cast<std::size_t>(py) * size + px) * 4];
      for (int c = 0; c < 3; ++c) out[c] = covered ? static_cast<std::uint8_t>(colour[c] / covered + 0.5) : 0;
      out[3] = static_cast<std::uint8_t>(255.0 * covered / (kSamples * kSamples) + 0.5);
    }
  }
  return engine::WritePng(argv[1], size, size, rgba) ? 0 : 1;
}
