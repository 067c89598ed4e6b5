/*
 * Runs one hit description through a chain of links, each owning the next through a shared
 * pointer. The same arguments object travels by reference, so log text and changes made by one
 * link are seen by the links after it. A link that fails the argument check ends the send there.
 */
#include "game/combat/AbstractDamageSender.h"

#include "engine/core/Debug.h"
#include "engine/text/Format.h"
#include "game/units/AbstractUnit.h"

namespace game {

AbstractDamageSender::AbstractDamageSender(AbstractUnit* unit) : _unit(unit) {}

// Splices rather than replaces: with A->C, calling A.SetNextSender(B) gives A->B->C and returns C,
// the new end, ready for the next append. Null cuts off everything after this link.
IDamageSender* AbstractDamageSender::SetNextSender(std::shared_ptr<IDamageSender> nextHandler) {
  if (!nextHandler) {
    _nextSender.reset();
    return this;
  }
  std::shared_ptr<IDamageSender> former = std::move(_nextSender);
  _nextSender = std::move(nextHandler);
  IDamageSender* last = _nextSender->Last();
  if (former) last = last->SetNextSender(std::move(former));
  return last;
}

IDamageSender* AbstractDamageSender::Last() { return _nextSender ? _nextSender->Last() : this; }

bool AbstractDamageSender::IsValidArguments(const DamageSenderArguments& arguments) const {
  if (arguments.handlers && arguments.receivedDamage) return true;
  engine::Debug::LogError(engine::Format("{0} receiver haven't handlers or damage in arguments", Name()));
  return false;
}

void LinearDamageSender::SendDamage(DamageSenderArguments& arguments) {
  if (!IsValidArguments(arguments)) return;
  if (arguments.logging) arguments.logs += engine::Format("Started {0}", Name()) + "\n";
  ExecuteReceiveDamageStep(arguments);
  PassOn(arguments);
}

// A last link is never asked IsNeedStartNextSender; it goes straight to writing the log.
void ConditionalDamageSender::SendDamage(DamageSenderArguments& arguments) {
  if (!IsValidArguments(arguments)) return;
  if (arguments.logging) arguments.logs += "Started " + Name() + "\n";
  if (_nextSender && IsNeedStartNextSender(arguments)) {
    PassOn(arguments);
    return;
  }
  if (arguments.logging) engine::Debug::Trace(arguments.logs);
}

}  // namespace game
