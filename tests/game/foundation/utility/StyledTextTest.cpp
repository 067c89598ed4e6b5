// StyledText: rich-text tags.

#include "game/foundation/utility/StyledText.h"

#include <gtest/gtest.h>

using game::StyledText;

TEST(StyledTextTest, WrapsTextInTheTags) {
  EXPECT_EQ(StyledText::SetColor("hit", engine::Color(1, 0, 0, 0.5f)), "<color=#FF0000>hit</color>");
  // Half of 255 is 127.5 and rounds up to 128, hex 80. The alpha given in the case above does not
  // appear in the tag.
  EXPECT_EQ(StyledText::SetColor("x", engine::Color(0, 0.5f, 1)), "<color=#0080FF>x</color>");
  EXPECT_EQ(StyledText::SetSize("big", 40), "<size=40>big</size>");
  EXPECT_EQ(StyledText::Bold(StyledText::Italic("t")), "<b><i>t</i></b>");
}
