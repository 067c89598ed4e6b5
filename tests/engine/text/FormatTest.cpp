/*
 * Pins the exact text that engine::Format gives for numbers, strings and broken patterns, and the
 * warnings it logs on the way. The tables go through RunCases, which formats a row, compares the
 * text and counts the warnings caught by the fixture's recorder. Formatting reports trouble
 * through the current log instead of failing, so the fixture has to install its log before a test
 * body runs and remove it afterwards. The float tests at the end use no fixture: they check that
 * written floats parse back to the same bits and which texts the parser refuses.
 */
#include "engine/text/Format.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Log.h"

namespace {

using engine::FormatArg;

// Puts a private log in place of the current one for the length of a test, so a warning raised
// inside Format lands in a recorder the test can query.
class FormatTest : public ::testing::Test {
 protected:
  void SetUp() override {
    _log.AddSink(_recorder);
    engine::Debug::SetCurrentLog(&_log);
  }
  // The current log was set to the address of a member, so it must be cleared before the fixture
  // is destroyed or later logging would go through a dangling pointer.
  void TearDown() override { engine::Debug::SetCurrentLog(nullptr); }

  int Warnings() const { return _recorder->Count(engine::LogType::Warning); }

  engine::Log _log;
  // Shared with the log as a sink, while the test keeps its own handle to count and clear
  // messages.
  std::shared_ptr<engine::RecorderSink> _recorder = std::make_shared<engine::RecorderSink>();
};

// One row of a table. Leaving out the last value means zero warnings, so an ordinary row also
// proves that formatting it was silent. The views are filled from string literals, which outlive
// the table.
struct Case {
  std::string_view pattern;
  std::vector<FormatArg> args;
  std::string_view expected;
  int warnings = 0;
};

// Each case runs alone and must log exactly `warnings` warnings, naming its pattern.
void RunCases(const std::vector<Case>& cases, engine::RecorderSink& recorder) {
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.pattern));
    // Without this, warnings of earlier rows would add to this row's count.
    recorder.Clear();
    EXPECT_EQ(engine::Format(c.pattern, c.args), c.expected);
    EXPECT_EQ(recorder.Count(engine::LogType::Warning), c.warnings);
    if (c.warnings > 0) {
      // The message must hold the whole pattern in quotes, so a log line can be traced back to the
      // call that caused it.
      EXPECT_TRUE(recorder.Contains(engine::LogType::Warning, "\"" + std::string(c.pattern) + "\""));
    }
  }
}

TEST_F(FormatTest, PinnedTexts) {
  // 0.25 is an exact tie and goes up to 0.3, where rounding to even would give 0.2. With one
  // argument, "{0}/{1}" keeps "{1}" as text and warns. Doubled braces are escapes, so "{{0}}"
  // prints "{0}" and its unused argument causes no warning.
  RunCases({
               {"{0:D2}:{1:D2}:{2:D2}", {1, 5, 9}, "01:05:09"},
               {"{0:0.0}", {0.25}, "0.3"},
               {"{0:0.0}", {0.04}, "0.0"},
               {"{0}", {true}, "True"},
               {"{0}", {false}, "False"},
               {"{0}/{1}", {3}, "3/{1}", 1},
               {"{{0}}", {1}, "{0}"},
               {"{0}", {0.1f}, "0.1"},
           },
           *_recorder);
}

TEST_F(FormatTest, PatternsOfTheGame) {
  // Indexes pick arguments by position, so they may come in reverse order or repeat:
  // "{1}_skill_{0}" with 3 and "fire" gives "fire_skill_3". Text outside braces, such as the
  // angle-bracket tag, passes through unchanged.
  RunCases({
               {"+{0} <sprite=0>", {25}, "+25 <sprite=0>"},
               {"{1}_skill_{0}", {3, "fire"}, "fire_skill_3"},
               {"{1}_passive_skill_{0}", {0, std::string("shield")}, "shield_passive_skill_0"},
               {"{0}_{1}_{2}", {2, 3, "Play"}, "2_3_Play"},
               {"{1} {0}", {"b", "a"}, "a b"},
               {"Case{0}Open", {12u}, "Case12Open"},
               {"Animation(Key:{0} Value:{1})", {engine::PreformattedText{"Attack"}, 0.5f}, "Animation(Key:Attack Value:0.5)"},
               {"no placeholders", {}, "no placeholders"},
               {"", {}, ""},
               {"{{}}", {}, "{}"},
               {"{0}{0}", {'x'}, "xx"},
           },
           *_recorder);
}

