// Level generation over a small fixture: slots A (first pass only), B, C (repeat only), D;
// presets A and B melee, C range, N a range preset unlocked by winning level 3; one layout of
// one wave with three containers, the second a fixed P (the boss of the layout). The saved
// lists are read through the in-memory preferences of the test world.

#include <gtest/gtest.h>

#include <limits>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/prefs/EncryptedPrefs.h"
#include "game/assembly/UnitPreset.h"
#include "game/levels/AvailableUnitsPool.h"
#include "game/levels/LevelSchemeProvider.h"
#include "game/levels/LevelsGenerator.h"
#include "game/levels/LevelsGeneratorConfig.h"
#include "game/levels/LevelsStructureProvider.h"
#include "game/levels/NewEnemiesResearcher.h"
#include "game/levels/SavedKeyList.h"
#include "game/levels/SceneProgressRangeProvider.h"
#include "game/levels/StoredUnits.h"
#include "game/levels/TrueRandomPool.h"
#include "tests/fixtures/TestWorld.h"

using namespace game;

namespace {

// Key and name are the same, so the saved lists, which hold keys, can be compared with the names
// used in the tests. No stats are set; the tests that read a configuration add them to a copy.
std::shared_ptr<const UnitPreset> Preset(const std::string& key, EnemyType type) {
  auto p = std::make_shared<UnitPreset>();
  p->key = key;
  p->name = key;
  p->unitType = type;
  return p;
}

// A slot without a scheme leaves the choice of layout to the generator, which takes one from the
// schemes of the database.
LevelStructure Slot(const std::string& scene, LevelLoopType loop, std::shared_ptr<const LevelScheme> scheme = nullptr,
                    bool boss = false) {
  LevelStructure s;
  s.Scene.Scene = scene;
  s.OnLoopType = loop;
  s.Scheme = std::move(scheme);
  s.IsBoss = boss;
  return s;
}

// Makes one stage with one wave and one container per entry of fixed. A null entry leaves the
// container without a preset, which is what tells the generator to draw an enemy for it. Wave and
// stage are copied when they are pushed, so each has to be filled before it is added to its
// parent.
std::shared_ptr<LevelScheme> Layout(const std::string& key, bool boss, bool forNew,
                                    std::vector<std::shared_ptr<const UnitPreset>> fixed) {
  auto scheme = std::make_shared<LevelScheme>();
  scheme->key = key;
  scheme->IsBoss = boss;
  scheme->CanBeSelectedForNewCharacters = forNew;
  Stage stage;
  Wave wave;
  for (auto& p : fixed) {
    EnemyContainer c;
    c.preset = p;
    wave.enemyPresets.push_back(c);
  }
  stage.Waves.push_back(wave);
  scheme->Stages.push_back(stage);
  return scheme;
}

// Lists the enemies in container order, the order in which the sequence is also saved. The stages
// are copied first because the level is const and the callback takes a container that can be
// changed. A container left without an enemy becomes "-", so a gap shows up instead of shortening
// the list.
std::vector<std::string> Keys(const Level& level) {
  std::vector<std::string> out;
  std::vector<Stage> stages = level.Stages;
  ForEachContainer(stages, [&out](EnemyContainer& c) { out.push_back(c.preset ? c.preset->key : "-"); });
  return out;
}

std::vector<std::string> Names(const PresetList& list) {
  std::vector<std::string> out;
  for (const auto& p : list) out.push_back(p->key);
  return out;
}

// Counts the errors since the world was made, not since the last call, so tests take the count
// before a step and compare it afterwards.
int Errors(testing_support::TestWorld& w) {
  return static_cast<int>(std::count_if(w.log().messages.begin(), w.log().messages.end(),
                                        [](const engine::LogMessage& m) { return m.type == engine::LogType::Error; }));
}

// Holds the presets, the databases and the services built on them. Members are initialised in the
// order they are declared and the layout uses P, so P has to stay above it. A test that changes
// the database calls Make again, or rebuilds the services concerned, before it relies on the
// change.
class LevelGenerationTest : public ::testing::Test {
 protected:
  LevelGenerationTest() {
    units.Units = {A, B, C, N, P};
    // N comes into play by completing level 3. The skill condition brings no unit on purpose: it
    // shows that reaching it still has an effect.
    conditions.LevelConditions = {{3, {N}}};
    conditions.SkillConditions = {{SkillName::WebStrike, 2, {}}};
    database.levels = {Slot("SA", LevelLoopType::FirstPassOnly), Slot("SB", LevelLoopType::Any),
                       Slot("SC", LevelLoopType::RepeatOnly), Slot("SD", LevelLoopType::Any)};
    database.Schemes = {layout};
    Make();
  }
  // The services as the entry installer makes them (also "after a restart": the saved lists
  // are read again).
  void Make() {
    // Order matters: the researcher and the generator are given the objects made just before them.
    // When one of those is replaced, both have to be made again too, since they would otherwise
    // still refer to the old one.
    structure = std::make_unique<LevelsStructureProvider>(database);
    schemes = std::make_unique<LevelSchemeProvider>(database);
    // N is in the full list but not among the starting units, so it can only enter the draws as a
    // new enemy.
    pool = std::make_unique<AvailableUnitsPool>(units, PresetList{A, B, C, P});
    stored = std::make_unique<StoredUnits>("storedUnitsForCurrentLevel", units);
    researcher = std::make_unique<NewEnemiesResearcher>(*stored, *pool, conditions);
    // The list with A alone is the last resort when no researched unit can be drawn. Random
    // numbers come from the world's own source.
    generator = std::make_unique<LevelsGenerator>(*structure, *schemes, *pool, *stored, PresetList{A},
                                                  &world.engine().Random());
  }

