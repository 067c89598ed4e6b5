/*
 * Converts colours to and from hexadecimal text, two digits per channel. Writing clamps and rounds
 * each channel to a byte; reading collects all channels before it touches the output.
 */
#include "engine/math/Color.h"

namespace engine {

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

void AppendChannel(std::string& text, float channel) {
  // 0.5 scales to 127.5, rounds to the even 128 and prints as "80". A NaN channel clamps to 0 and
  // prints as "00".
  int byte = Mathf::RoundToInt(Mathf::Clamp01(channel) * 255.0f);
  text.push_back(kHexDigits[(byte >> 4) & 0xF]);
  text.push_back(kHexDigits[byte & 0xF]);
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

std::string Color::ToHexRGB() const {
  std::string text;
  text.reserve(6);
  AppendChannel(text, r);
  AppendChannel(text, g);
  AppendChannel(text, b);
  return text;
}

std::string Color::ToHexRGBA() const {
  std::string text = ToHexRGB();
  AppendChannel(text, a);
  return text;
}

bool Color::FromHex(std::string_view text, Color& out) {
  if (!text.empty() && text.front() == '#') text.remove_prefix(1);
  if (text.size() != 6 && text.size() != 8) return false;
  // The loop overwrites three or four entries, so six digits keep the alpha of 1.
  float channels[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  for (std::size_t i = 0; i < text.size() / 2; ++i) {
    int hi = HexValue(text[2 * i]);
    int lo = HexValue(text[2 * i + 1]);
    if (hi < 0 || lo < 0) return false;
    channels[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  out = Color(channels[0], channels[1], channels[2], channels[3]);
  return true;
}

}  // namespace engine
