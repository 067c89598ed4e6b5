// The air combo on the real hero and a dummy (content/skills/hero_air_combo.json: crouch
// 0.25 s, jump 0.35 s, four blows of 0.35 s with "check4Hit" at 0.15, exit blows at hit 1
// and at the last hit, landings AirLand 0..3). The dummy is launched by the hero's air
// launcher first. Rows of taps give the clips the hero plays and the hits the dummy takes.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/combat/IUnitReactionManager.h"
#include "game/foundation/utility/IGameBordersService.h"
#include "game/skills/air/AirLauncherAttackSkill.h"
#include "game/units/HealthSystem.h"
#include "game/units/UnitState.h"
#include "tests/game/skills/melee/MeleeTestWorld.h"

namespace {

using namespace melee_test;

class FixedBorders : public IGameBordersService {
 public:
  engine::Vector2 horizontal{10, -10};
  engine::Vector2 HorizontalAxis() const override { return horizontal; }
  engine::Vector2 VerticalAxis() const override { return {-2, 2}; }
  void SetVerticalAxis(engine::Vector2) override {}
  void InitLevel(std::shared_ptr<ILevelManager>) override {}
};

bool Running(AbstractUnit* unit, ReactionType type) {
  IUnitReaction* reaction = combat_test::CombatTestWorld::Hub(unit)->ReactionManager()->GetReaction(type);
  return reaction && reaction->Status() == SkillStatus::Running;
}

struct AirWorld : MeleeWorld {
  explicit AirWorld(std::vector<engine::Vector3> at = {{-1.2f, 0, 0}}) : MeleeWorld(std::move(at)) {
    // The shipped launch: 0.6 s up by 3 along a straight curve.
    UnitReactionSettings& reactions = w.provider.reactions;
    reactions.enemyAirLaunch = AnimatorTriggerInfo("AirLaunch", 0);
    reactions.airLaunchData.curve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    reactions.airLaunchData.valueScaler = 3;
    reactions.airLaunchFallDuration = 1;
    reactions.airLaunchFallHeight = 4;
    reactions.airLaunchFallAnimation = AnimatorTriggerInfo("AirFall", 0);
    for (DummyEnemy* d : dummies) combat_test::CombatTestWorld::Hub(d)->BuildReactions();  // (they copy the settings)
    launcher = AddContent("hero_air_launcher");
    combo = dynamic_cast<AirLauncherAttackSkill*>(AddContent("hero_air_combo"));
  }
  // Launches the dummy and waits for the launcher to end (the dummy is then in the air).
  void Launch() {
    ASSERT_TRUE(launcher->IsAvailable());
    launcher->Use();
    w.Steps(31);
    ASSERT_EQ(launcher->Status(), SkillStatus::Success);
    ASSERT_TRUE(Running(dummy(), ReactionType::AirLaunch));
  }
  // Uses the combo; before every frame `input(frame)` may tap. Runs until it ends.
  Timeline Juggle(const std::function<void(int)>& input, int frames = 200) {
    Timeline t;
    t.received.resize(1);
    ClipWatch clips(hero);
    DamageObjectPtr last = combat_test::CombatTestWorld::Hub(dummy())->LastHit.dmg;
    EXPECT_TRUE(combo->IsAvailable());
    combo->Use();
    for (int f = 1; f <= frames && t.endedAt < 0; ++f) {
      if (input) input(f);
      w.Steps(1);
      clips.Poll(static_cast<float>(f) * Frame, &t.played);
      const DamageObjectPtr& hit = combat_test::CombatTestWorld::Hub(dummy())->LastHit.dmg;
      if (hit != last) t.received[0].push_back({static_cast<float>(f) * Frame, hit});
      last = hit;
      if (combo->Status() != SkillStatus::Running) {
        t.endedAt = static_cast<float>(f) * Frame;
        t.end = combo->Status();
      }
    }
    return t;
  }
  AbstractActiveSkillBase* launcher = nullptr;
  AirLauncherAttackSkill* combo = nullptr;
};

TEST(AirComboSkillTest, TapsDecideHowLongTheJuggleLastsAndWhichBlowEndsIt) {
  struct Case {
    const char* name;
    std::function<void(AirLauncherAttackSkill&, int)> input;
    bool killFirst;  // the dummy dies of the first blow
    std::vector<std::string> clips;
    std::vector<int> exitAnimation;  // per hit: the exit blow's animation index, -1 a plain hit
  };
  auto tap = [](BUTTONSTATE phase) {
    return [phase](AirLauncherAttackSkill& skill, int) { skill.TryContinue(phase); };
  };
  const Case cases[] = {
      {"no taps: the first blow is the exit", nullptr, false,
       {"AirJumpPrepare", "AirJump", "AirAttack_0", "AirLand_0"}, {0}},
      {"holding never continues", tap(BUTTONSTATE::HOLD), false,
       {"AirJumpPrepare", "AirJump", "AirAttack_0", "AirLand_0"}, {0}},
      {"taps until the second blow's hit", [](AirLauncherAttackSkill& skill, int) {
         if (skill.CurrentAttackIndex() < 2) skill.TryContinue(BUTTONSTATE::PRESS);
       }, false, {"AirJumpPrepare", "AirJump", "AirAttack_0", "AirAttack_1", "AirAttack_2", "AirLand_2"}, {-1, -1, 0}},
      {"a tap every frame plays all four", tap(BUTTONSTATE::PRESS), false,
       {"AirJumpPrepare", "AirJump", "AirAttack_0", "AirAttack_1", "AirAttack_2", "AirAttack_3", "AirLand_3"},
       {-1, -1, -1, 1}},
      {"releases count as taps", tap(BUTTONSTATE::RELEASE), false,
       {"AirJumpPrepare", "AirJump", "AirAttack_0", "AirAttack_1", "AirAttack_2", "AirAttack_3", "AirLand_3"},
       {-1, -1, -1, 1}},
      {"a death jumps to the finishing blow", tap(BUTTONSTATE::PRESS), true,
       {"AirJumpPrepare", "AirJump", "AirAttack_0", "AirAttack_3", "AirLand_3"}, {-1}},  // (the dead take no more)
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AirWorld m;
    m.Launch();
    ASSERT_NE(m.combo, nullptr);
    ASSERT_TRUE(m.combo->IsAvailable());
    if (c.killFirst) m.dummy()->Health()->SetCurrentHp(1);
    const Timeline t = m.Juggle([&](int f) {
      if (c.input) c.input(*m.combo, f);
    });
    EXPECT_EQ(t.end, SkillStatus::Success);
    EXPECT_EQ(t.Clips(), c.clips);
    ASSERT_EQ(t.received[0].size(), c.exitAnimation.size());
    for (std::size_t i = 0; i < c.exitAnimation.size(); ++i) {
      SCOPED_TRACE("hit " + std::to_string(i));
      const DamageObject& hit = *t.received[0][i].hit;
      EXPECT_TRUE(hit.isPartOfWholeHit);
      EXPECT_EQ(hit.skillInvoker, SkillType::AirCombo);
      EXPECT_EQ(hit.overridedData.disableReactions, c.exitAnimation[i] >= 0);
      if (c.exitAnimation[i] >= 0) EXPECT_EQ(hit.effects.hitAnimationIndex, c.exitAnimation[i]);
      else EXPECT_EQ(hit.finalState, UNITSTATE::HIT);
    }
    EXPECT_TRUE(m.hero->Movement()->Gravity());
    EXPECT_EQ(m.hero->gameObject().layer(), UnitUtils::PlayerLayer());
    EXPECT_EQ(m.dummy()->gameObject().layer(), UnitUtils::EnemyLayer());
  }
}

TEST(AirComboSkillTest, TheEnemyIsHeldBesideTheHeroAndFallsAfterTheExitBlow) {
  AirWorld m;
  m.Launch();
  bool sawFall = false;
  float heldGap = 0;
  m.Juggle([&](int f) {
    if (f == 40) heldGap = m.dummy()->transform().position().x - m.hero->transform().position().x;
    sawFall = sawFall || Running(m.dummy(), ReactionType::TweenFallDown);
  });
  // The hero faces the dummy from the smaller x side, 0.9 apart (the model's distance).
  EXPECT_NEAR(std::fabs(heldGap), 0.9f, 0.1f);
  EXPECT_TRUE(sawFall);
}

TEST(AirComboSkillTest, AnInterruptedJuggleDropsTheEnemyOnAHostOfItsOwn) {
  AirWorld m;
  m.Launch();
  ASSERT_TRUE(m.combo->IsAvailable());
  m.combo->Use();
  m.w.Steps(25);  // in the jump
  ASSERT_EQ(m.combo->Status(), SkillStatus::Running);
  ASSERT_FALSE(m.dummy()->Movement()->Gravity());
  m.combo->Interrupt();
  EXPECT_EQ(m.dummy()->gameObject().layer(), UnitUtils::EnemyLayer());
  // The hub's stop of the dummy's routines does not cancel the drop.
  combat_test::CombatTestWorld::Hub(m.dummy())->StopAllCoroutines();
  EXPECT_FALSE(Running(m.dummy(), ReactionType::FallDown));
  m.w.Steps(3);
  EXPECT_TRUE(Running(m.dummy(), ReactionType::FallDown));
  EXPECT_TRUE(m.hero->Movement()->Gravity());
}

TEST(AirComboSkillTest, AvailableOnlyAgainstALaunchedEnemyInFrontWithALauncherOwned) {
  {
    AirWorld m;
    EXPECT_FALSE(m.combo->IsAvailable()) << "nobody in the air";
    m.Launch();
    EXPECT_TRUE(m.combo->IsAvailable());
    m.hero->Movement()->Direction(DIRECTION::Left);
    EXPECT_FALSE(m.combo->IsAvailable()) << "the launched enemy is behind";
  }
  {
    AirWorld m;
    m.Launch();
    m.heroSkills->Remove(m.heroSkills->AllSkills().front()->Id());  // the launcher
    EXPECT_FALSE(m.combo->IsAvailable()) << "no launcher owned";
  }
}

TEST(AirComboSkillTest, NearALevelEndTheHeroIsPulledBackInside) {
  FixedBorders borders;
  borders.horizontal = {10, -2.5f};  // the right end close behind the dummy
  AirWorld m;
  m.hero->Construct(&borders);
  m.Launch();
  ASSERT_TRUE(m.combo->IsAvailable());
  m.combo->Use();
  m.w.Steps(30);
  const engine::Vector2 bounds = m.combo->Bounds();
  ASSERT_LE(bounds.x, bounds.y);
  EXPECT_GE(m.hero->transform().position().x, bounds.x - 1e-3f);
  m.combo->Interrupt();
}

TEST(AirComboSkillTest, TheSpringPullMatchesItsClosedForm) {
  struct Case {
    float dt;
    float expected;
  };
  for (const Case& c : {Case{0.02f, 4.913683f}, Case{1.0f / 60, 4.938949f}, Case{0.1f, 3.683241f}})
    EXPECT_NEAR(AirLauncherAttackSkill::SpringStep(5, 0, c.dt), c.expected, 1e-4f) << c.dt;
}

}  // namespace
