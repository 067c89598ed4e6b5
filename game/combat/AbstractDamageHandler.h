#pragma once
// The base of a handler link, and its two kinds:
// - LinearDamageHandler: checks the arguments, appends "Started {Name}\n", runs its step and
//   passes on; at the end of the chain it writes the log text.
// - ConditionalDamageHandler: checks, asks NeedStartNextHandler, appends
//   "Start {Name} start next:{True|False}\n" (green/red); passes on when the answer is true
//   and there is a next link, otherwise writes the log text.
// Missing arguments log "{Name} handler haven't arguments" and the run stops.

#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "game/combat/IDamageHandler.h"

namespace game {

class AbstractUnit;

class AbstractDamageHandler : public IDamageHandler {
 public:
  explicit AbstractDamageHandler(AbstractUnit* unit);
  IDamageHandler* SetNextHandler(std::shared_ptr<IDamageHandler> nextHandler) override;
  IDamageHandler* Last() override;
  IDamageHandler* Next() const override { return _nextHandler.get(); }

  AbstractUnit* Unit() const { return _unit.Get(); }

 protected:
  virtual bool IsValidArguments(const DamageHandledArguments* args) const;
  void PassOn(const DamageObjectPtr& receivedDamage, DamageHandledArguments* args) {
    if (_nextHandler) _nextHandler->HandleDamage(receivedDamage, args);
  }
  static void WriteLog(const DamageHandledArguments& args);

  std::shared_ptr<IDamageHandler> _nextHandler;
  engine::Ref<AbstractUnit> _unit;
};

class LinearDamageHandler : public AbstractDamageHandler {
 public:
  using AbstractDamageHandler::AbstractDamageHandler;
  void HandleDamage(const DamageObjectPtr& receivedDamage, DamageHandledArguments* args) final;

 protected:
  virtual void ExecuteHandler(const DamageObjectPtr& receivedDamage, DamageHandledArguments& args) = 0;
};

class ConditionalDamageHandler : public AbstractDamageHandler {
 public:
  using AbstractDamageHandler::AbstractDamageHandler;
  void HandleDamage(const DamageObjectPtr& receivedDamage, DamageHandledArguments* args) final;

 protected:
  virtual bool NeedStartNextHandler(const DamageObjectPtr& receivedDamage, DamageHandledArguments& args) = 0;
};

}  // namespace game