TEST_F(FormatTest, Alignment) {
  // A positive width pads on the left, a negative one on the right, and a text longer than the
  // width is not cut. The format is applied before the padding: 3.25 with F1 becomes "3.3", three
  // characters, and width 6 puts three spaces in front.
  RunCases({
               {"[{0,5}]", {42}, "[   42]"},
               {"[{0,-5}]", {42}, "[42   ]"},
               {"[{0,2}]", {"long"}, "[long]"},
               {"[{0,6:F1}]", {3.25}, "[   3.3]"},
               {"[{0 , -4 :D2}]", {7}, "[07  ]"},
               {"[{0,3}]", {"\xC3\xA9"}, "[  \xC3\xA9]"},  // widths count characters, not bytes
               {"[{0,4:D2}]", {1.5}, "[ 1.5]", 1},        // plain text still aligned
           },
           *_recorder);
}

TEST_F(FormatTest, IntegerFormats) {
  // These two limits catch careless sign handling: the magnitude of the smallest int64 does not
  // fit in an int64, and neither does the largest uint64.
  constexpr auto int64Min = std::numeric_limits<std::int64_t>::min();
  constexpr auto uint64Max = std::numeric_limits<std::uint64_t>::max();
  // The number after D counts digits without the sign, so -5 with D2 is "-05". Hex digits of a
  // negative value follow the argument's own width: -1 as an int gives eight F, as an int64
  // sixteen.
  RunCases({
               {"{0:D2}", {-5}, "-05"},
               {"{0:D3}", {1234}, "1234"},
               {"{0:D}", {int64Min}, "-9223372036854775808"},
               {"{0:d4}", {uint64Max}, "18446744073709551615"},
               {"{0}", {int64Min}, "-9223372036854775808"},
               {"{0:X}", {255}, "FF"},
               {"{0:x4}", {255}, "00ff"},
               {"{0:X}", {-1}, "FFFFFFFF"},
               {"{0:X}", {std::int64_t{-1}}, "FFFFFFFFFFFFFFFF"},
               {"{0:N}", {1234567}, "1,234,567.00"},
               {"{0:N0}", {int64Min}, "-9,223,372,036,854,775,808"},
               {"{0:F}", {2}, "2.00"},
               {"{0:P0}", {3}, "300 %"},
               {"{0:0.0}", {3}, "3.0"},
               {"{0:00}", {7}, "07"},
               {"{0:00}", {-7}, "-07"},
               {"{0:G}", {-12}, "-12"},
           },
           *_recorder);
}

