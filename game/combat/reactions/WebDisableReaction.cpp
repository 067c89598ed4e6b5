/*
 * Holds a unit through stun, idle and exit in one routine, while a second routine fades the web
 * during the exit. Start launches Disable, which calls AddWeb first and RemoveWeb once the exit
 * has fired. Either routine may reach its end first, so both finish through CompleteIfRunning. The
 * fade runs on another component, which is why its handle and its host are stored and cleared
 * together.
 */
#include "game/combat/reactions/WebDisableReaction.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/text/Format.h"
#include "game/combat/CombatManager.h"
#include "game/combat/IReactionVisitor.h"
#include "game/combat/IUnitReactionManager.h"
#include "game/combat/reactions/KnockdownReactionSteps.h"
#include "game/foundation/routines/RoutineExtension.h"
#include "game/services/ADS.h"
#include "game/units/AbstractMovement.h"
#include "game/units/AbstractUnit.h"
#include "game/units/AbstractUnitAnimator.h"

namespace game {

using Steps = KnockdownReactionSteps;

namespace {
const std::string OpacityProperty = "_Opacity";
}  // namespace

// The fade's callbacks capture this object and their host can outlive it, so the fade has to be
// stopped here. A virtual call in a destructor resolves to this class anyway; the qualified name
// makes that plain.
WebDisableReaction::~WebDisableReaction() { WebDisableReaction::StopRoutine(); }

void WebDisableReaction::Accept(IReactionVisitor& visitor, const DamageObjectPtr& receivedDamage) {
  SetRecord(visitor.Visit(*this, receivedDamage));
}

void WebDisableReaction::StopRoutine() {
  // The base call deals with the reaction's main routine; the fade has a host of its own and needs
  // a separate stop.
  UnitReactionBase::StopRoutine();
  StopFade();
}

void WebDisableReaction::StopFade() {
  // The handle is only meaningful on the component that started it. If that component is gone,
  // there is nothing to stop and only the fields are cleared.
  if (engine::Component* host = _fadeHost.Get(); host && _webHideRoutine.IsValid()) host->StopCoroutine(_webHideRoutine);
  _webHideRoutine = {};
  _fadeHost = nullptr;
}

void WebDisableReaction::PreStart() {
  if (CombatManager* hub = Combat())
    if (IUnitReactionManager* reactions = hub->ReactionManager()) reactions->InterruptAll();
}

// Reads a clip length without playing anything, because Disable must know the stun and exit times
// before the first trigger fires.
float WebDisableReaction::Length(const AnimatorTriggerInfo& info) const {
  AbstractUnit* unit = Unit();
  AbstractUnitAnimator* animator = unit ? unit->UnitAnimator() : nullptr;
  return animator && !info.parameterName.empty() ? animator->preset.GetDuration(info) : 0.0f;
}

float WebDisableReaction::Fire(const AnimatorTriggerInfo& info) {
  AbstractUnit* unit = Unit();
  AbstractUnitAnimator* animator = unit ? unit->UnitAnimator() : nullptr;
  return animator && !info.parameterName.empty() ? animator->SetTrigger(info) : 0.0f;
}

void WebDisableReaction::Start() {
  WebDisableReactionData* data = Data();
  if (!data || !Unit()) {
    SetStatus(SkillStatus::Failed);
    return;
  }
  RunRoutine(Disable(this, Record()));
}

// Being static, the routine reaches the reaction through a raw pointer, so it must not run on
// after the reaction is destroyed.
engine::Routine WebDisableReaction::Disable(WebDisableReaction* self, UnitReactionDataPtr record) {
  // The routine keeps its own hold on the record it was started with.
  const auto* data = dynamic_cast<const WebDisableReactionData*>(record.get());
  AbstractUnit* unit = self->Unit();
  if (!data || !unit) co_return;
  const float disableDuration = data->disableDuration;
  const float stun = self->Length(data->stunnInfo);
  // With disableDuration 5, a stun of 1.5 and an exit of 1, the idle lasts 2.5. With
  // disableDuration 2 the sum is -0.5, which becomes 0: the idle is skipped and the whole hold
  // takes 2.5, longer than disableDuration.
  const float idle = std::max(0.0f, disableDuration - stun - self->Length(data->idleExitInfo));
  Steps::SetState(unit, UNITSTATE::STUNN);
  if (AbstractMovement* movement = unit->Movement()) movement->StopMove();
  self->AddWeb();
  if (!data->stunnInfo.parameterName.empty()) {
    self->Fire(data->stunnInfo);
    co_await engine::Seconds(stun);
  }
  if (idle > 0) {
    self->Fire(data->idleInfo);
    co_await engine::Seconds(idle);
  }
  // One value drives both the fade and the wait below, so the web is gone as the exit animation
  // ends.
  const float exit = self->Fire(data->idleExitInfo);
  self->RemoveWeb(exit);
  co_await engine::Seconds(exit);
  self->CompleteIfRunning();
}

void WebDisableReaction::AddWeb() {
  AbstractUnit* unit = Unit();
  const WebDisableReactionData* data = Data();
  if (!unit || !data) return;
  engine::Debug::Log(engine::Format("Web disable on {0}, element {1}", unit->gameObject().name(),
                                    static_cast<int>(data->avatarMeshElement)));
  // A fade left running would go on lowering the opacity set below and would hide the element at
  // its end.
  StopFade();
  Steps::InterruptActiveSkills(unit);
  // Set again after the skills are interrupted, so that STUNN holds whatever state they leave
  // behind.
  Steps::SetState(unit, UNITSTATE::STUNN);
  SetOpacity(1);
  ShowElement(true);
}

void WebDisableReaction::RemoveWeb(float duration) {
  StopFade();
  if (duration <= 0) {
    SetOpacity(0);
    ShowElement(false);
    CompleteIfRunning();
    return;
  }
  // The fade lives on a persistent host; this reaction stops it before it goes away.
  engine::Component* host = ADS::Instance();
  if (!host) host = Unit();
  if (!host) return;
  _fadeHost = host;
  // The opacity runs opposite to t: at t = 0.25 it is 0.75, and at t = 1 the web is fully
  // transparent.
  _webHideRoutine = RoutineExtension::StartLerp(
      *host, duration, [this](float t) { SetOpacity(1 - t); },
      [this]() {
        // The handle and host are cleared before completing, because OnComplete calls StopFade,
        // which would otherwise try to stop the very routine that is running this callback.
        ShowElement(false);
        _webHideRoutine = {};
        _fadeHost = nullptr;
        CompleteIfRunning();
      });
}

void WebDisableReaction::SetOpacity(float opacity) {
  AbstractUnit* unit = Unit();
  const WebDisableReactionData* data = Data();
  AbstractUnitAnimator* animator = unit ? unit->UnitAnimator() : nullptr;
  if (!animator || !data) return;
  if (AvatarElementContainer* element = animator->GetElementContainer(data->avatarMeshElement))
    if (MeshRenderer* mesh = element->Mat()) mesh->SetFloat(OpacityProperty, opacity);
}

float WebDisableReaction::WebOpacity() const {
  AbstractUnit* unit = Unit();
  const WebDisableReactionData* data = Data();
  AbstractUnitAnimator* animator = unit ? unit->UnitAnimator() : nullptr;
  if (!animator || !data) return 0;
  AvatarElementContainer* element = animator->GetElementContainer(data->avatarMeshElement);
  MeshRenderer* mesh = element ? element->Mat() : nullptr;
  return mesh ? mesh->GetFloat(OpacityProperty) : 0.0f;
}

void WebDisableReaction::ShowElement(bool show) {
  AbstractUnit* unit = Unit();
  const WebDisableReactionData* data = Data();
  if (AbstractUnitAnimator* animator = unit ? unit->UnitAnimator() : nullptr; animator && data)
    animator->SetElementState(data->avatarMeshElement, show);
}

void WebDisableReaction::CompleteIfRunning() {
  if (Status() == SkillStatus::Running) Complete();
}

void WebDisableReaction::Release() {
  AbstractUnit* unit = Unit();
  if (!unit) return;
  if (AbstractUnitAnimator* animator = unit->UnitAnimator()) animator->HandleAction("WebDisableComplete");
  ShowElement(false);
  Steps::IdleUnlessDead(unit);
}

void WebDisableReaction::OnComplete() {
  // When the main routine completes first, the fade may still be pending; stopping it keeps it
  // from acting on the web after the reaction has ended.
  StopFade();
  Release();
}

void WebDisableReaction::OnInterrupt() {
  Release();
  // Taking the web off at once completes the reaction: it ends with Success.
  StopFade();
  SetOpacity(0);
  ShowElement(false);
  Complete();
}

}  // namespace game
