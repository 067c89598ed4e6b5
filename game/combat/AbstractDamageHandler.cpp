/*
 * Runs damage through a chain of linked handlers that share one arguments object and its log text.
 * A linear link does its step and passes on, while a conditional link may end the run; the link
 * where the run ends writes the text gathered so far.
 */
#include "game/combat/AbstractDamageHandler.h"

#include "engine/core/Debug.h"
#include "engine/text/Format.h"
#include "game/foundation/utility/StyledText.h"
#include "game/units/AbstractUnit.h"

namespace game {

AbstractDamageHandler::AbstractDamageHandler(AbstractUnit* unit) : _unit(unit) {}

// Inserts rather than replaces: for A followed by C, setting B on A gives A, B, C and returns C.
// The result is the end of the chain, ready for appending. Null cuts off what followed and returns
// this link.
IDamageHandler* AbstractDamageHandler::SetNextHandler(std::shared_ptr<IDamageHandler> nextHandler) {
  if (!nextHandler) {
    _nextHandler.reset();
    return this;
  }
  // The former rest is taken out first, or the next assignment would release it.
  std::shared_ptr<IDamageHandler> former = std::move(_nextHandler);
  _nextHandler = std::move(nextHandler);
  IDamageHandler* last = _nextHandler->Last();
  if (former) last = last->SetNextHandler(std::move(former));
  return last;
}

IDamageHandler* AbstractDamageHandler::Last() { return _nextHandler ? _nextHandler->Last() : this; }

bool AbstractDamageHandler::IsValidArguments(const DamageHandledArguments* args) const {
  if (args) return true;
  engine::Debug::LogError(engine::Format("{0} handler haven't arguments", Name()));
  return false;
}

void AbstractDamageHandler::WriteLog(const DamageHandledArguments& args) {
  if (args.logging) engine::Debug::Trace(args.logs);
}

void LinearDamageHandler::HandleDamage(const DamageObjectPtr& receivedDamage, DamageHandledArguments* args) {
  if (!IsValidArguments(args)) return;
  if (args->logging) args->logs += engine::Format("Started {0}\n", Name());
  ExecuteHandler(receivedDamage, *args);
  if (_nextHandler)
    _nextHandler->HandleDamage(receivedDamage, args);
  else
    WriteLog(*args);
}

void ConditionalDamageHandler::HandleDamage(const DamageObjectPtr& receivedDamage, DamageHandledArguments* args) {
  if (!IsValidArguments(args)) return;
  // Asked once, before logging, because the text reports the answer. It can read True at the last
  // link, where the run ends anyway.
  const bool next = NeedStartNextHandler(receivedDamage, *args);
  if (args->logging)
    args->logs += engine::Format("Start {0} start next:{1}\n", Name(),
                                 next ? StyledText::SetColor("True", engine::Color(0, 1, 0))
                                      : StyledText::SetColor("False", engine::Color(1, 0, 0)));
  if (next && _nextHandler)
    _nextHandler->HandleDamage(receivedDamage, args);
  else
    WriteLog(*args);
}

}  // namespace game
