// Animator: event keys across frames, loops, seeks and state changes; transitions and their
// durations; deactivation; root motion; the IK hook; bones.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorModule.h"
#include "engine/anim/AnimatorPreset.h"
#include "engine/core/Engine.h"
#include "engine/core/LogType.h"
#include "tests/fixtures/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

// Idle loops; "Attack" with AttackId 0 plays a 0.5 s clip with keys at 0, 0.2, 0.3 and its end;
// "Spin" loops 0.4 s with keys at 0 and 0.1; "Step" moves 1 m forward over 0.5 s.
const char* kPreset = R"({
  "parameters": [
    {"name": "Attack", "type": "trigger"},
    {"name": "AttackId", "type": "int"},
    {"name": "Hit", "type": "trigger"},
    {"name": "HitId", "type": "int"},
    {"name": "Defend", "type": "bool"},
    {"name": "Speed", "type": "float", "default": 0.5}
  ],
  "defaultState": "Idle",
  "states": [
    {"name": "Idle", "length": 1.0, "loop": true},
    {"name": "Swing", "length": 0.5, "events": [
      {"time": 0.5, "name": "end"}, {"time": 0, "name": "start"}, {"time": 0.3, "name": "follow"},
      {"time": 0.2, "name": "check4Hit", "int": 7}]},
    {"name": "Heavy", "length": 1.0, "events": [{"time": 0.5, "name": "check4Hit"}]},
    {"name": "Hit_0", "length": 0.6, "events": [{"time": 0, "name": "hitStart"}, {"time": 0.3, "name": "hitMid"}]},
    {"name": "Spin", "length": 0.4, "loop": true, "events": [{"time": 0, "name": "s0"}, {"time": 0.1, "name": "s1"}]},
    {"name": "Guard", "length": 0.3, "hold": true},
    {"name": "Step", "length": 0.5, "next": "Idle", "rootMotion": {"offset": [0, 0, 1]}}
  ],
  "transitions": [
    {"trigger": "Attack", "index": 0, "to": "Swing"},
    {"trigger": "Attack", "index": 1, "to": "Heavy", "duration": 0.5},
    {"trigger": "Hit", "index": 0, "to": "Hit_0", "duration": 0.3},
    {"to": "Guard", "conditions": [{"parameter": "Defend", "equals": true}]},
    {"from": ["Guard"], "to": "Idle", "conditions": [{"parameter": "Defend", "equals": false}]}
  ]
})";

struct AnimatorFixture : ::testing::Test {
  struct Fired {
    std::string name;
    long long frame;
    float clipTime;
  };
  std::vector<Fired> fired;  // before the world: handlers may run during its teardown
  TestWorld world;
  std::shared_ptr<const AnimatorPreset> preset = AnimatorPreset::FromText(kPreset, "test", "test.json");
  GameObject* obj = nullptr;
  Animator* anim = nullptr;

  AnimatorFixture() {
    AnimatorModule::Of(world.engine());
    obj = world.engine().CreateGameObject("model");
    anim = obj->AddComponent<Animator>(preset);
    anim->animationEvent.Add([this](const AnimationEventArgs& e) {
      fired.push_back({e.name, Time::frameCount(), anim->currentClipTime()});
    });
  }
  int Count(const std::string& name) const {
    return static_cast<int>(std::count_if(fired.begin(), fired.end(), [&](const Fired& f) { return f.name == name; }));
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> out;
    for (auto& f : fired) out.push_back(f.name);
    return out;
  }
};

}  // namespace

TEST_F(AnimatorFixture, TestPresetLoadsWithoutErrors) {
  ASSERT_FALSE(preset->IsEmpty());
  EXPECT_EQ(world.log().Count(LogType::Error), 0);
  EXPECT_EQ(world.log().Count(LogType::Warning), 0);
}

