/*
 * Checks the conversion of colours to and from hex text, and blending. Writing clamps a channel to
 * 0..1, scales it by 255 and rounds; reading divides by 255, takes an optional leading # and sets
 * alpha to 1 when only six digits are given.
 */
#include "engine/math/Color.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(ColorTest, HexTextOfChannels) {
  struct Case {
    Color color;
    const char* rgb;
  } cases[] = {
      {Color::red(), "FF0000"},
      {Color::white(), "FFFFFF"},
      {Color::clear(), "000000"},
      {Color(0.5f, 0.5f, 0.5f), "808080"},   // 127.5 rounds to the even 128
      {Color(1.2f, -0.1f, 0.2f), "FF0033"},  // clamped, then 51
      {Color(0.0f, 10.0f / 255.0f, 171.0f / 255.0f), "000AAB"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.color.ToHexRGB(), c.rgb);
  EXPECT_EQ(Color(1, 0, 0, 0.5f).ToHexRGBA(), "FF000080");
}

TEST(ColorTest, ReadsHexText) {
  Color c;
  ASSERT_TRUE(Color::FromHex("FF8000", c));
  EXPECT_EQ(c, Color(1.0f, 128.0f / 255.0f, 0.0f, 1.0f));
  ASSERT_TRUE(Color::FromHex("#00ff0080", c));
  EXPECT_EQ(c, Color(0.0f, 1.0f, 0.0f, 128.0f / 255.0f));

  const Color before(0.1f, 0.2f, 0.3f, 0.4f);
  // Six or eight hex digits are required. "FF 000" has the right length but contains a space. A
  // refused text must leave the output colour as it was.
  for (const char* bad : {"", "#", "FFF", "GG0000", "FF00001", "FF 000", "FF0000FFF", "0x1234"}) {
    Color out = before;
    EXPECT_FALSE(Color::FromHex(bad, out)) << bad;
    EXPECT_EQ(out, before) << bad;
  }

  Color original(0.2f, 0.4f, 0.6f, 0.8f);
  // Compared as text, because reading yields multiples of 1/255 that need not equal the original
  // floats bit for bit.
  ASSERT_TRUE(Color::FromHex(original.ToHexRGBA(), c));
  EXPECT_EQ(c.ToHexRGBA(), original.ToHexRGBA());
}

TEST(ColorTest, LerpBlendsEveryChannel) {
  Color a(0, 0, 0, 0), b(1, 0.5f, 0.25f, 1);
  EXPECT_EQ(Color::Lerp(a, b, 0.5f), Color(0.5f, 0.25f, 0.125f, 0.5f));
  // Lerp limits the blend factor to 1, whereas LerpUnclamped continues past b.
  EXPECT_EQ(Color::Lerp(a, b, 3.0f), b);
  EXPECT_EQ(Color::LerpUnclamped(a, b, 2.0f), Color(2, 1, 0.5f, 2));
}

}  // namespace
}  // namespace engine