  testing_support::TestWorld world;
  std::shared_ptr<const UnitPreset> A = Preset("A", EnemyType::Melee), B = Preset("B", EnemyType::Melee),
                                    C = Preset("C", EnemyType::Range), N = Preset("N", EnemyType::Range),
                                    P = Preset("P", EnemyType::Melee);
  std::shared_ptr<LevelScheme> layout = Layout("three", false, true, {nullptr, P, nullptr});
  AllUnitsDatabase units;
  NewEnemiesConditionsDatabase conditions;
  LevelsDatabase database;
  std::unique_ptr<LevelsStructureProvider> structure;
  std::unique_ptr<LevelSchemeProvider> schemes;
  std::unique_ptr<AvailableUnitsPool> pool;
  std::unique_ptr<StoredUnits> stored;
  std::unique_ptr<NewEnemiesResearcher> researcher;
  std::unique_ptr<LevelsGenerator> generator;
};

}  // namespace

TEST_F(LevelGenerationTest, SlotsRunTheFirstPassThenCycle) {
  // The first pass leaves out the repeat-only slot and gives SA, SB, SD for levels 1 to 3. From
  // level 4 on the cycle leaves out the first-pass slot instead and runs SB, SC, SD: level 7 is (7
  // - 4) % 3 = 0, so SB again. Level numbers start at 1, hence no slot for 0.
  const char* expected[] = {"SA", "SB", "SD", "SB", "SC", "SD", "SB", "SC"};
  for (int n = 1; n <= 8; ++n) {
    auto slot = structure->Get(n);
    ASSERT_TRUE(slot) << n;
    EXPECT_EQ(slot->Scene.Scene, expected[n - 1]) << "level " << n;
  }
  EXPECT_FALSE(structure->Get(0));
  // Only first-pass slots: nothing past the pass, and generation falls back to the last slot.
  database.levels = {Slot("S1", LevelLoopType::FirstPassOnly), Slot("S2", LevelLoopType::FirstPassOnly)};
  Make();
  EXPECT_FALSE(structure->Get(3));
  // The fallback is reported as one error, so a campaign that has run out of slots is still
  // playable but does not go unnoticed.
  const int before = Errors(world);
  EXPECT_EQ(generator->Generate(3).Scene.Scene, "S2");
  EXPECT_EQ(Errors(world), before + 1);
}

