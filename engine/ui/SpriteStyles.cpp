/*
 * Parses a JSON table of sprite styles into a map looked up by name. LoadFile reads the whole file
 * and hands it to LoadText, which checks limits, parses, and builds each style in a local before
 * storing it, so a skipped entry leaves an earlier style of that name in place. Loads add or
 * replace entries without clearing the map.
 */
#include "engine/ui/SpriteStyles.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Debug.h"
#include "engine/json/Json.h"

namespace engine {

namespace {

// Fills `s`'s glyph from `g`; false (logged, naming the place) when any part is unusable.
bool ReadGlyph(const nlohmann::json& g, const std::string& where, SpriteStyle& s) {
  // contains must come before the lookup: the const operator[] of nlohmann::json has no defined
  // result for a missing key.
  if (!g.is_object() || !g.contains("polygons") || !g["polygons"].is_array()) {
    Debug::LogError(where + ": expected {\"color\", \"polygons\": [[[x, y], ...], ...]}; drawn without it");
    return false;
  }
  if (g.contains("color") && (!g["color"].is_string() || !Color::FromHex(g["color"].get<std::string>(), s.glyphColor))) {
    Debug::LogError(where + ".color: expected \"RRGGBB\" or \"RRGGBBAA\"; drawn without the glyph");
    return false;
  }
  const nlohmann::json& polygons = g["polygons"];
  for (std::size_t i = 0; i < polygons.size(); ++i) {
    const std::string at = where + ".polygons[" + std::to_string(i) + "]";
    const nlohmann::json& poly = polygons[i];
    if (!poly.is_array() || poly.size() < 3) {
      Debug::LogError(at + ": expected at least three [x, y] points; drawn without the glyph");
      return false;
    }
    std::vector<Vector2> points;
    for (const nlohmann::json& pt : poly) {
      if (!pt.is_array() || pt.size() != 2 || !pt[0].is_number() || !pt[1].is_number()) {
        Debug::LogError(at + ": expected [x, y] points of numbers; drawn without the glyph");
        return false;
      }
      const float x = pt[0].get<float>(), y = pt[1].get<float>();
      // Written as a negated range test so that NaN, which fails these comparisons, is rejected
      // too; the edges 0 and 1 are allowed.
      if (!(x >= 0 && x <= 1 && y >= 0 && y <= 1)) {
        Debug::LogError(at + ": a point lies outside the unit square; drawn without the glyph");
        return false;
      }
      points.emplace_back(x, y);
    }
    // Polygons are added as they pass, so a later failure leaves the earlier ones in s; the caller
    // clears them.
    s.glyph.push_back(std::move(points));
  }
  return true;
}

}  // namespace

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
  // With exceptions off, malformed text gives a discarded value, which the next test turns into a
  // logged error.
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
    // A bad glyph costs only the glyph: the entry is still stored and counted, unlike one with a
    // bad colour or shape.
    if (v.contains("glyph") && !ReadGlyph(v["glyph"], where + ".glyph", s)) s.glyph.clear();
    _styles[name] = std::move(s);
    ++loaded;
  }
  return loaded;
}

const SpriteStyle* SpriteStyles::Find(const std::string& name) const {
  auto it = _styles.find(name);
  // The pointer refers into the map. std::map keeps it valid while other names are added, but
  // replacing this name changes the style behind it.
  return it == _styles.end() ? nullptr : &it->second;
}

}  // namespace engine
