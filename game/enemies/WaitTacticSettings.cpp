/*
 * Maps the waiting-tactic settings to their JSON keys and draws a tactic from a weighted list.
 * Each record has a field table built on first use and kept in a function static, so the returned
 * references stay valid. Tables of derived records start from the shared fields of their base and
 * append their own. Draw turns a random value into a slot, the slot into a name and the name into
 * an enum value, with Idle as the answer whenever a step has none.
 */
#include "game/enemies/WaitTacticSettings.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "game/foundation/utility/ValuesSplitter.h"

namespace game {

namespace {

// The position in the name list is the enum value, and the match is exact, including case. On
// failure out is left untouched, which Draw relies on to keep its Idle default.
bool TacticOfName(const std::string& name, ENEMYWAITTACTIC* out) {
  const std::vector<std::string>& names = WaitTacticNames();
  auto it = std::find(names.begin(), names.end(), name);
  if (it == names.end()) return false;
  *out = static_cast<ENEMYWAITTACTIC>(it - names.begin());
  return true;
}

// The fields every move settings record shares, for a record S derived from MoveSettings.
template <class S>
engine::FieldTable<S> MoveFields() {
  // The word template is needed because the table type depends on S. The field types are spelled
  // out because the address of an inherited member has the base record's member-pointer type, not
  // that of S.
  return engine::FieldTable<S>()
      .template Field<engine::Vector2>("duration", &S::duration)
      .template Field<float>("moveSpeed", &S::moveSpeed)
      .template Field<bool>("lookAtTarget", &S::lookAtTarget);
}

// Builds on MoveFields, so a field added there reaches the distance-based records as well.
template <class S>
engine::FieldTable<S> KeepDistanceFields() {
  return MoveFields<S>()
      .template Field<engine::Vector2>("distance", &S::distance)
      .template Field<BehaviourForBadPosition>("behaviourNearWalls", &S::behaviourNearWalls);
}

}  // namespace

const std::vector<std::string>& WaitTacticNames() {
  // Reordering these names without the enum would silently map content to other tactics, because
  // only the position links the two.
  static const std::vector<std::string> names{"Idle",           "MoveRandom", "MoveBehind", "KeepDistance",
                                              "KeepMinDistance", "FakeMove",   "Retreat"};
  return names;
}

ENEMYWAITTACTIC EnemyWalkList::Draw(engine::RandomSource& random) const {
  if (values.empty()) return ENEMYWAITTACTIC::Idle;
  ENEMYWAITTACTIC tactic = ENEMYWAITTACTIC::Idle;
  // A list with n cut points needs n + 1 names: cut points 0.3 and 0.7 need three. The default
  // list, no cut points and the single name Idle, counts as sized.
  if (values.size() < arr.size() + 1) {
    // An unsized table answers the default (an empty name, with the table's warning), read
    // as Idle like an unknown one.
    ValuesSplitter<std::string> table;
    table.arr = arr;
    table.values = values;
    // The drawn name is dropped and tactic still holds Idle, so the call matters only for its side
    // effects.
    table.GetRandomValue(random);
    return tactic;
  }
  // A sized one is drawn in place: enemies draw their tactics all fight long.
  const std::string& name = values[static_cast<std::size_t>(Splitter::IndexOfChance(arr, random.Value01()))];
  // The lookup runs first and fills tactic on success. An empty name also ends as Idle but logs
  // nothing.
  if (!TacticOfName(name, &tactic) && !name.empty())
    engine::Debug::LogWarning("EnemyWalkList: unknown wait tactic \"" + name + "\", waiting idle");
  return tactic;
}

const engine::FieldTable<EnemyWalkList>& EnemyWalkList::JsonFields() {
  static const auto table =
      engine::FieldTable<EnemyWalkList>().Field("arr", &EnemyWalkList::arr).Field("values", &EnemyWalkList::values);
  return table;
}

float MoveSettings::Duration(engine::RandomSource& random) const { return random.Range(duration.x, duration.y); }

const engine::FieldTable<MoveSettings>& MoveSettings::JsonFields() {
  static const auto table = MoveFields<MoveSettings>();
  return table;
}

const engine::FieldTable<MoveRandomSettings>& MoveRandomSettings::JsonFields() {
  using S = MoveRandomSettings;
  static const auto table =
      MoveFields<S>().Field("moveRadius", &S::moveRadius).Field("xAxisBorder", &S::xAxisBorder).Field("stayDelay", &S::stayDelay);
  return table;
}

const engine::FieldTable<MoveBehindSettings>& MoveBehindSettings::JsonFields() {
  using S = MoveBehindSettings;
  static const auto table =
      MoveFields<S>().Field("distance", &S::distance).Field("enemyInFrontOfPlayer", &S::enemyInFrontOfPlayer);
  return table;
}

const engine::FieldTable<KeepDistanceSettings>& KeepDistanceSettings::JsonFields() {
  static const auto table = KeepDistanceFields<KeepDistanceSettings>();
  return table;
}

const engine::FieldTable<FakeMoveSettings>& FakeMoveSettings::JsonFields() {
  using S = FakeMoveSettings;
  // Only rushDistance is new here; distance and behaviourNearWalls come from the shared fields and
  // stay separate from it.
  static const auto table = KeepDistanceFields<S>().Field("rushDistance", &S::rushDistance);
  return table;
}

const engine::FieldTable<RetreatSettings>& RetreatSettings::JsonFields() {
  using S = RetreatSettings;
  static const auto table = KeepDistanceFields<S>().Field("angle", &S::angle);
  return table;
}

const engine::FieldTable<WaitTacticSettings>& WaitTacticSettings::JsonFields() {
  using S = WaitTacticSettings;
  // Nests the tables of the other records. keepDistance and keepMinDistance have the same record
  // type, so only their keys tell them apart in content.
  static const auto table = engine::FieldTable<S>()
                                .Field("waitTacticList", &S::waitTacticList)
                                .Field("afterAttackTacticList", &S::afterAttackTacticList)
                                .Field("idle", &S::idle)
                                .Field("randomMove", &S::randomMove)
                                .Field("behindMove", &S::behindMove)
                                .Field("keepDistance", &S::keepDistance)
                                .Field("keepMinDistance", &S::keepMinDistance)
                                .Field("fakeMove", &S::fakeMove)
                                .Field("retreat", &S::retreat);
  return table;
}

}  // namespace game
