/*
 * Converts the three flags to and from a JSON object. Text enters through SetJsonData, which
 * parses it and passes the node to SetJson, so both share one set of rules for absent and damaged
 * values.
 */
#include "game/services/PlatformBool.h"

#include "engine/core/Debug.h"
#include "engine/text/Format.h"

namespace game {

namespace {
void WarnDamaged(const std::string& text) { engine::Debug::LogWarning(engine::Format("Json data is damaged : {0}", text)); }
}  // namespace

engine::Json PlatformBool::GetJson() const {
  engine::Json node = engine::Json::object();
  node["ios"] = ios;
  node["android"] = android;
  node["desktop"] = desktop;
  return node;
}

bool PlatformBool::SetJson(const engine::Json& node) {
  if (node.is_null()) {  // an absent node: every flag off
    ios = android = desktop = false;
    return true;
  }
  if (!node.is_object()) {
    // With the replace handler, invalid UTF-8 in the node becomes a replacement character; the
    // default handler would throw while the warning is being built.
    WarnDamaged(node.dump(-1, ' ', false, engine::Json::error_handler_t::replace));
    return false;
  }
  // For example, {"ios":true,"android":1} sets ios to true and stops at android, since a number is
  // not a boolean; android and desktop keep their old values.
  for (auto [key, flag] : {std::pair<const char*, bool*>{"ios", &ios}, {"android", &android}, {"desktop", &desktop}}) {
    auto it = node.find(key);
    if (it == node.end() || it->is_null()) {
      *flag = false;
    } else if (it->is_boolean()) {
      *flag = it->get<bool>();
    } else {
      WarnDamaged(node.dump(-1, ' ', false, engine::Json::error_handler_t::replace));
      return false;
    }
  }
  return true;
}

bool PlatformBool::SetJsonData(const std::string& text) {
  auto node = engine::ParseJson(text);
  // Text that does not parse leaves all three flags untouched.
  if (!node) {
    WarnDamaged(text);
    return false;
  }
  return SetJson(*node);
}

}  // namespace game
