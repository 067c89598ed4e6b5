// Thrown containers: the poison field hurts each unit inside at its rhythm and nobody outside
// (counted as health lost per tick); the hero's potion thrown at a group leaves such a field;
// a potion kept in the hand by an interrupt is the one thrown next; a grenade hurts nobody.

#include <gtest/gtest.h>

#include <map>

#include "engine/anim/AnimatorPresetLibrary.h"
#include "engine/core/ContentRoot.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "game/assembly/TestScene.h"
#include "game/skills/ActiveSkillsUsageSequence.h"
#include "game/skills/throw/PoisonField.h"
#include "game/skills/throw/ThrowPoisonSkill.h"
#include "game/skills/throw/ThrowTemplates.h"
#include "game/units/HealthSystem.h"
#include "game/units/UnitStatsManager.h"
#include "tests/game/skills/SkillTestSupport.h"

namespace {

using game::SkillStatus;
using skills_test::SkillWorld;

struct ThrowFixture : ::testing::Test {
  SkillWorld f;
  ThrowFixture() {
    // Templates are looked up by name, so they must be registered before Field asks for
    // "poisonField".
    game::ThrowTemplates::Register(f.w.engine(), game::TestScene::Animators().Get("poison_field"));
    combat_test::CombatTestWorld::Arm(f.hero);
  }
  game::AbstractUnit* Enemy(float x) {
    game::AbstractUnit* enemy = f.w.Enemy({x, 0, 0});
    combat_test::CombatTestWorld::Arm(enemy);
    return enemy;
  }
  static float Hp(game::AbstractUnit* u) { return u->Health()->CurrentHp(); }
  // Steps `seconds`, counting the frames in which each unit lost health.
  std::map<game::AbstractUnit*, int> CountHits(const std::vector<game::AbstractUnit*>& units, float seconds,
                                               const std::function<void(float)>& each = nullptr) {
    std::map<game::AbstractUnit*, int> hits;
    std::map<game::AbstractUnit*, float> last;
    // Both maps get an entry for every unit up front, so a unit that is never hurt reports 0 and
    // the first comparison uses its health at the start.
    for (auto* u : units) last[u] = Hp(u), hits[u] = 0;
    const float start = f.Now();
    while (f.Now() - start < seconds) {
      f.w.Steps(1);
      if (each) each(f.Now() - start);
      for (auto* u : units) {
        if (Hp(u) < last[u]) ++hits[u];
        // Updated each frame whether or not health fell, so each loss is measured against the
        // frame before.
        last[u] = Hp(u);
      }
    }
    return hits;
  }
  game::PoisonField* Field(float x, const game::PoisonSettings& settings) {
    engine::InstantiateOptions at;
    at.position = engine::Vector3(x, 0, 0);
    engine::GameObject* made = engine::TemplateRegistry::Of(f.w.engine()).Instantiate("poisonField", at);
    auto* field = made->GetComponent<game::PoisonField>();
    // Init returns the field, and the tick sequence is started only after the settings and the
    // hero have been handed over.
    field->Init(settings, f.hero)->StartAttackSequence();
    return field;
  }
  static game::PoisonSettings Settings(int count, bool instant) {
    game::PoisonSettings s;
    s.attacksCount = count;
    s.instantAttackWhenEnter = instant;
    s.damage->data.damage = 5;
    return s;
  }
  game::IActiveSkill* Content(const std::string& name) {
    // Static, so the lookup over the skills folder is created once and shared by the tests.
    static const auto files = game::ActiveSkillsUsageSequence::ModelFiles(engine::ContentPath("skills"));
    auto model = files(name);
    // A name without a model gives null, which the calling tests assert on before they go further.
    return model ? f.AddOwned(model) : nullptr;
  }
};

}  // namespace

TEST_F(ThrowFixture, TheFieldHurtsEachUnitInsideAtItsRhythmAndNobodyOutside) {
  struct Case {
    const char* what;
    int attacksCount;
    bool instant;
    float walkInAt;  // seconds after the break when the walker steps in (its x is 6 before)
    int inside, walker, outside;
  };
  // In the first case the unit inside misses the tick at 0 and takes those at 0.5, 1.0 and 1.5,
  // which makes 3. The walker enters at 0.7 and takes the last two. With hits on entry each of
  // them gets one more: 4 and 3.
  const Case cases[] = {
      // Ticks at 0, 0.5, 1.0 and 1.5 s; the first comes before anybody has entered.
      {"four ticks", 4, false, 0.7f, 3, 2, 0},
      {"a unit entering is hit at once (also on the first step)", 4, true, 0.7f, 4, 3, 0},
      {"no ticks: one wait, nobody hurt", 0, false, 0.7f, 0, 0, 0},
  };
  float x = -20;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    x += 8;  // each case on its own patch of floor
    // Relative to the field's centre, 0.6 is inside and 2.5 is outside, while the walker waits at
    // 6. It later enters at -0.6, on the other side from this unit.
    game::AbstractUnit* inside = Enemy(x + 0.6f);
    game::AbstractUnit* walker = Enemy(x + 6);
    game::AbstractUnit* outside = Enemy(x + 2.5f);
    f.w.Steps(2);
    game::PoisonField* field = Field(x, Settings(c.attacksCount, c.instant));
    // Turns false once the field is destroyed, which allows the check at the end without touching
    // the raw pointer.
    engine::Ref<game::PoisonField> alive(field);
    bool walked = false;
    // The 2.5 s run past the last tick at 1.5 s, so the field has time to remove itself before it
    // is checked.
    auto hits = CountHits({inside, walker, outside}, 2.5f, [&](float t) {
      if (!walked && t >= c.walkInAt) {
        walked = true;
        walker->transform().setPosition({x - 0.6f, 0, 0});
      }
    });
    EXPECT_EQ(hits[inside], c.inside);
    EXPECT_EQ(hits[walker], c.walker);
    EXPECT_EQ(hits[outside], c.outside);
    EXPECT_FALSE(alive) << "the field is gone after its last tick";
    // The units are removed, and a frame is stepped to complete it, before the next case sets up
    // its own patch.
    for (auto* u : {inside, walker, outside}) f.w.engine().Destroy(&u->gameObject());
    f.w.Steps(1);
  }
}

