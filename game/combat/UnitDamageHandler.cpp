/*
 * Holds a unit's linked chain of damage handlers and feeds each incoming hit into its first link.
 * AddHandler grows the chain, TakeHit starts it with fresh arguments for that hit, and
 * HandlersNames walks it through Next(). Only the first link is called from here; passing a hit
 * onward is up to the links.
 */
#include "game/combat/UnitDamageHandler.h"

#include "engine/core/Debug.h"
#include "engine/text/Format.h"
#include "game/foundation/utility/StyledText.h"
#include "game/units/AbstractUnit.h"

namespace game {

UnitDamageHandler::UnitDamageHandler(AbstractUnit* unit, std::shared_ptr<IDamageHandler> baseHandler)
    : _unit(unit), _handlersChain(std::move(baseHandler)) {}

void UnitDamageHandler::AddHandler(std::shared_ptr<IDamageHandler> nextHandler) {
  if (!nextHandler) return;
  if (!_handlersChain) {
    _handlersChain = std::move(nextHandler);
    return;
  }
  // The new link goes behind the current tail, so the order of AddHandler calls is the order of
  // the chain.
  _handlersChain->Last()->SetNextHandler(std::move(nextHandler));
}

void UnitDamageHandler::TakeHit(const DamageObjectPtr& receivedDamage) {
  if (!_handlersChain) return;
  DamageHandledArguments args;
  args.logging = DamageLogging();
  // The text is formatted only while someone listens; a unit that no longer exists is logged as
  // "Unknown".
  if (args.logging) {
    AbstractUnit* unit = _unit.Get();
    args.logs = StyledText::SetColor(engine::Format("{0} take damage", unit ? unit->gameObject().name() : "Unknown"),
                                     engine::Color(1, 1, 0)) +
                "\n";
  }
  _handlersChain->HandleDamage(receivedDamage, &args);
}

std::vector<std::string> UnitDamageHandler::HandlersNames() const {
  std::vector<std::string> names;
  for (IDamageHandler* link = _handlersChain.get(); link; link = link->Next()) names.push_back(link->Name());
  return names;
}

}  // namespace game
