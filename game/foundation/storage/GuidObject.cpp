/*
 * Gives records that arrive without a key a random GUID, and checks the shape of GUID text.
 * OnLoaded keeps a non-empty key as it is, without checking its form.
 */
#include "game/foundation/storage/GuidObject.h"

#include <cctype>
#include <random>

#include "engine/core/Debug.h"

namespace game {

void GuidObject::OnLoaded(const std::string& where) {
  if (!SecretUniqueKey.empty()) return;
  SecretUniqueKey = NewGuid();
  engine::Debug::LogError((where.empty() ? std::string("A record") : where) +
                          " has no SecretUniqueKey; it got " + SecretUniqueKey +
                          " for this run only, so its saved state will not be found again");
}

std::string GuidObject::NewGuid() {
  std::random_device entropy;
  unsigned char bytes[16];
  for (int i = 0; i < 16; i += 4) {
    unsigned value = entropy();
    // Splits each draw into four bytes, lowest first, so four draws fill the 16 bytes.
    for (int j = 0; j < 4; ++j) bytes[i + j] = static_cast<unsigned char>(value >> (8 * j));
  }
  bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);  // version 4
  bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);  // variant 1
  static const char* hex = "0123456789abcdef";
  std::string text;
  for (int i = 0; i < 16; ++i) {
    // Dashes before bytes 4, 6, 8 and 10 land at text positions 8, 13, 18 and 23, where IsGuidText
    // expects them.
    if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
    text += hex[bytes[i] >> 4];
    text += hex[bytes[i] & 0x0F];
  }
  return text;
}

bool GuidObject::IsGuidText(const std::string& text) {
  if (text.size() != 36) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    // The cast matters because isxdigit is undefined for negative char values; upper-case hex also
    // passes.
    if (dash ? text[i] != '-' : !std::isxdigit(static_cast<unsigned char>(text[i]))) return false;
  }
  return true;
}

}  // namespace game
