/*
 * Starts an attack: it copies the damage description, wraps it with the target list in one
 * arguments object and hands that to the first link of the sender chain. The constructor puts a
 * logging link at the head, so links added later come after it. DamageLogging is the shared switch
 * that the damage chains and the counter attacks ask before they format log text.
 */
#include "game/combat/UnitDamageSender.h"

#include "engine/core/Debug.h"
#include "engine/core/Log.h"
#include "engine/text/Format.h"
#include "game/combat/LogDamageSender.h"
#include "game/foundation/utility/StyledText.h"
#include "game/units/AbstractUnit.h"

namespace game {

bool DamageLogging() { return engine::Debug::Listened(); }

UnitDamageSender::UnitDamageSender(AbstractUnit* unit)
    : _unit(unit), _receivers(std::make_shared<LogDamageSender>(unit, "First receiver executed")) {}

void UnitDamageSender::AddSender(std::shared_ptr<IDamageSender> nextReceiver) {
  if (!nextReceiver) return;
  if (!_receivers) {
    _receivers = std::move(nextReceiver);
    return;
  }
  _receivers->Last()->SetNextSender(std::move(nextReceiver));
}

void UnitDamageSender::SendDamage(const DamageObject& receivedDamage, const std::vector<AbstractUnit*>& handlers) {
  if (!_receivers) return;
  // The copy keeps the caller's description unchanged. The target list is passed by address, so it
  // must stay alive until the chain returns.
  DamageSenderArguments arguments({}, DamageObject::Copy(&receivedDamage), &handlers);
  arguments.logging = DamageLogging();
  if (arguments.logging) {
    AbstractUnit* unit = _unit.Get();
    arguments.logs = StyledText::SetColor(engine::Format("Unit {0} send damage", unit ? unit->gameObject().name() : ""),
                                          engine::Color(0, 1, 0)) +
                     "\n";
  }
  _receivers->SendDamage(arguments);
}

std::vector<std::string> UnitDamageSender::SenderNames() const {
  std::vector<std::string> names;
  for (IDamageSender* link = _receivers.get(); link; link = link->Next()) names.push_back(link->Name());
  return names;
}

}  // namespace game
