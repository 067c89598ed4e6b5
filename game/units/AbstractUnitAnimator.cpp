/*
 * Turns gameplay calls into animator parameters, pooled effects and camera requests, and carries
 * clip events back to gameplay. Awake finds the unit above the model, OnEnable subscribes to the
 * animator and starts the watcher routine, and Start applies the configured styles. Clip events
 * enter through OnClipEvent, which calls a method or raises animationEvent for its listeners. The
 * watcher, the special idle routine and HandleAction share lastActionTime and _specialIdleRoutine,
 * so a change to how either is written affects all three.
 */
#include "game/units/AbstractUnitAnimator.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/di/DiContainer.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/text/Format.h"
#include "game/effects/EffectPreset.h"
#include "game/effects/EffectsPoolsManger.h"
#include "game/foundation/pools/PoolsManager.h"
#include "game/foundation/pools/ProgressivePoolObject.h"
#include "game/units/AbstractMovement.h"
#include "game/units/AbstractUnit.h"
#include "game/units/AnimatorUtility.h"
#include "game/units/CamShake.h"
#include "game/units/CamSlowMotionDelay.h"
#include "game/units/CameraZoomController.h"
#include "game/units/KeptComponent.h"
#include "game/units/UnitState.h"
#include "game/units/UnitStatsManager.h"