TEST_F(LevelGenerationTest, LayoutsAreTriedFromTheLevelNumberOnward) {
  // Indices 0..4: boss, boss, plain without the new-enemies flag, plain with it, boss.
  std::vector<std::shared_ptr<const LevelScheme>> five = {Layout("b0", true, true, {A}), Layout("b1", true, true, {A}),
                                                          Layout("p2", false, false, {A}), Layout("p3", false, true, {A}),
                                                          Layout("b4", true, true, {A})};
  database.Schemes = five;
  Make();
  // The search starts at the level number modulo the number of layouts, goes on to the end and
  // wraps round. For 7 that is 7 % 5 = 2, and for 9 it is 4. The boss flag has to match in both
  // directions, while the flag for new characters counts only when there are new enemies. A
  // negative number starts at index 0.
  struct Case {
    int number;
    bool hasNew, boss;
    const char* expected;  // "" for none
  } cases[] = {
      {7, false, false, "p2"},  // tries 2 first
      {7, true, false, "p3"},   // 2 lacks the flag
      {9, false, false, "p2"},  // 4, 0, 1 are bosses, then 2
      {9, false, true, "b4"},   {5, false, true, "b0"}, {-3, false, true, "b0"},
  };
  for (const Case& c : cases) {
    auto s = schemes->Get(c.number, c.hasNew, c.boss);
    EXPECT_EQ(s ? s->key : "", c.expected) << c.number << " new " << c.hasNew << " boss " << c.boss;
  }
  // The one layout left does not accept new characters, so a strict request finds nothing.
  database.Schemes = {five[2]};
  Make();
  EXPECT_EQ(schemes->Get(1, true, false), nullptr);
  // Generation retries without the filter while new enemies wait.
  pool->AddNewUnit(*N);
  EXPECT_EQ(generator->Generate(2).Stages.size(), 1u);
}

TEST_F(LevelGenerationTest, TheStoredSequenceBelongsToItsLevelAndKeepsFixedEnemies) {
  // The first call for level 2 draws the two open containers and saves the whole sequence, the
  // fixed P included, together with the level number. Later calls for the same level read it back
  // instead of drawing.
  const Level first = generator->Generate(2);
  const std::vector<std::string> drawn = Keys(first);
  ASSERT_EQ(drawn.size(), 3u);
  EXPECT_EQ(drawn[1], "P") << "the fixed enemy stays";
  EXPECT_EQ(stored->UnitsKeys(), drawn) << "the sequence is saved in container order";
  EXPECT_EQ(engine::EncryptedPrefs::GetInt("storedUnitsLevel"), 2);
  EXPECT_EQ(engine::EncryptedPrefs::GetString("storedUnitsForCurrentLevel"),
            "[\"" + drawn[0] + "\",\"P\",\"" + drawn[2] + "\"]");

  // A retry, also after a restart, meets the same enemies.
  EXPECT_EQ(Keys(generator->Generate(2)), drawn);
  // New services have only the preferences to go by, so this passes only if the sequence was
  // really saved and is not just kept in memory.
  Make();
  EXPECT_EQ(Keys(generator->Generate(2)), drawn);

  // The next level with the same count draws its own, keeping its fixed enemy.
  bool redrawn = false;
  // A single new draw may happen to equal the old one. It is therefore enough that one of the ten
  // levels differs, while the fixed enemy and the saved number are checked for each.
  for (int n = 3; n < 13; ++n) {
    const std::vector<std::string> next = Keys(generator->Generate(n));
    EXPECT_EQ(next[1], "P");
    EXPECT_EQ(engine::EncryptedPrefs::GetInt("storedUnitsLevel"), n);
    redrawn = redrawn || next != drawn;
  }
  EXPECT_TRUE(redrawn) << "later levels do not inherit level 2's enemies";

  // A save from before the level number was kept is this level's once, then gets it.
  const std::vector<std::string> last = stored->UnitsKeys();
  // What is stored now was drawn for level 12. With its number gone, the next level asked for
  // takes it over, so level 20 gets the same enemies and writes its own number beside them; with
  // 12 still saved it would have drawn anew.
  engine::EncryptedPrefs::DeleteKey("storedUnitsLevel");
  EXPECT_EQ(Keys(generator->Generate(20)), last);
  EXPECT_EQ(engine::EncryptedPrefs::GetInt("storedUnitsLevel"), 20);
}

