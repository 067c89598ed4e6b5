#pragma once
// Log filter for settings JSON: every string member whose name contains "token", "key",
// "password" or "secret" (any case) gets the value "***", at any depth (inside objects and arrays). Other values are
// copied as they are. Use it on every settings or remote JSON that goes into a log line.

#include <string>
#include <string_view>

#include "engine/json/Json.h"

namespace engine {

Json RedactSecrets(const Json& value);
// The same over JSON text, giving compact text. Text that is not JSON, or goes beyond the
// limits of ParseJson, is returned as "<not JSON, N bytes>", since its secrets cannot be found.
std::string RedactSecretsInText(std::string_view jsonText);

}  // namespace engine