TEST(AnimatorEventTest, EveryKeyFiresOnceInTheFirstFrameWhoseClipTimeReachesIt) {
  struct Case {
    const char* name;
    std::vector<double> frames;  // frame lengths after the frame the trigger was set in
  };
  const Case cases[] = {
      {"60 fps", std::vector<double>(40, 1.0 / 60.0)},
      {"frames of 0.016 s", std::vector<double>(40, 0.016)},
      {"frames landing on every key", {0.1, 0.1, 0.1, 0.15, 0.05}},
      {"frames of the largest size", {0.3, 0.3}},
      {"mixed", {0.001, 0.033, 0.19, 0.002, 0.07, 0.3, 0.01}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::pair<std::string, long long>> fired;
    TestWorld w;
    AnimatorModule::Of(w.engine());
    auto* a = w.engine().CreateGameObject("m")->AddComponent<Animator>(
        AnimatorPreset::FromText(kPreset, "test", "test.json"));
    a->animationEvent.Add([&fired](const AnimationEventArgs& e) { fired.push_back({e.name, Time::frameCount()}); });
    w.Step(0.02);  // the default state starts
    a->SetTrigger("Attack");
    w.Step(0.02);
    const long long startFrame = Time::frameCount();
    for (double dt : c.frames) w.Step(dt);

    // Expected: the clip time after frame startFrame + k is the sum of the first k frames.
    auto expectedFrame = [&](double keyTime) {
      if (keyTime == 0.0) return startFrame;
      double t = 0;
      for (std::size_t k = 0; k < c.frames.size(); ++k) {
        t += c.frames[k];
        if (t + 1e-9 >= keyTime) return startFrame + static_cast<long long>(k) + 1;
      }
      return -1LL;
    };
    const std::vector<std::pair<std::string, double>> keys = {
        {"start", 0.0}, {"check4Hit", 0.2}, {"follow", 0.3}, {"end", 0.5}};
    std::vector<std::pair<std::string, long long>> expected;
    for (auto& [name, time] : keys) expected.push_back({name, expectedFrame(time)});
    EXPECT_EQ(fired, expected);
    EXPECT_TRUE(a->IsInState("Idle"));  // the clip ended into the default state
  }
}

TEST_F(AnimatorFixture, EventArgumentsAndPerNameHandlersAllowDuplicates) {
  std::vector<int> calls;
  auto handler = [&calls](const AnimationEventArgs& e) { calls.push_back(e.intParameter); };
  EventToken first = anim->RegisterEvent("check4Hit", handler);
  anim->RegisterEvent("check4Hit", handler);
  EXPECT_EQ(anim->EventHandlerCount("check4Hit"), 2u);
  anim->SetTrigger("Attack");
  world.StepFrames(40, 0.02);
  EXPECT_EQ(calls, (std::vector<int>{7, 7}));  // once per registration

  EXPECT_TRUE(anim->UnregisterEvent("check4Hit", first));
  EXPECT_FALSE(anim->UnregisterEvent("check4Hit", first));
  anim->SetTrigger("Attack");
  world.StepFrames(40, 0.02);
  EXPECT_EQ(calls.size(), 3u);
  anim->FireEvent("check4Hit");  // the test hook delivers like a key
  EXPECT_EQ(calls.size(), 4u);
}

TEST_F(AnimatorFixture, ALoopFiresEachCyclesKeys) {
  struct Case {
    double frame;
    int frames;
  };
  // Spin: 0.4 s cycles, keys at 0 and 0.1 of each.
  for (const Case& c : {Case{0.016, 100}, Case{0.25, 7}, Case{0.333, 5}, Case{0.1, 16}}) {
    SCOPED_TRACE(c.frame);
    fired.clear();
    ASSERT_TRUE(anim->Play("Spin", 0.0f));  // a seek: its key at 0 does not fire
    for (int k = 0; k < c.frames; ++k) world.Step(c.frame);
    const double played = c.frame * c.frames;
    const int s0 = static_cast<int>((played + 1e-9) / 0.4);            // cycle starts after the first
    const int s1 = static_cast<int>((played - 0.1 + 1e-9) / 0.4) + 1;  // keys at 0.1 + 0.4 k
    EXPECT_EQ(Count("s0"), s0);
    EXPECT_EQ(Count("s1"), s1);
    EXPECT_NEAR(anim->normalizedTime(), played / 0.4, 1e-6);
  }
}

TEST_F(AnimatorFixture, ASeekFiresNothingAndKeysAfterItFireOnce) {
  world.Step(0.02);
  fired.clear();
  ASSERT_TRUE(anim->Play("Swing", 0.5f));  // 0.25 s: past "start" and the 0.2 key
  world.StepFrames(2, 0.02);
  EXPECT_TRUE(fired.empty());
  world.StepFrames(13, 0.02);
  EXPECT_EQ(Names(), (std::vector<std::string>{"follow", "end"}));

  // A seek onto a key does not fire it; a seek to the start does not fire the key at 0.
  fired.clear();
  anim->Play("Swing", 0.4f);  // exactly the 0.2 key
  world.StepFrames(3, 0.02);
  anim->Play("Swing", 0.0f);
  world.StepFrames(3, 0.02);
  EXPECT_TRUE(fired.empty());
  EXPECT_FALSE(anim->Play("Nope"));
  EXPECT_TRUE(world.log().Contains(LogType::Warning, "no state \"Nope\""));
}

TEST_F(AnimatorFixture, AStateChangeDropsTheOldClipsRemainingKeys) {
  world.Step(0.02);
  anim->SetTrigger("Attack");
  world.Step(0.02);           // Swing starts: "start"
  world.StepFrames(5, 0.02);  // 0.1 s in
  anim->SetInteger("HitId", 0);
  anim->SetTrigger("Hit");  // replaced before its 0.2 key
  world.StepFrames(40, 0.02);
  EXPECT_EQ(Names(), (std::vector<std::string>{"start", "hitStart", "hitMid"}));

  // A handler that changes the state stops the later keys of the same pass.
  fired.clear();
  anim->RegisterEvent("check4Hit", [this](const AnimationEventArgs&) { anim->Play("Idle"); });
  anim->SetTrigger("Attack");
  world.Step(0.02);
  world.Step(0.1);
  world.Step(0.25);  // crosses 0.2 and 0.3
  EXPECT_EQ(Names(), (std::vector<std::string>{"start", "check4Hit"}));
  world.StepFrames(10, 0.1);
  EXPECT_EQ(Names(), (std::vector<std::string>{"start", "check4Hit"}));
  EXPECT_TRUE(anim->IsInState("Idle"));
}

TEST_F(AnimatorFixture, TriggersPickClipsByIndexAndDurationsComeFromTheTransition) {
  struct Case {
    const char* trigger;
    int index;
    const char* state;
    float duration;  // expected GetDuration and the time until the clip leaves
  };
  const Case cases[] = {
      {"Attack", 0, "Swing", 0.5f},  // its own length
      {"Attack", 1, "Heavy", 0.5f},  // 1 s clip squeezed into 0.5 s
      {"Hit", 0, "Hit_0", 0.3f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    anim->Play("Idle");
    world.Step(0.05);
    EXPECT_EQ(preset->GetDuration(c.trigger, c.index), c.duration);
    anim->SetInteger(std::string(c.trigger) + "Id", c.index);
    anim->SetTrigger(c.trigger);
    EXPECT_TRUE(anim->GetBool(c.trigger));
    world.Step(0.05);
    EXPECT_TRUE(anim->IsInState(c.state));
    EXPECT_FALSE(anim->GetBool(c.trigger));  // taken, so cleared
    EXPECT_FLOAT_EQ(anim->currentLength(), c.duration);
    const int frames = static_cast<int>(std::lround(c.duration / 0.05));
    world.StepFrames(frames - 1, 0.05);
    EXPECT_TRUE(anim->IsInState(c.state));
    world.Step(0.05);
    EXPECT_TRUE(anim->IsInState("Idle"));
  }
  EXPECT_FALSE(preset->GetDuration("Attack", 5).has_value());
  EXPECT_FALSE(preset->GetDuration("Nope", 0).has_value());

  // No clip for the index: nothing plays and the trigger waits.
  anim->SetInteger("AttackId", 5);
  anim->SetTrigger("Attack");
  world.StepFrames(3, 0.05);
  EXPECT_TRUE(anim->IsInState("Idle"));
  EXPECT_TRUE(anim->GetBool("Attack"));
  anim->SetInteger("AttackId", 0);
  world.Step(0.05);
  EXPECT_TRUE(anim->IsInState("Swing"));
}

// A pass checks the transitions with a trigger only while one is set: a trigger set or
// cleared through any call must be seen, and a transition on conditions is still taken while
// a trigger nothing takes waits.
TEST_F(AnimatorFixture, TriggersSetAnyWayAreSeenAndConditionsHoldWhileOneWaits) {
  anim->SetTrigger("Attack");
  anim->SetTrigger("Attack");
  anim->ResetTrigger("Attack");
  world.Step(0.05);
  EXPECT_TRUE(anim->IsInState("Idle"));
  EXPECT_FALSE(anim->GetBool("Attack"));

  anim->SetBool("Attack", true);  // a trigger set as a bool
  world.Step(0.05);
  EXPECT_TRUE(anim->IsInState("Swing"));

  anim->Play("Idle");
  anim->SetInteger("AttackId", 5);  // no clip for it: the trigger waits
  anim->SetTrigger("Attack");
  anim->SetBool("Defend", true);
  world.Step(0.05);
  EXPECT_TRUE(anim->IsInState("Guard"));
  EXPECT_TRUE(anim->GetBool("Attack"));
  anim->SetBool("Defend", false);
  world.Step(0.05);
  EXPECT_TRUE(anim->IsInState("Idle"));
  anim->SetInteger("AttackId", 0);
  world.Step(0.05);
  EXPECT_TRUE(anim->IsInState("Swing"));

  anim->SetTrigger("Hit");
  anim->SetPreset(preset, true);  // triggers are never kept
  EXPECT_FALSE(anim->GetBool("Hit"));
  world.Step(0.05);
  EXPECT_TRUE(anim->IsInState("Idle"));
  anim->SetTrigger("Hit");
  world.Step(0.05);
  EXPECT_TRUE(anim->IsInState("Hit_0"));
}

TEST_F(AnimatorFixture, ABoolHoldsItsClipUntilCleared) {
  anim->SetBool("Defend", true);
  world.StepFrames(30, 0.05);
  EXPECT_TRUE(anim->IsInState("Guard"));  // held on its last frame
  EXPECT_FLOAT_EQ(anim->normalizedTime(), 1.0f);
  anim->SetBool("Defend", false);
  world.Step(0.05);
  EXPECT_TRUE(anim->IsInState("Idle"));
  EXPECT_FALSE(anim->GetBool("Defend"));
}

TEST_F(AnimatorFixture, UnknownAndMistypedParametersWarnOncePerNameAndChangeNothing) {
  anim->SetFloat("Nope", 1.0f);
  anim->SetFloat("Nope", 2.0f);
  anim->SetInteger("Speed", 3);
  EXPECT_EQ(world.log().Count(LogType::Warning, "no parameter \"Nope\""), 1);
  EXPECT_EQ(world.log().Count(LogType::Warning, "\"Speed\" is a float, not a int"), 1);
  EXPECT_FLOAT_EQ(anim->GetFloat("Speed"), 0.5f);
  EXPECT_TRUE(anim->HasParameter("Speed", AnimatorParameterType::Float));
  EXPECT_FALSE(anim->HasParameter("Nope"));
}

// Per-frame callers name parameters with constants made once; text still finds the same
// parameter, and a near name finds none.
TEST_F(AnimatorFixture, AParameterIsTheSameNamedByAConstantOrByText) {
  static constexpr AnimatorParameterId kSpeed{"Speed"};
  anim->SetFloat(kSpeed, 2.0f);
  EXPECT_FLOAT_EQ(anim->GetFloat(std::string("Speed")), 2.0f);
  const std::string hitId = "HitId";
  anim->SetInteger(hitId, 4);
  EXPECT_EQ(anim->GetInteger(AnimatorParameterId("HitId")), 4);
  for (std::size_t i = 0; i < preset->parameters().size(); ++i)
    EXPECT_EQ(preset->FindParameter(preset->parameters()[i].name), static_cast<int>(i)) << preset->parameters()[i].name;
  for (const char* near : {"speed", "Speed ", "Spee", "", "HitIdx", "AttackI"})
    EXPECT_EQ(preset->FindParameter(near), -1) << '"' << near << '"';
  EXPECT_EQ(world.log().Count(LogType::Warning), 0);
}

// A name found once is found again by its text, not by where it was read from: the same buffer
// holding another name, a name of another type, a long name, and a new preset where the same
// name sits elsewhere or is missing all reach the right parameter (or are refused, once).
TEST_F(AnimatorFixture, ParametersFoundBeforeStayRightAcrossNamesAndPresets) {
  std::string name = "HitId";
  anim->SetInteger(name, 2);
  name = "Speed";  // the same length, in the same buffer
  anim->SetFloat(name, 3.0f);
  EXPECT_EQ(anim->GetInteger("HitId"), 2);
  EXPECT_FLOAT_EQ(anim->GetFloat("Speed"), 3.0f);
  anim->SetInteger("Speed", 9);  // found before as a float: still refused
  EXPECT_EQ(world.log().Count(LogType::Warning, "\"Speed\" is a float, not a int"), 1);
  EXPECT_FLOAT_EQ(anim->GetFloat("Speed"), 3.0f);

  auto other = AnimatorPreset::FromText(R"({
    "parameters": [
      {"name": "AVeryLongParameterNameIndeed", "type": "float"},
      {"name": "Speed", "type": "int"},
      {"name": "HitId", "type": "float"}
    ],
    "defaultState": "Idle",
    "states": [{"name": "Idle", "length": 1.0, "loop": true}]
  })", "other", "other.json");
  anim->SetPreset(other);
  anim->SetInteger("Speed", 4);
  anim->SetFloat("HitId", 0.25f);
  anim->SetFloat("AVeryLongParameterNameIndeed", 1.5f);
  anim->SetFloat("AVeryLongParameterNameIndeed", 2.5f);
  EXPECT_EQ(anim->GetInteger("Speed"), 4);
  EXPECT_FLOAT_EQ(anim->GetFloat("HitId"), 0.25f);
  EXPECT_FLOAT_EQ(anim->GetFloat("AVeryLongParameterNameIndeed"), 2.5f);
  anim->SetBool("Defend", true);
  EXPECT_EQ(world.log().Count(LogType::Warning, "no parameter \"Defend\""), 1) << "gone with the old preset";
  anim->SetPreset(preset);
  EXPECT_FLOAT_EQ(anim->GetFloat("Speed"), 0.5f) << "back to the first preset's float";
}

TEST_F(AnimatorFixture, DeactivatedItKeepsItsTimeAndResumesWhereItWas) {
  world.Step(0.02);
  anim->SetTrigger("Attack");
  world.Step(0.02);
  world.StepFrames(5, 0.02);  // 0.1 s into Swing
  const float before = anim->currentClipTime();
  fired.clear();
  obj->SetActive(false);
  world.StepFrames(50, 0.02);
  EXPECT_TRUE(fired.empty());
  obj->SetActive(true);
  EXPECT_TRUE(anim->IsInState("Swing"));
  EXPECT_FLOAT_EQ(anim->currentClipTime(), before);
  world.StepFrames(4, 0.02);
  EXPECT_TRUE(fired.empty());
  world.Step(0.02);  // 0.2 s of play: the key
  EXPECT_EQ(Names(), (std::vector<std::string>{"check4Hit"}));

  // The same for a disabled component, and time scale 0 holds it too.
  anim->setEnabled(false);
  world.StepFrames(20, 0.05);
  anim->setEnabled(true);
  Time::setTimeScale(0.0f);
  world.StepFrames(20, 0.05);
  EXPECT_EQ(fired.size(), 1u);
  EXPECT_NEAR(anim->currentClipTime(), 0.2f, 1e-6);
  Time::setTimeScale(1.0f);
  world.StepFrames(20, 0.05);
  EXPECT_EQ(Names(), (std::vector<std::string>{"check4Hit", "follow", "end"}));
}

TEST_F(AnimatorFixture, RootMotionSumsPerPassInTheModelsAxes) {
  obj->transform().setRotation(Quaternion::AngleAxis(90.0f, Vector3::up()));  // forward is +x
  world.Step(0.02);
  anim->Play("Step");  // 1 m forward over 0.5 s, then Idle (no motion)
  Vector3 sum;
  for (int k = 0; k < 3; ++k) {
    world.Step(0.1);
    EXPECT_NEAR(anim->deltaPosition().x, 0.2f, 1e-5f);
    EXPECT_NEAR(anim->deltaPosition().z, 0.0f, 1e-5f);
    sum += anim->deltaPosition();
  }
  world.Step(0.3);  // 0.2 s of Step left, then 0.1 s of Idle
  EXPECT_NEAR(anim->deltaPosition().x, 0.4f, 1e-5f);
  sum += anim->deltaPosition();
  EXPECT_NEAR(sum.x, 1.0f, 1e-5f);
  EXPECT_EQ(obj->transform().position(), Vector3::zero());  // not applied: the caller moves the body

  anim->applyRootMotion = true;
  anim->Play("Step");
  world.StepFrames(8, 0.1);
  EXPECT_NEAR(obj->transform().position().x, 1.0f, 1e-5f);
  Time::setTimeScale(0.0f);
  world.Step(0.1);
  EXPECT_EQ(anim->deltaPosition(), Vector3::zero());
}

TEST(AnimatorModuleTest, AnimatorsRunInCreationOrderThenTheIkHook) {
  struct IkProbe : Component {
    std::vector<std::string>* trace = nullptr;
    void OnAnimatorIK(int layer) override {
      trace->push_back("ik " + gameObject().name() + " " + std::to_string(layer));
    }
  };
  std::vector<std::string> trace;
  TestWorld w;
  AnimatorModule::Of(w.engine());
  auto preset = AnimatorPreset::FromText(
      R"({"states": [{"name": "Idle", "length": 1, "loop": true, "events": [{"time": 0, "name": "go"}]}]})", "p",
      "p.json");
  // The first object is activated after the second is made: creation order still holds.
  GameObject* first = w.engine().CreateGameObject("first", false);
  GameObject* second = w.engine().CreateGameObject("second");
  for (GameObject* o : {first, second}) {
    auto* a = o->AddComponent<Animator>(preset);
    a->animationEvent.Add([&trace, o](const AnimationEventArgs& e) { trace.push_back(e.name + " " + o->name()); });
    o->AddComponent<IkProbe>()->trace = &trace;
  }
  first->SetActive(true);
  w.Step(0.02);
  EXPECT_EQ(trace, (std::vector<std::string>{"go first", "go second", "ik first 0", "ik second 0"}));
  EXPECT_EQ(AnimatorModule::Of(w.engine()).AnimatorCount(), 2);
}

// The IK hook reaches the object's components as they are now: one added later, none
// disabled or destroyed; an animator destroyed leaves the pass.
TEST(AnimatorModuleTest, TheIkHookFollowsTheObjectsComponents) {
  struct IkProbe : Component {
    int* calls = nullptr;
    explicit IkProbe(int* c) : calls(c) {}
    void OnAnimatorIK(int) override { ++*calls; }
  };
  int first = 0, second = 0;  // outlive the world
  TestWorld w;
  AnimatorModule& module = AnimatorModule::Of(w.engine());
  auto preset = AnimatorPreset::FromText(R"({"states": [{"name": "Idle", "length": 1, "loop": true}]})", "p", "p.json");
  GameObject* o = w.engine().CreateGameObject("o");
  auto* animator = o->AddComponent<Animator>(preset);
  auto* firstProbe = o->AddComponent<IkProbe>(&first);
  o->AddComponent<Component>();  // no hook of its own
  w.Step(0.02);
  EXPECT_EQ(first, 1);
  auto* secondProbe = o->AddComponent<IkProbe>(&second);
  w.StepFrames(2, 0.02);
  EXPECT_EQ(first, 3);
  EXPECT_EQ(second, 2);
  firstProbe->setEnabled(false);
  w.Step(0.02);
  EXPECT_EQ(first, 3);
  EXPECT_EQ(second, 3);
  w.engine().Destroy(secondProbe);
  w.Step(0.02);
  EXPECT_EQ(second, 3);
  firstProbe->setEnabled(true);
  w.Step(0.02);
  EXPECT_EQ(first, 4);
  EXPECT_EQ(module.AnimatorCount(), 1);
  w.engine().Destroy(animator);
  w.Step(0.02);
  EXPECT_EQ(module.AnimatorCount(), 0);
  EXPECT_EQ(first, 4);
}

TEST_F(AnimatorFixture, BonesAreChildrenByPathOrMadeAtTheirOffset) {
  auto bones = AnimatorPreset::FromText(R"({
    "states": [{"name": "Idle", "length": 1, "loop": true}],
    "bones": [{"name": "Hips", "offset": [0, 0.9, 0]}, {"name": "RightHand", "path": "Arm/Hand"},
              {"name": "Lost", "path": "Arm/Nothing"}]})",
                                        "bones", "bones.json");
  GameObject* arm = world.engine().CreateGameObject("Arm", true, &obj->transform());
  GameObject* hand = world.engine().CreateGameObject("Hand", true, &arm->transform());
  anim->SetPreset(bones);

  Transform* hips = anim->GetBoneTransform("Hips");
  ASSERT_NE(hips, nullptr);
  EXPECT_EQ(hips->parent(), &obj->transform());
  EXPECT_EQ(hips->localPosition(), Vector3(0, 0.9f, 0));
  EXPECT_EQ(anim->GetBoneTransform("Hips"), hips);  // made once
  EXPECT_EQ(anim->GetBoneTransform("RightHand"), &hand->transform());
  EXPECT_EQ(anim->GetBoneTransform("Lost"), nullptr);
  EXPECT_EQ(anim->GetBoneTransform("Tail"), nullptr);
  EXPECT_TRUE(world.log().Contains(LogType::Warning, "no object at path \"Arm/Nothing\""));
}