TEST_F(LevelGenerationTest, DrawsFallBackWithoutLeavingGaps) {
  // No melee enemy is known: a melee draw takes another kind, then the base preset.
  auto melee = Layout("melee", false, true, {nullptr, nullptr});
  // Both containers ask for a melee enemy, while the list saved below knows only C, a ranged one.
  for (EnemyContainer& c : melee->Stages[0].Waves[0].enemyPresets) c.RandomType = RandomEnemyType::RandomMelee;
  database.Schemes = {melee};
  engine::EncryptedPrefs::SetString("ResearchedUnits", "[\"C\"]");
  // Only what depends on the layouts is made again. The pool is kept and still has to follow the
  // list in the preferences, as it also does after the second change further down.
  structure = std::make_unique<LevelsStructureProvider>(database);
  schemes = std::make_unique<LevelSchemeProvider>(database);
  generator = std::make_unique<LevelsGenerator>(*structure, *schemes, *pool, *stored, PresetList{A},
                                                &world.engine().Random());
  EXPECT_EQ(Keys(generator->Generate(2)), (std::vector<std::string>{"C", "C"}));
  engine::EncryptedPrefs::SetString("ResearchedUnits", "[]");
  // Without this the second call would find the sequence stored for level 2 and return C, C again,
  // without looking at the now empty list.
  stored->Reset();
  EXPECT_EQ(Keys(generator->Generate(2)), (std::vector<std::string>{"A", "A"}));
  // Fallback enemies are stored like drawn ones, so a retry meets them too.
  EXPECT_EQ(stored->UnitsKeys().size(), 2u);
}

TEST_F(LevelGenerationTest, PoolsGiveEveryPresetOnceBeforeAnyRepeatAndNewOnesFirst) {
  // Making the pool writes the starting units to the preferences in the order given. The list of
  // new units is not written until there is one, so the default passed in comes back.
  EXPECT_EQ(engine::EncryptedPrefs::GetString("ResearchedUnits"), "[\"A\",\"B\",\"C\",\"P\"]");
  EXPECT_EQ(engine::EncryptedPrefs::GetString("NewUnits", "absent"), "absent");
  TrueRandomPool draws(*pool, world.engine().Random());
  std::vector<std::string> all;
  // Four draws from four known units have to give each of them once, since nothing may repeat
  // before all have been used. The order is random, so the keys are sorted before they are
  // compared.
  for (int i = 0; i < 4; ++i) all.push_back(draws.GetNext(RandomEnemyType::RandomAll)->key);
  std::sort(all.begin(), all.end());
  EXPECT_EQ(all, (std::vector<std::string>{"A", "B", "C", "P"}));

  pool->AddNewUnit(*N);
  pool->AddNewUnit(*A);  // already researched: nothing changes
  EXPECT_EQ(Names(pool->NewUnits()), (std::vector<std::string>{"N"}));
  TrueRandomPool withNew(*pool, world.engine().Random());
  // N is ranged, so a melee draw must not give it even though new units go first. Ten draws over
  // the three melee units also force repeats, which shows that N is not used to fill up an
  // exhausted set.
  for (int i = 0; i < 10; ++i) EXPECT_NE(withNew.GetNext(RandomEnemyType::RandomMelee)->key, "N");
  // The first ranged draw takes the waiting N. After that it no longer has priority, and C, the
  // other ranged unit, has to come before N can repeat.
  EXPECT_EQ(withNew.GetNext(RandomEnemyType::RandomRange)->key, "N");
  EXPECT_EQ(withNew.GetNext(RandomEnemyType::RandomRange)->key, "C");
}

