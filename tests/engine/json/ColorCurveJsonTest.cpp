/*
 * Checks how colours and animation curves pass through the JSON reader, the writer and a record's
 * field table. ReadV parses a small document and reads member "v" into a fresh value, so the
 * outcome, the value and the reader's error can be tested apart. The record test starts from the
 * other end: a Tinted is written through its table, the text is compared, and the same JSON is
 * read into a second object.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/json/FieldTable.h"
#include "engine/json/JsonReader.h"
#include "engine/json/JsonWriter.h"

namespace {

using engine::AnimationCurve;
using engine::Color;
using engine::Json;
using engine::JsonReader;
using engine::Keyframe;

template <class T>
std::optional<T> ReadV(const std::string& text, JsonReader* readerOut = nullptr) {
  Json doc = Json::parse(text);
  JsonReader reader("test.json");
  T value{};
  auto scope = reader.EnterMember("v");
  // The member scope must still be open during the read, since it supplies the "v" in an error
  // path such as $.v[1][1].
  bool ok = reader.Read(JsonReader::Member(doc, "v"), value);
  if (readerOut) *readerOut = reader;
  if (!ok) return std::nullopt;
  return value;
}

struct Tinted {
  Color tint = Color::white();
  AnimationCurve curve = AnimationCurve::Linear(0, 0, 1, 1);
  static const engine::FieldTable<Tinted>& JsonFields() {
    static const auto table =
        engine::FieldTable<Tinted>().Field("tint", &Tinted::tint).Field("curve", &Tinted::curve);
    return table;
  }
};

TEST(JsonColorCurveTest, ColourReadingRules) {
  struct Case {
    const char* json;
    std::optional<Color> expected;
  };
  // Missing green and blue read 0 while a missing alpha reads 1, so [1] is opaque red.
  const Case cases[] = {
      {R"({"v":[0.1,0.2,0.3,0.4]})", Color(0.1f, 0.2f, 0.3f, 0.4f)},
      {R"({"v":[0,1,0]})", Color(0, 1, 0, 1)},  // alpha absent: opaque
      {R"({"v":[1]})", Color(1, 0, 0, 1)},
      {R"({"v":[1,1,1,1,5]})", Color(1, 1, 1, 1)},  // extra elements ignored
      {R"({})", Color()},                          // absent: clear
      {R"({"v":null})", Color()},
      {R"({"v":"00FF00"})", std::nullopt},
      {R"({"v":{"r":1}})", std::nullopt},
      {R"({"v":[1,"0",0]})", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    EXPECT_EQ(ReadV<Color>(c.json), c.expected);
  }
}

TEST(JsonColorCurveTest, CurveKeysAreSortedAndShortKeysReadZeroTangents) {
  // Times arrive as 1, 0, 0.5 and come out sorted. [0.5] holds only a time, so its value reads 0
  // as well as its tangents.
  std::optional<AnimationCurve> curve = ReadV<AnimationCurve>(R"({"v":[[1,3,2,2],[0,1],[0.5]]})");
  ASSERT_TRUE(curve);
  ASSERT_EQ(curve->length(), 3);
  EXPECT_EQ((*curve)[0], Keyframe(0, 1, 0, 0));
  EXPECT_EQ((*curve)[1], Keyframe(0.5f, 0, 0, 0));
  EXPECT_EQ((*curve)[2], Keyframe(1, 3, 2, 2));

  // A linear curve written with its slopes evaluates as a straight line.
  std::optional<AnimationCurve> line = ReadV<AnimationCurve>(R"({"v":[[0,0,1,1],[1,1,1,1]]})");
  ASSERT_TRUE(line);
  // With both slopes 1 the Hermite terms at 0.25 are 0.15625 + 0.140625 - 0.046875 = 0.25.
  EXPECT_NEAR(line->Evaluate(0.25f), 0.25f, 1e-5f);

  EXPECT_EQ(ReadV<AnimationCurve>(R"({})")->length(), 0);
  EXPECT_EQ(ReadV<AnimationCurve>(R"({"v":[0,1]})"), std::nullopt);  // keys must be arrays
  JsonReader reader;
  EXPECT_EQ(ReadV<AnimationCurve>(R"({"v":[[0,0],[1,"x"]]})", &reader), std::nullopt);
  ASSERT_TRUE(reader.Error());
  EXPECT_EQ(reader.Error()->Text(), "test.json: $.v[1][1]: expected a number, found a string");
}

TEST(JsonColorCurveTest, RecordFieldsWriteAndReadBackUnchanged) {
  Tinted original;
  original.tint = Color(0, 1, 0.5f, 0.25f);
  original.curve = AnimationCurve({Keyframe(0, 0, 0.5f, 0.5f), Keyframe(2, 4, -1, 3)});
  const Json written = Tinted::JsonFields().Write(original);
  EXPECT_EQ(written.dump(), R"({"tint":[0.0,1.0,0.5,0.25],"curve":[[0.0,0.0,0.5,0.5],[2.0,4.0,-1.0,3.0]]})");

  Tinted back;
  // Drops the default linear curve, so the keys compared below can only come from the JSON.
  back.curve = AnimationCurve();
  JsonReader reader;
  ASSERT_TRUE(Tinted::JsonFields().Read(written, back, reader));
  EXPECT_EQ(back.tint, original.tint);
  EXPECT_EQ(back.curve.keys(), original.curve.keys());
}

}  // namespace
