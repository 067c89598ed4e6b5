// Animator presets: bad content is reported with file and path and loads empty; the
// library loads a folder; the game's own presets load cleanly with the names the unit code uses.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorModule.h"
#include "engine/anim/AnimatorPreset.h"
#include "engine/anim/AnimatorPresetLibrary.h"
#include "engine/core/Engine.h"
#include "engine/core/LogType.h"
#include "tests/fixtures/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

// Follows animator presets from JSON text to a running animator. Spoiled texts must log where they
// went wrong and still give a preset that an animator can run on; a folder of files must load
// under the file names; and the shipped presets must hold the triggers, parameters and bones
// listed here. The last test also plays one attack to the end. Each test has its own world, whose
// log is the evidence for what was reported.
TEST(AnimatorPresetTest, BadContentLogsFileAndPathAndLoadsEmpty) {
  struct Case {
    const char* name;
    const char* json;
    // Matched anywhere in the logged text, so most cases leave out the file name and start at the
    // JSON path.
    const char* message;  // a part of the logged error
  };
  // Apart from the first two, each case breaks one rule in a small preset. For example, a key at
  // 0.7 lies beyond a clip of 0.5 seconds, and a transition on trigger "Hit" with an index needs
  // an int parameter named after the trigger plus "Id", here "HitId".
  const Case cases[] = {
      {"not JSON", "{\"states\": [", "bad.json: $: expected a JSON object"},
      {"no states", "{}", "bad.json: $.states: expected an array of at least one state, found nothing"},
      {"length as text", R"({"states": [{"name": "A", "length": "long"}]})",
       "$.states[0].length: expected a number of at least 0 (seconds), found \"long\""},
      {"looping clip of no length", R"({"states": [{"name": "A", "length": 0, "loop": true}]})",
       "$.states[0].length: expected a number above 0"},
      {"key past the end", R"({"states": [{"name": "A", "length": 0.5, "events": [{"time": 0.7, "name": "x"}]}]})",
       "$.states[0].events[0].time: expected a number from 0 to the clip's length"},
      {"unknown target", R"({"parameters": [{"name": "T", "type": "trigger"}],
         "states": [{"name": "A", "length": 1}], "transitions": [{"trigger": "T", "to": "B"}]})",
       "$.transitions[0].to: expected the name of a state, found \"B\""},
      {"missing index parameter", R"({"parameters": [{"name": "Hit", "type": "trigger"}],
         "states": [{"name": "A", "length": 1}], "transitions": [{"trigger": "Hit", "index": 1, "to": "A"}]})",
       "$.transitions[0].index: expected an int parameter \"HitId\""},
      {"bool compared by size", R"({"parameters": [{"name": "B", "type": "bool"}],
         "states": [{"name": "A", "length": 1}], "transitions": [{"to": "A", "conditions": [{"parameter": "B", "greater": 1}]}]})",
       "$.transitions[0].conditions[0]: expected \"equals\" or \"notEquals\" for a bool parameter"},
      {"bad type", R"({"parameters": [{"name": "P", "type": "double"}], "states": [{"name": "A", "length": 1}]})",
       "$.parameters[0].type: expected \"bool\", \"int\", \"float\" or \"trigger\", found \"double\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new world for each case keeps the errors of one case out of the log of the next.
    TestWorld w;
    auto preset = AnimatorPreset::FromText(c.json, "bad", "bad.json");
    EXPECT_TRUE(preset->IsEmpty());
    EXPECT_TRUE(w.log().Contains(LogType::Error, c.message));

    // An animator on it runs and answers without noise.
    AnimatorModule::Of(w.engine());
    auto* a = w.engine().CreateGameObject("m")->AddComponent<Animator>(preset);
    // Taken after loading, so the later comparison covers only what the animator itself logs.
    const int errors = w.log().Count(LogType::Error);
    // The empty preset has neither "Hit" nor "x"; setting them must be ignored without an error,
    // as must the frames and queries that follow.
    a->SetTrigger("Hit");
    a->SetFloat("x", 1.0f);
    w.StepFrames(3);
    EXPECT_EQ(a->currentStateName(), "");
    EXPECT_FALSE(a->GetBool("Hit"));
    EXPECT_EQ(a->GetBoneTransform("Hips"), nullptr);
    EXPECT_EQ(w.log().Count(LogType::Error), errors);
    EXPECT_EQ(w.log().Count(LogType::Warning), 0);
  }
}

