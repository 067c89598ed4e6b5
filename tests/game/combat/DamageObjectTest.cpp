/*
 * Checks a hit description in memory, without JSON or a world. The copy tests fill a reference,
 * copy it, and then look at both objects to separate what is duplicated, what is shared and what
 * the copy overrides. The other two tests fix the defaults of new effects and the arithmetic that
 * places and sizes the hit box.
 */
#include <gtest/gtest.h>

#include <memory>

#include "game/combat/DamageObject.h"

namespace {

// The smallest concrete record: it supplies just the kind. The copy test needs it as an object
// whose address can be compared.
struct WaitRecord : game::UnitReactionData {
  game::ReactionType Reaction() const override { return game::ReactionType::Wait; }
};

TEST(DamageObjectTest, CopyWithFallAndStandUpForcesHitAndStandUp) {
  struct Case {
    bool fallAndStandUp;
    game::ReactionType expected;
  };
  // Both rows start from Stun, so the first shows the flag replacing the reaction and the second
  // shows it carried over unchanged.
  for (const Case& c : {Case{true, game::ReactionType::HitAndStandUp}, Case{false, game::ReactionType::Stun}}) {
    SCOPED_TRACE(c.fallAndStandUp);
    game::DamageObject reference;
    reference.data.fallAndStandUp = c.fallAndStandUp;
    reference.overridedData.reaction = game::ReactionType::Stun;
    game::DamageObjectPtr copy = game::DamageObject::Copy(&reference);
    EXPECT_EQ(copy->overridedData.reaction, c.expected);
    // The forced reaction is written to the copy alone, so a shared reference can be copied again
    // with its own reaction intact.
    EXPECT_EQ(reference.overridedData.reaction, game::ReactionType::Stun);
  }
}

TEST(DamageObjectTest, CopyIsIndependentButSharesTheSelectorsAndRecords) {
  game::DamageObject reference;
  reference.attackTrigger = game::AnimatorTriggerInfo("Attack", 3);
  reference.data.damage = 10;
  reference.data.focus = 2;
  reference.effects.hitAnimationIndex = 1;
  reference.effects.slowMotionConfig.duration = 0.5f;
  reference.collider = game::DamageCollider(1, 1, 2);
  reference.overridedData.duration = 1;
  auto record = std::make_shared<WaitRecord>();
  reference.reactions.reactions = {record};
  reference.priority = 4;
  reference.isPartOfWholeHit = true;
  reference.finalState = game::UNITSTATE::KNOCKDOWN;
  reference.skillInvoker = game::SkillType::Attack;

  game::DamageObjectPtr copy = game::DamageObject::Copy(&reference);
  EXPECT_EQ(copy->attackTrigger.parameterName, "Attack");
  EXPECT_EQ(copy->attackTrigger.parameterValue, 3);
  EXPECT_EQ(copy->data.focus, 2);
  EXPECT_EQ(copy->effects.hitAnimationIndex, 1);
  EXPECT_FLOAT_EQ(copy->collider.distance, 2);
  EXPECT_EQ(copy->priority, 4);
  EXPECT_TRUE(copy->isPartOfWholeHit);
  EXPECT_EQ(copy->finalState, game::UNITSTATE::KNOCKDOWN);
  EXPECT_EQ(copy->skillInvoker, game::SkillType::Attack);

  // Every value written here differs from the one in the reference, such as damage 99 against 10,
  // so a member still shared between the two would show up in the checks below.
  copy->data.damage = 99;
  copy->data.knockDown = true;
  copy->effects.hitAnimationIndex = 5;
  copy->effects.slowMotionConfig.duration = 2;
  copy->collider.size = 7;
  copy->overridedData.duration = 3;
  copy->overridedData.isLast = true;
  // The list is copied but its elements are not: after this the copy holds two records and the
  // reference still one, while element 0 is the same object in both. Changing that record through
  // the copy would change it for the reference too.
  copy->reactions.reactions.push_back(std::make_shared<WaitRecord>());
  EXPECT_FLOAT_EQ(reference.data.damage, 10);
  EXPECT_FALSE(reference.data.knockDown);
  EXPECT_EQ(reference.effects.hitAnimationIndex, 1);
  EXPECT_FLOAT_EQ(reference.effects.slowMotionConfig.duration, 0.5f);
  EXPECT_FLOAT_EQ(reference.collider.size, 1);
  EXPECT_FLOAT_EQ(reference.overridedData.duration, 1);
  EXPECT_FALSE(reference.overridedData.isLast);
  EXPECT_EQ(reference.reactions.reactions.size(), 1u);

  EXPECT_EQ(copy->effects.effect, reference.effects.effect);
  EXPECT_EQ(copy->effects.sound, reference.effects.sound);
  EXPECT_EQ(copy->effects.soundMiss, reference.effects.soundMiss);
  EXPECT_EQ(copy->reactions.reactions[0], record);
}

TEST(DamageObjectTest, NewEffectsHaveTheirDefaultIndices) {
  game::DamageEffects effects;
  EXPECT_EQ(effects.evasionIndex, -1);
  EXPECT_EQ(effects.defenceIndex, -1);
  EXPECT_EQ(effects.hitAnimationIndex, -1);
  EXPECT_EQ(effects.deathAnimationIndex, -1);
  // These two indices start at 0, unlike the four above, which start at -1.
  EXPECT_EQ(effects.knockDownAnimationIndex, 0);
  EXPECT_EQ(effects.standUpAnimationIndex, 0);
  EXPECT_TRUE(effects.showFX);
  ASSERT_NE(effects.effect, nullptr);
  EXPECT_EQ(effects.effect->ToString(), "hitEffect");
}

TEST(DamageObjectTest, HitBoxSitsInFrontOfTheScaledAttacker) {
  const game::DamageCollider collider(1, 1, 2);  // size, height, distance
  const float scale = 1.5f;
  const float hitZRange = 2;
  // The scale applies to distance and height alike: x is 2 * 1.5 = 3 along the given direction,
  // and y is 1 * 1.5 = 1.5.
  const engine::Vector3 centre = collider.GetPosition({0, 0, 0}, scale, {1, 0, 0});
  // Halving gives half extents. The scaled side is 1 * 1.5 = 1.5, so half is 0.75, and depth alone
  // is also multiplied by hitZRange, giving 1.5.
  const engine::Vector3 half = collider.GetSize(scale, hitZRange) * 0.5f;
  EXPECT_FLOAT_EQ(centre.x, 3);
  EXPECT_FLOAT_EQ(centre.y, 1.5f);
  EXPECT_FLOAT_EQ(centre.z, 0);
  EXPECT_FLOAT_EQ(half.x, 0.75f);
  EXPECT_FLOAT_EQ(half.y, 0.75f);
  EXPECT_FLOAT_EQ(half.z, 0.75f * hitZRange);
}

}  // namespace
