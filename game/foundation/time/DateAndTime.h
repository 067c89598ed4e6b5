#pragma once
// A date chosen by content: a named callback that yields a date (the notification conditions
// use it). An empty callback yields the smallest date.

#include <functional>
#include <string>

#include "engine/time/DateTime.h"

namespace game {

struct DateAndTime {
  std::string name;  // what the callback is, for logs
  std::function<engine::DateTime()> getter;

  engine::DateTime Invoke() const { return getter ? getter() : engine::DateTime::MinValue(); }
};

}  // namespace game
