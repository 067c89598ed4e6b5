#pragma once
// The pools of short visual effects, one per effect class and tag, built once for the whole
// run from the effects catalogue.
//
// Building, in the catalogue's list order: a container without templates is skipped; each
// template is made once to learn its effect class (the exact class of its
// EffectPoolableElement), the pool of (class, tag) is created when missing, and the copy
// becomes that pool's first element (AddElementTemplate). So two containers with one tag and
// class share one pool, and the same tag under another class is another pool. A template that
// cannot be made or has no EffectPoolableElement is logged and skipped.
//
// RetrieveElement<T>(tag) (AbstractPoolsManager) gives none for a tag no pool has;
// RetrieveEffect(tag) takes from the plain effect pool of the tag, else its particle pool.

#include <string>

#include "game/effects/EffectPoolableElement.h"
#include "game/effects/EffectsDictionaryStorage.h"
#include "game/foundation/pools/AbstractPoolsManager.h"

namespace game {

class EffectsPoolsManger : public AbstractPoolsManager {
 public:
  explicit EffectsPoolsManger(const EffectsDictionaryStorage& storage);

  EffectPoolableElement* RetrieveEffect(const std::string& tag);

 private:
  void AddTemplate(const std::string& tag, const std::string& templateName);
};

}  // namespace game
