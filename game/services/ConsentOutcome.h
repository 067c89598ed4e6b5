#pragma once
// Where the consent step stands: still waiting, consent not needed, or accepted.

namespace game {

enum class ConsentOutcome { Pending = 0, NotNeeded = 1, Accepted = 2 };

}  // namespace game