TEST_F(LevelGenerationTest, WinningTheUnlockLevelBringsTheNewEnemyThenResearchesIt) {
  int added = 0;
  researcher->NewEnemyAdded.Add([&added] { ++added; });
  // Stores a sequence for level 3, so that the check for an empty list below shows that completing
  // the level cleared it.
  generator->Generate(3);
  researcher->LevelComplete(3);
  EXPECT_EQ(added, 1);
  EXPECT_TRUE(pool->HasNew());
  EXPECT_TRUE(stored->UnitsKeys().empty()) << "the next level is drawn again";
  // Two of the three containers are open and a waiting unit goes before all others, so N is
  // certain to appear whatever the random source gives.
  const std::vector<std::string> next = Keys(generator->Generate(4));
  EXPECT_TRUE(std::find(next.begin(), next.end(), "N") != next.end()) << "the new enemy is met first";
  // Level 4 contained N, so completing it moves N from the new units to the researched ones. The
  // log line is counted to make sure that this happens once only.
  researcher->LevelComplete(4);
  EXPECT_FALSE(pool->HasNew());
  EXPECT_EQ(std::count_if(world.log().messages.begin(), world.log().messages.end(),
                          [](const engine::LogMessage& m) { return m.text == "Research unit N"; }),
            1);
  // A skill condition with an empty list still starts a new draw.
  researcher->SkillExplored(SkillName::WebStrike, 2);
  // The event is raised and the stored sequence dropped although the condition brings no unit.
  EXPECT_EQ(added, 2);
  EXPECT_TRUE(stored->UnitsKeys().empty());
}

TEST_F(LevelGenerationTest, SavedListsAreReadDefensively) {
  // Text that cannot be read as a list gives an empty one, while a single wrong element costs only
  // itself: [1,"k"] keeps k. Both are reported. Empty text just means that nothing was saved yet
  // and is no error. The last case goes over the size limit because the brackets and quotes come
  // on top of MaxTextBytes characters.
  struct Case {
    const char* name;
    std::string text;
    std::vector<std::string> expected;
    bool error;
  } cases[] = {
      {"keys", "[\"k1\",\"k2\"]", {"k1", "k2"}, false},
      {"empty", "", {}, false},
      {"an object", "{}", {}, true},
      {"a number among keys", "[1,\"k\"]", {"k"}, true},
      {"not JSON", "[\"k1\",", {}, true},
      {"too long", "[\"" + std::string(SavedKeyList::MaxTextBytes, 'k') + "\"]", {}, true},
  };
  for (const Case& c : cases) {
    const int before = Errors(world);
    EXPECT_EQ(SavedKeyList::Parse(c.text, "NewUnits"), c.expected) << c.name;
    EXPECT_EQ(Errors(world) > before, c.error) << c.name;
  }
  // Builds a valid list five elements over the limit; the first one has no comma before it. The
  // surplus is cut off and the rest is kept.
  std::string many = "[";
  for (std::size_t i = 0; i < SavedKeyList::MaxElements + 5; ++i) many += (i ? ",\"k\"" : "\"k\"");
  EXPECT_EQ(SavedKeyList::Parse(many + "]", "NewUnits").size(), SavedKeyList::MaxElements);
  // A corrupted saved sequence reads as empty, so the level is drawn again.
  engine::EncryptedPrefs::SetString("storedUnitsForCurrentLevel", "[\"A\",");
  EXPECT_TRUE(stored->Units().empty());
  EXPECT_EQ(Keys(generator->Generate(2)).size(), 3u);
}