namespace game {

// Coroutine bodies of the special idle; a friend of the animator because they use its private
// routine handle and TryStartSpecialIdle.
struct UnitAnimatorRoutines {
  static engine::Routine Watcher(AbstractUnitAnimator* self) {
    while (true) {
      co_await engine::PhysicsStep{};
      // Equal styles mean there is no special idle to show. The wait sits at the top of the loop,
      // so this continue still yields for a physics step instead of spinning.
      if (self->idle == self->idleSpecial) continue;
      // A cheap first test. TryStartSpecialIdle checks the delay again along with the unit's state
      // and reactions; when it refuses, lastActionTime stays as it was and the next step tries
      // again.
      if (engine::Time::time() - self->lastActionTime >= self->switchToSpecialIdleDelay && !self->IsSpecialIdlePlaying())
        self->TryStartSpecialIdle();
    }
  }
  // Runs to its end only if no action comes in between; HandleAction stops it during the wait and
  // then restores the idle style itself.
  static engine::Routine SpecialIdle(AbstractUnitAnimator* self) {
    self->SetAnimatorInt(AbstractUnitAnimator::idleStyle, self->idleSpecial);
    self->InterruptToIdle();
    co_await engine::Seconds(self->inSpecialIdleDuration);
    self->SetAnimatorInt(AbstractUnitAnimator::idleStyle, self->idle);
    // An interrupt would cut off the animation of a skill that began during the wait, so then only
    // the style value changes back.
    if (!self->HasActiveSkills()) self->InterruptToIdle();
    // Clearing the handle marks the special idle as over for IsSpecialIdlePlaying.
    self->_specialIdleRoutine = {};
  }
};

AbstractUnitAnimator::AbstractUnitAnimator() {
  wantsFixedUpdate = false;
  wantsUpdate = false;
  wantsLateUpdate = false;
  // The skills in use subscribe in a fight: the list and room for a few are made now (the
  // room stays when the placeholders go).
  engine::EventToken placeholders[4];
  for (engine::EventToken& token : placeholders) token = animationEvent.Add([](const std::string&) {});
  for (engine::EventToken token : placeholders) animationEvent.Remove(token);
}

engine::Animator* AbstractUnitAnimator::Anim() {
  return KeptComponent(_animator, [this] { return gameObject().GetComponent<engine::Animator>(); });
}

// A container without the pools leaves the pointer as it is, so one given earlier through
// SetEffectsPools survives. The pools are not owned here.
void AbstractUnitAnimator::Construct(engine::DiContainer& container) {
  if (auto* pools = container.TryResolve<EffectsPoolsManger>()) _effectsPoolsManger = pools;
}

void AbstractUnitAnimator::Awake() {
  _unit = gameObject().GetComponentInParent<AbstractUnit>();
  HookAnimator();
}

// Stops a watcher left from an earlier enable so that two never run side by side. HandleAction
// then ends a leftover special idle and restarts the delay from now, before the new watcher
// begins.
void AbstractUnitAnimator::OnEnable() {
  HookAnimator();
  if (IsRoutineRunning(_specialIdleWatcher)) StopCoroutine(_specialIdleWatcher);
  HandleAction("enable");
  _specialIdleWatcher = StartCoroutine(UnitAnimatorRoutines::Watcher(this));
}

void AbstractUnitAnimator::Start() { SetStyles(idle, idleSpecial, move); }

// Called from both Awake and OnEnable. _hooked remembers the animator already subscribed to, so
// repeated enabling does not deliver each clip event twice, while a different animator is hooked
// afresh.
void AbstractUnitAnimator::HookAnimator() {
  engine::Animator* anim = Anim();
  if (!anim || _hooked == anim) return;
  _hooked = anim;
  engine::Ref<AbstractUnitAnimator> self(this);
  anim->animationEvent.Add(
      [self](const engine::AnimationEventArgs& args) {
        if (AbstractUnitAnimator* a = self.Get()) a->OnClipEvent(args);
      },
      GetAliveFlag());
}

// A key "AnimatorEvent" with the string "X" and a key simply named "X" reach the listeners alike,
// unless "X" is one of the names handled here.
void AbstractUnitAnimator::OnClipEvent(const engine::AnimationEventArgs& args) {
  const std::string& n = args.name;
  if (n == "Ready") Ready();
  else if (n == "PlaySFX") PlaySFX(args.stringParameter);
  else if (n == "AddForce") AddForce(args.floatParameter);
  else if (n == "ShowDefendEffect") ShowDefendEffect();
  else if (n == "CamShake") CamShake(args.floatParameter);
  else if (n == "Check4Hit") Check4Hit();
  else if (n == "Check4HitStart") Check4HitStart();
  else if (n == "Check4HitStop") Check4HitStop();
  else if (n == "Check4HitEnd") Check4HitEnd();
  else if (n == "AnimatorEvent") AnimatorEvent(args.stringParameter);
  else AnimatorEvent(n);
}

// ---- parameters --------------------------------------------------------------------

void AbstractUnitAnimator::SetAnimatorBool(engine::AnimatorParameterId name, bool value) {
  if (engine::Animator* a = Anim()) a->SetBool(name, value);
}

void AbstractUnitAnimator::SetAnimatorInt(engine::AnimatorParameterId name, int value) {
  if (engine::Animator* a = Anim()) a->SetInteger(name, value);
}

void AbstractUnitAnimator::SetAnimatorFloat(engine::AnimatorParameterId name, float value) {
  if (engine::Animator* a = Anim()) a->SetFloat(name, value);
}

// The reset must come before the set: SetWeaponType passes the weapon trigger itself, and the
// reverse order would wipe out the request just made.
void AbstractUnitAnimator::SetAnimatorTrigger(engine::AnimatorParameterId name) {
  engine::Animator* a = Anim();
  if (!a) return;
  a->ResetTrigger(setWeaponTrigger);
  a->SetTrigger(name);
}

// Covers just the names in _triggers; a trigger fired through SetTrigger under another name stays
// pending.
void AbstractUnitAnimator::ResetAllTriggers() {
  engine::Animator* a = Anim();
  if (!a) return;
  for (const std::string& t : _triggers) a->ResetTrigger(t);
}

// The duration comes from the preset alone, so it is returned even when no animator is there to
// play the animation.
float AbstractUnitAnimator::SetTrigger(const std::string& name, int index) {
  SetAnimatorInt(name + "Id", index);
  SetAnimatorTrigger(name);
  return preset.GetDuration(name, index);
}

// A dead unit is left in its death animation. A unit without a stats manager counts as alive here.
void AbstractUnitAnimator::InterruptToIdle() {
  AbstractUnit* unit = Unit();
  if (!unit) return;
  if (UnitStatsManager* stats = unit->StatsManager())
    if (stats->IsDead()) return;
  engine::Debug::Log("InterruptToIdle");
  SetAnimatorTrigger(INTERRUPT_TRIGGER);
}

// Without a running engine there is no random source, and the first default is taken. The empty
// check has to come first, since even entry 0 would then be out of range.
int AbstractUnitAnimator::PickIndex(int index, const std::vector<int>& defaults) {
  if (index >= 0) return index;
  if (defaults.empty()) return 0;
  engine::Engine* e = engine::Engine::Current();
  const int pick = e ? e->Random().Pick(static_cast<int>(defaults.size())) : 0;
  return defaults[static_cast<std::size_t>(pick)];
}

float AbstractUnitAnimator::TakeHit(int index) {
  // Picked once and reused, so that the duration returned belongs to the same variant that is
  // played; a second pick could give another one.
  const int i = PickIndex(index, preset.defaultHits);
  SetAnimatorInt(hitTriggerIndex, i);
  SetAnimatorTrigger(hitTrigger);
  return preset.GetDuration(hitTrigger, i);
}

// Since an unchanged state returns early, a new index is ignored while the unit is already
// defending; lower the guard first to change the variant. Lowering also writes an index and fires
// the transition trigger.
void AbstractUnitAnimator::Defend(bool enable, int index) {
  engine::Animator* a = Anim();
  if (!a || a->GetBool(defendTrigger) == enable) return;
  SetAnimatorBool(defendTrigger, enable);
  SetAnimatorInt(defendTriggerIndex, PickIndex(index, preset.defaultDefends));
  SetAnimatorTrigger(defendTransitionTrigger);
}

// Returns the variant because a caller passing a negative index could not otherwise know which one
// was picked.
int AbstractUnitAnimator::Evasion(int index) {
  SetAnimatorTrigger(evasionTrigger);
  const int variant = PickIndex(index, preset.defaultEvasions);
  SetAnimatorInt(evasionTriggerIndex, variant);
  return variant;
}

// Unlike Defend there is no check for an unchanged state, so a repeated Death(true, ...) fires the
// trigger again. Death(false, ...) clears the bool without firing it, yet still writes a death
// type.
void AbstractUnitAnimator::Death(bool enable, int index) {
  if (enable) SetAnimatorTrigger(deathTrigger2);
  SetAnimatorBool(deathTrigger, enable);
  SetAnimatorInt(deathTriggerIndex, PickIndex(index, preset.defaultDeaths));
}

void AbstractUnitAnimator::StandUp(int index) {
  SetAnimatorTrigger(standUpTrigger);
  SetAnimatorInt(standUpTriggerIndex, PickIndex(index, preset.defaultStandUp));
}

// A type absent from _weaponsConfig gets index 0, the same as Hands. Right and Left share index 1,
// and TwoHanded gives 2. With startTrigger false only the number is written and no switch
// animation is requested.
void AbstractUnitAnimator::SetWeaponType(WeaponEquipType equipType, bool startTrigger) {
  int index = 0;
  for (const WeaponAnimatorConfig& c : _weaponsConfig)
    if (c.type == equipType) {
      index = c.triggerIndex;
      break;
    }
  SetAnimatorInt(setWeaponTriggerIndex, index);
  if (startTrigger) SetAnimatorTrigger(setWeaponTrigger);
}

// ---- styles and idles --------------------------------------------------------------

void AbstractUnitAnimator::SetStyles(int idleValue, int idleSpecialValue, int moveValue) {
  idle = idleValue;
  idleSpecial = idleSpecialValue;
  move = moveValue;
  // The clip comes first so that the style values below are written after a possible controller
  // switch, to the controller that stays in place.
  SetIdleClip(idle);
  SetAnimatorInt(idleStyle, idle);
  SetAnimatorInt(moveStyle, move);
  if (engine::Animator* a = Anim())
    if (a->isActiveAndEnabled()) a->Advance(0);
}

// A style with no entry of its own falls back to the first idle in the list.
void AbstractUnitAnimator::SetIdleClip(int style) {
  const auto& idles = idleAnimationsList.idles;
  if (idles.empty()) return;
  const IdleAnimations* entry = &idles.front();
  for (const IdleAnimations& i : idles)
    if (i.index == style) {
      entry = &i;
      break;
    }
  // Before the first call the first idle's clip is taken to be in place. With clips "A" for style
  // 0 and "B" for style 1, starting in style 0 switches nothing, while starting in style 1
  // compares "B" with "A" and counts one switch.
  if (currentClipName.empty()) currentClipName = idles.front().clip;
  if (entry->clip == currentClipName) return;
  if (engine::Animator* a = Anim()) AnimatorUtility::SwitchAnimatorController(*a, a->presetPtr());
  currentClipName = entry->clip;
  ++_controllerSwitches;
}

// Overwrites the future time set by TryStartSpecialIdle: with a delay of 2, a special idle begun
// at 10 and broken by an action at 11 can return from 13. Stopping the routine also keeps its
// closing interrupt from firing later, in the middle of the new action.
void AbstractUnitAnimator::HandleAction(const std::string& action) {
  lastActionTime = engine::Time::time();
  if (IsSpecialIdlePlaying()) {
    StopCoroutine(_specialIdleRoutine);
    _specialIdleRoutine = {};
    SetAnimatorInt(idleStyle, idle);
  }
}

bool AbstractUnitAnimator::IsSpecialIdlePlaying() const { return IsRoutineRunning(_specialIdleRoutine); }

bool AbstractUnitAnimator::HasActiveReactions() {
  AbstractUnit* unit = Unit();
  IUnitCombat* combat = unit ? unit->Combat() : nullptr;
  return combat && combat->HasActiveReactions();
}

bool AbstractUnitAnimator::HasActiveSkills() {
  AbstractUnit* unit = Unit();
  IUnitCombat* combat = unit ? unit->Combat() : nullptr;
  return combat && combat->HasActiveSkills();
}

// A missing unit or state counts as not idle and refuses, whereas a missing combat hub counts as
// having no reactions. Running skills are not looked at here, only when the special idle ends.
bool AbstractUnitAnimator::CanStartSpecialIdleAnimation() {
  if (engine::Time::time() - lastActionTime < switchToSpecialIdleDelay) return false;
  AbstractUnit* unit = Unit();
  UnitState* state = unit ? unit->State() : nullptr;
  if (!state || state->State() != UNITSTATE::IDLE) return false;
  return !HasActiveReactions();
}

void AbstractUnitAnimator::TryStartSpecialIdle() {
  if (!CanStartSpecialIdleAnimation()) return;
  if (IsSpecialIdlePlaying()) StopCoroutine(_specialIdleRoutine);
  _specialIdleRoutine = {};
  // Set ahead to the moment the special idle ends, so the delay counts from there. With both
  // values at 2, a start at 10 stores 12, and the next start can come at 14.
  lastActionTime = engine::Time::time() + inSpecialIdleDuration;
  engine::RoutineHandle h = StartCoroutine(UnitAnimatorRoutines::SpecialIdle(this));
  // A routine that has already finished when StartCoroutine returns is not stored, so the handle
  // stands for a special idle still in progress.
  if (IsRoutineRunning(h)) _specialIdleRoutine = h;
}

// ---- skins and elements ------------------------------------------------------------

void AbstractUnitAnimator::SelectSkin(int index) {
  // Empty slots are skipped but keep their position, so the index always refers to the place in
  // skinVariants. An index outside the list hides every variant.
  for (std::size_t i = 0; i < skinVariants.size(); ++i) {
    engine::GameObject* variant = skinVariants[i].Get();
    if (!variant) continue;
    const bool selected = static_cast<int>(i) == index;
    variant->SetActive(selected);
    if (selected) {
      // Dropped before the search so that a variant without a skinned renderer does not leave the
      // previous variant's renderer cached.
      _selectedSkin = nullptr;
      for (MeshRenderer* r : variant->GetComponentsInChildren<MeshRenderer>(true))
        if (r->skinned) {
          _selectedSkin = r;
          break;
        }
    }
  }
}

// Searches only while nothing is cached, or once the cached renderer is gone. Inactive children
// are included, so the skin is found even while its object is switched off.
MeshRenderer* AbstractUnitAnimator::SelectedSkin() {
  if (!_selectedSkin)
    for (MeshRenderer* r : gameObject().GetComponentsInChildren<MeshRenderer>(true))
      if (r->skinned) {
        _selectedSkin = r;
        break;
      }
  return _selectedSkin.Get();
}

std::vector<MeshRenderer*> AbstractUnitAnimator::ActiveRenderers() {
  return gameObject().GetComponentsInChildren<MeshRenderer>(false);
}

// Switches every container of this type, whereas GetElementContainer answers only the first.
void AbstractUnitAnimator::SetElementState(AvatarMeshElement element, bool state) {
  for (AvatarElementContainer& c : elementContainers)
    if (c.type == element)
      if (engine::GameObject* o = c.element.Get()) o->SetActive(state);
}

// The pointer leads into elementContainers and becomes invalid when that vector grows or is
// replaced; don't keep it.
AvatarElementContainer* AbstractUnitAnimator::GetElementContainer(AvatarMeshElement element) {
  for (AvatarElementContainer& c : elementContainers)
    if (c.type == element) return &c;
  return nullptr;
}

// ---- bones ---------------------------------------------------------------------------

engine::Transform* AbstractUnitAnimator::GetBone(HumanBodyBones bone) {
  engine::Animator* a = Anim();
  return a ? a->GetBoneTransform(BoneName(bone)) : nullptr;
}

// Falls back to the model's own position when the animator or the chest bone is missing, so
// callers always get a usable point.
engine::Vector3 AbstractUnitAnimator::BodyPosition() {
  engine::Transform* chest = GetBone(HumanBodyBones::UpperChest);
  return chest ? chest->position() : transform().position();
}

engine::Vector3 AbstractUnitAnimator::FootPosition() {
  // The lift grows with the model's height scale: at scale 1 it is 0.13 above the origin, at scale
  // 2 it is 0.26.
  return transform().position() + engine::Vector3::up() * (0.13f * transform().localScale().y);
}

// ---- effects -------------------------------------------------------------------------

engine::GameObject* AbstractUnitAnimator::GetEffect(const std::string& name) {
  PoolsManager* pools = PoolsManager::Instance();
  if (!pools) return nullptr;
  ProgressivePoolObject* effect = pools->RetrieveElement<ProgressivePoolObject>(name);
  return effect ? &effect->gameObject() : nullptr;
}

void AbstractUnitAnimator::ShowEffect(const std::string& name, const engine::Vector3& position) {
  if (engine::GameObject* effect = GetEffect(name)) effect->transform().setPosition(position);
}

void AbstractUnitAnimator::ShowRestoreHealthEffect(RestoreHealthMethod method) {
  ShowEffect(method == RestoreHealthMethod::Vampirism ? "vampirismEffect" : "healthEffect", BodyPosition());
}

void AbstractUnitAnimator::ShowHitEffect(const std::string& name) {
  if (!_effectsPoolsManger) return;
  if (EffectPoolableElement* effect = _effectsPoolsManger->RetrieveEffect(name)) {
    // A pooled effect may still hang on the bone given to the other overload in an earlier use, so
    // it is detached before being placed.
    effect->transform().SetParent(nullptr);
    effect->transform().setPosition(BodyPosition());
  }
}

// The bone decides only what the effect follows; it still starts at BodyPosition, not at the bone.
void AbstractUnitAnimator::ShowHitEffect(const std::string& name, engine::Transform* bone) {
  if (!_effectsPoolsManger) return;
  if (EffectPoolableElement* effect = _effectsPoolsManger->RetrieveEffect(name)) {
    effect->transform().SetParent(bone);
    effect->transform().setPosition(BodyPosition());
  }
}

// Places the effect first and chooses its parent last. A missing bone is replaced by the model's
// position, and the rotation then comes from the unit, or from the model if there is no unit.
void AbstractUnitAnimator::PlayEffect(const EffectPreset* effectPreset) {
  if (!effectPreset) return;
  engine::Debug::Log(engine::Format("Play effect {0}", effectPreset->Effect.ToString()));
  if (!_effectsPoolsManger) return;
  EffectPoolableElement* element = _effectsPoolsManger->RetrieveEffect(effectPreset->Effect.tag);
  if (!element) return;
  element->lifetime = effectPreset->Lifetime;
  engine::Transform& t = element->transform();
  // Without setScale the element keeps whatever scale it came out of the pool with.
  if (effectPreset->setScale) t.setLocalScale(effectPreset->Scale);
  engine::Transform* bone = GetBone(effectPreset->Bone);
  const engine::Vector3 bonePosition = bone ? bone->position() : transform().position();
  // The offset is added along world axes; it does not turn with the bone or the unit.
  t.setPosition(bonePosition + effectPreset->Offset);
  engine::Quaternion rotation;
  if (effectPreset->boneRotation && bone)
    rotation = bone->rotation();
  else if (AbstractUnit* unit = Unit())
    rotation = unit->transform().rotation();
  else
    rotation = transform().rotation();
  // The preset's angles are multiplied on the right, so they turn the effect about the axes of the
  // base rotation, not those of the world.
  t.setRotation(rotation * engine::Quaternion::Euler(effectPreset->Rotation));
  // The bone wins when both attach flags are set. Translation attaches to the unit's root, not to
  // the bone, and also serves when rotation was asked for but the bone is missing.
  if (effectPreset->AttachToBoneRotation && bone)
    t.SetParent(bone);
  else if (effectPreset->AttachToBoneTranslation)
    t.SetParent(Unit() ? &Unit()->transform() : &transform());
  else
    t.SetParent(nullptr);
}

// ---- camera --------------------------------------------------------------------------

void AbstractUnitAnimator::CamShake(float intensity) {
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return;
  // The namespace is needed because inside this class plain CamShake names the method, not the
  // component.
  if (auto* shake = cam->gameObject().GetComponent<game::CamShake>()) shake->Shake(intensity);
}

void AbstractUnitAnimator::SlowMotion(float duration) {
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return;
  if (auto* slow = cam->gameObject().GetComponent<CamSlowMotionDelay>()) slow->StartSlowMotionDelay(duration);
}

void AbstractUnitAnimator::SlowMotion(const SlowMotionSettings& settings) {
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return;
  if (auto* slow = cam->gameObject().GetComponent<CamSlowMotionDelay>()) slow->StartSlowMotion(settings);
}

// ---- events --------------------------------------------------------------------------

engine::EventToken AbstractUnitAnimator::RegisterAnimatorEvent(EventHandler handler, engine::AliveFlag owner) {
  return animationEvent.Add(std::move(handler), std::move(owner));
}

void AbstractUnitAnimator::Zoom(const ZoomSettings& settings) {
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return;
  if (auto* zoom = cam->gameObject().GetComponent<CameraZoomController>()) zoom->Zoom(settings);
}

void AbstractUnitAnimator::AddForce(float force) {
  if (AbstractUnit* unit = Unit())
    if (AbstractMovement* movement = unit->Movement()) movement->AddForce(force);
}

void AbstractUnitAnimator::OnAnimatorIK(int layerIndex) {
  for (IkBoneData& data : IkData) {
    // Weights are zeroed on each pass while IK is off, so values set during that time are lost and
    // must be set again after turning it on. InitAnimator still runs for each goal either way.
    if (!IsIkEnabled) data.SetAllWeights(0);
    data.InitAnimator();
  }
}

}  // namespace game
