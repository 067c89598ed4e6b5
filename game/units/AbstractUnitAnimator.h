#pragma once
// The one place gameplay drives a unit's model (its skin object, a child of the unit) from:
// parameters and triggers of the engine animator on the same object, hit/defend/evade/death/
// stand-up animations by index with their durations from the preset, idle and move styles and
// a special idle after a quiet spell, skin variants and elements, pooled effects, camera
// requests and the animation events the running skills listen to.
//
// - An index below 0 stands for a random entry of the preset's default list for that
//   animation (an empty list gives 0).
// - SetAnimatorTrigger resets "SetWeapon" first, so any trigger clears a pending weapon switch.
// - Defend(enable, index) does nothing when the "Defend" bool already equals `enable`.
// - Special idle: while the model is active and idle != idleSpecial, a watcher checks every
//   physics step; once switchToSpecialIdleDelay seconds have passed since the last action
//   (HandleAction) with the unit in IDLE and no reaction running, the special idle plays for
//   inSpecialIdleDuration seconds ("IdleStyle" = idleSpecial, "interrupt"; then back to idle,
//   and "interrupt" again when no skill runs). With the defaults: 2 s every 4 s.
// - SetStyles puts the style's idle clip in place; the controller is switched only when the
//   clip name differs from the one in place (ControllerSwitchCount counts the switches).
// - Animation events of the model's clips: "Ready", "PlaySFX" (string), "AddForce" (float),
//   "ShowDefendEffect", "CamShake" (float), "Check4Hit", "Check4HitStart", "Check4HitStop",
//   "Check4HitEnd" and "AnimatorEvent" (string) call the methods of those names; every other
//   key is passed on as AnimatorEvent(key name). AnimatorEvent raises animationEvent, which
//   skills subscribe to (RegisterAnimatorEvent; the same handler may be added twice).
// - Camera requests do nothing when the main camera lacks the component.

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/di/IConstructable.h"
#include "engine/math/Vector3.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/Component.h"
#include "game/core/ReactionType.h"
#include "game/core/SkillType.h"
#include "game/units/AnimatorTriggerInfo.h"
#include "game/units/AvatarElementContainer.h"
#include "game/core/HumanBodyBones.h"
#include "game/units/IdleAnimationsPreset.h"
#include "game/units/IkBoneData.h"
#include "game/units/MeshRenderer.h"
#include "game/units/ZoomSettings.h"
#include "game/units/RestoreHealthMethod.h"
#include "game/units/SlowMotionSettings.h"
#include "game/units/UnitAnimatorPreset.h"
#include "game/units/WeaponAnimatorConfig.h"

namespace game {

class AbstractUnit;
class EffectsPoolsManger;
struct EffectPreset;

class AbstractUnitAnimator : public engine::Component, public engine::IConstructable {
 public:
  static inline const std::string INTERRUPT_TRIGGER = "interrupt";
  static inline const std::string hitTrigger = "Hit";
  static inline const std::string hitTriggerIndex = "HitId";
  static inline const std::string defendTrigger = "Defend";
  static inline const std::string defendTransitionTrigger = "DefendTrigger";
  static inline const std::string defendTriggerIndex = "DefendId";
  static inline const std::string evasionTrigger = "Evasion";
  static inline const std::string evasionTriggerIndex = "EvasionId";
  static inline const std::string deathTrigger = "Death";
  static inline const std::string deathTrigger2 = "DeathTrigger";
  static inline const std::string deathTriggerIndex = "DeathType";
  static inline const std::string setWeaponTrigger = "SetWeapon";
  static inline const std::string setWeaponTriggerIndex = "WeaponType";
  static inline const std::string standUpTrigger = "StandUp";
  static inline const std::string standUpTriggerIndex = "StandUpId";
  static inline const std::string idleStyle = "IdleStyle";
  static inline const std::string moveStyle = "MoveStyle";

  using EventHandler = std::function<void(const std::string&)>;

  AbstractUnitAnimator();

  engine::Event<const std::string&> animationEvent;
  float switchToSpecialIdleDelay = 2;
  float inSpecialIdleDuration = 2;
  UnitAnimatorPreset preset;
  std::vector<engine::Ref<engine::GameObject>> skinVariants;
  std::vector<AvatarElementContainer> elementContainers;
  IdleAnimationsPreset idleAnimationsList;
  int idle = 0;
  int idleSpecial = 0;
  int move = 0;
  float lastActionTime = 0;
  std::string currentClipName;
  // One per goal, in the order of AvatarIKGoal (IkData[goal]).
  std::array<IkBoneData, 4> IkData{IkBoneData(AvatarIKGoal::LeftFoot), IkBoneData(AvatarIKGoal::RightFoot),
                                   IkBoneData(AvatarIKGoal::LeftHand), IkBoneData(AvatarIKGoal::RightHand)};
  bool IsIkEnabled = false;
  float LookAtWeight = 0;
  engine::Vector3 LookAtPosition;

  // The engine animator on this object (looked up while unset).
  engine::Animator* Anim();
  AbstractUnit* Unit() const { return _unit.Get(); }

