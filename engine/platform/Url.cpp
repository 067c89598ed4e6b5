/*
 * Decides whether a text is a plain http or https URL with an acceptable host and port.
 * IsSafeWebUrl checks the characters, strips the scheme, then splits the authority into host and
 * port for the helpers. The path, query and fragment get only the character check.
 */
#include "engine/platform/Url.h"

#include <cctype>

namespace engine {

namespace {

// The prefix must be lower case, since only the text is folded.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  return true;
}

bool IsHostChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.';
}

bool IsValidPort(std::string_view port) {
  // At most five digits keeps the value below 100000, so it can't overflow.
  if (port.empty() || port.size() > 5) return false;
  long value = 0;
  for (char c : port) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    value = value * 10 + (c - '0');
  }
  return value >= 1 && value <= 65535;
}

bool IsValidHost(std::string_view host) {
  if (host.empty()) return false;
  if (host.front() == '[') {
    // Needs at least one character between the brackets. Only the character set is checked, not
    // the address structure.
    if (host.size() < 3 || host.back() != ']') return false;
    for (char c : host.substr(1, host.size() - 2))
      if (!std::isxdigit(static_cast<unsigned char>(c)) && c != ':' && c != '.') return false;
    return true;
  }
  if (host.front() == '-' || host.front() == '.') return false;
  for (char c : host)
    if (!IsHostChar(c)) return false;
  return true;
}

}  // namespace

bool IsSafeWebUrl(std::string_view url) {
  for (char c : url) {
    auto b = static_cast<unsigned char>(c);
    // Refuses spaces, control characters and every non-ASCII byte.
    if (b <= 0x20 || b >= 0x7F) return false;
  }
  std::string_view rest;
  if (StartsWithNoCase(url, "https://"))
    rest = url.substr(8);
  else if (StartsWithNoCase(url, "http://"))
    rest = url.substr(7);
  else
    return false;

  std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
  // Refuses user info, which could make the text before '@' look like the host.
  if (authority.find('@') != std::string_view::npos) return false;
  std::string_view host = authority;
  // A colon after the closing bracket of an IPv6 literal, or any colon otherwise, starts the port.
  std::size_t portColon = std::string_view::npos;
  if (!authority.empty() && authority.front() == '[') {
    std::size_t close = authority.find(']');
    if (close == std::string_view::npos) return false;
    if (close + 1 < authority.size()) {
      if (authority[close + 1] != ':') return false;
      portColon = close + 1;
    }
  } else {
    portColon = authority.find(':');
  }
  if (portColon != std::string_view::npos) {
    // A colon with nothing after it is refused too, as an empty port is invalid.
    if (!IsValidPort(authority.substr(portColon + 1))) return false;
    host = authority.substr(0, portColon);
  }
  return IsValidHost(host);
}

}  // namespace engine
