/*
 * Copies a JSON tree while masking string members by name, leaving the input untouched. The text
 * form parses first, filters the tree, then dumps it compactly.
 */
#include "engine/json/RedactSecrets.h"

#include <algorithm>
#include <cctype>

namespace engine {

namespace {

bool LooksSecret(const std::string& name) {
  std::string lower(name);
  // tolower is undefined for negative char values, so bytes go through unsigned char.
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  // A substring is enough to match: "ApiKey" is masked, and so is "keyboard".
  for (const char* part : {"token", "key", "password", "secret"}) {
    if (lower.find(part) != std::string::npos) return true;
  }
  return false;
}

}  // namespace

Json RedactSecrets(const Json& value) {
  if (value.is_object()) {
    Json out = Json::object();
    for (auto it = value.begin(); it != value.end(); ++it) {
      if (it.value().is_string() && LooksSecret(it.key())) {
        out[it.key()] = "***";
      } else {
        out[it.key()] = RedactSecrets(it.value());
      }
    }
    return out;
  }
  if (value.is_array()) {
    Json out = Json::array();
    for (const Json& element : value) out.push_back(RedactSecrets(element));
    return out;
  }
  return value;
}

std::string RedactSecretsInText(std::string_view jsonText) {
  auto value = ParseJson(jsonText);
  // Only the size is reported, so none of the unparsed text reaches the result.
  if (!value) return "<not JSON, " + std::to_string(jsonText.size()) + " bytes>";
  return RedactSecrets(*value).dump();
}

}  // namespace engine
