#include "engine/graph/GenericSharedVariable.h"

#include <fmt/format.h>

namespace engine {

// The shortest text that reads back as the same float ("0.5", "2").
std::string FloatSharedVariable::Text(const float& value) const { return fmt::format("{}", value); }

}  // namespace engine
