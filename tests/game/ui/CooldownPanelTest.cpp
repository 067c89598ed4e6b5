// The cooldown label: what it shows as the seconds run down, written only when that changes.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/text/Format.h"
#include "engine/ui/Text.h"
#include "game/ui/SkillButton.h"
#include "tests/fixtures/TestWorld.h"

namespace {

// The label shows the whole seconds left from 1 up and tenths below, as formatted from the
// value each time: checked at every tenth's turning point (the float on either side), at the
// whole seconds, and after something else wrote the label.
TEST(CooldownPanel, LabelShowsTheSecondsLeftAsFormattedAtEveryTurn) {
  testing_support::TestWorld world;
  game::CooldownPanel panel;
  auto* text = world.engine().CreateGameObject("CooldownText")->AddComponent<engine::Text>();
  panel.cooldownText = text;
  std::vector<float> left = {12.0f, 2.0f, std::nextafter(2.0f, 0.0f), 1.5f, 1.0f, std::nextafter(1.0f, 0.0f)};
  for (float turn : {0.95f, 0.85f, 0.75f, 0.65f, 0.55f, 0.45f, 0.35f, 0.25f, 0.15f, 0.05f})
    for (float r : {std::nextafter(turn, 1.0f), turn, std::nextafter(turn, 0.0f)}) left.push_back(r);
  left.push_back(1e-6f);
  left.push_back(0.0f);
  auto expected = [](float r) {
    return r >= 1 ? engine::Format("{0}", static_cast<int>(std::floor(r))) : engine::Format("{0:0.0}", r);
  };
  for (float r : left) {
    panel.currentCooldownValue = r;
    panel.Cooldown(0);  // r seconds left
    EXPECT_EQ(text->text(), expected(r)) << r;
    panel.Cooldown(0);
    EXPECT_EQ(text->text(), expected(r)) << r << ", shown again";
  }
  panel.currentCooldownValue = 0.3f;
  panel.Cooldown(0);
  text->setText("written over");
  panel.Cooldown(0);
  EXPECT_EQ(text->text(), "0.3") << "the label is written again after an outside change";
}

}  // namespace
