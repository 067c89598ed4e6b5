// The battle HUD as drawn by the off-screen renderer over a small fight: the attack-power
// blocks, the blink after the hero's health changes, the enemy's panel and the heal button.
// Each check reads the few pixels that show one behaviour.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/ContentRoot.h"
#include "engine/render/SdlRenderer.h"
#include "engine/scene/Screen.h"
#include "engine/ui/SpriteStyles.h"
#include "engine/ui/UiDrawSource.h"
#include "game/core/ContentFiles.h"
#include "game/foundation/screens/UI.h"
#include "game/ui/BattleHudScreen.h"
#include "game/ui/UiRootBuilder.h"
#include "tests/fixtures/UiDriver.h"
#include "tests/game/combat/CombatTestWorld.h"

using engine::Color;
using engine::Vector2;

namespace {

constexpr int kW = 480, kH = 270;

class BattleHudView : public ::testing::Test {
 protected:
  void SetUp() override {
    w.Stage();
    hero = w.Hero();
    enemy = w.Enemy();
    engine::Screen::SetSize(kW, kH);
    game::UiRootBuilder::Build(nullptr);
    hud = game::UI::GetScreen<game::BattleHudScreen>();
    ASSERT_NE(hud, nullptr);
    hud->Show();
    w.Steps(60);
    renderer = engine::SdlRenderer::CreateOffscreen(kW, kH);
    ASSERT_NE(renderer, nullptr);
    sprites.LoadFile(engine::ContentPath(game::ContentFiles::Sprites));
    renderer->AddSource(&draw);
  }
  void Draw() {
    renderer->OnDraw();
    pixels = renderer->ReadPixels();
  }
  // A point of the widget's rectangle, by fractions of its size from its upper left.
  Vector2 Spot(const std::string& name, float fx = 0.5f, float fy = 0.5f) {
    engine::Vector2 centre;
    EXPECT_TRUE(ui.CenterOf(name, centre)) << name;
    engine::Transform* t = nullptr;
    for (auto* rt : w.engine().FindObjectsOfType<engine::RectTransform>())
      if (rt->gameObject().name() == name) t = &rt->transform();
    const Vector2 size = t ? t->gameObject().GetComponent<engine::RectTransform>()->sizeDelta() * (kH / 1080.0f) : Vector2();
    return Vector2(centre.x + (fx - 0.5f) * size.x, static_cast<float>(kH) - centre.y + (fy - 0.5f) * size.y);
  }
  Color Pixel(Vector2 p) const {
    const int x = std::clamp(static_cast<int>(p.x), 0, kW - 1), y = std::clamp(static_cast<int>(p.y), 0, kH - 1);
    const std::uint8_t* c = &pixels[(static_cast<std::size_t>(y) * kW + x) * 4];
    return Color(c[0] / 255.0f, c[1] / 255.0f, c[2] / 255.0f);
  }
  static bool Near(const Color& a, const Color& b, float tol = 0.08f) {
    return std::abs(a.r - b.r) < tol && std::abs(a.g - b.g) < tol && std::abs(a.b - b.b) < tol;
  }
  Color Sprite(const std::string& name) { return sprites.Find(name)->color; }

  combat_test::CombatTestWorld w;
  testing_support::UiDriver ui{w.units.world};
  game::PlayerController* hero = nullptr;
  game::DummyEnemy* enemy = nullptr;
  game::BattleHudScreen* hud = nullptr;
  std::unique_ptr<engine::SdlRenderer> renderer;
  engine::SpriteStyles sprites;
  engine::UiDrawSource draw{&sprites};
  std::vector<std::uint8_t> pixels;
};

// Half the limit fills two and a half of the five blocks; no limit leaves them as they are.
TEST_F(BattleHudView, AttackPowerFillsTheBlocksInTurn) {
  hud->UpdateAttackPower(50, 100);
  hud->UpdateAttackPower(90, std::nullopt);
  hud->UpdateAttackPower(90, 0);
  Draw();
  const Color power = Sprite("bar_power");
  struct Case {
    const char* block;
    float fx;
    bool filled;
  };
  const Case cases[] = {{"Block0", 0.5f, true}, {"Block1", 0.9f, true}, {"Block2", 0.3f, true},
                        {"Block2", 0.75f, false}, {"Block3", 0.2f, false}, {"Block4", 0.5f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.block) + " at " + std::to_string(c.fx));
    EXPECT_EQ(Near(Pixel(Spot(c.block, c.fx)), power), c.filled);
  }
}

// A hit on the living hero reddens the middle of the screen for a moment; a blow that
// kills him does not.
TEST_F(BattleHudView, TheHerosHealthChangeBlinksTheScreen) {
  const Vector2 middle(kW / 2.0f, kH / 2.0f + 20);
  Draw();
  const Color calm = Pixel(middle);
  hero->Health()->SubstractHealth(hero->Health()->MaxHp() / 4);
  w.Steps(4);
  Draw();
  const Color flash = Pixel(middle);
  EXPECT_GT(flash.r - flash.b, calm.r - calm.b + 0.1f) << "redder during the blink";
  w.Steps(40);
  Draw();
  EXPECT_TRUE(Near(Pixel(middle), calm, 0.02f)) << "gone after the blink";
  hero->Health()->SubstractHealth(hero->Health()->MaxHp());
  w.Steps(4);
  Draw();
  EXPECT_TRUE(Near(Pixel(middle), calm, 0.02f)) << "no blink at death";
}

// The enemy's panel stays hidden until an enemy is struck, then shows its health.
TEST_F(BattleHudView, TheStruckEnemysPanelShowsItsHealth) {
  Draw();
  const Color health = Sprite("bar_health");
  EXPECT_FALSE(Near(Pixel(Spot("EnemyHud", 0.1f, 0.73f)), health));
  enemy->Health()->SubstractHealth(enemy->Health()->MaxHp() * 0.6f);
  w.Steps(2);
  Draw();
  EXPECT_TRUE(Near(Pixel(Spot("EnemyHud", 0.1f, 0.73f)), health)) << "the bar's left";
  EXPECT_FALSE(Near(Pixel(Spot("EnemyHud", 0.8f, 0.73f)), health)) << "the lost 60 %";
}

// The heal button fades in when the hero stands in a safe zone and out when he leaves.
TEST_F(BattleHudView, TheHealButtonFollowsTheSafeZone) {
  const Color green = Sprite("button_green");
  Draw();
  EXPECT_FALSE(Near(Pixel(Spot("HealButton", 0.1f, 0.2f)), green));
  hud->SetSafeZoneState(true);
  w.Steps(30);
  Draw();
  EXPECT_TRUE(Near(Pixel(Spot("HealButton", 0.1f, 0.2f)), green));
  hud->SetSafeZoneState(false);
  w.Steps(30);
  Draw();
  EXPECT_FALSE(Near(Pixel(Spot("HealButton", 0.1f, 0.2f)), green));
}

}  // namespace
