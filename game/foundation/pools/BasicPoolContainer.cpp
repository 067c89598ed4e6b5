/*
 * Shortens a class's type name into a holder name.
 */
#include "game/foundation/pools/BasicPoolContainer.h"

namespace game {

std::string PoolHolderName(const std::type_info& elementClass) {
  std::string name = FullTypeName(elementClass);
  // Stopping at the first '<' ignores namespaces in template arguments: game::Box<game::Item>
  // gives pool.Box<game::Item>.
  const std::size_t end = std::min(name.find('<'), name.size());
  const std::size_t colon = name.rfind("::", end);
  if (colon != std::string::npos) name.erase(0, colon + 2);
  return "pool." + name;
}

}  // namespace game
