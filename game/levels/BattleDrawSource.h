#pragma once
// The fight as the player sees it, through the main camera: a background, the floor strip
// with its depth, the back wall and the stage walls, every unit's blob shadow and figure
// (UnitFigure), the webs as lines through their ropes, pooled effects as short bursts, thrown
// coins as gold discs and the damage numbers that rise from a hit (the enemies' health bars
// are the battle HUD's). Draws nothing without a main camera (the lobby).
//
// - Order: background, walls behind the floor, the lamps (FlashLightController: a post
//   LampHeight high with a glow while its lights are on), the floor, stage walls, shadows; then the
//   figures, webs and effects farthest first; then the numbers over everything.
// - Lit by the scene's light and ambient colour (engine/scene/Light.h): floors and tops
//   face up, walls and figures face the camera; without a light colours are as they are.
// - Geometry comes from the level's static boxes: the "Environment" layer is floor, the
//   "stage" layer is stage walls, and a boundary box on another layer is the back wall when
//   it stands behind the floor's middle (one in front would hide the fight: not drawn).
// - Damage numbers: each drawn frame compares every unit's health with the last frame it
//   was seen; a loss starts a number above its head that rises NumberRise metres over
//   NumberLifetime seconds of game time (a pause holds it) while fading. Units that go away
//   are forgotten; a unit seen for the first time starts no number.

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/draw/DrawList.h"
#include "engine/math/Vector3.h"
#include "game/units/UnitFigure.h"

namespace game {

inline constexpr float LampHeight = 3.2f;

class AbstractUnit;

struct DamageNumber {
  engine::Vector3 position;  // where it started, world space
  int amount = 0;
  float age = 0;             // seconds of game time
  bool onHero = false;
};

class BattleDrawSource : public engine::IDrawSource {
 public:
  static constexpr float NumberLifetime = 1.0f;
  static constexpr float NumberRise = 1.2f;

  explicit BattleDrawSource(FigureLooks looks = FigureLooks::LoadFile(FigureLooks::DefaultPath()))
      : _looks(std::move(looks)) {}

  int DrawOrder() const override { return 0; }
  void CollectDraw(engine::DrawList& list, int screenWidth, int screenHeight) override;

  const std::vector<DamageNumber>& Numbers() const { return _numbers; }

 private:
  struct Seen {
    engine::Ref<AbstractUnit> unit;
    float health = 0;
  };
  void TrackHealth(const std::vector<AbstractUnit*>& units);

  FigureLooks _looks;
  std::vector<Seen> _seen;
  std::vector<DamageNumber> _numbers;
  float _lastTime = -1;
};

}  // namespace game
