/*
 * Turns remote text into a settings change: the raw text is checked against limits, then parsed,
 * and only a parsed node reaches the derived class's Node(node), whose result is returned.
 * Failures before that point log one warning and leave the object untouched.
 */
#include "game/foundation/config/AbstractTunableSettings.h"

#include "engine/core/Debug.h"
#include "engine/json/Json.h"
#include "engine/text/Format.h"
#include "game/foundation/utility/TypeName.h"

namespace game {

bool AbstractTunableSettings::ParseData(const std::string& data) {
  engine::Json node;
  std::string limit;
  if (!engine::CheckJsonLimits(data, &limit)) {
    WarnParseError(typeid(*this), "refused: " + limit);
    return false;
  }
  try {
    node = engine::Json::parse(data);
  } catch (const engine::Json::parse_error& e) {
    // The parser's own message quotes the text it stopped at, which may be a secret value.
    WarnParseError(typeid(*this), "not valid JSON (at byte " + std::to_string(e.byte) + ")");
    return false;
  } catch (const engine::Json::exception&) {
    // Takes the library's other exceptions; parse_error derives from this type, so its handler has
    // to come first.
    WarnParseError(typeid(*this), "not valid JSON");
    return false;
  }
  return Node(node);
}

std::string AbstractTunableSettings::GetSettings() const { return Node().dump(); }

void AbstractTunableSettings::WarnParseError(const std::type_info& type, std::string_view error) {
  engine::Debug::LogWarning(engine::Format("Error while parse remote data in {0} {1}", FullTypeName(type), error));
}

}  // namespace game
