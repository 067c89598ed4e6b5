#include "game/combat/reactions/SetGravityReaction.h"

#include "game/combat/IReactionVisitor.h"
#include "game/units/AbstractMovement.h"
#include "game/units/AbstractUnit.h"

namespace game {

void SetGravityReaction::Accept(IReactionVisitor& visitor, const DamageObjectPtr& receivedDamage) {
  // Parameters come only from a sequence's record: started by type alone it does nothing.
  visitor.Visit(*this, receivedDamage);
  SetRecord(nullptr);
}

void SetGravityReaction::OnComplete() {
  if (SetGravityReactionData* data = Data()) SetGravity(data->gravity);
}

void SetGravityReaction::SetGravity(bool value) {
  AbstractUnit* unit = Unit();
  if (AbstractMovement* movement = unit ? unit->Movement() : nullptr) movement->Gravity(value);
}

}  // namespace game
