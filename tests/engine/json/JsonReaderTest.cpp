/*
 * Pins down the conversion rules of the JSON reader, the text the writer produces, the hiding of
 * secrets and the limits of the parser. The reader tests pass small documents through ReadV, which
 * turns a failed read into nullopt; an out-of-range number is not a failure but is clamped, with a
 * warning in the int case. The writer tests send floats through text and back to show that no bits
 * are lost. The remaining tests check which string members are masked and how deep or large a
 * document ParseJson accepts.
 */
#include "engine/json/JsonReader.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "engine/json/JsonWriter.h"
#include "engine/json/RedactSecrets.h"
#include "tests/engine/prefs/PrefsTestSupport.h"

namespace {

using engine::Json;
using engine::JsonReader;
using engine::Vector2;
using engine::Vector3;

// Reads member "v" of `text` into a T; nullopt when the read is an error.
template <class T>
std::optional<T> ReadV(const std::string& text, JsonReader* readerOut = nullptr) {
  Json doc = Json::parse(text);
  JsonReader reader("test.json");
  T value{};
  // Keeps "v" in the reader's path while the value is read; an error or a warning then names $.v.
  auto scope = reader.EnterMember("v");
  bool ok = reader.Read(JsonReader::Member(doc, "v"), value);
  // Copied before the early return, so the caller can see the error of a failed read.
  if (readerOut) *readerOut = reader;
  if (!ok) return std::nullopt;
  return value;
}

TEST(JsonReaderTest, IntReadingRules) {
  struct Case {
    const char* json;
    std::optional<int> expected;
    bool warns;
  };
  // Fractions are cut toward zero and large values saturate. 4294967296 is 2^32, whose low 32 bits
  // are all zero, so plain narrowing would give 0. 18446744073709551615 is 2^64 - 1, which would
  // turn into -1 if it were taken as signed.
  const Case cases[] = {
      {R"({})", 0, false},
      {R"({"v":null})", 0, false},
      {R"({"v":12})", 12, false},
      {R"({"v":3.9})", 3, false},
      {R"({"v":-3.9})", -3, false},
      {R"({"v":1e12})", INT_MAX, true},
      {R"({"v":-1e12})", INT_MIN, true},
      {R"({"v":4294967296})", INT_MAX, true},
      {R"({"v":-4294967296})", INT_MIN, true},
      {R"({"v":18446744073709551615})", INT_MAX, true},
      {R"({"v":"5"})", std::nullopt, false},  // numbers are never read from text
      {R"({"v":true})", std::nullopt, false},
      {R"({"v":[1]})", std::nullopt, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    // Created anew for each case, so the count below covers one read only.
    prefs_test::LogCapture log;
    EXPECT_EQ(ReadV<int>(c.json), c.expected);
    EXPECT_EQ(log.Warnings("$.v"), c.warns ? 1 : 0);
  }
  // NaN cannot be written in JSON text, but a value built in code can carry it.
  prefs_test::LogCapture log;
  JsonReader reader;
  Json nan = std::numeric_limits<double>::quiet_NaN();
  // Starts at a value other than 0, to show that the read stores 0 and does not just leave the
  // target alone.
  int out = 5;
  EXPECT_TRUE(reader.Read(&nan, out));
  EXPECT_EQ(out, 0);
  EXPECT_EQ(log.Warnings("NaN"), 1);
}

TEST(JsonReaderTest, ScalarVectorAndListRules) {
  EXPECT_EQ(ReadV<float>(R"({"v":0.1})"), 0.1f);
  EXPECT_EQ(ReadV<float>(R"({"v":2})"), 2.0f);
  EXPECT_EQ(ReadV<float>(R"({})"), 0.0f);
  EXPECT_EQ(ReadV<float>(R"({"v":"0.1"})"), std::nullopt);
  // Finite but too large for a float: it becomes the largest float, not infinity. The double on
  // the next line keeps it unchanged.
  EXPECT_EQ(ReadV<float>(R"({"v":1e300})"), std::numeric_limits<float>::max());
  EXPECT_EQ(ReadV<double>(R"({"v":1e300})"), 1e300);
  EXPECT_EQ(ReadV<bool>(R"({"v":true})"), true);
  EXPECT_EQ(ReadV<bool>(R"({"v":null})"), false);
  EXPECT_EQ(ReadV<bool>(R"({"v":1})"), std::nullopt);
  EXPECT_EQ(ReadV<bool>(R"({"v":"true"})"), std::nullopt);
  EXPECT_EQ(ReadV<std::string>(R"({"v":"x"})"), "x");
  EXPECT_EQ(ReadV<std::string>(R"({})"), "");
  EXPECT_EQ(ReadV<std::string>(R"({"v":5})"), std::nullopt);

  EXPECT_EQ(ReadV<Vector2>(R"({"v":[1,2,3]})"), Vector2(1, 2));  // extra elements ignored
  EXPECT_EQ(ReadV<Vector3>(R"({"v":[1,2]})"), Vector3(1, 2, 0));  // missing ones read 0
  // A null element reads like a missing one, but the elements after it keep their places.
  EXPECT_EQ(ReadV<Vector3>(R"({"v":[1,null,3]})"), Vector3(1, 0, 3));
  EXPECT_EQ(ReadV<Vector3>(R"({})"), Vector3());
  EXPECT_EQ(ReadV<Vector2>(R"({"v":5})"), std::nullopt);
  EXPECT_EQ(ReadV<Vector2>(R"({"v":{"x":1}})"), std::nullopt);
  EXPECT_EQ(ReadV<Vector2>(R"({"v":[1,"2"]})"), std::nullopt);

  // List elements follow the same rule as a single int: 2.7 gives 2 and -2.7 gives -2.
  EXPECT_EQ(ReadV<std::vector<int>>(R"({"v":[1,2.7,-2.7]})"), (std::vector<int>{1, 2, -2}));
  EXPECT_EQ(ReadV<std::vector<int>>(R"({})"), std::vector<int>{});
  EXPECT_EQ(ReadV<std::vector<int>>(R"({"v":3})"), std::nullopt);
  EXPECT_EQ(ReadV<std::vector<float>>(R"({"v":[0.5,1]})"), (std::vector<float>{0.5f, 1.0f}));
  EXPECT_EQ(ReadV<std::vector<std::string>>(R"({"v":["a","b"]})"), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(ReadV<std::vector<std::string>>(R"({"v":["a",1]})"), std::nullopt);
}

TEST(JsonReaderTest, AnErrorNamesFileJsonPathAndWhatWasExpected) {
  JsonReader reader;
  ASSERT_FALSE(ReadV<std::vector<int>>(R"({"v":[1,2,"x"]})", &reader));
  ASSERT_TRUE(reader.Error());
  // The index counts from zero, so [2] is the third element, the string.
  EXPECT_EQ(reader.Error()->Text(), "test.json: $.v[2]: expected a number, found a string");
}

TEST(JsonWriterTest, FloatsUseTheirShortestTextAndReadBackExactly) {
  // Widening 0.1f to double and printing that would give 0.10000000149011612; the writer must
  // choose the shortest text that still names the same float.
  EXPECT_EQ(engine::JsonWriter::ToJson(0.1f).dump(), "0.1");
  EXPECT_EQ(engine::JsonWriter::ToJson(Vector3(0.1f, -2.5f, 1e-5f)).dump(), "[0.1,-2.5,1e-05]");
  EXPECT_EQ(engine::JsonWriter::ToJson(std::vector<int>{1, -2}).dump(), "[1,-2]");
  // JSON has no notation for NaN, so null takes its place.
  EXPECT_EQ(engine::JsonWriter::ToJson(std::numeric_limits<float>::quiet_NaN()).dump(), "null");
  // Includes the largest float and the smallest normal one. 16777217 is 2^24 + 1, which a float
  // cannot hold, so f is already 16777216 when the loop body starts.
  for (float f : {0.1f, 1.0f / 3.0f, 3.4028235e38f, 1.17549435e-38f, -7.0f, 16777217.0f}) {
    Json j = engine::JsonWriter::ToJson(f);
    JsonReader reader;
    float back = 0;
    // Goes through text rather than reading j directly, so that the printed digits are what is
    // tested.
    Json reparsed = Json::parse(j.dump());
    ASSERT_TRUE(reader.Read(&reparsed, back));
    EXPECT_EQ(back, f) << j.dump();
  }
}

TEST(RedactSecretsTest, SecretLookingStringMembersAreHiddenAtAnyDepth) {
  // Matching ignores case and looks inside the name, so KEYWORD is masked because it contains
  // "key". keyCount matches too but holds a number and stays, and "plain" is a list element
  // without a name of its own.
  Json settings = Json::parse(R"({
    "affiliateToken": "abc", "apiKey": "k1", "KEYWORD": "k2", "privacyUrl": "https://x",
    "keyCount": 3, "nested": {"sdkKey": "k3", "list": [{"TOKEN": "t"}, "plain"]}
  })");
  EXPECT_EQ(engine::RedactSecrets(settings).dump(),
            R"({"affiliateToken":"***","apiKey":"***","KEYWORD":"***","privacyUrl":"https://x",)"
            R"("keyCount":3,"nested":{"sdkKey":"***","list":[{"TOKEN":"***"},"plain"]}})");
  EXPECT_EQ(engine::RedactSecretsInText(R"({"userToken":"t"})"), R"({"userToken":"***"})");
  // Text that does not parse is replaced by its length, so none of its content comes through:
  // "userToken=t" has 11 characters.
  EXPECT_EQ(engine::RedactSecretsInText("userToken=t"), "<not JSON, 11 bytes>");
  EXPECT_EQ(engine::RedactSecretsInText(R"({"password":"p","dbPassword":"q","clientSecret":"s","SECRET":"t"})"),
            R"({"password":"***","dbPassword":"***","clientSecret":"***","SECRET":"***"})");
  // Deeper than the JSON limits: refused like any text that is not JSON, never walked.
  const std::string deep = std::string(50000, '[') + std::string(50000, ']');
  EXPECT_EQ(engine::RedactSecretsInText(deep), "<not JSON, 100000 bytes>");
}

TEST(JsonLimitsTest, NestingAndObjectSizeAreBoundedWithAClearError) {
  auto nested = [](int levels) { return std::string(levels, '[') + std::string(levels, ']'); };
  // Wraps a 0 in the given number of objects; two levels give {"a":{"a":0}}.
  auto nestedObjects = [](int levels) {
    std::string text;
    for (int i = 0; i < levels; ++i) text += "{\"a\":";
    return text + "0" + std::string(static_cast<std::size_t>(levels), '}');
  };
  // The keys are numbered so that they are distinct, as in {"k0":0,"k1":0}; repeated names might
  // not count as separate members.
  auto object = [](std::size_t members) {
    std::string text = "{";
    for (std::size_t i = 0; i < members; ++i) text += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":0";
    return text + "}";
  };
  struct Case {
    const char* what;
    std::string text;
    const char* error;  // nullptr: parses
  };
  // The limits are inclusive: a document exactly at the limit parses and one step more is refused.
  // Arrays and objects share the same depth limit.
  const Case cases[] = {
      {"at the depth limit", nested(engine::MaxJsonDepth), nullptr},
      {"one level deeper", nested(engine::MaxJsonDepth + 1), "nested more than 256 levels deep"},
      {"100000 levels", nested(100000), "nested more than 256 levels deep"},
      {"objects count as levels", nestedObjects(300), "nested more than 256 levels deep"},
      {"at the member limit", object(engine::MaxJsonObjectMembers), nullptr},
      {"one member more", object(engine::MaxJsonObjectMembers + 1), "an object with more than 1000 members"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string error;
    auto value = engine::ParseJson(c.text, &error);
    EXPECT_EQ(value.has_value(), c.error == nullptr) << error;
    if (c.error) {
      // Only part of the message is compared, which leaves the parser free to add words around it.
      EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
  }
}

}  // namespace
