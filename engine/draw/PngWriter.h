#pragma once
// Writes 8-bit RGBA pixels as a PNG file: our own chunks around one zlib-compressed
// image stream, so a 960x540 screenshot is tens of kilobytes, not megabytes.

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// `rgba` holds width*height*4 bytes, rows top to bottom. Returns false (and logs) when
// the file cannot be written or the sizes do not match.
bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba);
// The PNG bytes themselves; empty (and logged) when compression fails.
std::vector<std::uint8_t> EncodePng(int width, int height, const std::vector<std::uint8_t>& rgba);

}  // namespace engine
