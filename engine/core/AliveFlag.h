#pragma once
// The small shared flag an object keeps while it lives (see Object.h). Refs and owned
// event subscriptions hold a copy and test it, so they stay safe after the object is gone.

#include <memory>

namespace engine {

// Shared alive flag of an owner; true until the owner is destroyed.
using AliveFlag = std::shared_ptr<const bool>;

}  // namespace engine
