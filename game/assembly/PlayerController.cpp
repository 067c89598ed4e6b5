/*
 * Links player input to the hero's commands and skills, and carries the hero through death and
 * revival. OnEnable subscribes the two input handlers, which either execute a command or pass the
 * action to the combat hub's skill tasks. StartUnit watches the attack power resource, and each
 * reported change is stored in a static and shown on the battle HUD. Death and Revive both test
 * IsDead first, so repeated calls do nothing.
 */
#include "game/assembly/PlayerController.h"

#include "engine/core/Debug.h"
#include "engine/reactive/ObserveEveryValueChanged.h"
#include "game/combat/CombatManager.h"
#include "game/combat/IUnitReactionManager.h"
#include "game/units/EnemyManager.h"
#include "game/foundation/sound/GlobalAudioPlayer.h"
#include "game/foundation/routines/RoutineExtension.h"
#include "game/foundation/utility/StyledText.h"
#include "game/meta/IntResourcesService.h"
#include "game/meta/UnitResourcesList.h"
#include "game/foundation/utility/GameController.h"
#include "game/core/IActiveSkill.h"
#include "game/core/IActiveSkillsManager.h"
#include "game/units/AbstractMovement.h"
#include "game/units/AbstractUnitAnimator.h"
#include "game/units/InputManager.h"
#include "game/units/JumpCommand.h"
#include "game/units/MeshRenderer.h"
#include "game/units/MoveCommand.h"
#include "game/units/PlayerMovement.h"
#include "game/units/UnitState.h"
#include "game/units/UnitStatsManager.h"
#include "game/units/UnitUtility.h"
#include "game/foundation/screens/UI.h"
#include "game/ui/BattleHudScreen.h"