TEST_F(FormatTest, FractionFormatsRoundHalvesAwayFromZero) {
  // As a double, 1.005 is stored slightly below that value, so rounding the stored bits would give
  // 1.00; working on its shortest decimal digits gives 1.01. A trailing comma in the pattern
  // divides by a thousand before rounding: 1234567 becomes 1234.567, then "1235". Percent formats
  // scale by a hundred first, so -0.0005 is -0.05 and rounds away from zero to "-0.1 %".
  RunCases({
               {"{0:N0}", {1234.5}, "1,235"},
               {"{0:N1}", {-1234.56}, "-1,234.6"},
               {"{0:N2}", {999999.999}, "1,000,000.00"},
               {"{0:F1}", {3.25}, "3.3"},
               {"{0:F1}", {-3.25}, "-3.3"},
               {"{0:F0}", {0.5}, "1"},
               {"{0:F0}", {9.5f}, "10"},
               {"{0:F1}", {99.96}, "100.0"},
               {"{0:F3}", {0.5}, "0.500"},
               // Rounded from the digits the value reads as, not its binary expansion.
               {"{0:F2}", {1.005}, "1.01"},
               {"{0:F1}", {0.45f}, "0.5"},
               {"{0:0.0}", {2.05f}, "2.1"},
               {"{0:0.0}", {0.25f}, "0.3"},
               {"{0:0.00}", {0.125}, "0.13"},
               {"{0:#.##}", {0.5}, ".5"},
               {"{0:#.##}", {3.14159}, "3.14"},
               {"{0:#.##}", {2.0}, "2"},
               {"{0:0.#}", {2.04}, "2"},
               {"{0:#,##0}", {1234567}, "1,234,567"},
               {"{0:#,##0.00}", {1234.5}, "1,234.50"},
               {"{0:0,}", {1234567}, "1235"},
               {"{0:P}", {0.125}, "12.50 %"},
               {"{0:P1}", {-0.0005}, "-0.1 %"},
               {"{0:P0}", {0.5f}, "50 %"},
               // A value that rounds to zero carries no sign.
               {"{0:0.0}", {-0.04}, "0.0"},
               {"{0:N0}", {-0.4}, "0"},
               {"{0:F2}", {-0.0}, "0.00"},
               // Large and tiny magnitudes keep every digit.
               {"{0:F0}", {1e20}, "100000000000000000000"},
               {"{0:F3}", {1e-10}, "0.000"},
               {"{0:F1}", {std::numeric_limits<double>::infinity()}, "Infinity"},
               {"{0:0.0}", {std::nanf("")}, "NaN"},
           },
           *_recorder);
}

TEST_F(FormatTest, PlainNumberTexts) {
  // The argument's type decides the digits: 0.1f reads "0.1", but the same value widened to double
  // reads "0.10000000149011612". Doubles switch to an exponent at 1E+15 and small values at 1E-05.
  // For floats size alone does not decide, since 1e7f gets an exponent while the larger 16777216
  // does not. Negative zero prints as "0" here.
  RunCases({
               {"{0}", {1.0f}, "1"},
               {"{0}", {1e-05f}, "1E-05"},
               {"{0}", {0.0001f}, "0.0001"},
               {"{0}", {-2.5}, "-2.5"},
               {"{0}", {0.1 + 0.2}, "0.30000000000000004"},
               {"{0}", {static_cast<double>(0.1f)}, "0.10000000149011612"},
               {"{0}", {1e14}, "100000000000000"},
               {"{0}", {1e15}, "1E+15"},
               {"{0}", {1.5e-300}, "1.5E-300"},
               {"{0}", {1e7f}, "1E+07"},
               {"{0}", {1234567.0f}, "1234567"},
               {"{0}", {16777216.0f}, "16777216"},
               {"{0}", {123456789.0f}, "1.2345679E+08"},
               {"{0}", {-0.0f}, "0"},
               {"{0}", {-std::numeric_limits<float>::infinity()}, "-Infinity"},
               {"{0}", {std::nan("")}, "NaN"},
               {"{0}", {std::numeric_limits<std::uint64_t>::max()}, "18446744073709551615"},
               {"{0:R}", {0.1f}, "0.1"},
           },
           *_recorder);
}

