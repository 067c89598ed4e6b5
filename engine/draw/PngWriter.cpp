/*
 * Encodes RGBA pixels as PNG bytes in memory, which can then be written to a file. EncodePng
 * checks the buffer size, puts a filter byte before each row, compresses the rows together and
 * wraps the result in chunks. Empty bytes signal failure, and WritePng tests for them before
 * opening the path, so a failed encoding leaves an existing file untouched.
 */
#include "engine/draw/PngWriter.h"

#include <cstdio>

#include <zlib.h>

#include "engine/core/Debug.h"

namespace engine {

namespace {

std::uint32_t Crc32(const std::uint8_t* data, std::size_t n) {
  return static_cast<std::uint32_t>(crc32(0L, data, static_cast<uInt>(n)));
}

// PNG integers are big-endian: 960 (0x3C0) is stored as 00 00 03 C0.
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.push_back(static_cast<std::uint8_t>(v >> 24));
  out.push_back(static_cast<std::uint8_t>(v >> 16));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
  out.push_back(static_cast<std::uint8_t>(v));
}

void Chunk(std::vector<std::uint8_t>& out, const char* type, const std::vector<std::uint8_t>& data) {
  Put32(out, static_cast<std::uint32_t>(data.size()));
  // Taken after the length field, because the CRC covers only type and data; for the empty IEND
  // that is four bytes.
  std::size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  Put32(out, Crc32(out.data() + start, out.size() - start));
}

}  // namespace

std::vector<std::uint8_t> EncodePng(int width, int height, const std::vector<std::uint8_t>& rgba) {
  // The cast makes the product use size_t instead of int; a 2x2 picture needs 16 bytes.
  if (width <= 0 || height <= 0 || rgba.size() != static_cast<std::size_t>(width) * height * 4) {
    Debug::LogError("EncodePng: the pixel buffer does not match " + std::to_string(width) + "x" + std::to_string(height));
    return {};
  }
  std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<std::uint8_t> ihdr;
  Put32(ihdr, static_cast<std::uint32_t>(width));
  Put32(ihdr, static_cast<std::uint32_t>(height));
  ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, no filter set, no interlace
  Chunk(out, "IHDR", ihdr);

  // Raw scanlines: a filter byte (0) then the row.
  std::vector<std::uint8_t> raw;
  const std::size_t row = static_cast<std::size_t>(width) * 4;
  raw.reserve((row + 1) * static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y) {
    raw.push_back(0);
    raw.insert(raw.end(), rgba.begin() + static_cast<std::ptrdiff_t>(row * y),
               rgba.begin() + static_cast<std::ptrdiff_t>(row * (y + 1)));
  }
  // One zlib stream for the whole picture: flat colours and repeated rows shrink a lot.
  uLongf packed = compressBound(static_cast<uLong>(raw.size()));
  std::vector<std::uint8_t> z(packed);
  if (compress2(z.data(), &packed, raw.data(), static_cast<uLong>(raw.size()), Z_DEFAULT_COMPRESSION) != Z_OK) {
    Debug::LogError("EncodePng: compressing a " + std::to_string(width) + "x" + std::to_string(height) +
                    " picture failed");
    return {};
  }
  // compress2 replaced the capacity in packed with the real length; without this trim, unused
  // bytes would end up in IDAT.
  z.resize(packed);
  Chunk(out, "IDAT", z);
  Chunk(out, "IEND", {});
  return out;
}

bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba) {
  std::vector<std::uint8_t> bytes = EncodePng(width, height, rgba);
  if (bytes.empty()) return false;
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) {
    Debug::LogError("WritePng: cannot write " + path);
    return false;
  }
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // fclose runs even after a short write, and its own failure counts too, since buffered data may
  // only reach the file here.
  ok = (std::fclose(f) == 0) && ok;
  if (!ok) Debug::LogError("WritePng: writing " + path + " failed");
  return ok;
}

}  // namespace engine
