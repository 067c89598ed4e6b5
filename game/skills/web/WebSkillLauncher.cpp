/*
 * Shoots a web at an enemy and hands both over to a follow-up skill chosen by the button.
 * IsAvailable settles selectedEnemy and asks the follow-ups whether one could act on him; OnUse
 * either passes an airborne enemy straight to the air yank or starts Launch. Launch waits for the
 * web to appear, then for TryContinue to record a release or a hold, and picks from the matching
 * lists. The enemy, the web, webSpawned and buttonState are shared between the coroutine, the
 * event listener and the button calls, and both endings reset the flags and the enemy for the next
 * use.
 */
#include "game/skills/web/WebSkillLauncher.h"

#include <limits>

#include "engine/core/Time.h"
#include "engine/scene/Transform.h"
#include "game/combat/CombatManager.h"
#include "game/combat/IUnitReactionManager.h"
#include "game/core/HumanBodyBones.h"
#include "game/core/IActiveSkillsManager.h"
#include "game/skills/ActiveSkillModelRegistry.h"
#include "game/skills/EmptySkill.h"
#include "game/skills/targeting/TargetingGeometry.h"
#include "game/units/AbstractMovement.h"
#include "game/units/AbstractUnit.h"
#include "game/units/AbstractUnitAnimator.h"
#include "game/units/AnimatorEventsConfig.h"
#include "game/units/UnitAnimatorPreset.h"
#include "game/units/UnitState.h"