TEST_F(FormatTest, FormatThatDoesNotApplyGivesPlainTextAndOneWarning) {
  // An unknown, oversized or mismatched format falls back to the argument's plain text. The last
  // row has two misfits in one call and still expects a single warning.
  RunCases({
               {"{0:D2}", {1.5}, "1.5", 1},
               {"{0:X}", {2.0f}, "2", 1},
               {"{0:0.0}", {true}, "True", 1},
               {"{0:D2}", {"ab"}, "ab", 1},
               {"{0:F1}", {engine::PreformattedText{"Melee"}}, "Melee", 1},
               {"{0:R}", {5}, "5", 1},
               {"{0:Q}", {5}, "5", 1},
               {"{0:D100}", {5}, "5", 1},
               {"{0:0.0x}", {5}, "5", 1},
               {"{0:D2} {1:D2}", {1.5, 2.5}, "1.5 2.5", 1},
           },
           *_recorder);
  // RunCases clears before a row, not after the last one, whose leftover warning is also about D2
  // and a floating-point number and could satisfy the check below.
  _recorder->Clear();
  engine::Format("{0:D2}", {1.5});
  EXPECT_TRUE(_recorder->Contains(engine::LogType::Warning, "\"D2\" does not apply to a floating-point number"));
}

TEST_F(FormatTest, MalformedPatternsKeepTheirTextAndWarnOnce) {
  // A placeholder that cannot be read stays in the output as it was written, and scanning goes on
  // behind it. In "{0:{1}}" the opening "{0:" is kept as text, "{1}" becomes 2 and the last brace
  // stands alone, which gives "{0:2}". Too large an index or width counts as malformed, and a
  // placeholder without an argument keeps its width and format in the text.
  RunCases({
               {"{", {1}, "{", 1},
               {"}", {1}, "}", 1},
               {"{x}", {1}, "{x}", 1},
               {"{0", {1}, "{0", 1},
               {"{0:D2", {1}, "{0:D2", 1},
               {"{}", {1}, "{}", 1},
               {"{ 0}", {1}, "{ 0}", 1},
               {"{-1}", {1}, "{-1}", 1},
               {"{0,}", {1}, "{0,}", 1},
               {"{0,1000000}", {1}, "{0,1000000}", 1},
               {"{0:{1}}", {1, 2}, "{0:2}", 1},
               {"{x}{0}", {1}, "{x}1", 1},
               {"a}b{0}", {1}, "a}b1", 1},
               {"{0 {1}", {1, 2}, "{0 2", 1},
               {"{0}}}{{", {1}, "1}{", 0},
               // Several faults in one call still make one warning.
               {"{0}/{1}/{2:D2}/}", {1}, "1/{1}/{2:D2}/}", 1},
               {"{99999999999} {0}", {1}, "{99999999999} 1", 1},
               {"{1,5:D2}", {}, "{1,5:D2}", 1},
           },
           *_recorder);
}

TEST_F(FormatTest, WarningSaysWhatWasWrong) {
  engine::Format("{0}/{1} }", {3});
  // Has to be an ASSERT: it ends the test before back() is called on an empty message list.
  ASSERT_EQ(Warnings(), 1);
  const std::string& text = _recorder->messages.back().text;
  EXPECT_NE(text.find("\"{0}/{1} }\""), std::string::npos) << text;
  EXPECT_NE(text.find("no argument for \"{1}\" (1 given)"), std::string::npos) << text;
  EXPECT_NE(text.find("stray \"}\""), std::string::npos) << text;
}

// Enumerations must come by name and other pointers would read as a bool: both are refused.
enum class Side { Left, Right };
static_assert(!std::is_constructible_v<FormatArg, Side>);
static_assert(!std::is_constructible_v<FormatArg, const int*>);
// A mutable char pointer is text, so refusing other pointers must not shut it out.
static_assert(std::is_constructible_v<FormatArg, char*>);

TEST_F(FormatTest, CallForms) {
  EXPECT_EQ(engine::Format("{0} {1} {2} {3} {4}", 1, 2.5, "x", std::string("y"), std::int64_t{-7}), "1 2.5 x y -7");
  EXPECT_EQ(engine::Format("{0}-{1}", {1, "a"}), "1-a");
  // Even without arguments the pattern is processed, so doubled braces still collapse.
  EXPECT_EQ(engine::Format("{{}}"), "{}");
  std::vector<FormatArg> runtimeArgs{4, 5};
  EXPECT_EQ(engine::Format("{1}{0}", runtimeArgs), "54");
  // An 8-bit unsigned value prints as a number, unlike the char 'x' in the pattern table above,
  // which prints as a character.
  EXPECT_EQ(engine::ToText(FormatArg(std::uint8_t{200})), "200");
  // A null C string counts as empty text and raises no warning.
  EXPECT_EQ(engine::ToText(FormatArg(static_cast<const char*>(nullptr))), "");
  EXPECT_EQ(Warnings(), 0);
}

