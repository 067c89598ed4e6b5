/*
 * Assembles the chain of damage senders for a unit. GetDamageSender picks the player or default
 * chain and adds the hit sender last; the player chain is the default one plus attack power. Each
 * call builds a new chain with its own senders, owned by the caller.
 */
#include "game/combat/DamageSenderUtility.h"

#include "game/combat/DamageSenders.h"
#include "game/combat/FocusMultiplicationConfig.h"
#include "game/foundation/config/ConfigData.h"
#include "game/units/AbstractUnit.h"

namespace game {

std::unique_ptr<UnitDamageSender> DamageSenderUtility::GetDamageSender(AbstractUnit* unit) {
  // A null unit takes the default branch, and the null is passed on to the senders.
  std::unique_ptr<UnitDamageSender> sender =
      unit && unit->unitType == UnitType::Player ? GetPLayerDamageSender(unit) : GetDefaultDamageSender(unit);
  // Only this method adds the hit sender; chains taken from the other getters come without it.
  sender->AddSender(std::make_shared<HitDamageSender>(unit));
  return sender;
}

std::unique_ptr<UnitDamageSender> DamageSenderUtility::GetPLayerDamageSender(AbstractUnit* unit) {
  std::unique_ptr<UnitDamageSender> sender = GetDefaultDamageSender(unit);
  // The hero gains attack power at most once per send.
  sender->AddSender(std::make_shared<AttackPowerDamageSender>(unit, 1));
  return sender;
}

// GetDamageSender does not come through here for enemies, so a sender added here would not reach
// its chains.
std::unique_ptr<UnitDamageSender> DamageSenderUtility::GetEnemyDamageSender(AbstractUnit* unit) {
  return GetDefaultDamageSender(unit);
}

std::unique_ptr<UnitDamageSender> DamageSenderUtility::GetDefaultDamageSender(AbstractUnit* unit) {
  auto sender = std::make_unique<UnitDamageSender>(unit);
  sender->AddSender(std::make_shared<DebugDamageSender>(unit));
  sender->AddSender(std::make_shared<LayerCheckDamageSender>(unit));
  sender->AddSender(std::make_shared<CalculationsDamageSender>(unit));
  sender->AddSender(std::make_shared<AnimatorDamageSender>(unit));
  sender->AddSender(
      std::make_shared<FocusMultiplierDamageSender>(unit, ConfigData::GetOrDefault<FocusMultiplicationConfig>()));
  sender->AddSender(std::make_shared<CritDamageSender>(unit));
  sender->AddSender(std::make_shared<VampirismDamageSender>(unit));
  sender->AddSender(std::make_shared<StoreLastTargetDamageSender>(unit));
  return sender;
}

}  // namespace game