namespace game {

namespace {
constexpr float Anywhere = std::numeric_limits<float>::max();
// How much longer than the shot's clip the launcher waits for its "spawnWeb".
constexpr float SpawnWebGrace = 0.5f;
}  // namespace

std::shared_ptr<IActiveSkill> WebSkillLauncherModel::CreateSkill(AbstractUnit* unit) const {
  return std::make_shared<WebSkillLauncher>(unit, *this);
}

std::shared_ptr<ActiveSkillModel> WebSkillLauncherModel::Read(const engine::Json& node, engine::JsonReader& reader) {
  auto m = std::make_shared<WebSkillLauncherModel>();
  if (!ReadFields(node, *m, reader) || !ReadTrigger(node, "webShootTrigger", m->webShootTrigger, reader) ||
      !ActiveSkillModelRegistry::ReadMember(node, "webSpawnDuration", m->webSpawnDuration, reader) ||
      !ActiveSkillModelRegistry::ReadMember(node, "waitForContinueDuration", m->waitForContinueDuration, reader) ||
      !ReadHit(node, "webImpactDamage", m->webImpactDamage, reader) ||
      !ActiveSkillModelRegistry::ReadMember(node, "ZScanRange", m->ZScanRange, reader) ||
      !ActiveSkillModelRegistry::ReadMember(node, "DoRaycast", m->DoRaycast, reader) ||
      !ReadModel(node, "WebAirYankSkillModel", m->WebAirYankSkillModel, reader) ||
      !ReadModels(node, "WebThrowSkillModels", m->WebThrowSkillModels, reader) ||
      !ReadModels(node, "WebYankSkillModels", m->WebYankSkillModels, reader) ||
      !ReadModels(node, "WebStrikeSkillModels", m->WebStrikeSkillModels, reader))
    return nullptr;
  return m;
}

// The air yank is left out when content has none; the lists follow in the order throw, yank,
// strike. The result shares ownership of the models and doesn't copy them.
std::vector<std::shared_ptr<ActiveSkillModel>> WebSkillLauncherModel::HandedOverModels() const {
  std::vector<std::shared_ptr<ActiveSkillModel>> out;
  if (WebAirYankSkillModel) out.push_back(WebAirYankSkillModel);
  for (const auto* list : {&WebThrowSkillModels, &WebYankSkillModels, &WebStrikeSkillModels})
    out.insert(out.end(), list->begin(), list->end());
  return out;
}

void WebSkillLauncherModel::Register(ActiveSkillModelRegistry& registry) { registry.Register(TypeName, &Read); }

// Both finders get half of ZScanRange, so 4 in content becomes 2 here. DoRaycast affects just the
// web-disabled finder and is passed negated.
WebSkillLauncher::WebSkillLauncher(AbstractUnit* unit, const WebSkillLauncherModel& model)
    : AbstractWebSkill(unit, model),
      airLaunchFinder(unit, {ReactionType::AirLaunch}, model.ZScanRange * 0.5f, Anywhere, false, true),
      webDisabledLaunchFinder(unit, {ReactionType::WebDisable}, model.ZScanRange * 0.5f, Anywhere, true,
                              !model.DoRaycast) {}

// Looking a skill up also aims it: a web skill gets the launcher's present enemy before it is
// returned, so that its IsAvailable judges the right one. selectedEnemy therefore has to be
// settled before any call that ends up here.
IActiveSkill* WebSkillLauncher::GetSkill(const ActiveSkillModel* model) {
  CombatManager* hub = Combat();
  IActiveSkillsManager* skills = hub ? hub->ActiveSkills() : nullptr;
  if (!model || !skills) return nullptr;
  // The manager answers an unheld model with an empty skill: such an answer is not the hero's.
  ActiveSkillPtr skill = skills->Get(model);
  if (!skill || dynamic_cast<EmptySkill*>(skill.get())) return nullptr;
  if (auto* webSkill = dynamic_cast<IWebSkill*>(skill.get())) webSkill->SetTarget(selectedEnemy.Get());
  return skill.get();
}

// The order of the lists, and of the models in each, is the priority: the first available skill
// wins and the rest are not asked.
IActiveSkill* WebSkillLauncher::GetAvailableSkillInLists(
    const std::vector<const std::vector<std::shared_ptr<ActiveSkillModel>>*>& lists) {
  for (const auto* list : lists)
    for (const auto& model : *list)
      if (IActiveSkill* skill = GetSkill(model.get()); skill && skill->IsAvailable()) return skill;
  return nullptr;
}

bool WebSkillLauncher::AirYankAvailable() {
  IActiveSkill* yank = GetSkill(Data().WebAirYankSkillModel.get());
  return yank && yank->IsAvailable();
}

// A living enemy from before is kept without a new search. Otherwise launched enemies come before
// web-disabled ones, and the ordinary target search is the last resort. A dead enemy doesn't count
// as kept and is replaced by the first finder that answers.
bool WebSkillLauncher::HasTarget() {
  if (AbstractUnit* kept = selectedEnemy.Get(); kept && TargetingGeometry::IsAlive(kept)) return true;
  AbstractUnit* found = airLaunchFinder.Find();
  if (!found) found = webDisabledLaunchFinder.Find();
  if (found) {
    selectedEnemy = found;
    return true;
  }
  return TargetIsFounded();
}

bool WebSkillLauncher::IsAnySkillAvailable() {
  const WebSkillLauncherModel& m = Data();
  return AirYankAvailable() ||
         GetAvailableSkillInLists({&m.WebStrikeSkillModels, &m.WebThrowSkillModels, &m.WebYankSkillModels});
}

bool WebSkillLauncher::HasAnyClickSkill() { return GetAvailableSkillInLists({&Data().WebStrikeSkillModels}); }

bool WebSkillLauncher::HasAnyHoldSkill() {
  return GetAvailableSkillInLists({&Data().WebThrowSkillModels, &Data().WebYankSkillModels});
}

// Uses the same lists in the same order as HasAnyHoldSkill and HasAnyClickSkill, so the choice
// agrees with those tests as long as the skills' availability hasn't changed in between. States
// other than hold and release select nothing.
IActiveSkill* WebSkillLauncher::GetActiveSkill(BUTTONSTATE state) {
  if (state == BUTTONSTATE::HOLD) return GetAvailableSkillInLists({&Data().WebThrowSkillModels, &Data().WebYankSkillModels});
  if (state == BUTTONSTATE::RELEASE) return GetAvailableSkillInLists({&Data().WebStrikeSkillModels});
  return nullptr;
}

// HasTarget must run before the skills are asked, because GetSkill passes on the enemy it stores.
bool WebSkillLauncher::IsAvailable() {
  if (Cooldown() != 0 || !HasTarget()) return false;
  return IsAnySkillAvailable();
}

// Records the first release or hold of a use and refuses later ones: after a HOLD, a RELEASE
// returns false and the hold stands until the state is reset.
bool WebSkillLauncher::TryContinue(BUTTONSTATE state) {
  if (state != BUTTONSTATE::RELEASE && state != BUTTONSTATE::HOLD) return false;
  if (buttonState != BUTTONSTATE::None && buttonState != BUTTONSTATE::PRESS) return false;
  buttonState = state;
  return true;
}

void WebSkillLauncher::OnUse() {
  RegisterAnimatorEvents();
  if (IActiveSkill* yank = GetSkill(Data().WebAirYankSkillModel.get()); yank && yank->IsAvailable()) {
    // The enemy in the air goes to the air yank, which shoots its own web.
    AbstractUnit* enemy = selectedEnemy.Get();
    if (auto* webSkill = dynamic_cast<IWebSkill*>(yank)) webSkill->Use(enemy, {});
    // Cleared before Interrupt, whose OnInterrupt would otherwise break off the reactions of an
    // enemy in HIT while the air yank is already working on him.
    web = nullptr;
    selectedEnemy = nullptr;
    Interrupt();
    return;
  }
  buttonState = BUTTONSTATE::None;
  SetState(UNITSTATE::ATTACK);
  if (AbstractMovement* movement = Unit()->Movement()) movement->StopMove();
  StartSkillSequence();
}

engine::Routine WebSkillLauncher::SkillSequence() { return Launch(this); }

engine::Routine WebSkillLauncher::Launch(WebSkillLauncher* self) {
  const WebSkillLauncherModel& m = self->Data();
  self->TurnToEnemy();
  co_await self->TurnToCurrentDirection(0.1f);
  const float clip = self->UnitAnimator() ? self->UnitAnimator()->preset.GetDuration(m.webShootTrigger) : 0;
  co_await self->StartTrigger(m.webShootTrigger);
  // The counter starts at the clip's length, so this loop adds at most the grace: for a clip of
  // 0.8 s it counts from 0.8 to 1.3. It ends early once the listener has set webSpawned.
  for (float waited = clip; !self->webSpawned && waited < clip + SpawnWebGrace; waited += engine::Time::deltaTime())
    co_await engine::NextFrame{};
  // The flag says that the event came, the reference that there is a web; the event can pass
  // without one when the enemy is lost.
  if (!self->webSpawned || !self->web) {
    self->EndWithoutFollowUp();
    co_return;
  }
  // The scope lives inside the lambda so that it covers the test alone and is closed before the
  // coroutine can suspend again.
  const bool click = [&] {
    HandOverScope scope(self->Unit());
    return self->HasAnyClickSkill();
  }();
  const bool hold = [&] {
    HandOverScope scope(self->Unit());
    return self->HasAnyHoldSkill();
  }();
  // With both kinds on offer the player decides, in up to two waits. With a duration of 0.2 s, a
  // release at 0.3 is missed by the first wait but caught by the second and gives RELEASE; with no
  // answer by about 0.4 the button counts as held. When only one kind is available the state is
  // set at once, whatever the button does.
  if (click && hold) {
    for (float t = 0; t < m.waitForContinueDuration && self->buttonState == BUTTONSTATE::None;
         t += engine::Time::deltaTime())
      co_await engine::NextFrame{};
    if (self->buttonState != BUTTONSTATE::RELEASE && self->buttonState != BUTTONSTATE::HOLD) {
      for (float t = 0; t < m.waitForContinueDuration && self->buttonState != BUTTONSTATE::RELEASE &&
                        self->buttonState != BUTTONSTATE::HOLD;
           t += engine::Time::deltaTime())
        co_await engine::NextFrame{};
      if (self->buttonState != BUTTONSTATE::RELEASE) self->buttonState = BUTTONSTATE::HOLD;
    }
  } else if (click) {
    self->buttonState = BUTTONSTATE::RELEASE;
  } else if (hold) {
    self->buttonState = BUTTONSTATE::HOLD;
  } else {
    self->EndWithoutFollowUp();
    co_return;
  }
  IActiveSkill* next = nullptr;
  {
    HandOverScope scope(self->Unit());
    // Asked afresh, because the waits above may have changed which skills are available; the
    // result can be null even though a test succeeded before.
    next = self->GetActiveSkill(self->buttonState);
  }
  auto* webSkill = dynamic_cast<IWebSkill*>(next);
  if (!webSkill) {
    self->EndWithoutFollowUp();
    co_return;
  }
  // The follow-up owns the web from here.
  engine::Ref<RopeWebRenderer> handed = self->web;
  // Let go before the follow-up starts, so the launcher no longer holds the web that its clean-up
  // would remove.
  self->web = nullptr;
  // Use comes before SkillComplete, since completion clears selectedEnemy and the follow-up still
  // needs him.
  webSkill->Use(self->selectedEnemy.Get(), handed);
  self->SkillComplete();
}

// IDLE is set here and not in OnSkillComplete, which also runs after a handover and would then
// overwrite the state the follow-up has just set.
void WebSkillLauncher::EndWithoutFollowUp() {
  SkillComplete();
  SetState(UNITSTATE::IDLE);
  RemovingWebRope();
}

void WebSkillLauncher::AnimatorEventsListener(const std::string& eventName) {
  if (eventName != AnimatorEventsConfig::WEB_SPAWN) return;
  webSpawned = true;
  WebShoot(BoneOf(selectedEnemy.Get(), static_cast<int>(HumanBodyBones::Chest)), Data().webSpawnDuration,
           WebType::Soft);
}

void WebSkillLauncher::WebShoot(engine::Transform* target, float flyDuration, WebType type) {
  if (!selectedEnemy) return;
  ShootWeb(target, flyDuration, type);
}

void WebSkillLauncher::OnSkillComplete() {
  UnregisterAnimatorEvents();
  webSpawned = false;
  buttonState = BUTTONSTATE::None;
  selectedEnemy = nullptr;
}

// The web is removed and an enemy still in HIT has his reactions ended and recovers; in any other
// state he is left as he is. The enemy is forgotten last because this recovery needs him.
void WebSkillLauncher::OnInterrupt() {
  UnregisterAnimatorEvents();
  webSpawned = false;
  buttonState = BUTTONSTATE::None;
  RemovingWebRope();
  if (AbstractUnit* enemy = selectedEnemy.Get()) {
    UnitState* state = enemy->State();
    if (state && state->State() == UNITSTATE::HIT) {
      if (CombatManager* hub = CombatManager::Of(enemy))
        if (IUnitReactionManager* reactions = hub->ReactionManager()) reactions->InterruptAll();
      enemy->RecoveryState();
    }
  }
  selectedEnemy = nullptr;
}

}  // namespace game
