#pragma once
// One effect pool (see BasicPoolContainer.h for the rules). Elements are plain copies of
// object templates; a returned element keeps its world position as it goes back under the
// holder. The holder is "pool." + the element class's short name, or "pool." + a name.

#include <string>
#include <typeinfo>

#include "game/foundation/pools/AbstractPoolableElement.h"
#include "game/foundation/pools/BasicPoolContainer.h"

namespace game {

class PoolContainer : public BasicPoolContainer<AbstractPoolableElement, PoolContainer> {
 public:
  explicit PoolContainer(const std::type_info& elementClass);
  explicit PoolContainer(const std::string& name);

 protected:
  engine::GameObject* CreateCopy(const std::string& elementTemplate, engine::Transform* parent) override;
};

}  // namespace game
