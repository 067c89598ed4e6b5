#pragma once
// A unit's hit points. The points are the integer resource "health" of the unit's own
// store (its UnitStatsManager's Resources) with the maximum as the resource's limit; a unit
// without a stats manager keeps them in a store of its own.
//
// - Points are whole numbers: float amounts truncate toward zero (Init(99.9) gives 99 of 99;
//   SubstractHealth(0.9) takes nothing, 1.5 takes 1).
// - Init(maxHP): "health" = the truncated maxHP, then its limit the same; then the value is
//   watched: the event is raised once at the next frame's check (the unit's first frame when
//   Init runs at its creation, so listeners added in between hear it) and afterwards once
//   per frame in which the value differs from the previous frame's check, with the fraction
//   at that moment (several changes in one frame give one event). The watch ends with the
//   component.
// - MaxHp: the limit; 2^31 when none is set. Noramalized: current / limit, 0 when the limit
//   is 0 or less (a maximum below 1 would otherwise divide by zero).
// - SubstractHealth: nothing while `invulnerable`; never below 0. AddHealth: clamped to
//   [0, limit]; a negative amount is refused by the store ("Trying to receive negative
//   amount"). AddHealth(amount, method) first shows the restore effect on the animator.
// - onHealthChanged (static; fraction, unit): one event for every unit, so one listener
//   serves the hero and all enemies; raised only when someone listens.

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/reactive/Subscription.h"
#include "game/meta/IResourceOperations.h"
#include "game/meta/IResourceStorage.h"
#include "game/units/RestoreHealthMethod.h"
#include "game/units/UnitComponent.h"

namespace game {

class AbstractUnit;
class IntResourceStorage;
class UnitStatsManager;

class HealthSystem : public UnitComponent {
 public:
  using OnHealthChange = engine::Event<float, AbstractUnit*>;

  HealthSystem();
  ~HealthSystem() override;

  bool invulnerable = false;
  std::string UnitIcon;  // sprite name of the skin's icon
  std::string UnitName;  // the skin's label, as shown

  static inline OnHealthChange onHealthChanged;

  void Init(float maxHP);
  float CurrentHp();
  float MaxHp();
  float Noramalized();
  void SubstractHealth(float damage);
  void AddHealth(float amount);
  void AddHealth(float amount, RestoreHealthMethod method);
  void SendHealthUpdateEvent();

  // Sets the points directly (clamped to [0, limit]); the hero's death and revive use it.
  void SetCurrentHp(float hp);
  float NormalizedHealth() { return Noramalized(); }

  UnitStatsManager* StatsManager();

  void OnDestroy() override;

 private:
  IResourceStorage<int>& Storage();
  IResourceOperations<int>& Operations();
  // The cached handles when they still belong to the current store.
  bool Cached();

  engine::Ref<UnitStatsManager> _statsManager;
  std::unique_ptr<IntResourceStorage> _ownStore;  // only without a stats manager
  engine::Subscription _watch;
  // The store's "health" value and limit, kept from Init (read every physics step).
  std::shared_ptr<const engine::ReadOnlyReactiveProperty<int>> _amount;
  std::shared_ptr<const engine::ReadOnlyReactiveProperty<std::optional<int>>> _limit;
  const void* _amountStore = nullptr;  // the store they belong to
};

}  // namespace game
