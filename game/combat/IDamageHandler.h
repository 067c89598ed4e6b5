#pragma once
// One link of a victim's handler chain.

#include <memory>
#include <string>
#include <typeinfo>

#include "game/combat/DamageArguments.h"

namespace game {

class IDamageHandler {
 public:
  virtual ~IDamageHandler() = default;
  // `args` null is an invalid run (logged; the run stops).
  virtual void HandleDamage(const DamageObjectPtr& receivedDamage, DamageHandledArguments* args) = 0;
  virtual IDamageHandler* SetNextHandler(std::shared_ptr<IDamageHandler> nextHandler) = 0;
  virtual IDamageHandler* Last() = 0;
  virtual IDamageHandler* Next() const = 0;
  virtual const std::string& Name() const = 0;

  // This link when its exact class is T, else the next link's answer; null at the end.
  template <class T>
  T* Get() {
    for (IDamageHandler* link = this; link; link = link->Next())
      if (typeid(*link) == typeid(T)) return static_cast<T*>(link);
    return nullptr;
  }
};

}  // namespace game
