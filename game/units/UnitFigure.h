#pragma once
// How a unit looks in the world view: a figure of a torso, a head and four two-part limbs,
// posed by the clip its animator plays and how far into that clip it is, and coloured by
// the look of its skin (content/units/figures.json).
//
// - Poses are built in the figure's own plane: x forward (the way the unit faces), y up,
//   metres from the feet of a figure 1.8 m tall; the drawing scales them to the unit's
//   capsule. Index 0 of a limb pair is the side nearer the camera.
// - Clip names choose the action by their prefix ("Attack_2" is the third attack, "Walk"
//   walks); a clip nobody knows stands idle. Attacks alternate the punching arm, the fourth
//   attack kicks; knock-downs and deaths tip the figure onto its back over the clip, and a
//   stand-up brings it back.
// - Looks are found by the skin's template name; a skin without a look takes the built-in
//   look of its unit type (the hero's or the enemies'), so a unit is never invisible.

#include <string>
#include <string_view>
#include <vector>

#include "engine/draw/DrawList.h"
#include "engine/draw/ScreenProjection.h"
#include "engine/json/FieldTable.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "game/units/UnitType.h"

namespace game {

class AbstractUnit;

enum class FigureAction { Idle, Walk, Run, Attack, Hit, Defend, Air, Land, KnockUp, KnockDown, Lying, StandUp, Death, Stunned };

struct FigurePose {
  engine::Vector2 hips, neck, head;
  engine::Vector2 elbow[2], hand[2], knee[2], foot[2];
  float headRadius = 0.15f;
};

struct FigureLook {
  std::string skin;  // the skin's template name
  engine::Color body{0.5f, 0.5f, 0.5f, 1};
  engine::Color limbs{0.4f, 0.4f, 0.4f, 1};
  engine::Color head{0.85f, 0.7f, 0.55f, 1};
  engine::Color trim{1, 1, 1, 1};  // eyes and the chest mark
  bool mask = false;               // a wide visor over the whole face (the hero's mask)

  static const engine::FieldTable<FigureLook>& JsonFields();
  static FigureLook Hero();
  static FigureLook Enemy();
};

struct FigureLooks {
  std::vector<FigureLook> looks;

  static const engine::FieldTable<FigureLooks>& JsonFields();
  static std::string DefaultPath();
  // Reads `path`; a file that cannot be read is logged and leaves the built-in looks.
  static FigureLooks LoadFile(const std::string& path);
  const FigureLook& For(const std::string& skin, UnitType type) const;

 private:
  FigureLook _hero = FigureLook::Hero();
  FigureLook _enemy = FigureLook::Enemy();
};

class UnitFigure {
 public:
  static FigureAction ActionOfClip(std::string_view clip, int& variant);
  // `phase` is the share of the clip played, 0..1.
  static FigurePose PoseFor(FigureAction action, int variant, float phase);
  // PoseFor(...).head alone, worked out with the same arithmetic.
  static engine::Vector2 HeadFor(FigureAction action, int variant, float phase);
  // What the unit does now, from its animator (idle without one; a dead unit lies dead).
  static FigureAction ActionOf(AbstractUnit& unit, int& variant, float& phase);
  // The pose of the unit now: PoseFor(ActionOf(unit)).
  static FigurePose PoseOf(AbstractUnit& unit);
  // The skin's template name (the model object's name), empty without a model.
  static std::string SkinOf(AbstractUnit& unit);
  // World position of a pose point of the unit.
  static engine::Vector3 ToWorld(AbstractUnit& unit, const engine::Vector2& local, float side = 0);
  // The top of the head in world space (where the health bar and numbers start).
  static engine::Vector3 HeadTop(AbstractUnit& unit);
  // Adds the figure's shapes: far limbs, torso, head, near limbs.
  static void Draw(engine::DrawList& list, const engine::ScreenProjection& view, AbstractUnit& unit,
                   const FigureLook& look);
};

}  // namespace game
