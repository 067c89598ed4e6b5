/*
 * Checks how rich text markup is split into runs, each holding one style or one sprite. Parse
 * starts from a base style, tags alter it for the text they enclose, and Describe folds the runs
 * into short strings that the table can compare. Markup that is not a recognised, well-formed tag
 * has to survive as plain text.
 */
#include "engine/ui/RichText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/text/Format.h"

using namespace engine;

namespace {

// "text|flags" per run: c = coloured (not the base), b, i, s<size> when not the base
// size; sprites read "[sprite n]".
std::vector<std::string> Describe(const std::vector<TextRun>& runs, const TextStyle& base) {
  std::vector<std::string> out;
  for (const TextRun& r : runs) {
    if (r.isSprite()) {
      out.push_back("[sprite " + std::to_string(r.sprite) + "]");
      continue;
    }
    std::string flags;
    if (r.style.color != base.color) flags += "c";
    if (r.style.bold) flags += "b";
    if (r.style.italic) flags += "i";
    // The cast drops the fraction, so a size of 20.5 reads as s20.
    if (r.style.size != base.size) flags += "s" + std::to_string(static_cast<int>(r.style.size));
    out.push_back(r.text + "|" + flags);
  }
  return out;
}

TEST(RichTextTest, ParsesColourBoldAndSprite) {
  TextStyle base;
  auto runs = RichText::Parse("<color=#FF0000>red</color> <b>b</b> <sprite=0>", base);
  ASSERT_EQ(runs.size(), 5u);
  EXPECT_EQ(runs[0].text, "red");
  EXPECT_EQ(runs[0].style.color, Color::red());
  EXPECT_EQ(runs[1].text, " ");
  // Closing the colour tag has to bring the whole base style back, and the space between two tags
  // forms a run of its own.
  EXPECT_EQ(runs[1].style, base);
  EXPECT_EQ(runs[2].text, "b");
  EXPECT_TRUE(runs[2].style.bold);
  EXPECT_EQ(runs[3].text, " ");
  EXPECT_TRUE(runs[4].isSprite());
  EXPECT_EQ(runs[4].sprite, 0);
  // The sprite leaves no text behind, which is why the result ends in a space.
  EXPECT_EQ(RichText::Strip("<color=#FF0000>red</color> <b>b</b> <sprite=0>"), "red b ");
}

TEST(RichTextTest, TagTable) {
  TextStyle base;
  struct Case {
    const char* markup;
    std::vector<std::string> runs;
  };
  // The flag c says just that the colour differs from the base, so in the nested case the green
  // and red runs look alike here.
  const Case cases[] = {
      {"plain", {"plain|"}},
      {"<i>a<b>b</b></i>c", {"a|i", "b|bi", "c|"}},
      {"<size=48>big</size> <size='20.5'>x", {"big|s48", " |", "x|s20"}},
      {"<color=#00FF0080>a<color=#FF0000>b</color>c</color>", {"a|c", "b|c", "c|c"}},
      {"<b>open to the end", {"open to the end|b"}},
      // Not tags of ours: kept as they are written.
      {"<color=red>x</color>", {"<color=red>x</color>|"}},
      {"a</b>c", {"a</b>c|"}},
      {"<size=0>x", {"<size=0>x|"}},
      {"<sprite=-1><sprite=a>", {"<sprite=-1><sprite=a>|"}},
      {"1 < 2 <b>and</b> 3 > 2", {"1 < 2 |", "and|b", " 3 > 2|"}},
      {"<<b>x", {"<|", "x|b"}},
      {"<unknown>x", {"<unknown>x|"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Describe(RichText::Parse(c.markup, base), base), c.runs) << c.markup;
  }
}

TEST(RichTextTest, FormattedRewardLineKeepsItsSprite) {
  TextStyle base;
  // Format fills in {0} first, so the parser sees "+25 <sprite=0>" and the sprite tag has to pass
  // through Format untouched.
  auto runs = RichText::Parse(Format("+{0} <sprite=0>", 25), base);
  EXPECT_EQ(Describe(runs, base), (std::vector<std::string>{"+25 |", "[sprite 0]"}));
}

}  // namespace