TEST_F(LevelGenerationTest, TheSceneRunCoversTheLevelsOfTheCurrentScene) {
  database.levels = {Slot("S1", LevelLoopType::Any), Slot("S1", LevelLoopType::Any), Slot("S2", LevelLoopType::Any),
                     Slot("S2", LevelLoopType::Any), Slot("S2", LevelLoopType::Any), Slot("S3", LevelLoopType::Any)};
  Make();
  int index = -1;
  // Level 4 lies in the S2 stretch, levels 3 to 5, and is its second level, hence index 1. The run
  // also takes in the first level of the scene that follows, which makes four entries ending in
  // S3.
  std::vector<LevelStructure> run = SceneProgressRangeProvider(*structure, true).GetLevelsRange(4, index);
  ASSERT_EQ(run.size(), 4u);
  EXPECT_EQ(index, 1);
  EXPECT_EQ(run.back().Scene.Scene, "S3");
  database.levels = {Slot("S1", LevelLoopType::FirstPassOnly)};
  Make();
  EXPECT_TRUE(SceneProgressRangeProvider(*structure, true).GetLevelsRange(2, index).empty());
  // The index still holds 1 from the call above, so this shows that it is reset when the level has
  // no slot.
  EXPECT_EQ(index, 0);
  // A campaign of one scene reaches back at most a slot list's length, also from the
  // highest level number (the lobby asks at once, without a hang).
  database.levels = {Slot("S1", LevelLoopType::Any), Slot("S1", LevelLoopType::Any), Slot("S1", LevelLoopType::Any)};
  Make();
  // With one scene only, no change of scene ends the search backwards, so the number of slots has
  // to. An index of 2 in a run of at most three makes the current level the last entry: no level
  // number follows the largest int.
  run = SceneProgressRangeProvider(*structure, true).GetLevelsRange(std::numeric_limits<int>::max(), index);
  ASSERT_FALSE(run.empty());
  EXPECT_LE(run.size(), 3u);
  EXPECT_EQ(index, 2);
}

TEST(LevelsContentTest, BadLayoutsAreNamedAndLeftOut) {
  testing_support::TestWorld world;
  auto melee = Preset("m", EnemyType::Melee);
  // Stands in for the lookup of enemy presets by name. It knows "melee" alone and gives it one
  // level of stats with some health; any other name gives null, which the configuration has to
  // report.
  const auto presets = [&](const std::string& name) -> std::shared_ptr<const UnitPreset> {
    if (name != "melee") return nullptr;
    auto p = std::make_shared<UnitPreset>(*melee);
    p->changableStats.statsForEachLevel.resize(1);
    p->changableStats.statsForEachLevel[0].baseHealth = 50;
    return p;
  };
  const engine::Json good = engine::Json::parse(
      R"({"stages":[{"stageWidth":15,"waves":[{"spawnNextConditionValue":0,"enemyPresets":[{"preset":"melee"}]}]}]})");
  // Each bad layout has one fault, and the expected text names the place or the value. The ranged
  // draw is refused because the only base unit is melee, so there would be nothing to fall back on
  // when no ranged enemy can be drawn.
  struct Case {
    const char* name;
    const char* layout;
    const char* error;  // part of the expected error, "" for none
  } cases[] = {
      {"good", "", ""},
      {"no stages", R"({"stages":[]})", "$.stages: a layout needs at least one stage"},
      {"zero width", R"({"stages":[{"stageWidth":0,"waves":[{"enemyPresets":[{}]}]}]})", "$.stages[0].stageWidth"},
      {"empty wave", R"({"stages":[{"waves":[{"enemyPresets":[]}]}]})", "a wave needs at least one enemy"},
      {"unknown side", R"({"stages":[{"waves":[{"enemyPresets":[{"spawnType":"Above"}]}]}]})",
       "unknown value \"Above\""},
      {"ranged draw", R"({"stages":[{"waves":[{"enemyPresets":[{"randomType":"RandomRange"}]}]}]})",
       "no base preset of the kind RandomRange"},
      {"unknown preset", R"({"stages":[{"waves":[{"enemyPresets":[{"preset":"ghost"}]}]}]})",
       "\"ghost\" is not an enemy preset"},
  };
  for (const Case& c : cases) {
    // An empty text stands for the good layout, so in the first case both schemes are valid and
    // nothing may be reported.
    const engine::Json layout = *c.layout ? engine::Json::parse(c.layout) : good;
    const auto schemes = [&](const std::string& key, std::string& file) -> std::optional<engine::Json> {
      // The file name goes back through the reference, and the configuration puts it in front of
      // its messages. This is how an error in "tried" can be told from one in the main file.
      file = key + ".json";
      return key == "good" ? good : layout;
    };
    // The level asks for "tried" by name while "good" is always readable. One bad layout must
    // therefore cost neither the other layout nor the level.
    const engine::Json root = engine::Json::parse(
        R"({"units":["melee"],"baseAvailableUnits":["melee"],"schemes":["good","tried"],
            "levels":[{"scene":"Arena","scheme":"tried"}]})");
    LevelsGeneratorConfig config;
    std::vector<std::string> errors;
    const bool ok = config.Read(root, "LevelsGenerator.json", presets, schemes, errors);
    std::string all;
    for (const auto& e : errors) all += e + "\n";
    if (!*c.error) {
      EXPECT_TRUE(ok) << all;
      EXPECT_EQ(config.Levels.Schemes.size(), 2u);
      continue;
    }
    EXPECT_FALSE(ok) << c.name;
    EXPECT_NE(all.find(c.error), std::string::npos) << c.name << ":\n" << all;
    EXPECT_NE(all.find("tried.json"), std::string::npos) << c.name << ": the file is named";
    EXPECT_EQ(config.Levels.Schemes.size(), 1u) << c.name << ": the bad layout is left out";
    ASSERT_EQ(config.Levels.levels.size(), 1u) << c.name;
    // The level itself stays, with no scheme of its own.
    EXPECT_EQ(config.Levels.levels[0].Scheme, nullptr) << c.name;
  }
}

