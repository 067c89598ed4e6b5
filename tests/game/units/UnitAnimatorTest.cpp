// The unit animator over a small test preset: animation events, triggers by index and their
// durations, the defend switch, the special idle and idle clip styles.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorPreset.h"
#include "game/units/UnitAnimator.h"
#include "game/units/UnitState.h"
#include "tests/game/units/UnitTestWorld.h"

using namespace game;

namespace {

// Plays a small preset through the hero's animator and reads the outcome from animator parameters,
// events, returned durations and the log. SetUp gives the preset to both halves: the engine
// animator, which runs the clips and holds the parameters, and the unit animator's own preset,
// which answers durations and default indices. The tests then call the unit animator as a game
// unit would and step frames where time matters. Spin loops every 0.5 s and carries the three
// event keys, while the two hits differ in duration so that a wrong index shows.
const char* kPreset = R"({
  "parameters": [
    {"name": "Hit", "type": "trigger"}, {"name": "HitId", "type": "int"},
    {"name": "Attack", "type": "trigger"}, {"name": "AttackId", "type": "int"},
    {"name": "Evasion", "type": "trigger"}, {"name": "EvasionId", "type": "int"},
    {"name": "Defend", "type": "bool"}, {"name": "DefendTrigger", "type": "trigger"}, {"name": "DefendId", "type": "int"},
    {"name": "SetWeapon", "type": "trigger"}, {"name": "WeaponType", "type": "int"},
    {"name": "interrupt", "type": "trigger"}, {"name": "IdleStyle", "type": "int"}, {"name": "MoveStyle", "type": "int"}
  ],
  "defaultState": "Idle",
  "states": [
    {"name": "Idle", "length": 2, "loop": true},
    {"name": "Spin", "length": 0.5, "loop": true,
     "events": [{"time": 0, "name": "startMove"}, {"time": 0.45, "name": "check4Hit"}, {"time": 0.2, "name": "Check4HitStop"}]},
    {"name": "Hit_0", "length": 0.4}, {"name": "Hit_1", "length": 0.6}, {"name": "Evade", "length": 0.3},
    {"name": "Guard", "length": 0.3, "hold": true}
  ],
  "transitions": [
    {"trigger": "interrupt", "to": "Idle"},
    {"trigger": "Hit", "index": 0, "to": "Hit_0", "duration": 0.4},
    {"trigger": "Hit", "index": 1, "to": "Hit_1", "duration": 0.6},
    {"trigger": "Attack", "index": 0, "to": "Spin"},
    {"trigger": "Evasion", "to": "Evade"},
    {"trigger": "DefendTrigger", "to": "Guard", "conditions": [{"parameter": "Defend", "equals": true}]}
  ],
  "extra": {"defaultHits": [1], "defaultEvasions": []}
})";

class UnitAnimatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    preset = engine::AnimatorPreset::FromText(kPreset, "test", "test.json");
    // A mistake in the JSON text ends here: a fatal failure in SetUp keeps the test body from
    // running on an empty preset.
    ASSERT_FALSE(preset->IsEmpty());
    w.Stage();
    hero = w.Hero();
    animator = hero->UnitAnimator();
    anim = animator->Anim();
    // This and the next line belong together. With only one of them replaced, the clips would play
    // from one preset and the durations come from another.
    anim->SetPreset(preset);
    animator->preset = UnitAnimatorPreset(preset);
    // Several tests count errors or require that there are none, so messages from staging must not
    // remain.
    w.log().Clear();
  }

  std::vector<std::string> events;
  // Owns the hero and its animators; the raw pointers below only borrow them.
  units_test::UnitTestWorld w;
  std::shared_ptr<const engine::AnimatorPreset> preset;
  PlayerController* hero = nullptr;
  AbstractUnitAnimator* animator = nullptr;
  engine::Animator* anim = nullptr;
};

