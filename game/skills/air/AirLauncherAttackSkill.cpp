/*
 * Runs an air combo with two routines side by side: Sequence steps through the phases, while a
 * single controller slot moves the bodies, first with Rise and then with BoundsControl.
 * IsAvailable selects the enemy that Sequence later takes up, so it has to succeed before a use.
 * Hits come from animator events through SendDamage, and both sides meet in the shared indexes and
 * flags; TryContinue sets the flag that keeps the attack loop going. Completion and interruption
 * both pass through AttackEnded for the hero and ReleaseEnemy for the enemy.
 */
#include "game/skills/air/AirLauncherAttackSkill.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "game/combat/CombatManager.h"
#include "game/combat/IUnitReactionManager.h"
#include "game/combat/UnitDamageSender.h"
#include "game/combat/reactions/TweenedFallDownReactionData.h"
#include "game/combat/reactions/TweenedLandReactionData.h"
#include "game/core/IActiveSkillsManager.h"
#include "game/foundation/utility/IGameBordersService.h"
#include "game/services/ADS.h"
#include "game/skills/ActiveSkillModelRegistry.h"
#include "game/units/AbstractMovement.h"
#include "game/units/AbstractUnit.h"
#include "game/units/AbstractUnitAnimator.h"
#include "game/units/AnimatorEventsConfig.h"
#include "game/units/HealthSystem.h"
#include "game/units/StatsUtility.h"
#include "game/units/UnitAnimatorPreset.h"
#include "game/units/UnitStatsManager.h"
#include "game/units/UnitUtility.h"

