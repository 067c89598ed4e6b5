#pragma once
// The base of a sender link, and its two kinds:
// - LinearDamageSender: checks the arguments, appends "Started {Name}\n" to the log, runs its
//   step and passes on; the end of the chain writes nothing.
// - ConditionalDamageSender: checks, appends "Started {Name}\n", passes on when it has a next
//   link and IsNeedStartNextSender answers true; otherwise writes the log text.
// The argument check needs a description and a target list; without them the link logs
// "{Name} receiver haven't handlers or damage in arguments" and the send stops.

#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "game/combat/IDamageSender.h"

namespace game {

class AbstractUnit;

class AbstractDamageSender : public IDamageSender {
 public:
  explicit AbstractDamageSender(AbstractUnit* unit);
  IDamageSender* SetNextSender(std::shared_ptr<IDamageSender> nextHandler) override;
  IDamageSender* Last() override;
  IDamageSender* Next() const override { return _nextSender.get(); }

  AbstractUnit* Unit() const { return _unit.Get(); }

 protected:
  bool IsValidArguments(const DamageSenderArguments& arguments) const;
  void PassOn(DamageSenderArguments& arguments) {
    if (_nextSender) _nextSender->SendDamage(arguments);
  }

  engine::Ref<AbstractUnit> _unit;
  std::shared_ptr<IDamageSender> _nextSender;
};

class LinearDamageSender : public AbstractDamageSender {
 public:
  using AbstractDamageSender::AbstractDamageSender;
  void SendDamage(DamageSenderArguments& arguments) final;

 protected:
  virtual void ExecuteReceiveDamageStep(DamageSenderArguments& arguments) = 0;
};

class ConditionalDamageSender : public AbstractDamageSender {
 public:
  using AbstractDamageSender::AbstractDamageSender;
  void SendDamage(DamageSenderArguments& arguments) final;

 protected:
  virtual bool IsNeedStartNextSender(DamageSenderArguments& arguments) = 0;
};

}  // namespace game
