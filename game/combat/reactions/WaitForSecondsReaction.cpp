#include "game/combat/reactions/WaitForSecondsReaction.h"

#include "game/combat/IReactionVisitor.h"
#include "game/foundation/routines/RoutineExtension.h"

namespace game {

void WaitForSecondsReaction::Accept(IReactionVisitor& visitor, const DamageObjectPtr& receivedDamage) {
  // Parameters come only from a sequence's record: started by type alone it does nothing.
  visitor.Visit(*this, receivedDamage);
  SetRecord(nullptr);
}

void WaitForSecondsReaction::Start() {
  WaitForSecondsReactionData* data = Data();
  if (!data) {
    SetStatus(SkillStatus::Failed);
    return;
  }
  RunRoutine(RoutineExtension::WaitAndStart(data->Duration, [this]() { Complete(); }));
}

}  // namespace game
