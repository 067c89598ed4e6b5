#include "engine/core/Object.h"

namespace engine {

namespace {
std::uint64_t g_nextInstanceId = 1;  // ids only; never reused within a run
}

Object::Object() : _alive(std::make_shared<bool>(true)), _instanceId(g_nextInstanceId++) {}
Object::~Object() { *_alive = false; }

}  // namespace engine