TEST(LevelsContentTest, BadPropsAreNamedAndLeftOutAloneTheirLayoutStays) {
  testing_support::TestWorld world;
  auto melee = Preset("m", EnemyType::Melee);
  const auto presets = [&](const std::string& name) -> std::shared_ptr<const UnitPreset> {
    if (name != "melee") return nullptr;
    auto p = std::make_shared<UnitPreset>(*melee);
    p->changableStats.statsForEachLevel.resize(1);
    p->changableStats.statsForEachLevel[0].baseHealth = 50;
    return p;
  };
  // Of the four props the second has an unknown name and the third is a number. The first has both
  // coordinates outside 0 to 1, and the last gives none.
  const engine::Json layout = engine::Json::parse(R"({"stages":[{"waves":[{"enemyPresets":[{"preset":"melee"}]}],
      "props":[{"prop":"Crate","at":2,"zAxis":-1}, {"prop":"Piano"}, 5, {"prop":"HealthPickup"}]}]})");
  const auto schemes = [&](const std::string& key, std::string& file) -> std::optional<engine::Json> {
    file = key + ".json";
    return layout;
  };
  const engine::Json root = engine::Json::parse(
      R"({"units":["melee"],"baseAvailableUnits":["melee"],"schemes":["yard"],"levels":[{"scene":"Arena"}]})");
  LevelsGeneratorConfig config;
  std::vector<std::string> errors;
  // Read reports failure as soon as there is an error, even if it only costs a prop, so the result
  // alone does not tell whether the layout was kept.
  EXPECT_FALSE(config.Read(root, "LevelsGenerator.json", presets, schemes, errors));
  std::string all;
  for (const auto& e : errors) all += e + "\n";
  // The index in a message is the position in the source text, not in the list that is kept, so it
  // can be looked up in the named file.
  EXPECT_NE(all.find("yard.json: $.stages[0].props[1].prop: unknown prop \"Piano\""), std::string::npos) << all;
  EXPECT_NE(all.find("yard.json: $.stages[0].props[2]: expected an object"), std::string::npos) << all;
  EXPECT_EQ(errors.size(), 2u) << all;
  ASSERT_EQ(config.Levels.Schemes.size(), 1u) << "the layout still plays";
  const std::vector<StageProp>& props = config.Levels.Schemes[0]->Stages[0].props;
  // The two good props close up: the one at position 3 in the text becomes props[1].
  ASSERT_EQ(props.size(), 2u);
  EXPECT_EQ(props[0].prop, "Crate");
  EXPECT_EQ(props[0].at, 1.0f) << "clamped";
  EXPECT_EQ(props[0].zAxis, 0.0f) << "clamped";
  EXPECT_EQ(props[1].prop, "HealthPickup");
  EXPECT_EQ(props[1].at, 0.5f) << "the middle by default";
}