TEST(FormatFloatInvariant, ReadsBackExactly) {
  // Includes both zeros, the largest float, the smallest subnormal and the smallest normal value,
  // where a digit too few would change the result.
  const float fixedValues[] = {0.0f, -0.0f, 0.1f, 1.0f, 1e-05f, 3.4028235e38f, 1e-45f, 1.17549435e-38f,
                               123456.789f, 16777216.0f, -2.5f, 0.3f};
  auto roundTrips = [](float v) {
    float back = 123.0f;
    std::string text = engine::FormatFloatInvariant(v);
    // Compares bits because 0.0f == -0.0f would hide a lost sign.
    return engine::ParseFloatInvariant(text, back) && std::bit_cast<std::uint32_t>(back) == std::bit_cast<std::uint32_t>(v);
  };
  for (float v : fixedValues) EXPECT_TRUE(roundTrips(v)) << engine::FormatFloatInvariant(v);
  // A fixed seed makes the pseudo-random bit patterns the same on each run; the unsigned
  // multiplication wraps by definition.
  std::uint32_t state = 12345u;
  for (int i = 0; i < 20000; ++i) {
    state = state * 1664525u + 1013904223u;
    float v = std::bit_cast<float>(state);
    // Random bits also form infinities and NaNs, and a NaN's payload could not be recovered from
    // text.
    if (std::isfinite(v)) {
      ASSERT_TRUE(roundTrips(v)) << engine::FormatFloatInvariant(v);
    }
  }
  EXPECT_EQ(engine::FormatFloatInvariant(0.1f), "0.1");
  EXPECT_EQ(engine::FormatFloatInvariant(1e-05f), "1E-05");
  // The sign of zero is kept here because it must survive the round trip, whereas Format prints
  // the same value as "0".
  EXPECT_EQ(engine::FormatFloatInvariant(-0.0f), "-0");
}

TEST(FormatFloatInvariant, ParseAcceptsInvariantTextOnly) {
  struct ParseCase {
    std::string_view text;
    bool ok;
    float value;
  };
  // Spaces and tabs around the number are accepted, as is one leading sign. A value too small for
  // a float reads as 0, but one too large is refused: "1e-50" parses and "1e39" does not.
  const ParseCase cases[] = {
      {"1.5", true, 1.5f},     {" 1.5\t", true, 1.5f},  {"+2", true, 2.0f},     {"-0.25", true, -0.25f},
      {".5", true, 0.5f},      {"1E-05", true, 1e-05f}, {"1e3", true, 1000.0f}, {"1e-50", true, 0.0f},
      {"Infinity", true, std::numeric_limits<float>::infinity()},
      {"1,5", false, 0},       {"abc", false, 0},       {"", false, 0},         {"  ", false, 0},
      {"1e39", false, 0},      {"0x10", false, 0},      {"1.5f", false, 0},     {"++1", false, 0},
      {"-", false, 0},         {"1 2", false, 0},       {"+-1", false, 0},
  };
  for (const ParseCase& c : cases) {
    SCOPED_TRACE(std::string(c.text));
    // A marker value that shows a failed parse leaves the caller's variable untouched.
    float value = 42.0f;
    EXPECT_EQ(engine::ParseFloatInvariant(c.text, value), c.ok);
    EXPECT_EQ(value, c.ok ? c.value : 42.0f);
  }
  // NaN is unequal to itself, so it cannot be a row in the table above.
  float nan = 0.0f;
  EXPECT_TRUE(engine::ParseFloatInvariant("NaN", nan));
  EXPECT_TRUE(std::isnan(nan));
}

}  // namespace
