#include "engine/ui/SpriteStyles.h"
#include "engine/core/BuildInfo.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Debug.h"
#include "engine/json/Json.h"

namespace engine {

std::string SpriteStyles::DefaultPath() {
  return std::string(engine::SourceContentDir()) + "/ui/sprites.json";
}

int SpriteStyles::LoadFile(const std::string& path) {
  std::ifstream in(path);
  if (!in) {
    Debug::LogError(path + ": cannot be read; sprites draw as plain rectangles");
    return 0;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  return LoadText(ss.str(), path);
}

int SpriteStyles::LoadText(const std::string& text, const std::string& source) {
  std::string limit;
  if (!CheckJsonLimits(text, &limit)) {
    Debug::LogError(source + ": refused, " + limit);
    return 0;
  }
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object() || !doc.contains("sprites") || !doc["sprites"].is_object()) {
    Debug::LogError(source + ": $.sprites: expected an object of sprite styles");
    return 0;
  }
  int loaded = 0;
  for (auto& [name, v] : doc["sprites"].items()) {
    const std::string where = source + ": $.sprites." + name;
    if (!v.is_object()) {
      Debug::LogError(where + ": expected an object; skipped");
      continue;
    }
    SpriteStyle s;
    if (v.contains("color")) {
      if (!v["color"].is_string() || !Color::FromHex(v["color"].get<std::string>(), s.color)) {
        Debug::LogError(where + ".color: expected \"RRGGBB\" or \"RRGGBBAA\"; skipped");
        continue;
      }
    }
    if (v.contains("shape")) {
      std::string shape = v["shape"].is_string() ? v["shape"].get<std::string>() : "";
      if (shape == "rect") s.shape = SpriteStyle::Shape::Rect;
      else if (shape == "roundrect") s.shape = SpriteStyle::Shape::RoundRect;
      else if (shape == "circle") s.shape = SpriteStyle::Shape::Circle;
      else {
        Debug::LogError(where + ".shape: expected \"rect\", \"roundrect\" or \"circle\"; skipped");
        continue;
      }
    }
    if (v.contains("label") && v["label"].is_string()) s.label = v["label"].get<std::string>();
    _styles[name] = std::move(s);
    ++loaded;
  }
  return loaded;
}

const SpriteStyle* SpriteStyles::Find(const std::string& name) const {
  auto it = _styles.find(name);
  return it == _styles.end() ? nullptr : &it->second;
}

}  // namespace engine
