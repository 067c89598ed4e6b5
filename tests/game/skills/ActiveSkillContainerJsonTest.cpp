// A loadout entry's content form (the presets' loadouts and the stages' skillsOnStage): a
// model file, a combo inline or by name, the five numbers, and the errors at their paths.

#include "game/skills/ActiveSkillContainerJson.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "game/skills/melee/AttackSkillModel.h"
#include "tests/engine/prefs/PrefsTestSupport.h"
#include "tests/fixtures/TestWorld.h"

namespace {

// One row of the entries table. The model and combo columns count only in good rows, because the
// loop moves on before comparing them in a bad one. The error is matched as a substring, so a row
// can give just the JSON path or a phrase.
struct EntryCase {
  const char* name;
  const char* json;
  bool ok;
  const char* model;  // the model's key, "" for none
  const char* combo;  // the combo's name, "" for none
  const char* error;  // a part of the error, for a bad entry
};

// Each row is parsed and read with its own reader and its own entry, so an error or a value from
// one row cannot show up in the next.
TEST(ActiveSkillContainerJsonTest, EntriesTable) {
  testing_support::TestWorld world;
  auto model = std::make_shared<game::AttackSkillModel>();
  model->key = "Jab";
  auto named = std::make_shared<game::ComboModel>();
  named->name = "Kicks";
  // Both resolvers know a single name and return null for the rest. The rows with "nope" rely on
  // that null being turned into an error at the field that named it. The lambdas hold their own
  // shared pointers to the model and the combo.
  const game::ActiveSkillContainerJson::ModelResolver models =
      [model](const std::string& name) -> std::shared_ptr<game::ActiveSkillModel> {
    return name == "jab" ? model : nullptr;
  };
  const game::ActiveSkillContainerJson::ComboResolver combos = [named](const std::string& name) -> game::ComboModelPtr {
    return name == "kicks" ? named : nullptr;
  };

  // The numbers are checked after the loop through cases[0], so the row that carries them has to
  // stay first.
  const EntryCase cases[] = {
      {"a model file and the numbers",
       R"({"skillModel": "jab", "cooldown": 0.5, "attackSeriesCount": 2, "breakPriority": 3, "family": "Attack"})",
       true, "Jab", "", ""},
      {"a combo by name", R"({"combo": "kicks"})", true, "", "Kicks", ""},
      {"an inline combo", R"({"skillModel": "", "combo": {"name": "Inline", "attacks": []}})", true, "", "Inline", ""},
      {"the model wins over the combo", R"({"skillModel": "jab", "combo": "kicks"})", true, "Jab", "", ""},
      {"nothing named", R"({"cooldown": 1})", true, "", "", ""},
      {"an unknown model", R"({"skillModel": "nope"})", false, "", "", "$.skillModel"},
      {"an unknown combo", R"({"combo": "nope"})", false, "", "", "$.combo"},
      {"a malformed inline combo", R"({"combo": {"attacks": 3}})", false, "", "", "$.combo.attacks"},
      {"a number of the wrong type", R"({"cooldown": "soon"})", false, "", "", "$.cooldown"},
      {"not an object", R"([1])", false, "", "", "a loadout entry object"},
  };
  for (const EntryCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto json = engine::ParseJson(c.json);
    ASSERT_TRUE(json.has_value());
    engine::JsonReader reader("preset.json");
    game::ActiveSkillContainer out;
    EXPECT_EQ(game::ActiveSkillContainerJson::Read(*json, reader, out, models, combos), c.ok);
    // A bad row is judged by its error text alone; what the failed read left in the entry is not
    // looked at.
    if (!c.ok) {
      ASSERT_TRUE(reader.Error().has_value());
      EXPECT_NE(reader.Error()->Text().find(c.error), std::string::npos) << reader.Error()->Text();
      continue;
    }
    // A null pointer is compared as an empty string, which is how a row says that no model or no
    // combo is expected.
    EXPECT_EQ(out.skillModel ? out.skillModel->key : "", c.model);
    EXPECT_EQ(out.combo ? out.combo->name : "", c.combo);
  }
  // The numbers of the first row.
  auto json = engine::ParseJson(cases[0].json);
  // A fresh reader and entry are needed here, since the ones in the loop ended with their rows.
  engine::JsonReader reader("preset.json");
  game::ActiveSkillContainer out;
  ASSERT_TRUE(game::ActiveSkillContainerJson::Read(*json, reader, out, models, combos));
  EXPECT_FLOAT_EQ(out.cooldown, 0.5f);
  EXPECT_EQ(out.attackSeriesCount, 2);
  EXPECT_EQ(out.breakPriority, 3);
  EXPECT_EQ(out.family, "Attack");
}

// A combo file is looked up by its name without the extension. The object is shared between
// resolvers of the same folder, and a name that leads out of the folder is refused.
TEST(ActiveSkillContainerJsonTest, ComboFilesGiveOneObjectPerFileAndStayInTheirFolder) {
  testing_support::TestWorld world;
  prefs_test::TempDir dir;
  const std::string folder = dir.path() + "/combos";
  std::filesystem::create_directories(folder);
  {
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before a resolver reads it.
    std::ofstream(folder + "/kicks.json") << R"({"name": "Kicks", "optimalUsageDistance": [0, 1], "attacks": []})";
  }
  // Two resolvers are made on purpose: equal pointers from them show that the sharing does not
  // depend on keeping one resolver around.
  auto first = game::ActiveSkillContainerJson::ComboFiles(folder);
  auto second = game::ActiveSkillContainerJson::ComboFiles(folder);
  ASSERT_NE(first("kicks"), nullptr);
  EXPECT_EQ(first("kicks").get(), second("kicks").get());
  // A null result alone could also mean that no such file exists, as with "missing". The logged
  // error checked below is what shows that the name itself was turned down.
  EXPECT_EQ(first("../kicks"), nullptr);
  EXPECT_EQ(first("missing"), nullptr);
  EXPECT_TRUE(world.log().Contains(engine::LogType::Error, "is not a combo file name"));
}

}  // namespace