TEST_F(UnitAnimatorTest, EachEventFiresOncePerCrossingAlsoAcrossLoops) {
  const auto token = animator->RegisterAnimatorEvent([this](const std::string& e) { events.push_back(e); });
  // This listener answers just one key and under another name, so its calls can be counted apart
  // from the first listener's.
  animator->RegisterAnimatorEvent([this](const std::string& e) {
    if (e == "check4Hit") events.push_back("again");
  });
  animator->SetTrigger("Attack", 0);
  // Frames of 0.1 s never land on 0.45, so that key fires only if the animator looks for keys
  // crossed between two frames rather than for an equal time.
  w.world.StepFrames(17, 0.1);  // the clip enters in the first frame's pass, then runs 1.6 s
  auto count = [this](const std::string& name) { return std::count(events.begin(), events.end(), name); };
  EXPECT_EQ(count("check4Hit"), 3) << "0.45, 0.95, 1.45 into the loop";
  EXPECT_EQ(count("again"), 3) << "a second registration hears each key too";
  EXPECT_EQ(count("startMove"), 4) << "the key at 0 at the start of each cycle (0, 0.5, 1.0, 1.5)";
  EXPECT_EQ(count("check4HitEnd"), 3) << "Check4HitStop sends check4HitEnd (0.2, 0.7, 1.2)";

  animator->UnregisterAnimatorEvent(token);
  events.clear();
  animator->InterruptToIdle();
  w.world.StepFrames(5, 0.1);
  EXPECT_EQ(count("check4Hit"), 0) << "a replaced clip fires none of its keys";
  EXPECT_TRUE(w.log().Contains("InterruptToIdle"));
}

