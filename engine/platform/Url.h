#pragma once
// Which links the game may hand to the operating system.
//
// IsSafeWebUrl(url) is true only for an absolute web address:
// - the scheme is http or https (any letter case), followed by "://";
// - then a host: letters, digits, '-' and '.' (not starting with '-' or '.'), or an IPv6
//   literal in brackets; optionally ":port" with 1 to 5 digits, 1..65535;
// - no user name or password before the host ('@' in the host part);
// - the rest (path, query, fragment) starts with '/', '?' or '#';
// - no spaces, control characters or non-ASCII bytes anywhere (encode them as %XX).
// Everything else (other schemes such as intent:, file:, javascript:, relative paths, an
// empty host) is refused: remote configuration can set these links, and the desktop hands
// them to the system's opener.

#include <string_view>

namespace engine {

bool IsSafeWebUrl(std::string_view url);

}  // namespace engine