// A stage's weapons: a known one is kept with its place; one that names no weapon (or is
// malformed) is named with its file and path and left out, and the layout stays.
TEST(LevelsContentTest, StageWeaponsAreReadAndABadOneCostsOnlyItself) {
  testing_support::TestWorld world;
  auto melee = std::make_shared<UnitPreset>(*Preset("m", EnemyType::Melee));
  melee->changableStats.statsForEachLevel.resize(1);
  melee->changableStats.statsForEachLevel[0].baseHealth = 50;
  const auto presets = [&](const std::string& name) -> std::shared_ptr<const UnitPreset> {
    return name == "melee" ? melee : nullptr;
  };
  // In the second case the sword is refused and the pistol after it is still read, so one weapon
  // is kept. A place that is not a number also costs the whole weapon, since no default is put in
  // for it.
  struct Case {
    const char* name;
    const char* weapons;
    std::size_t kept;
    const char* error;  // part of the expected error, "" for none
  } cases[] = {
      {"a bat", R"([{"weapon":"bat","x":3,"zAxis":0.25}])", 1, ""},
      {"unknown", R"([{"weapon":"sword","x":3}, {"weapon":"pistol"}])", 1,
       "$.stages[0].weapons[0].weapon: expected the name of a weapon"},
      {"not an object", R"([7])", 0, "$.stages[0].weapons[0]: expected an object"},
      {"bad place", R"([{"weapon":"bat","x":"far"}])", 0, "$.stages[0].weapons[0].x: expected a finite number"},
  };
  for (const Case& c : cases) {
    // Adds the name of the case to every failure in this round, so the checks below need not carry
    // it.
    SCOPED_TRACE(c.name);
    // The weapons of the case are set into a layout that is otherwise valid, so whatever is
    // reported must come from them.
    const engine::Json layout = engine::Json::parse(std::string(R"({"stages":[{"weapons":)") + c.weapons +
                                                    R"(,"waves":[{"enemyPresets":[{"preset":"melee"}]}]}]})");
    const auto schemes = [&](const std::string& key, std::string& file) -> std::optional<engine::Json> {
      file = key + ".json";
      return layout;
    };
    const engine::Json root = engine::Json::parse(
        R"({"units":["melee"],"baseAvailableUnits":["melee"],"schemes":["armed"],"levels":[{"scene":"Arena"}]})");
    LevelsGeneratorConfig config;
    std::vector<std::string> errors;
    // The result is not used here; the messages and the weapons kept are what counts.
    config.Read(root, "LevelsGenerator.json", presets, schemes, errors);
    std::string all;
    for (const auto& e : errors) all += e + "\n";
    ASSERT_EQ(config.Levels.Schemes.size(), 1u) << all;
    const std::vector<StageWeapon>& weapons = config.Levels.Schemes[0]->Stages[0].weapons;
    EXPECT_EQ(weapons.size(), c.kept) << all;
    if (!*c.error) {
      EXPECT_TRUE(all.empty()) << all;
      ASSERT_EQ(weapons.size(), 1u);
      EXPECT_EQ(weapons[0].weapon.name, "bat");
      EXPECT_FLOAT_EQ(weapons[0].x, 3);
      EXPECT_FLOAT_EQ(weapons[0].zAxis, 0.25f);
      continue;
    }
    // The message has to name the fault, the file and the consequence, so that whoever edits the
    // file knows the rest of the layout is still in use.
    EXPECT_NE(all.find(c.error), std::string::npos) << all;
    EXPECT_NE(all.find("armed.json"), std::string::npos) << all;
    EXPECT_NE(all.find("the weapon is left out"), std::string::npos) << all;
  }
}
