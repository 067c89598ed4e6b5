/*
 * Keeps a unit's hit points in a resource store and reports changes through a shared static event.
 * Init writes the points and limit, caches the store's handles to both and starts a watch; damage
 * and healing then only change the store, and the watch notices the difference and raises the
 * event. Reads use the cached handles while the store is still the same one, and otherwise ask the
 * current store.
 */
#include "game/units/HealthSystem.h"

#include <cmath>
#include <memory>
#include <optional>
#include <utility>

#include "engine/math/Mathf.h"
#include "engine/reactive/ObserveEveryValueChanged.h"
#include "game/meta/IntResourceStorage.h"
#include "game/meta/IntResourcesService.h"
#include "game/meta/UnitResourcesList.h"
#include "game/units/AbstractUnit.h"
#include "game/units/AbstractUnitAnimator.h"
#include "game/units/KeptComponent.h"
#include "game/units/UnitStatsManager.h"

namespace game {

namespace {
// Stands in for a missing limit, so the health fraction is then close to 0.
constexpr float kNoLimit = 2147483648.0f;  // 2^31
}

HealthSystem::HealthSystem() {
  wantsFixedUpdate = false;
  wantsUpdate = false;
  wantsLateUpdate = false;
}

HealthSystem::~HealthSystem() { _watch.Dispose(); }

UnitStatsManager* HealthSystem::StatsManager() {
  return KeptComponent(_statsManager, [this] { return gameObject().GetComponent<UnitStatsManager>(); });
}

// Must choose the same store as Operations(), or reads would miss what was written; both share
// _ownStore, created by whichever runs first.
IResourceStorage<int>& HealthSystem::Storage() {
  if (UnitStatsManager* s = StatsManager())
    if (s->Resources) return s->Resources->ResourceStorage();
  if (!_ownStore) _ownStore = std::make_unique<IntResourceStorage>("", false);
  return *_ownStore;
}

IResourceOperations<int>& HealthSystem::Operations() {
  if (UnitStatsManager* s = StatsManager())
    if (s->Resources) return s->Resources->ResourceOperations();
  if (!_ownStore) _ownStore = std::make_unique<IntResourceStorage>("", false);
  return *_ownStore;
}

void HealthSystem::Init(float maxHP) {
  const int points = engine::Mathf::TruncToInt(maxHP);
  Operations().Set(UnitResourcesList::health, points);
  Operations().SetLimit(UnitResourcesList::health, points);
  // Ends the watch of an earlier Init, which would otherwise raise events beside the new one.
  _watch.Dispose();
  IResourceStorage<int>& storage = Storage();
  _amountStore = &storage;
  _amount = storage.GetResourceAmount(UnitResourcesList::health);
  _limit = storage.GetResourceLimit(UnitResourcesList::health);
  // The watch reads (points, checked): the read inside this call is (points, false) and
  // every frame's check reads true, so the first check always differs and raises the first
  // event on the unit's first frame, where listeners that subscribed after the unit's
  // creation hear it; the read inside this call raises nothing.
  auto amount = _amount;
  // Shared so that the flag outlives this call and keeps its value between reads.
  auto checked = std::make_shared<bool>(false);
  engine::Ref<HealthSystem> self(this);
  _watch = engine::ObserveEveryValueChanged(
               *amount,
               [amount, checked] {
                 // The pair is built before the flag is set: after Init(100) the reads are (100,
                 // false), then (100, true), which differs and raises the event, then (100, true)
                 // again, which does not.
                 const std::pair<int, bool> read(amount->Value(), *checked);
                 *checked = true;
                 return read;
               },
               [self](const std::pair<int, bool>& read) {
                 if (!read.second) return;
                 // The Ref gives null once the component is destroyed, so a late check does
                 // nothing.
                 if (HealthSystem* h = self.Get()) h->SendHealthUpdateEvent();
               })
               .AddTo(this);
}

// False before Init, and also when the unit's store has since been replaced, because the old
// handles would then show stale points.
bool HealthSystem::Cached() { return _amount && _limit && _amountStore == &Storage(); }

float HealthSystem::CurrentHp() {
  if (Cached()) return static_cast<float>(_amount->Value());
  return static_cast<float>(Storage().GetResourceAmount(UnitResourcesList::health)->Value());
}

float HealthSystem::MaxHp() {
  const std::optional<int> limit =
      Cached() ? _limit->Value() : Storage().GetResourceLimit(UnitResourcesList::health)->Value();
  return limit ? static_cast<float>(*limit) : kNoLimit;
}

// 50 points of a limit of 200 give 0.25.
float HealthSystem::Noramalized() {
  const bool cached = Cached();  // one look at the store for both (skills read it every step)
  const std::optional<int> kept = cached ? _limit->Value() : std::nullopt;
  const float limit = cached ? (kept ? static_cast<float>(*kept) : kNoLimit) : MaxHp();
  if (limit <= 0) return 0;
  return (cached ? static_cast<float>(_amount->Value()) : CurrentHp()) / limit;
}

void HealthSystem::SubstractHealth(float damage) {
  if (invulnerable) return;
  Operations().Spend(UnitResourcesList::health, engine::Mathf::TruncToInt(damage));
}

void HealthSystem::AddHealth(float amount) {
  Operations().Receive(UnitResourcesList::health, engine::Mathf::TruncToInt(amount));
}

// The effect is shown whatever the amount, even one that truncates to 0 points.
void HealthSystem::AddHealth(float amount, RestoreHealthMethod method) {
  if (AbstractUnit* unit = Unit())
    if (AbstractUnitAnimator* animator = unit->UnitAnimator()) animator->ShowRestoreHealthEffect(method);
  AddHealth(amount);
}

void HealthSystem::SetCurrentHp(float hp) {
  Operations().Set(UnitResourcesList::health, engine::Mathf::TruncToInt(hp));
}

void HealthSystem::SendHealthUpdateEvent() {
  // Checked first so that the fraction is not computed when nobody listens.
  if (onHealthChanged.Empty()) return;
  onHealthChanged.Raise(Noramalized(), Unit());
}

void HealthSystem::OnDestroy() { _watch.Dispose(); }

}  // namespace game