TEST(AnimatorPresetLibraryTest, LoadsAFolderByFileNameAndFallsBackToEmpty) {
  TestWorld w;
  // The process id keeps test runs at the same time out of each other's folder.
  const auto dir = std::filesystem::temp_directory_path() / ("animators_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  // The stream is a temporary, so the file is closed and written out by the end of the statement,
  // before the folder is loaded.
  std::ofstream(dir / "good.json") << R"({"states": [{"name": "Idle", "length": 1, "loop": true}]})";
  std::ofstream(dir / "broken.json") << R"({"states": [{"name": "Idle", "length": -1}]})";
  std::ofstream(dir / "notes.txt") << "not a preset";

  AnimatorPresetLibrary library;
  // Only good.json counts. broken.json has a negative length, yet its name stays in the library
  // with an empty preset, and notes.txt is passed over entirely.
  EXPECT_EQ(library.LoadFolder(dir.string()), 1);
  EXPECT_EQ(library.Names(), (std::vector<std::string>{"broken", "good"}));
  EXPECT_FALSE(library.Get("good")->IsEmpty());
  EXPECT_TRUE(library.Get("broken")->IsEmpty());
  EXPECT_TRUE(w.log().Contains(LogType::Error, (dir / "broken.json").string() + ": $.states[0].length"));
  const int errors = w.log().Count(LogType::Error);
  // An unknown name gives an empty preset instead of null, so callers can use the result directly,
  // and the miss is logged.
  EXPECT_TRUE(library.Get("missing")->IsEmpty());
  EXPECT_EQ(w.log().Count(LogType::Error, "No animator preset \"missing\""), 1);
  // The name is already taken, so the second text is turned away and the loaded preset keeps its
  // state.
  EXPECT_FALSE(library.LoadText("good", "{}", "again.json"));  // first one kept
  EXPECT_FALSE(library.Get("good")->IsEmpty());
  EXPECT_GT(w.log().Count(LogType::Error), errors);
  // A folder that isn't there counts as nothing loaded and is reported; it doesn't throw.
  EXPECT_EQ(library.LoadFolder((dir / "absent").string()), 0);
  EXPECT_TRUE(w.log().Contains(LogType::Error, "the animator presets folder cannot be read"));
  std::filesystem::remove_all(dir);
}

TEST(AnimatorPresetLibraryTest, TheGamesPresetsLoadCleanlyWithEveryTriggerTheUnitsFire) {
  TestWorld w;
  AnimatorPresetLibrary library;
  const int loaded = library.LoadFolder(AnimatorPresetLibrary::DefaultFolder());
  // A broken file keeps its name in the library but isn't in the returned number, so equal numbers
  // mean that no file failed.
  EXPECT_EQ(loaded, library.Count());
  EXPECT_EQ(w.log().Count(LogType::Error), 0);
  EXPECT_EQ(w.log().Count(LogType::Warning), 0);

  struct Trigger {
    const char* name;
    std::vector<int> indices;
  };
  // Each trigger is listed with the indices that must lead to a clip. "Hit" with 0 and 1, for
  // instance, needs two transitions or one that serves both.
  const std::vector<Trigger> common = {{"Hit", {0, 1}},
                                       {"DefendTrigger", {0, 1, 2}},
                                       {"Evasion", {0}},
                                       {"DeathTrigger", {0, 1}},
                                       {"SetWeapon", {0, 1, 2}},
                                       {"StandUp", {0}},
                                       {"KnockDown_Up", {0}},
                                       {"KnockDown_Down", {0}},
                                       {"KnockDown_End", {0}},
                                       {"Attack", {0, 1, 2}},
                                       {"Stun", {0}},
                                       {"AirLaunch", {0}},
                                       {"AirFall", {0}},
                                       {"WebIdle", {0}},
                                       {"WebIdleExit", {0}},
                                       {"interrupt", {0}},
                                       {"JumpUp", {0}}};
  const char* parameters[] = {"HitId",       "Defend",     "DefendId",  "EvasionId", "Death",          "DeathType",
                              "WeaponType",  "StandUpId",  "IdleStyle", "MoveStyle", "MovementSpeed",  "MoveSide",
                              "MoveForward", "isGrounded", "Falling",   "IsRun",     "JumpInProgress", "JumpAttack"};
  for (const char* name : {"hero", "melee_enemy"}) {
    SCOPED_TRACE(name);
    auto preset = library.Get(name);
    ASSERT_FALSE(preset->IsEmpty());
    // GetDuration gives no value when nothing matches; value_or turns that into 0, so a missing
    // clip and a clip of no length both fail.
    for (const Trigger& t : common)
      for (int index : t.indices)
        EXPECT_GT(preset->GetDuration(t.name, index).value_or(0.0f), 0.0f) << t.name << " " << index;
    // The result is a position in the preset's list, so 0 is a valid find and only a negative
    // number means missing.
    for (const char* p : parameters) EXPECT_GE(preset->FindParameter(p), 0) << p;
    for (const char* bone : {"Hips", "Chest", "UpperChest", "Head", "LeftHand", "RightHand"})
      EXPECT_GE(preset->FindBone(bone), 0) << bone;
    // Compared as parsed JSON, so spacing in the file doesn't matter but the order of the three
    // numbers does.
    EXPECT_EQ(preset->extra()["defaultDefends"], Json::parse("[0, 1, 2]"));
  }
  // The common list stops at attack 2; only the hero must also have attack 3 and "Yank".
  EXPECT_GT(library.Get("hero")->GetDuration("Attack", 3).value_or(0.0f), 0.0f);
  EXPECT_GT(library.Get("hero")->GetDuration("Yank", 0).value_or(0.0f), 0.0f);

  // The hero's combo lands its hits: an attack clip fires "check4Hit" once.
  AnimatorModule::Of(w.engine());
  auto* a = w.engine().CreateGameObject("hero")->AddComponent<Animator>(library.Get("hero"));
  int hits = 0;
  // Registered before the trigger is set, so the event can't pass unheard.
  a->RegisterEvent("check4Hit", [&hits](const AnimationEventArgs&) { ++hits; });
  // AttackId is set before the trigger because the index is read from it when a transition is
  // chosen; 1 asks for the second attack.
  a->SetInteger("AttackId", 1);
  a->SetTrigger("Attack");
  // The 60 frames must be enough for the whole clip and the way back to Idle. A longer attack in
  // the preset would need more frames here.
  w.StepFrames(60);
  EXPECT_EQ(hits, 1);
  EXPECT_TRUE(a->IsInState("Idle"));
}