  // Parameters; nothing without an animator.
  void SetAnimatorBool(engine::AnimatorParameterId name, bool value);
  void SetAnimatorInt(engine::AnimatorParameterId name, int value);
  void SetAnimatorFloat(engine::AnimatorParameterId name, float value);
  void SetAnimatorTrigger(engine::AnimatorParameterId name);
  void ResetAllTriggers();
  // name + "Id" = index, fires `name`, answers the preset's duration for (name, index).
  float SetTrigger(const std::string& name, int index);
  float SetTrigger(const AnimatorTriggerInfo& info) { return SetTrigger(info.parameterName, info.parameterValue); }
  void InterruptToIdle();

  float TakeHit(int index);
  void Defend(bool enable, int index);
  // Plays the evade animation; answers the variant played.
  int Evasion(int index);
  void Death(bool enable, int index);
  void StandUp(int index);
  void SetWeaponType(WeaponEquipType equipType, bool startTrigger);

  void SetStyles(int idleValue, int idleSpecialValue, int moveValue);
  void HandleAction(const std::string& action);
  bool CanStartSpecialIdleAnimation();
  bool IsSpecialIdlePlaying() const;
  int ControllerSwitchCount() const { return _controllerSwitches; }

  void SelectSkin(int index);
  MeshRenderer* SelectedSkin();
  std::vector<MeshRenderer*> ActiveRenderers();
  void SetElementState(AvatarMeshElement element, bool state);
  AvatarElementContainer* GetElementContainer(AvatarMeshElement element);

  engine::Transform* GetBone(HumanBodyBones bone);
  engine::Transform* WeaponRightBone() { return GetBone(HumanBodyBones::RightHand); }
  engine::Transform* WeaponLeftBone() { return GetBone(HumanBodyBones::LeftHand); }
  engine::Vector3 BodyPosition();
  engine::Vector3 FootPosition();

  // Effects from the object pools (by name) and the hit-effect pools (by tag).
  engine::GameObject* GetEffect(const std::string& name);
  void ShowEffect(const std::string& name, const engine::Vector3& position);
  void ShowDustEffectJump() { ShowEffect("dustJumpEffect", FootPosition()); }
  void ShowDustEffectLand() { ShowEffect("dustLandEffect", FootPosition()); }
  void ShowDefendEffect() { ShowEffect("defendEffect", BodyPosition()); }
  void ShowRestoreHealthEffect(RestoreHealthMethod method);
  void ShowHitEffect(const std::string& name);
  void ShowHitEffect(const std::string& name, engine::Transform* bone);
  void PlayEffect(const EffectPreset* effectPreset);
  EffectsPoolsManger* EffectsPools() const { return _effectsPoolsManger; }
  void SetEffectsPools(EffectsPoolsManger* pools) { _effectsPoolsManger = pools; }

  // Camera requests.
  void CamShake(float intensity);
  void SlowMotion(float duration);
  void SlowMotion(const SlowMotionSettings& settings);

  // Animation events.
  void AnimatorEvent(const std::string& name) { animationEvent.Raise(name); }
  engine::EventToken RegisterAnimatorEvent(EventHandler handler, engine::AliveFlag owner = nullptr);
  void UnregisterAnimatorEvent(engine::EventToken token) { animationEvent.Remove(token); }
  void AddForce(float force);
  // Every change of a reaction's state counts as an action (it ends a special idle); the
  // unit's combat hub subscribes this to its reactions.
  void UnitReactionStateSetted(ReactionType type, SkillStatus status) { HandleAction("reaction"); }
  // A camera zoom request of a hit (the battle camera's zoom answers it on the main camera).
  void Zoom(const ZoomSettings& settings);
  virtual void Ready() {}
  virtual void PlaySFX(const std::string& name) {}
  virtual void Check4Hit() {}
  virtual void Check4HitStart() {}
  virtual void Check4HitStop() {}
  virtual void Check4HitEnd() {}

  void Construct(engine::DiContainer& container) override;
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnAnimatorIK(int layerIndex) override;

 protected:
  int PickIndex(int index, const std::vector<int>& defaults);

 private:
  friend struct UnitAnimatorRoutines;
  void HookAnimator();
  void OnClipEvent(const engine::AnimationEventArgs& args);
  void SetIdleClip(int style);
  void TryStartSpecialIdle();
  bool HasActiveReactions();
  bool HasActiveSkills();

  engine::Ref<engine::Animator> _animator;
  engine::Ref<engine::Animator> _hooked;
  engine::Ref<AbstractUnit> _unit;
  std::vector<std::string> _triggers{"Hit", "Defend", "DefendTrigger", "Evasion", "Death",
                                     "DeathTrigger", "SetWeapon", "StandUp", "interrupt"};
  std::vector<WeaponAnimatorConfig> _weaponsConfig{{WeaponEquipType::Hands, 0},
                                                   {WeaponEquipType::Right, 1},
                                                   {WeaponEquipType::Left, 1},
                                                   {WeaponEquipType::TwoHanded, 2}};
  engine::Ref<MeshRenderer> _selectedSkin;
  EffectsPoolsManger* _effectsPoolsManger = nullptr;
  engine::RoutineHandle _specialIdleWatcher;
  engine::RoutineHandle _specialIdleRoutine;
  int _controllerSwitches = 0;
};

}  // namespace game
