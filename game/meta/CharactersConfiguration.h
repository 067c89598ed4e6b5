#pragma once
// The hero's levels and ranks. Least form: no fields until hero progression is built.

namespace game {

struct CharactersConfiguration {};

}  // namespace game
