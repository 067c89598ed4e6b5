// The figure's reading of clip names and its looks from content.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "game/units/UnitFigure.h"
#include "tests/fixtures/TestWorld.h"

using game::FigureAction;
using game::UnitFigure;

// Checks how a figure is drawn from plain data: a clip name gives an action and a variant, these
// and a phase from 0 to 1 give a pose, and a skin name gives a look. The pose functions are static
// and need no world. Only the looks test builds one, because it reads the error log.
TEST(UnitFigure, ClipNamesChooseTheActionAndItsVariant) {
  struct Case {
    const char* clip;
    FigureAction action;
    int variant;
  };
  // The number at the end is the variant, 0 where there is none. A word in the middle can change
  // the action: KnockDown_Up is KnockUp and KnockDown_End is Lying. Unknown and empty names become
  // Idle.
  const Case cases[] = {
      {"Idle", FigureAction::Idle, 0},          {"Walk", FigureAction::Walk, 0},
      {"Attack_3", FigureAction::Attack, 3},    {"Hit_1", FigureAction::Hit, 1},
      {"KnockDown_Up_0", FigureAction::KnockUp, 0}, {"KnockDown_End_0", FigureAction::Lying, 0},
      {"StandUp_0", FigureAction::StandUp, 0},  {"Death_1", FigureAction::Death, 1},
      {"AirFall_0", FigureAction::KnockDown, 0}, {"Fall", FigureAction::Air, 0},
      {"", FigureAction::Idle, 0},              {"SomethingNew_x", FigureAction::Idle, 0},
  };
  for (const Case& c : cases) {
    // Starts at a value no clip gives, so the function must write the variant even for names
    // without a number.
    int variant = -1;
    EXPECT_EQ(UnitFigure::ActionOfClip(c.clip, variant), c.action) << c.clip;
    EXPECT_EQ(variant, c.variant) << c.clip;
  }
}

TEST(UnitFigure, LyingAndStandingPosesKeepTheFigureAboveTheFloor) {
  const FigureAction actions[] = {FigureAction::Idle, FigureAction::Lying, FigureAction::Death, FigureAction::StandUp,
                                  FigureAction::Land};
  for (FigureAction a : actions)
    for (float phase : {0.0f, 0.5f, 1.0f}) {
      game::FigurePose p = UnitFigure::PoseFor(a, 0, phase);
      // The small negative bound lets a joint touch the floor with some rounding.
      for (const engine::Vector2& q : {p.hips, p.neck, p.foot[0], p.foot[1], p.hand[0], p.hand[1]})
        EXPECT_GT(q.y, -0.01f) << static_cast<int>(a) << " at " << phase;
    }
  // Lying, the head is down at the floor behind the feet; standing, it is on top.
  EXPECT_LT(UnitFigure::PoseFor(FigureAction::Lying, 0, 0).head.y, 0.4f);
  EXPECT_LT(UnitFigure::PoseFor(FigureAction::Lying, 0, 0).head.x, -1.0f);
  EXPECT_GT(UnitFigure::PoseFor(FigureAction::Idle, 0, 0).head.y, 1.5f);
}

TEST(UnitFigure, LooksComeFromContentAndFallBackByUnitType) {
  testing_support::TestWorld world;
  game::FigureLooks shipped = game::FigureLooks::LoadFile(game::FigureLooks::DefaultPath());
  // Has to come before the broken file is loaded, since that adds an error to the same log.
  EXPECT_FALSE(world.log().Contains(engine::LogType::Error, ""));
  EXPECT_EQ(shipped.For("HeroSkin", game::UnitType::Enemy).skin, "HeroSkin");
  // Asked for as an enemy, whose fallback look has no mask, so the mask shows that the skin's own
  // entry wins over the unit type.
  EXPECT_TRUE(shipped.For("HeroSkin", game::UnitType::Enemy).mask);
  // An unknown skin takes its unit type's look.
  EXPECT_TRUE(shipped.For("NoSuchSkin", game::UnitType::Player).mask);
  EXPECT_FALSE(shipped.For("NoSuchSkin", game::UnitType::Enemy).mask);

  const std::string path = "/tmp/sidebrawl-figures-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + ".json";
  // The stream is a temporary that closes at the end of this statement, so the text is on disk
  // before LoadFile opens it.
  std::ofstream(path) << R"({"looks": [{"skin": "HeroSkin", "body": "red"}]})";
  game::FigureLooks broken = game::FigureLooks::LoadFile(path);
  std::remove(path.c_str());
  EXPECT_TRUE(world.log().Contains(engine::LogType::Error, "body"));
  EXPECT_TRUE(broken.looks.empty());
  // The faulty entry was dropped, leaving no looks at all, and a player still gets a mask: the
  // fallback by unit type does not depend on the file.
  EXPECT_TRUE(broken.For("HeroSkin", game::UnitType::Player).mask);
}

// The head alone (where the health bar and the numbers start) is the head of the whole pose,
// to the bit, for every action, variant and phase, upright or tipped over.
TEST(UnitFigure, HeadAloneIsThePosesHead) {
  // Walks the enum by number from Idle to Stunned, so an action placed outside that range would
  // not be covered.
  for (int a = static_cast<int>(FigureAction::Idle); a <= static_cast<int>(FigureAction::Stunned); ++a)
    for (int variant = 0; variant < 4; ++variant)
      for (float phase : {-0.5f, 0.0f, 0.1f, 0.25f, 0.333f, 0.5f, 0.6f, 0.77f, 1.0f, 1.5f}) {
        const auto action = static_cast<FigureAction>(a);
        const engine::Vector2 head = UnitFigure::HeadFor(action, variant, phase);
        const engine::Vector2 whole = UnitFigure::PoseFor(action, variant, phase).head;
        // Exact equality on purpose: HeadFor must do the same arithmetic as PoseFor, so a change
        // to one that is only nearly equal in the other fails here.
        EXPECT_EQ(head.x, whole.x) << a << " " << variant << " " << phase;
        EXPECT_EQ(head.y, whole.y) << a << " " << variant << " " << phase;
      }
}
