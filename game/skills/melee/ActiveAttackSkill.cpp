/*
 * Plays a melee combo in one coroutine while animation events and the long attack's hit box
 * deliver the hits. SelectCombo queues one prepared damage object per attack; Steps plays an
 * attack and waits for NoteHit, which raises _isDamageSended and moves currentAttackIndex on;
 * Steps then loops or completes. A kill leads to FinalizeAttack, which either makes the next pass
 * a finishing blow or stops the routine and ends the combo after a wait run on the combat hub.
 * Both ends go through AttackEnded, which clears the state these parts share.
 */
#include "game/skills/melee/ActiveAttackSkill.h"

#include <algorithm>
#include <climits>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/text/Format.h"
#include "game/combat/AbstractLongAttack.h"
#include "game/combat/CombatManager.h"
#include "game/combat/UnitDamageSender.h"
#include "game/units/AbstractUnit.h"
#include "game/units/AnimatorEventsConfig.h"
#include "game/units/StatsUtility.h"
#include "game/units/UnitStatsManager.h"
#include "game/units/UnitUtility.h"

namespace game {

namespace {

// The finder of the melee combo: the usage range ahead, grounded targets, no depth limit,
// every state admitted.
TargetFinder MakeFinder(AbstractUnit* unit, const AttackSkillModel& model) {
  return TargetFinder(CombatManager::Of(unit), model.usageRange, true, true, true, false, {});
}

}  // namespace

// Members are initialised in the order of their declaration, so _initializedCombo must stay
// declared before selectedCombo: the copy has to be taken before the move empties `combo`.
ActiveAttackSkill::ActiveAttackSkill(AbstractUnit* unit, const AttackSkillModel& model, ComboModelPtr combo)
    : AbstractActiveSkill(unit, model),
      _initializedCombo(combo),
      selectedCombo(std::move(combo)),
      _unitFinder(MakeFinder(unit, model)) {
  if (!_initializedCombo)
    engine::Debug::LogError(engine::Format("Attack skill {0} has no combo: it is never available", Key()));
}

// The finalize routine and the hit box callback both hold a raw pointer to this skill, so both
// must be gone before it is.
ActiveAttackSkill::~ActiveAttackSkill() {
  StopFinalizeRoutine();
  if (_longAttackToken != 0)
    if (AbstractLongAttack* box = _longAttack.Get()) box->RemoveDamageSending(_longAttackToken);
}

// ---- values -------------------------------------------------------------------------------

engine::Vector2 ActiveAttackSkill::UsageRange() const {
  if (selectedCombo) return selectedCombo->optimalUsageDistance;
  if (_initializedCombo) return _initializedCombo->optimalUsageDistance;
  return {};
}

int ActiveAttackSkill::AttackCount() const { return selectedCombo ? static_cast<int>(selectedCombo->attacks.size()) : 0; }

// An index outside the combo or an empty entry gives a shared blank attack, so callers may read
// its fields without a test of their own. For three attacks, index 3 gives the blank.
const DamageObject& ActiveAttackSkill::AttackAt(int index) const {
  static const DamageObject empty;
  if (!selectedCombo || index < 0 || index >= AttackCount()) return empty;
  const DamageObjectPtr& attack = selectedCombo->attacks[static_cast<std::size_t>(index)];
  return attack ? *attack : empty;
}

// False is also how the end of the combo is recognised: the index equals the attack count after
// the last hit and is INT_MAX once a kill has finalized the combo.
bool ActiveAttackSkill::IsAttackPrepared() const {
  return selectedCombo && currentAttackIndex >= 0 && currentAttackIndex < AttackCount();
}

// ---- availability and input ---------------------------------------------------------------

bool ActiveAttackSkill::IsAvailable() {
  // The search comes last, so _target is refreshed only when the cheaper tests have passed.
  return AbstractActiveSkill::IsAvailable() && _initializedCombo && AttackRangeAllowed();
}

// Besides answering, this stores the target that SendDamage later uses for its extra send. Without
// disableOutOfRangeAttack the answer is true even when nobody was found.
bool ActiveAttackSkill::AttackRangeAllowed() {
  // A skill made before its unit had a combat hub looks through the hub it has now.
  if (!_unitFinder.Combat()) _unitFinder = MakeFinder(Unit(), Data());
  _target = _unitFinder.Find();
  return !Data().disableOutOfRangeAttack || _target.Get() != nullptr;
}

// Only notes the wish to go on; Steps reads it after the current attack. Further presses during
// the same attack change nothing, and the result is false in every case.
bool ActiveAttackSkill::TryContinue(BUTTONSTATE state) {
  if (Status() == SkillStatus::Running && state == Data().useButtonTrigger && !continueAttack && IsAttackPrepared() &&
      !_isFinalized)
    continueAttack = true;
  return false;
}

// ---- use ----------------------------------------------------------------------------------

void ActiveAttackSkill::OnUse() {
  RegisterAnimatorEvents();
  // Must come before StartAttack, which refuses to start unless the index already points into the
  // combo.
  SelectCombo();
  StartAttack();
}

void ActiveAttackSkill::SelectCombo() {
  if (_initializedCombo) selectedCombo = _initializedCombo;
  _isFinalized = false;
  currentAttackIndex = 0;
  _finalAttack.reset();
  // A use that ended early leaves hits in the queue, and they would be sent by the first events of
  // this one.
  _damageObjects.clear();
  for (int i = 0; i < AttackCount(); ++i) _damageObjects.push_back(BuildDamage(i));
}

DamageObjectPtr ActiveAttackSkill::BuildDamage(int index) {
  DamageObjectPtr damage = ConstructDamage(AttackAt(index));
  const bool last = index == AttackCount() - 1;
  damage->overridedData.isLast = last;
  if (last) TryAddExtraFocus(*damage);
  return damage;
}

// The result is cut to a whole number: focus 10 with a scaler of 0.25 gives 12. Without stats the
// scaler is 0 and the focus stays as it is.
void ActiveAttackSkill::TryAddExtraFocus(DamageObject& damage) {
  AbstractUnit* unit = Unit();
  UnitStatsManager* stats = unit ? unit->StatsManager() : nullptr;
  const float scaler = stats ? stats->ChangeableStats.GetStat(StatsUtility::ATTACK_POWER_COMBO_BONUS_SCALER) : 0;
  damage.data.focus = static_cast<int>((1 + scaler) * static_cast<float>(damage.data.focus));
}

void ActiveAttackSkill::StartAttack() {
  // A combo without attacks arrives here with index 0 and count 0, so the use is interrupted and
  // the routine does not start.
  if (!IsAttackPrepared()) {
    engine::Debug::LogError(
        engine::Format("error while use attack index:{0} attacks count:{1}", currentAttackIndex, AttackCount()));
    Interrupt();
    return;
  }
  SetState(UNITSTATE::ATTACK);
  StartSkillSequence();
}

// This is also the reset: outside a finishing blow it clears the flag, so a press counts for one
// attack and the next needs its own.
void ActiveAttackSkill::TryAutoContinueAttack() { continueAttack = _isFinalized; }

// ---- the routine --------------------------------------------------------------------------

engine::Routine ActiveAttackSkill::SkillSequence() { return Steps(this); }

engine::Routine ActiveAttackSkill::Steps(ActiveAttackSkill* skill) {
  while (true) {
    // Cleared before the trigger is played, since hit events may arrive while it is awaited and
    // would otherwise be wiped out.
    skill->_isDamageSended = false;
    skill->_boxReported = false;
    skill->TryAutoContinueAttack();
    if (skill->Policy().turnToNearestEnemy) UnitUtility::TurnToNearEnemy(skill->Unit(), skill->Data().usageRange);

    if (skill->_isFinalized) {
      // The finishing blow, then the wait that ends the combo.
      skill->currentAttackIndex = skill->AttackCount();
      const AnimatorTriggerInfo trigger = skill->_finalAttack ? skill->_finalAttack->attackTrigger : AnimatorTriggerInfo();
      co_await skill->StartTrigger(trigger);
      const float duration = skill->Data().finalAttackDuration;
      float waited = 0;
      while (waited <= duration) {
        co_await engine::NextFrame{};
        waited += engine::Time::deltaTime();
      }
      skill->FinalizeAttackComplete();
      co_return;
    }
    if (!skill->IsAttackPrepared()) {
      skill->SkillComplete();
      co_return;
    }

    // The flag and trigger are taken now because they belong to the attack being played; after the
    // wait the index may already point to the next one.
    const DamageObject& attack = skill->AttackAt(skill->currentAttackIndex);
    const bool autoNext = attack.data.isAutoAttackNext;
    const AnimatorTriggerInfo trigger = attack.attackTrigger;
    co_await skill->StartTrigger(trigger);

    if (autoNext) skill->continueAttack = true;
    const int index = skill->currentAttackIndex;
    // The index is read after the trigger's wait, so 1 can mean that attack 0 has just landed.
    // With continueFirstAttack the combo goes on from here without a press and without waiting for
    // a hit.
    if ((index == 0 || index == 1) && skill->Data().continueFirstAttack) {
      skill->continueAttack = true;
    } else {
      float waited = 0;
      // The hit event may come later than the trigger's wait ends. The time limit keeps an attack
      // that reports nothing from holding the routine for good.
      while (!skill->_isDamageSended && waited <= HitWaitDuration) {
        co_await engine::NextFrame{};
        waited += engine::Time::deltaTime();
      }
    }

    // Must precede the tests below: a finalized combo has index INT_MAX, which they would take for
    // the end, and the finishing blow would be skipped.
    if (skill->_isFinalized) continue;
    const bool prepared = skill->IsAttackPrepared();
    // After a hit the index has moved on, so this reads the following attack's flag, while
    // autoNext came from the one just played. When the third of three attacks has landed the index
    // is 3, nothing is prepared and the skill completes.
    const bool nextFollows = prepared && skill->AttackAt(skill->currentAttackIndex).data.isAutoAttackNext;
    if (!prepared || (!skill->continueAttack && !nextFollows) || skill->HasNextSkill()) {
      skill->SkillComplete();
      co_return;
    }
  }
}

// ---- animation events and hits ------------------------------------------------------------

void ActiveAttackSkill::RegisterAnimatorEvents() {
  AbstractActiveSkill::RegisterAnimatorEvents();
  // A nonzero token means already subscribed; a second subscription would report each hit twice.
  if (_longAttackToken != 0) return;
  CombatManager* hub = Combat();
  AbstractLongAttack* box = hub ? hub->LongAttack() : nullptr;
  if (!box) return;
  // The box itself is remembered, so the token is later given back to the box that issued it, even
  // if the hub has another by then.
  _longAttack = box;
  _longAttackToken =
      box->AddDamageSending([this](const std::vector<AbstractUnit*>& units) { CheckIsDamageSended(units); });
}

void ActiveAttackSkill::UnregisterAnimatorEvents() {
  AbstractActiveSkill::UnregisterAnimatorEvents();
  if (_longAttackToken == 0) return;
  if (AbstractLongAttack* box = _longAttack.Get()) box->RemoveDamageSending(_longAttackToken);
  _longAttackToken = 0;
  _longAttack.Reset();
}

void ActiveAttackSkill::AnimatorEventsListener(const std::string& eventName) {
  if (eventName == AnimatorEventsConfig::CHECK_FOR_HIT) {
    SendDamage();
  } else if (eventName == AnimatorEventsConfig::CHECK_FOR_HIT_START) {
    _boxReported = false;
    DamageObjectPtr damage = ConstructDamage();
    CombatManager* hub = Combat();
    if (AbstractLongAttack* box = hub ? hub->LongAttack() : nullptr) box->StartCheckHit(damage);
  } else if (eventName == AnimatorEventsConfig::CHECK_FOR_HIT_END) {
    CombatManager* hub = Combat();
    if (AbstractLongAttack* box = hub ? hub->LongAttack() : nullptr) box->StopCheckHit();
    // A swing that hit nobody must still move the combo on. If attack 1 misses, the index goes
    // from 1 to 2 here; if it hit, NoteHit has already done so and the flag prevents a second
    // step.
    if (!_isDamageSended && currentAttackIndex < INT_MAX) ++currentAttackIndex;
  }
}

DamageObjectPtr ActiveAttackSkill::ConstructDamage() {
  engine::Debug::Log("Try start long attack");
  if (!IsAttackPrepared()) {
    engine::Debug::Log("Try start long attack failed");
    return nullptr;
  }
  DamageObjectPtr damage = ConstructDamage(AttackAt(currentAttackIndex));
  damage->overridedData.isLast = currentAttackIndex == AttackCount() - 1;
  return damage;
}

// Each event takes the next prepared hit from the front of the queue, whatever the index says.
// With nothing left to send it returns before NoteHit, so the event does not count as a hit
// report.
void ActiveAttackSkill::SendDamage() {
  DamageObjectPtr base;
  if (_isFinalized) {
    base = _finalAttack;
  } else if (IsAttackPrepared() && !_damageObjects.empty()) {
    base = std::move(_damageObjects.front());
    _damageObjects.pop_front();
  }
  if (!base) return;

  // The changes below go to a hit built from the base, because _finalAttack stays in place for
  // further events of the finishing blow.
  DamageObjectPtr hit = ConstructDamage(*base);
  // Tested after the pop: with three attacks the third event leaves the queue empty, so its hit is
  // the last regular one and gets the policy's extras below.
  hit->overridedData.isLast = _isFinalized || _damageObjects.empty();
  if (hit->data.fallAndStandUp) hit->overridedData.reaction = ReactionType::HitAndStandUp;
  const SendPolicy policy = Policy();
  if (!_isFinalized && _damageObjects.empty()) {
    if (policy.lastRegularHitKnocksDown) hit->data.knockDown = true;
    if (policy.lastRegularHitFillsCombo) hit->overridedData.comboIsFull = true;
  }

  AbstractUnit* unit = Unit();
  CombatManager* hub = Combat();
  if (!unit || !hub) return;
  const std::vector<AbstractUnit*>& hitUnits = hub->CheckForHit(*hit);
  // The target found when the skill was tested is sent the hit even if the area check missed it.
  // The search through hitUnits keeps it from being struck twice by one event.
  AbstractUnit* target = _target.Get();
  if (target && target != unit && (!policy.extraSendNeedsFacing || UnitUtility::IsFacingToTarget(unit, target->transform())) &&
      std::find(hitUnits.begin(), hitUnits.end(), target) == hitUnits.end())
    if (UnitDamageSender* sender = hub->DamageSender()) {
      _extraTarget.assign(1, target);
      sender->SendDamage(*hit, _extraTarget);
    }
  // Every "check4Hit" took one prepared hit, so it moves the combo on once.
  NoteHit(hitUnits, true);
}

void ActiveAttackSkill::CheckIsDamageSended(const std::vector<AbstractUnit*>& hitUnits) {
  // The hit box reports once per unit it reaches: the first report of one activation moves
  // the combo on, later ones (more units) only count for a kill.
  const bool first = !_boxReported;
  _boxReported = true;
  NoteHit(hitUnits, first);
}

// The attack's index is recorded before the kill test because FinalizeAttack judges by it. If
// attack 1 reaches two units, the first report stores 1 and moves the index to 2; a kill in the
// second report is still judged as attack 1.
void ActiveAttackSkill::NoteHit(const std::vector<AbstractUnit*>& hitUnits, bool advance) {
  if (!_isFinalized) {
    if (advance) _hitAttackIndex = currentAttackIndex;
    TryFinalizeAttack(hitUnits);
    if (_isFinalized)
      currentAttackIndex = INT_MAX;
    else if (advance && currentAttackIndex < INT_MAX)
      ++currentAttackIndex;
  }
  // Set for an empty list as well: it tells Steps that the hit moment has passed, not that
  // somebody was struck.
  _isDamageSended = true;
}

// ---- kills --------------------------------------------------------------------------------

void ActiveAttackSkill::FinalizeAttack() {
  const int count = AttackCount();
  const int k = _hitAttackIndex;
  if (k >= 0 && k < count - 1 && !AttackAt(k).data.knockDown) {
    _isFinalized = true;
    nextSkill.reset();
    // Looks for the nearest later attack fit to finish with, falling back on the last. After a
    // kill by attack 0 of four, a canBeFinal attack 2 is chosen over attack 3.
    int finalIndex = count - 1;
    for (int i = k + 1; i < count; ++i) {
      const DamageData& data = AttackAt(i).data;
      if (data.knockDown || data.canBeFinal) {
        finalIndex = i;
        break;
      }
    }
    _finalAttack = ConstructDamage(AttackAt(finalIndex));
    _finalAttack->data.knockDown = true;
    _finalAttack->overridedData.isLast = true;
    return;
  }
  // A kill on a knockdown, on the last attack or past the combo: the combo stops where it is
  // and ends after finalAttackDuration. A second kill meanwhile does not prolong the wait.
  AbstractActiveSkill::StopRoutine();
  CombatManager* hub = Combat();
  if (!hub || (_finalizeAttackRoutine.IsValid() && hub->IsRoutineRunning(_finalizeAttackRoutine))) return;
  // Runs on the hub because the skill's own routine has just been stopped.
  _finalizeAttackRoutine = hub->StartCoroutine(FinalizeWait(this));
}

engine::Routine ActiveAttackSkill::FinalizeWait(ActiveAttackSkill* skill) {
  const float duration = skill->Data().finalAttackDuration;
  float waited = 0;
  // The wait comes before the time is added, so even a duration of 0 lasts at least one frame.
  while (waited <= duration) {
    co_await engine::NextFrame{};
    waited += engine::Time::deltaTime();
  }
  skill->FinalizeAttackComplete();
}

void ActiveAttackSkill::FinalizeAttackComplete() {
  // Dropped before completion, because OnSkillComplete starts a queued skill and a combo ended by
  // a kill should not lead into one.
  nextSkill.reset();
  SkillComplete();
  Cooldown(CooldownAfterKill);
  AbstractUnit* unit = Unit();
  UnitStatsManager* stats = unit ? unit->StatsManager() : nullptr;
  if (!stats || stats->IsAlive()) SetState(UNITSTATE::IDLE);
}

// ---- ends ---------------------------------------------------------------------------------

void ActiveAttackSkill::StopRoutine() {
  AbstractActiveSkill::StopRoutine();
  StopFinalizeRoutine();
}

void ActiveAttackSkill::StopFinalizeRoutine() {
  if (!_finalizeAttackRoutine.IsValid()) return;
  if (CombatManager* hub = Combat()) hub->StopCoroutine(_finalizeAttackRoutine);
  _finalizeAttackRoutine = {};
}

// The hit box is closed too, since an end between its start and stop events would leave it
// checking. The prepared hits are left in place; SelectCombo clears them on the next use.
void ActiveAttackSkill::AttackEnded() {
  StopRoutine();
  UnregisterAnimatorEvents();
  currentAttackIndex = 0;
  continueAttack = false;
  _isFinalized = false;
  _target = nullptr;
  CombatManager* hub = Combat();
  if (AbstractLongAttack* box = hub ? hub->LongAttack() : nullptr) box->StopCheckHit();
}

void ActiveAttackSkill::OnSkillComplete() {
  AttackEnded();
  AbstractUnit* unit = Unit();
  UnitStatsManager* stats = unit ? unit->StatsManager() : nullptr;
  // A unit without stats counts as alive, while a dead one keeps its state. The next skill starts
  // last, because the cleanup and IDLE would otherwise overwrite what it sets.
  if (!stats || stats->IsAlive()) SetState(UNITSTATE::IDLE);
  TryStartNextSkill();
}

// Unlike completion, this leaves the unit's state alone and starts no queued skill.
void ActiveAttackSkill::OnInterrupt() { AttackEnded(); }

}  // namespace game