namespace game {

namespace {

constexpr float SpringSmoothing = 0.2f;
const char* const FallTrigger = "Hit";

bool ReadExits(const engine::Json& node, std::vector<ContinueAirLauncherHit>& out, engine::JsonReader& reader) {
  const engine::Json* value = engine::JsonReader::Member(node, "hitsForExit");
  if (!value || value->is_null()) return true;
  auto scope = reader.EnterMember("hitsForExit");
  if (!value->is_array()) return reader.Fail("an array of exit blows", value);
  // Entries are read into a local list and moved out at the end, so a failure halfway leaves the
  // caller's list as it was.
  std::vector<ContinueAirLauncherHit> read(value->size());
  for (std::size_t i = 0; i < value->size(); ++i) {
    auto entry = reader.EnterIndex(i);
    const engine::Json& item = (*value)[i];
    if (!item.is_object()) return reader.Fail("an exit blow {attackIndex, hitIndex, knockDownIndex}", &item);
    if (!ActiveSkillModelRegistry::ReadMember(item, "attackIndex", read[i].attackIndex, reader) ||
        !ActiveSkillModelRegistry::ReadMember(item, "hitIndex", read[i].hitIndex, reader) ||
        !ActiveSkillModelRegistry::ReadMember(item, "knockDownIndex", read[i].knockDownIndex, reader))
      return false;
  }
  out = std::move(read);
  return true;
}

// A launch reaction that exists but is not running does not count, so an enemy stops qualifying
// once Sequence has interrupted its reactions.
bool IsLaunched(AbstractUnit* unit) {
  CombatManager* hub = CombatManager::Of(unit);
  IUnitReactionManager* reactions = hub ? hub->ReactionManager() : nullptr;
  IUnitReaction* launch = reactions ? reactions->GetReaction(ReactionType::AirLaunch) : nullptr;
  return launch && launch->Status() == SkillStatus::Running;
}

// The direction's numeric value serves as a factor for x offsets. A unit without movement gives 0,
// which puts hero and enemy at the same x.
float Facing(AbstractUnit* unit) {
  AbstractMovement* movement = unit ? unit->Movement() : nullptr;
  return movement ? static_cast<float>(static_cast<int>(movement->Direction())) : 0.0f;
}

engine::Vector3 BodyPosition(AbstractUnit* unit) {
  engine::Rigidbody* rb = unit->Rb();
  return rb ? rb->position() : unit->transform().position();
}

void MoveBody(AbstractUnit* unit, const engine::Vector3& to) {
  if (engine::Rigidbody* rb = unit->Rb())
    rb->MovePosition(to);
  else
    unit->transform().setPosition(to);
}

void SetGravity(AbstractUnit* unit, bool on) {
  if (AbstractMovement* movement = unit ? unit->Movement() : nullptr) movement->Gravity(on);
}

}  // namespace

std::shared_ptr<IActiveSkill> AirLauncherAttackSkillModel::CreateSkill(AbstractUnit* unit) const {
  return std::make_shared<AirLauncherAttackSkill>(unit, *this);
}

std::shared_ptr<ActiveSkillModel> AirLauncherAttackSkillModel::Read(const engine::Json& node,
                                                                    engine::JsonReader& reader) {
  auto model = std::make_shared<AirLauncherAttackSkillModel>();
  using R = ActiveSkillModelRegistry;
  if (!R::ReadBaseFields(node, *model, reader) ||
      !R::ReadTrigger(node, "jumpPrepareAnimation", model->jumpPrepareAnimation, reader) ||
      !R::ReadTrigger(node, "jumpAnimation", model->jumpAnimation, reader) ||
      !R::ReadMember(node, "jumpCurve", model->jumpCurve, reader) ||
      !R::ReadMember(node, "distanceBetweenUnits", model->distanceBetweenUnits, reader) ||
      !R::ReadMember(node, "boundsLimist", model->boundsLimist, reader) ||
      !R::ReadTriggers(node, "attackAnimations", model->attackAnimations, reader) ||
      !R::ReadTriggers(node, "landAnimations", model->landAnimations, reader) ||
      !R::ReadCombo(node, "attackCombo", model->attackCombo, reader) ||
      !R::ReadMember(node, "availableForContinueAttackIndexes", model->availableForContinueAttackIndexes, reader) ||
      !ReadExits(node, model->hitsForExit, reader))
    return nullptr;
  return model;
}

void AirLauncherAttackSkillModel::Register(ActiveSkillModelRegistry& registry) { registry.Register(TypeName, &Read); }

// The bounds routine runs on the combat hub with a raw pointer to this skill, so it must stop
// before the skill is gone.
AirLauncherAttackSkill::~AirLauncherAttackSkill() { StopBoundsController(); }

// No velocity is kept between calls, so the result depends on the gap and dt alone. With omega = 2
// / 0.2 = 10 and dt = 0.02, x is 0.2, e is about 0.819 and 1.2 * e about 0.983: a gap of 1 shrinks
// to 0.983 in that step. A dt of 0 returns current unchanged.
float AirLauncherAttackSkill::SpringStep(float current, float target, float dt) {
  const float omega = 2.0f / SpringSmoothing;
  const float x = omega * dt;
  const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  return target + (current - target) * (1.0f + omega * dt) * e;
}

bool AirLauncherAttackSkill::HasEnemyInAir() {
  AbstractUnit* unit = Unit();
  CombatManager* hub = Combat();
  if (!unit || !hub) return false;
  for (AbstractUnit* enemy : hub->EnemyAround()) {
    if (!enemy || enemy == unit || !UnitUtility::IsFacingToTarget(unit, enemy->transform())) continue;
    if (!IsLaunched(enemy)) continue;
    // The selection is a side effect that Sequence, Distance and SendDamage depend on. When no
    // enemy qualifies, the earlier selection stays in place, so the return value must be checked.
    _selectedEnemy = enemy;
    return true;
  }
  return false;
}

bool AirLauncherAttackSkill::IsAvailable() {
  if (!AbstractActiveSkill::IsAvailable()) return false;
  // While the combo runs its enemy stays the one taken up (it is no longer in AirLaunch).
  if (Status() == SkillStatus::Running) return false;
  // This call stores the selected enemy even when the search for an air launcher below then fails.
  if (!HasEnemyInAir()) return false;
  CombatManager* hub = Combat();
  IActiveSkillsManager* skills = hub ? hub->ActiveSkills() : nullptr;
  if (!skills) return false;
  for (IActiveSkill* skill : skills->AllSkills())
    if (skill && skill->Type() == SkillType::AirLauncher) return true;
  return false;
}

// Both counters must have room: the combo needs a hit not yet sent and the model an animation not
// yet played. A finalised combo takes no more taps, because its last step is already fixed.
bool AirLauncherAttackSkill::HasNextAttacks() const {
  const AirLauncherAttackSkillModel& model = Data();
  const int hits = model.attackCombo ? static_cast<int>(model.attackCombo->attacks.size()) : 0;
  return !_isFinalized && _currentAttackIndex < hits &&
         _nextAnimationIndex < static_cast<int>(model.attackAnimations.size());
}

bool AirLauncherAttackSkill::TryContinue(BUTTONSTATE state) {
  if (state != BUTTONSTATE::PRESS && state != BUTTONSTATE::RELEASE) return _continueAttack;
  // The list is compared with the number of hits already sent. With {1}, a tap before the first
  // hit is ignored (index 0), and one after it is accepted (index 1). An accepted tap holds until
  // Sequence clears it at the next step.
  const std::vector<int>& allowed = Data().availableForContinueAttackIndexes;
  if (!_continueAttack && std::find(allowed.begin(), allowed.end(), _currentAttackIndex) != allowed.end() &&
      HasNextAttacks())
    _continueAttack = true;
  return _continueAttack;
}

void AirLauncherAttackSkill::Reset() {
  _continueAttack = false;
  _isFinalized = false;
  _isFinalAttack = false;
  _currentAttackIndex = 0;
  _nextAnimationIndex = 0;
  // Gravity goes off here even when Reset serves as cleanup, so a caller that ends the skill has
  // to turn it on again afterwards. _holdsEnemy is left alone on purpose of order: ReleaseEnemy
  // reads it after this.
  SetGravity(Unit(), false);
  landReactionCompleted = false;
  landReactionInterrupted = false;
}

void AirLauncherAttackSkill::OnUse() {
  Reset();
  RegisterAnimatorEvents();
  SetState(UNITSTATE::ATTACK);
  StartSkillSequence();
}

// The capsules set the least distance: radii of 0.5 and 0.4 with a model distance of 1.2 give 1.2,
// but with a model distance of 0.6 they give 0.9.
float AirLauncherAttackSkill::Distance() const {
  AbstractUnit* unit = Unit();
  AbstractUnit* enemy = _selectedEnemy.Get();
  const float radii = (unit ? unit->CapsuleScaledRadius() : 0) + (enemy ? enemy->CapsuleScaledRadius() : 0);
  return std::max(radii, Data().distanceBetweenUnits);
}

void AirLauncherAttackSkill::ComputeBounds() {
  AbstractUnit* unit = Unit();
  AbstractUnit* enemy = _selectedEnemy.Get();
  IGameBordersService* borders = unit ? unit->GameBordersService() : nullptr;
  // Lower above upper marks an empty interval, which ClampIntoBounds takes as no limit. It stays
  // so without a borders service or with a level of no width.
  _bounds = {1, -1};
  if (!borders) return;
  const engine::Vector2 axis = borders->HorizontalAxis();  // (left = larger x, right)
  if (axis.x == axis.y) return;
  // The margin leaves room for the enemy beyond the hero. Ends at 10 and -10, a distance of 1.2, a
  // boundsLimist of 0.5 and an enemy radius of 0.4 give k = 2.1 and an interval from -7.9 to 7.9.
  const float k = Distance() + Data().boundsLimist + (enemy ? enemy->CapsuleScaledRadius() : 0);
  const float left = std::max(axis.x, axis.y);
  const float right = std::min(axis.x, axis.y);
  _bounds = {right + k, left - k};
}

float AirLauncherAttackSkill::ClampIntoBounds(float x) const {
  // A level narrower than twice the margin also gives an inverted interval. The early return
  // matters there too, since std::clamp requires lower <= upper.
  if (_bounds.x > _bounds.y) return x;
  return std::clamp(x, _bounds.x, _bounds.y);
}

void AirLauncherAttackSkill::CorrectEnemyPosition(const engine::Vector3& heroPosition) {
  AbstractUnit* enemy = _selectedEnemy.Get();
  if (!enemy) return;
  const engine::Vector3 current = BodyPosition(enemy);
  // This mirrors the offset in Rise, where the hero aims for the enemy's x plus the same product,
  // so the two movements agree on one spacing. Height is passed through, and z is pulled onto the
  // hero's.
  const float targetX = heroPosition.x - Distance() * Facing(enemy);
  const float dt = engine::Time::deltaTime();
  MoveBody(enemy, {SpringStep(current.x, targetX, dt), current.y, SpringStep(current.z, heroPosition.z, dt)});
}

// Stopping the old routine first keeps Rise and BoundsControl from moving the same bodies at once.
// Without a combat hub the new routine is simply not started.
void AirLauncherAttackSkill::StartBoundsController(engine::Routine routine) {
  StopBoundsController();
  if (CombatManager* hub = Combat()) _boundsController = hub->StartCoroutine(std::move(routine));
}

void AirLauncherAttackSkill::StopBoundsController() {
  if (!_boundsController.IsValid()) return;
  if (CombatManager* hub = Combat()) hub->StopCoroutine(_boundsController);
  _boundsController = {};
}

// The base call does not know of the bounds routine, which has its own handle on the hub and so
// needs its own stop.
void AirLauncherAttackSkill::StopRoutine() {
  AbstractActiveSkill::StopRoutine();
  StopBoundsController();
}

engine::Routine AirLauncherAttackSkill::SkillSequence() { return Sequence(this); }

engine::Routine AirLauncherAttackSkill::Sequence(AirLauncherAttackSkill* skill) {
  AbstractUnit* hero = skill->Unit();
  AbstractUnit* enemy = skill->_selectedEnemy.Get();
  const AirLauncherAttackSkillModel& model = skill->Data();
  // The enemy is a reference that may have emptied since IsAvailable chose it, so the use ends
  // here before anything has been changed on either unit.
  if (!hero || !enemy) {
    skill->Interrupt();
    co_return;
  }
  // 1: take the enemy up out of its launch.
  if (CombatManager* enemyHub = CombatManager::Of(enemy))
    if (IUnitReactionManager* reactions = enemyHub->ReactionManager()) reactions->InterruptAll();
  enemy->RecoveryState();
  SetGravity(enemy, false);
  // From here on the enemy depends on this skill to come down. Either SendFinalDamage or
  // ReleaseEnemy clears the flag when it starts the fall.
  skill->_holdsEnemy = true;
  UnitUtils::UseSkillLayer(hero);
  UnitUtils::UseSkillLayer(enemy);
  // The smaller x faces the larger one, and ComputeBounds takes the larger x as the level's left
  // end; hence a hero at the smaller x turns Left and the enemy Right.
  const bool heroOnLeft = hero->transform().position().x < enemy->transform().position().x;
  if (AbstractMovement* movement = hero->Movement())
    movement->SetDirection(heroOnLeft ? DIRECTION::Left : DIRECTION::Right);
  if (AbstractMovement* movement = enemy->Movement())
    movement->SetDirection(heroOnLeft ? DIRECTION::Right : DIRECTION::Left);
  co_await skill->StartTrigger(model.jumpPrepareAnimation);

  // 2: the jump, invulnerable.
  skill->MadeInvulnerable();
  const UnitAnimatorPreset* preset = skill->AnimationsPreset();
  // The rise takes as long as the jump clip, so both end together. Without a preset the length is
  // 0 and Rise reaches its end in its first pass.
  const float rise = preset ? preset->GetDuration(model.jumpAnimation) : 0.0f;
  skill->ComputeBounds();
  skill->StartBoundsController(Rise(skill, rise));
  co_await skill->StartTrigger(model.jumpAnimation);

  // 3, 4: hold the enemy and the level's ends; the body follows its model again.
  skill->StartBoundsController(BoundsControl(skill));
  // The jump is over, so the protection ends here; AttackEnded repeats the call for a jump that
  // was cut short.
  skill->MadeNonInvulnerable();
  co_await engine::EndOfFrame{};
  hero->MoveBodyToAnimator();
  if (AbstractMovement* movement = hero->Movement()) movement->rootMotionDisabled = false;

  // 5: attack steps while the player taps in time.
  const int animations = static_cast<int>(model.attackAnimations.size());
  while (true) {
    // Cleared before the animation starts, so a tap must come during this step to earn the next.
    // For example, animation 0 plays, its event sends hit 0, a tap is accepted at index 1, and the
    // loop plays animation 1; without the tap it breaks and lands.
    skill->_continueAttack = false;
    bool played = false;
    if (skill->_nextAnimationIndex < animations) {
      const AnimatorTriggerInfo trigger =
          model.attackAnimations[static_cast<std::size_t>(skill->_isFinalized ? animations - 1 : skill->_nextAnimationIndex)];
      ++skill->_nextAnimationIndex;
      played = true;
      co_await skill->StartTrigger(trigger);
    }
    // The enemy is fetched again after the wait, because it may have gone while the animation
    // played.
    AbstractUnit* held = skill->_selectedEnemy.Get();
    HealthSystem* health = held ? held->Health() : nullptr;
    if (!held || (health && health->Noramalized() <= 0)) skill->FinalizeAttack();
    // (A step that played nothing would repeat in the same frame: land instead.)
    if (!played || !held || skill->_isFinalAttack || (!skill->_continueAttack && !skill->_isFinalized)) break;
  }
  co_await Land(skill);
  skill->SkillComplete();
}

engine::Routine AirLauncherAttackSkill::Rise(AirLauncherAttackSkill* skill, float duration) {
  AbstractUnit* hero = skill->Unit();
  if (!hero) co_return;
  SetGravity(hero, false);
  const engine::Vector3 start = BodyPosition(hero);
  float time = 0;
  while (true) {
    AbstractUnit* enemy = skill->_selectedEnemy.Get();
    if (!enemy) co_return;
    time += engine::Time::deltaTime();
    const float part = duration > 0 ? std::min(time / duration, 1.0f) : 1.0f;
    const float f = skill->Data().jumpCurve.Evaluate(part);
    // The goal is recomputed each frame, as CorrectEnemyPosition moves the enemy as well, while
    // the start stays fixed. With start x 0, goal x 4 and a curve value of 0.5, the hero is put at
    // 2.
    engine::Vector3 end = BodyPosition(enemy) + engine::Vector3(skill->Distance() * Facing(enemy), 0, 0);
    end.x = skill->ClampIntoBounds(end.x);
    const engine::Vector3 at = start + (end - start) * f;
    MoveBody(hero, at);
    skill->CorrectEnemyPosition(at);
    if (part >= 1) co_return;
    co_await engine::NextFrame{};
  }
}

engine::Routine AirLauncherAttackSkill::BoundsControl(AirLauncherAttackSkill* skill) {
  AbstractUnit* hero = skill->Unit();
  if (!hero) co_return;
  skill->ComputeBounds();
  while (skill->Status() == SkillStatus::Running) {
    engine::Vector3 at = BodyPosition(hero);
    const float inside = skill->ClampIntoBounds(at.x);
    if (inside != at.x) {
      const float limit = 0.5f * skill->Data().boundsLimist;
      // The pull grows with the overshoot. With a boundsLimist of 0.5 the limit is 0.25: an
      // overshoot of 0.1 gives a share of 0.4 and moves the hero back by 0.04, and one of 0.25 or
      // more is removed in full. A limit of 0 always moves it straight to the edge.
      const float share = limit > 0 ? std::min(1.0f, std::fabs(at.x - inside) / limit) : 1.0f;
      at.x += (inside - at.x) * share;
      MoveBody(hero, at);
      if (AbstractUnitAnimator* animator = hero->UnitAnimator()) {
        // The model is set back over the body in x and z, so an offset it has gathered does not
        // leave it outside the bounds; its own height is kept.
        const engine::Vector3 local = animator->transform().localPosition();
        animator->transform().setLocalPosition({0, local.y, 0});
      }
    }
    skill->CorrectEnemyPosition(at);
    co_await engine::NextFrame{};
  }
}

engine::Routine AirLauncherAttackSkill::Land(AirLauncherAttackSkill* skill) {
  AbstractUnit* hero = skill->Unit();
  const std::vector<AnimatorTriggerInfo>& landings = skill->Data().landAnimations;
  CombatManager* hub = skill->Combat();
  IUnitReactionManager* reactions = hub ? hub->ReactionManager() : nullptr;
  // Without a landing to play, gravity alone brings the hero down and the skill completes without
  // waiting for the floor.
  if (!hero || landings.empty() || !reactions) {
    SetGravity(hero, true);
    co_return;
  }
  const int count = static_cast<int>(landings.size());
  // _nextAnimationIndex is one past the last animation played. With three landings, 1 picks index
  // 0, 5 picks index 2, and 0 is raised from -1 to index 0.
  const int index = std::clamp(std::min(skill->_nextAnimationIndex, count) - 1, 0, count - 1);
  reactions->TryStart({std::make_shared<TweenedLandReactionData>(landings[static_cast<std::size_t>(index)],
                                                                 hero->transform().position().y)});
  IUnitReaction* land = reactions->GetReaction(ReactionType::TweedLand);
  // A landing that did not start (or ended at once, on the floor) counts as done.
  while (land && land->Status() == SkillStatus::Running) co_await engine::NextFrame{};
  skill->landReactionInterrupted = land && land->Status() == SkillStatus::Failed;
  skill->landReactionCompleted = !skill->landReactionInterrupted;
}

void AirLauncherAttackSkill::AnimatorEventsListener(const std::string& eventName) {
  if (eventName == AnimatorEventsConfig::CHECK_FOR_HIT) SendDamage();
}

void AirLauncherAttackSkill::SendDamage() {
  const AirLauncherAttackSkillModel& model = Data();
  AbstractUnit* enemy = _selectedEnemy.Get();
  // After the exit blow, further hit events of the same animation are ignored, so the enemy is not
  // struck again in its fall.
  if (!model.attackCombo || !enemy || _isFinalAttack) return;
  const int last = static_cast<int>(model.attackCombo->attacks.size()) - 1;
  const int k = _isFinalized ? last : _currentAttackIndex;
  if (k < 0 || k > last || !model.attackCombo->attacks[static_cast<std::size_t>(k)]) return;
  DamageObjectPtr hit = ConstructDamage(*model.attackCombo->attacks[static_cast<std::size_t>(k)]);
  hit->overridedData.isLast = k == last;
  hit->isPartOfWholeHit = true;
  auto apply = [&hit](const ContinueAirLauncherHit& exit) {
    hit->effects.hitAnimationIndex = exit.hitIndex;
    hit->effects.knockDownAnimationIndex = exit.knockDownIndex;
    hit->overridedData.disableReactions = true;
  };
  HealthSystem* health = enemy->Health();
  const bool alive = !health || health->Noramalized() > 0;
  // A tap accepted before this event skips the exit entries, and so does an enemy at 0 health: it
  // takes an ordinary hit, after which Sequence can finalise the combo.
  if (!_continueAttack && alive) {
    for (const ContinueAirLauncherHit& exit : model.hitsForExit) {
      if (exit.attackIndex != k) continue;
      apply(exit);
      SendFinalDamage(hit);
      return;
    }
  }
  // The last hit ends the combo even after a tap. With no exit entries the hit keeps its own
  // animation indexes and reactions.
  if (k == last) {
    if (!model.hitsForExit.empty()) apply(model.hitsForExit.back());
    SendFinalDamage(hit);
    return;
  }
  hit->finalState = UNITSTATE::HIT;
  if (UnitDamageSender* sender = Combat() ? Combat()->DamageSender() : nullptr) sender->SendDamage(*hit, {enemy});
  // Counted after sending, so during the send the index still names this hit; afterwards it is the
  // number of hits sent, which TryContinue compares.
  ++_currentAttackIndex;
}

void AirLauncherAttackSkill::SendFinalDamage(DamageObjectPtr hit) {
  AbstractUnit* unit = Unit();
  AbstractUnit* enemy = _selectedEnemy.Get();
  if (!unit || !enemy) return;
  UnitStatsManager* stats = unit->StatsManager();
  const float scaler = stats ? stats->ChangeableStats.GetStat(StatsUtility::ATTACK_POWER_COMBO_BONUS_SCALER) : 0;
  // The product is cut to a whole number: a focus of 10 with a scaler of 0.25 gives 12.5 and is
  // stored as 12.
  hit->data.focus = static_cast<int>((1 + scaler) * static_cast<float>(hit->data.focus));
  _isFinalAttack = true;
  // The pull has to end before the fall starts, or it would keep dragging the enemy to the hero's
  // side.
  StopBoundsController();
  if (UnitDamageSender* sender = Combat() ? Combat()->DamageSender() : nullptr) sender->SendDamage(*hit, {enemy});
  // The fall's clip length is read from the hero's preset, as the combo's content is the hero's.
  const AnimatorTriggerInfo fall(FallTrigger, hit->effects.hitAnimationIndex);
  const UnitAnimatorPreset* preset = AnimationsPreset();
  const float duration = preset ? preset->GetDuration(fall) : 0.0f;
  if (AbstractUnit* victim = _selectedEnemy.Get()) {  // (the hit may have ended it)
    victim->RecoveryState();
    UnitUtils::RestoreLayer(victim);
    // The fall started below replaces the drop, so a later ReleaseEnemy restores the layer but
    // starts no second fall.
    _holdsEnemy = false;
    if (CombatManager* victimHub = CombatManager::Of(victim))
      if (IUnitReactionManager* reactions = victimHub->ReactionManager())
        reactions->TryStart({std::make_shared<TweenedFallDownReactionData>(fall, victim->transform().position().y,
                                                                           duration)});
  }
  ++_currentAttackIndex;
}

void AirLauncherAttackSkill::FinalizeAttack() {
  // The second call comes after the finalising step has played; it sets the flag that makes
  // Sequence leave its loop.
  if (_isFinalized) {
    _isFinalAttack = true;
    return;
  }
  const AirLauncherAttackSkillModel& model = Data();
  const int lastHit = model.attackCombo ? static_cast<int>(model.attackCombo->attacks.size()) - 1 : -1;
  const int animations = static_cast<int>(model.attackAnimations.size());
  // Jumps ahead only if a hit before the last and an animation remain. With four of each and two
  // played, both indexes go from 2 to 3, so the next step plays the last animation with the last
  // hit.
  if (_currentAttackIndex < lastHit && _nextAnimationIndex < animations) {
    _isFinalized = true;
    _currentAttackIndex = lastHit;
    _nextAnimationIndex = animations - 1;
  }
}

void AirLauncherAttackSkill::AttackEnded() {
  // Reset comes first because it turns the hero's gravity off; in the opposite order the hero
  // would be left without gravity.
  Reset();
  StopRoutine();
  AbstractUnit* unit = Unit();
  if (unit) {
    UnitUtils::RestoreLayer(unit);
    SetGravity(unit, true);
    if (AbstractMovement* movement = unit->Movement()) movement->rootMotionDisabled = false;
  }
  MadeNonInvulnerable();
  UnregisterAnimatorEvents();
}

void AirLauncherAttackSkill::ReleaseEnemy(bool drop) {
  AbstractUnit* enemy = _selectedEnemy.Get();
  if (!enemy) return;
  UnitUtils::RestoreLayer(enemy);
  // An enemy that already fell from an exit blow gets its layer back and nothing more.
  if (!drop || !_holdsEnemy) return;
  _holdsEnemy = false;
  // The drop runs where the enemy's own routine stops (RecoveryState, its hub) do not reach.
  if (ADS* persistent = ADS::Instance())
    persistent->StartRoutine(Drop(enemy));
  else
    enemy->StartRoutine(Drop(enemy));
}

// The reference is held by value and read again after the wait, so the routine can outlive the
// skill and ends quietly if the enemy goes.
engine::Routine AirLauncherAttackSkill::Drop(engine::Ref<AbstractUnit> enemy) {
  if (AbstractUnit* unit = enemy.Get()) unit->MoveBodyToAnimator();
  co_await engine::PhysicsStep{};
  if (AbstractUnit* unit = enemy.Get())
    if (CombatManager* hub = CombatManager::Of(unit)) hub->StartReaction(ReactionType::FallDown, nullptr);
  co_await engine::PhysicsStep{};
}

void AirLauncherAttackSkill::OnSkillComplete() {
  AttackEnded();
  // Landed with the enemy still held (no exit blow went out): it falls as on an interrupt.
  ReleaseEnemy(true);
  SetState(UNITSTATE::IDLE);
}

// No state is set on this path, unlike on completion, which ends in IDLE.
void AirLauncherAttackSkill::OnInterrupt() {
  AttackEnded();
  ReleaseEnemy(true);
}

}  // namespace game
