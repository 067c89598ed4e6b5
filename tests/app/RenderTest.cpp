// The off-screen renderer and its PNG screenshots, read back by an independent decoder.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

#include <zlib.h>

#include "engine/draw/DrawList.h"
#include "engine/draw/PngWriter.h"
#include "engine/render/SdlRenderer.h"

using namespace engine;

namespace {

std::uint32_t BitwiseCrc(const std::uint8_t* p, std::size_t n) {
  std::uint32_t c = 0xFFFFFFFFu;
  for (std::size_t i = 0; i < n; ++i) {
    c ^= p[i];
    for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
  }
  return ~c;
}

std::uint32_t Be32(const std::uint8_t* p) {
  return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

// Reads a PNG of one zlib image stream; returns RGBA rows. Fails the test on any
// structural error (bad signature, chunk CRC, a stream that does not inflate to the size).
std::vector<std::uint8_t> DecodePng(const std::vector<std::uint8_t>& f, int& w, int& h) {
  const std::uint8_t sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  EXPECT_TRUE(f.size() > 8 && std::equal(sig, sig + 8, f.begin()));
  std::vector<std::uint8_t> z;
  for (std::size_t pos = 8; pos + 12 <= f.size();) {
    std::uint32_t len = Be32(&f[pos]);
    std::string type(f.begin() + pos + 4, f.begin() + pos + 8);
    EXPECT_EQ(BitwiseCrc(&f[pos + 4], len + 4), Be32(&f[pos + 8 + len])) << type;
    if (type == "IHDR") {
      w = static_cast<int>(Be32(&f[pos + 8]));
      h = static_cast<int>(Be32(&f[pos + 12]));
    } else if (type == "IDAT") {
      z.insert(z.end(), f.begin() + pos + 8, f.begin() + pos + 8 + len);
    }
    pos += 12 + len;
  }
  std::vector<std::uint8_t> raw((static_cast<std::size_t>(w) * 4 + 1) * static_cast<std::size_t>(h));
  uLongf got = static_cast<uLongf>(raw.size());
  EXPECT_EQ(uncompress(raw.data(), &got, z.data(), static_cast<uLong>(z.size())), Z_OK);
  EXPECT_EQ(got, raw.size());
  std::vector<std::uint8_t> rgba;
  const std::size_t row = static_cast<std::size_t>(w) * 4;
  for (int y = 0; y < h; ++y) {
    EXPECT_EQ(raw[y * (row + 1)], 0);  // filter type none
    rgba.insert(rgba.end(), raw.begin() + y * (row + 1) + 1, raw.begin() + (y + 1) * (row + 1));
  }
  return rgba;
}

}  // namespace

TEST(RenderTest, OffscreenScreenshotHoldsWhatWasDrawn) {
  auto r = SdlRenderer::CreateOffscreen(64, 48);
  ASSERT_NE(r, nullptr);
  DrawList list;
  list.FillRect(Rect(8, 8, 16, 16), Color::red());
  list.FillEllipse(Rect(40, 20, 10, 10), Color(0, 1, 0, 1));
  list.Text(Rect(0, 30, 64, 18), "Hi", Color::white(), 14, TextAlign::Center);
  r->Render(list);
  char path[] = "/tmp/sidebrawl-shot-XXXXXX";
  int fd = mkstemp(path);
  ASSERT_GE(fd, 0);
  close(fd);
  ASSERT_TRUE(r->SaveScreenshot(path));
  std::ifstream in(path, std::ios::binary);
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
  std::remove(path);
  int w = 0, h = 0;
  auto px = DecodePng(bytes, w, h);
  ASSERT_EQ(w, 64);
  ASSERT_EQ(h, 48);
  auto at = [&](int x, int y) { return &px[(static_cast<std::size_t>(y) * w + x) * 4]; };
  EXPECT_EQ(at(12, 12)[0], 255);  // inside the red square
  EXPECT_EQ(at(12, 12)[1], 0);
  EXPECT_EQ(at(45, 25)[1], 255);  // inside the green disc
  EXPECT_NE(at(2, 2)[0], 255);    // background
}

// A flat screen-sized picture is a few kilobytes once compressed (stored blocks made it
// 2 MB), and a buffer of the wrong size is refused rather than read past its end.
TEST(RenderTest, PngPicturesAreCompressedAndSizesChecked) {
  const int w = 960, h = 540;
  std::vector<std::uint8_t> flat(static_cast<std::size_t>(w) * h * 4, 40);
  std::vector<std::uint8_t> png = EncodePng(w, h, flat);
  EXPECT_LT(png.size(), 64u * 1024u);
  int dw = 0, dh = 0;
  EXPECT_EQ(DecodePng(png, dw, dh), flat);
  EXPECT_TRUE(EncodePng(w, h, std::vector<std::uint8_t>(16)).empty());
  EXPECT_FALSE(WritePng("/tmp/sidebrawl-never-written.png", w, h, std::vector<std::uint8_t>(16)));
}

TEST(RenderTest, FontNamesStayInsideTheFontFolders) {
  EXPECT_NE(FindFontFile("DejaVuSans", false, false), "");
  EXPECT_NE(FindFontFile("DejaVuSans", true, false).find("Bold"), std::string::npos);
  std::string escaped = FindFontFile("../../etc/passwd", false, false);
  EXPECT_EQ(escaped.find("passwd"), std::string::npos);
}
