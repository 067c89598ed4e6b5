#pragma once
// Rich-text markup for logs and labels: "<color=#RRGGBB>text</color>" (the colour's RGB in
// upper-case hex, alpha dropped), "<size=N>text</size>", "<i>text</i>", "<b>text</b>".

#include <string>

#include "engine/math/Color.h"

namespace game {

struct StyledText {
  static std::string SetColor(const std::string& text, const engine::Color& color) {
    return "<color=#" + color.ToHexRGB() + ">" + text + "</color>";
  }
  static std::string SetSize(const std::string& text, int size) {
    return "<size=" + std::to_string(size) + ">" + text + "</size>";
  }
  static std::string Italic(const std::string& text) { return "<i>" + text + "</i>"; }
  static std::string Bold(const std::string& text) { return "<b>" + text + "</b>"; }
};

}  // namespace game