TEST_F(ThrowFixture, AUnitThatDiesInTheFieldLeavesItsList) {
  game::AbstractUnit* victim = Enemy(-5.5f);
  f.w.Steps(2);
  game::PoisonField* field = Field(-6, Settings(4, false));
  f.w.Steps(5);
  ASSERT_EQ(field->Units().size(), 1u);
  // Marked dead directly, without a hit, so the list has to shrink because of the death itself and
  // not because the unit walked out.
  victim->StatsManager()->IsDead(true);
  f.w.Steps(30);
  EXPECT_TRUE(field->Units().empty());
}

TEST_F(ThrowFixture, TheHerosPotionThrownAtAGroupLeavesAFieldThatHurtsTheGroup) {
  // The cast also gives null when Content found no model, so the one assertion covers missing
  // content and a skill of the wrong type.
  auto* skill = dynamic_cast<game::ThrowPoisonSkill*>(Content("hero_poison_potion"));
  ASSERT_NE(skill, nullptr);
  // The hero faces Right (toward -x); the potion lands 4 m ahead.
  game::AbstractUnit* near = Enemy(-3.6f);
  // The pair stands 0.4 m either side of the landing point at x = -4; the third unit is 4 m away
  // from it.
  game::AbstractUnit* far = Enemy(-4.4f);
  game::AbstractUnit* away = Enemy(-8);
  f.w.Steps(2);
  ASSERT_TRUE(skill->IsAvailable());
  skill->Use();
  EXPECT_EQ(skill->Type(), game::SkillType::ThrowPoison);
  ASSERT_NE(skill->Container(), nullptr) << "made in the right hand";
  // The hero is counted too, which checks that the thrower at 4 m is not hurt by its own potion.
  // The time covers the throw and the flight as well as the ticks.
  auto hits = CountHits({near, far, away, f.hero}, 3.5f);
  EXPECT_EQ(skill->Status(), SkillStatus::Success);
  EXPECT_EQ(f.State(), game::UNITSTATE::IDLE);
  EXPECT_TRUE(f.w.log().Contains("Throw potion container"));
  EXPECT_TRUE(f.w.log().Contains("Break potion container"));
  EXPECT_GE(hits[near], 3);
  EXPECT_GE(hits[far], 3);
  EXPECT_EQ(hits[away], 0);
  EXPECT_EQ(hits[f.hero], 0);
}

TEST_F(ThrowFixture, APotionKeptInTheHandIsTheOneThrownNext) {
  auto* skill = dynamic_cast<game::ThrowPoisonSkill*>(Content("hero_poison_potion"));
  ASSERT_NE(skill, nullptr);
  skill->Use();
  f.w.Steps(3);  // before the "throw" event at 0.3 s
  game::PoisonContainer* held = skill->Container();
  ASSERT_NE(held, nullptr);
  skill->Interrupt();
  // More frames than the 20 that are enough for the throw further down, so a throw that survived
  // the interrupt would show in the log.
  f.w.Steps(30);
  EXPECT_EQ(skill->Container(), held);
  EXPECT_FALSE(f.w.log().Contains("Throw potion container"));
  skill->Reset();
  skill->Use();
  // The same pointer as before: the second use takes the held potion instead of making another.
  EXPECT_EQ(skill->Container(), held);
  f.w.Steps(20);
  // Once thrown, the container no longer belongs to the skill, so the next use would not find one
  // in the hand.
  EXPECT_EQ(skill->Container(), nullptr);
  EXPECT_TRUE(f.w.log().Contains("Throw potion container"));
}

TEST_F(ThrowFixture, AGrenadeBreaksWithoutHurtingAnyone) {
  auto model = std::make_shared<game::ThrowGrenadeSkillModel>();
  model->key = "Grenade";
  model->throwObject = "grenade";
  model->flyDuration = 0.5f;
  model->maxHeight = 1;
  // Rises from 0 to its peak of 1 at half the flight and returns to 0 on landing.
  model->heightCurve = engine::AnimationCurve({{0, 0}, {0.5f, 1}, {1, 0}});
  model->throwTrigger = game::AnimatorTriggerInfo("Throw", 0);
  model->throwDistance = 3;
  auto* skill = f.AddOwned(model);
  // At the landing point, 3 m ahead of the hero, so being out of reach cannot explain the missing
  // damage.
  game::AbstractUnit* target = Enemy(-3);
  f.w.Steps(2);
  skill->Use();
  auto hits = CountHits({target}, 3);
  // Confirms that the grenade did land and break within the 3 s; without this, zero hits could
  // also mean that it was never thrown.
  EXPECT_TRUE(f.w.log().Contains("Break potion container"));
  EXPECT_EQ(hits[target], 0);
}
