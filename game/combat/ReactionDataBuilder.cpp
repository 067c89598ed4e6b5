#include "game/combat/ReactionDataBuilder.h"

namespace game {

}  // namespace game