TEST_F(UnitAnimatorTest, TriggersByIndexAnswerThePresetsDurations) {
  struct Case {
    const char* name;
    std::function<float()> act;
    const char* indexParameter;
    int index;
    float duration;
    const char* error;
  };
  // The preset's default hit list holds only index 1, so the draw for -1 has one possible result
  // and its duration must be 0.6. A missing index is still written to the parameter, but it
  // answers 0 and logs an error.
  const Case cases[] = {
      {"a hit by index", [this] { return animator->TakeHit(0); }, "HitId", 0, 0.4f, nullptr},
      {"index -1 draws from the preset's default hits", [this] { return animator->TakeHit(-1); }, "HitId", 1, 0.6f,
       nullptr},
      {"an index the preset lacks", [this] { return animator->SetTrigger("Attack", 9); }, "AttackId", 9, 0,
       "Trigger Attack 9 not inited in animator preset"},
      {"an empty default list gives index 0",
       [this] {
         // No duration is read from this call; the lambda returns 0 only to fit the table, so this
         // row checks the index and the absence of errors.
         animator->Evasion(-1);
         return 0.0f;
       },
       "EvasionId", 0, 0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    w.log().Clear();
    // A value no case expects, so the index found afterwards must have been written by the call.
    // Without it, the cases expecting 0 could pass on a parameter nobody touched.
    anim->SetInteger(c.indexParameter, -5);
    EXPECT_FLOAT_EQ(c.act(), c.duration);
    EXPECT_EQ(anim->GetInteger(c.indexParameter), c.index);
    if (c.error)
      EXPECT_TRUE(w.log().Contains(engine::LogType::Error, c.error));
    else
      EXPECT_FALSE(w.log().Contains(engine::LogType::Error, ""));
  }
}

TEST_F(UnitAnimatorTest, AMissingTriggerIsReportedOncePerPresetNotOncePerPress) {
  // The copy has to share the record of what was already reported. Five presses and one lookup
  // through the copy then give a single line.
  const UnitAnimatorPreset copy = animator->preset;  // another unit of the same preset
  for (int press = 0; press < 5; ++press) EXPECT_FLOAT_EQ(animator->SetTrigger("Attack", 9), 0);
  EXPECT_FLOAT_EQ(copy.GetDuration("Attack", 9), 0);
  EXPECT_EQ(w.log().Count(engine::LogType::Error, "Trigger Attack 9 not inited in animator preset"), 1);
  animator->SetTrigger("Attack", 8);  // another missing one has its own line
  // The shorter text matches the lines for both index 9 and index 8, hence two in total.
  EXPECT_EQ(w.log().Count(engine::LogType::Error, "not inited in animator preset"), 2);
}

TEST_F(UnitAnimatorTest, DefendSwitchesOnlyOnChangeAndTriggersClearAPendingWeaponSwitch) {
  animator->Defend(true, 2);
  EXPECT_TRUE(anim->GetBool("DefendTrigger"));
  EXPECT_EQ(anim->GetInteger("DefendId"), 2);
  // No frame is stepped in this test, so nothing consumes the trigger. It is cleared by hand, or
  // the next check could not tell an old firing from a new one.
  anim->ResetTrigger("DefendTrigger");
  animator->Defend(true, 1);
  EXPECT_FALSE(anim->GetBool("DefendTrigger")) << "already defending: nothing fired";
  // The id stays at 2 although 1 was passed: while defending, a repeated call is ignored as a
  // whole and does not even update the variant.
  EXPECT_EQ(anim->GetInteger("DefendId"), 2);
  animator->Defend(false, 0);
  EXPECT_FALSE(anim->GetBool("Defend"));

  animator->SetWeaponType(WeaponEquipType::TwoHanded, true);
  EXPECT_TRUE(anim->GetBool("SetWeapon"));
  EXPECT_EQ(anim->GetInteger("WeaponType"), 2);
  // Firing another trigger withdraws the weapon switch that is still pending from the call above.
  animator->SetAnimatorTrigger("Hit");
  EXPECT_FALSE(anim->GetBool("SetWeapon"));
}

TEST_F(UnitAnimatorTest, SpecialIdlePlaysTwoSecondsEveryFour) {
  // The arguments are the normal idle style, the special one and the move style, so IdleStyle
  // reads 1 while the special idle plays.
  animator->SetStyles(0, 1, 0);
  std::vector<int> styles;
  // The half second of offset keeps each sample in the middle of a second, away from the switches
  // at 2, 4, 6 and 8 s where one frame could decide the value.
  w.world.StepSeconds(0.5, 0.02);
  for (int second = 0; second <= 8; ++second) {  // sampled at 0.5 s, 1.5 s, ... 8.5 s
    styles.push_back(anim->GetInteger("IdleStyle"));
    w.world.StepSeconds(1.0, 0.02);
  }
  // Quiet since the start: special from 2 s to 4 s and from 6 s to 8 s.
  EXPECT_EQ(styles, (std::vector<int>{0, 0, 1, 1, 0, 0, 1, 1, 0}));

  animator->HandleAction("move");
  EXPECT_EQ(anim->GetInteger("IdleStyle"), 0);
  hero->State()->State(UNITSTATE::WALK);
  // Longer than the two quiet seconds that bring the special style in IDLE.
  w.world.StepSeconds(3.0, 0.02);
  EXPECT_EQ(anim->GetInteger("IdleStyle"), 0) << "only in IDLE";
}

TEST_F(UnitAnimatorTest, NoSpecialIdleWhenItIsTheSameStyle) {
  animator->SetStyles(2, 2, 0);
  for (int i = 0; i < 6; ++i) {
    w.world.StepSeconds(1.0, 0.02);
    EXPECT_EQ(anim->GetInteger("IdleStyle"), 2);
  }
  // Both styles are 2, so the parameter alone cannot show whether a special idle started; the flag
  // has to be asked as well.
  EXPECT_FALSE(animator->IsSpecialIdlePlaying());
}

TEST_F(UnitAnimatorTest, IdleClipIsSwitchedOnlyWhenItChanges) {
  // Pairs each idle style with the clip that plays for it. The order counts, because the first
  // entry is also the fallback.
  animator->idleAnimationsList.idles = {{0, "Idle"}, {1, "Spin"}};
  animator->SetStyles(0, 0, 0);
  EXPECT_EQ(animator->ControllerSwitchCount(), 0) << "the clip in place";
  anim->SetFloat("MovementSpeed", 0);
  animator->SetStyles(1, 1, 3);
  EXPECT_EQ(animator->ControllerSwitchCount(), 1);
  EXPECT_EQ(animator->currentClipName, "Spin");
  EXPECT_EQ(anim->GetInteger("MoveStyle"), 3) << "parameters kept across the switch";
  // The same styles again: the clip is already in place, so the count must stay at 1.
  animator->SetStyles(1, 1, 3);
  EXPECT_EQ(animator->ControllerSwitchCount(), 1);
  // Spin is playing at this point, so an animator that simply kept its current clip for an unknown
  // style would fail the check.
  animator->SetStyles(7, 7, 3);
  EXPECT_EQ(animator->currentClipName, "Idle") << "an unknown style takes the first entry";
}

}  // namespace