namespace game {

engine::Transform* PlayerController::Target() {
  EnemyManager::activeEnemies(_around);
  AbstractUnit* closest = UnitUtility::ClosestEnemy(this, _around);
  return closest ? &closest->transform() : nullptr;
}

void PlayerController::StartUnit() {
  AbstractUnit::StartUnit();
  UnitStatsManager* stats = StatsManager();
  if (stats && stats->Resources) {
    auto amount = stats->Resources->Storage().GetResourceAmount(UnitResourcesList::attackPower);
    // The callback holds a checked reference rather than a bare pointer, so a change reported
    // after the hero is gone is ignored.
    engine::Ref<PlayerController> self(this);
    // Dropping the earlier watch first means a second StartUnit does not leave two callbacks
    // running.
    _attackPowerWatch.Dispose();
    _attackPowerWatch = engine::ObserveEveryValueChanged(*amount, [amount] { return amount->Value(); },
                                                         [self](const int& value) {
                                                           if (PlayerController* hero = self.Get())
                                                             hero->AttackPowerChanged(value);
                                                         })
                            .AddTo(this);
  }
  if (CombatManager* hub = CombatManager::Of(this))
    if (ISkillTaskManager* tasks = hub->SkillTaskManager()) tasks->Initialize();
  if (AbstractMovement* movement = Movement()) movement->SetDirection(DIRECTION::Right);
}

void PlayerController::AttackPowerChanged(int value) {
  // Stored before the HUD checks, so the value is kept even when no battle HUD is open. Being
  // static it outlives this hero, and UnitFactory passes it to the stats of the next one.
  storedAttackPower = value;
  // The battle HUD's bar shows the value against the store's limit.
  BattleHudScreen* hud = UI::GetScreen<BattleHudScreen>();
  UnitStatsManager* stats = StatsManager();
  if (!hud || !stats || !stats->Resources) return;
  hud->UpdateAttackPower(value, stats->Resources->Storage().GetResourceLimit(UnitResourcesList::attackPower)->Value());
}

bool PlayerController::IsDead() {
  UnitStatsManager* stats = StatsManager();
  // The stats manager's flag wins when there is one; _dead only answers for a hero without it.
  // MarkDead writes both so they agree.
  return stats ? stats->IsDead() : _dead;
}

void PlayerController::MarkDead(bool dead) {
  _dead = dead;
  if (UnitStatsManager* stats = StatsManager()) stats->IsDead(dead);
}

void PlayerController::RequestDeath() {
  HealthSystem* health = Health();
  // Only a health component with HP left blocks the death; a hero with no health component goes
  // straight on to Death.
  if (health && health->CurrentHp() > 0) return;
  Death();
}

void PlayerController::Death() {
  if (IsDead()) return;
  UnitStatsManager* stats = StatsManager();
  engine::Debug::Log(StyledText::SetColor("Request death : " + gameObject().name(), engine::Color(1, 0, 0)));
  IsActive(false);
  // Marked before skills and reactions are interrupted, so that if one of them asks for death
  // again, the check at the top ends it.
  MarkDead(true);
  CombatManager* hub = CombatManager::Of(this);
  if (hub) {
    if (IActiveSkillsManager* skills = hub->ActiveSkills())
      for (IActiveSkill* skill : skills->ActiveSkills()) skill->Interrupt();
    // Reactions give back the layers they changed, so they must end before UseSkillLayer below;
    // otherwise the restored layer would replace the one set for death.
    if (IUnitReactionManager* reactions = hub->ReactionManager()) reactions->InterruptAll();
  }
  RecoveryState();
  if (AbstractMovement* movement = Movement()) movement->StopMove();
  if (stats)
    GlobalAudioPlayer::PlaySFXAtPosition(stats->sounds.deathVoiceSFX,
                                         transform().position() + engine::Vector3(0, 1, 0));
  // The last hit chooses the death animation; -1 is passed when there is no combat hub to ask.
  if (AbstractUnitAnimator* animator = UnitAnimator()) animator->Death(true, hub ? hub->LastHit.deathId : -1);
  UnitUtils::UseSkillLayer(this);
  if (UnitState* state = State()) state->State(UNITSTATE::DEATH);
  EnemyManager::PlayerHasDied();
  // Comes last, so whoever is told finds the hero already marked dead, stopped and in DEATH.
  ReceiveDeath();
}

void PlayerController::Revive() {
  if (!IsDead()) return;
  IsActive(true);
  HealthSystem* health = Health();
  if (health) {
    // Set before healing and cleared only by the flicker's completion callback below, so the hero
    // cannot be hurt while it blinks.
    health->invulnerable = true;
    health->AddHealth(health->MaxHp());
  }
  MarkDead(false);
  if (AbstractMovement* movement = Movement()) movement->Revive();

  RoutineExtension::Renderers renderers;
  if (AbstractUnitAnimator* animator = UnitAnimator())
    for (MeshRenderer* r : animator->ActiveRenderers()) renderers.emplace_back(r);
  // The flicker runs on a host that survives the hero; it touches the hero only while it
  // exists.
  engine::Ref<HealthSystem> healthRef(health);
  // Captures the health reference and not the hero, so it can run after the hero is destroyed; the
  // enemies are told of the revival even then.
  auto done = [healthRef]() {
    if (HealthSystem* h = healthRef.Get()) h->invulnerable = false;
    EnemyManager::PlayerHasReviev();
  };
  // With no game controller the hero hosts the flicker itself, and ending the invulnerability then
  // depends on the hero's own routines.
  if (GameController* controller = GameController::Instance())
    RoutineExtension::Flick(*controller, std::move(renderers), 0, 2, done);
  else
    RoutineExtension::Flick(static_cast<IRoutineRunner&>(*this), std::move(renderers), 0, 2, done);

  if (AbstractUnitAnimator* animator = UnitAnimator()) animator->Death(false, -1);
  if (CombatManager* hub = CombatManager::Of(this)) hub->Ready();
}

void PlayerController::OnInputEvent(const std::string& action, BUTTONSTATE state) {
  if (IsActive() && action == InputManager::JUMP && state == BUTTONSTATE::PRESS) {
    AbstractMovement* movement = Movement();
    UnitState* unitState = State();
    const bool jumping = unitState && unitState->State() == UNITSTATE::JUMPING;
    // Only a jump that is really executed returns here. A Jump press in mid-air, or without a
    // movement component, falls through to the skill tasks, which may use it.
    if (movement && !jumping && movement->IsOnGround()) {
      Execute(std::make_shared<JumpCommand>());
      return;
    }
  }
  if (CombatManager* hub = CombatManager::Of(this))
    if (ISkillTaskManager* tasks = hub->SkillTaskManager()) tasks->HandleEvent(action, state);
}

void PlayerController::OnDirectionInputEvent(engine::Vector2 direction) {
  AbstractMovement* movement = Movement();
  // The last stick input, whatever the hero is doing: the evade reads it mid-combo.
  if (auto* player = dynamic_cast<PlayerMovement*>(movement)) player->SetInput(direction);
  // Movement is dropped while the hero is inactive or in a state outside MovementStates, though
  // the stick value above has already been recorded.
  if (!IsActive() || !State() || !IsInState(MovementStates)) return;
  const bool run = movement ? movement->move.runByDefault : false;
  Execute(std::make_shared<MoveCommand>(-direction, run));
}

void PlayerController::OnEnable() {
  AbstractUnit::OnEnable();
  // Removing the old tokens first keeps a second OnEnable without an OnDisable from subscribing
  // twice, which would handle each press twice.
  InputManager::onInputEvent.Remove(_inputToken);
  InputManager::onDirectionInputEvent.Remove(_directionToken);
  // The handlers capture a plain pointer, so they must not run once the hero is gone; OnDisable
  // removes them by token, and the alive flag is handed over with each subscription.
  PlayerController* self = this;
  _inputToken = InputManager::onInputEvent.Add(
      [self](const std::string& action, BUTTONSTATE state) { self->OnInputEvent(action, state); }, GetAliveFlag());
  _directionToken = InputManager::onDirectionInputEvent.Add(
      [self](engine::Vector2 direction) { self->OnDirectionInputEvent(direction); }, GetAliveFlag());
}

void PlayerController::OnDisable() {
  InputManager::onInputEvent.Remove(_inputToken);
  InputManager::onDirectionInputEvent.Remove(_directionToken);
  // Cleared so that a later Remove does not use a token that has already been given up.
  _inputToken = 0;
  _directionToken = 0;
  AbstractUnit::OnDisable();
}

void PlayerController::OnDestroy() {
  // The watch starts in StartUnit, not OnEnable, so disabling the hero leaves it running and it
  // ends here.
  _attackPowerWatch.Dispose();
  AbstractUnit::OnDestroy();
}

}  // namespace game
