// The fight as drawn by the off-screen renderer: pixels read back where the camera puts the
// units, their bars and their numbers, the webs, and where the skill button shows its
// cooldown. No whole-frame images: each check looks at the few pixels that show one
// behaviour.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/draw/ScreenProjection.h"
#include "engine/render/SdlRenderer.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Light.h"
#include "engine/scene/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteStyles.h"
#include "engine/ui/UiDrawSource.h"
#include "engine/scene/Templates.h"
#include "game/foundation/screens/UI.h"
#include "game/foundation/visual/FlashLampSwitcher.h"
#include "game/levels/BattleDrawSource.h"
#include "game/skills/web/RopeWebSpawner.h"
#include "game/skills/throw/ThrowTemplates.h"
#include "game/ui/BattleHudScreen.h"
#include "game/ui/UiRootBuilder.h"
#include "game/ui/InputScreen.h"
#include "game/units/AbstractUnitAnimator.h"
#include "game/units/InputManager.h"
#include "game/units/UnitFigure.h"
#include "tests/fixtures/UiDriver.h"
#include "tests/game/combat/CombatTestWorld.h"
#include "engine/core/ContentRoot.h"
#include "game/core/ContentFiles.h"

using engine::Color;
using engine::Vector2;
using engine::Vector3;

namespace {

constexpr int kW = 480, kH = 270;

class BattleView : public ::testing::Test {
 protected:
  void SetUp() override {
    w.Stage();
    hero = w.Hero({0, 0, 0}, game::DIRECTION::Right);   // faces -x, toward the enemy
    enemy = w.Enemy({-1.4f, 0, 0}, game::DIRECTION::Left);
    engine::GameObject* cam = w.engine().CreateGameObject("Camera");
    cam->transform().setPosition(Vector3(-0.7f, 2.2f, 5.5f));
    cam->transform().setRotation(engine::Quaternion::Euler(12, 180, 0));  // x grows to the left
    camera = cam->AddComponent<engine::Camera>();
    engine::Screen::SetSize(kW, kH);
    renderer = engine::SdlRenderer::CreateOffscreen(kW, kH);
    ASSERT_NE(renderer, nullptr);
    renderer->AddSource(&draw);
    w.Steps(3);
  }

  void Draw() {
    renderer->OnDraw();
    pixels = renderer->ReadPixels();
    ASSERT_EQ(pixels.size(), static_cast<std::size_t>(kW) * kH * 4);
  }
  Vector2 At(const Vector3& world) const {
    Vector2 p;
    EXPECT_TRUE(engine::ScreenProjection(*camera, kW, kH).Project(world, p));
    return p;
  }
  Color Pixel(Vector2 p) const {
    int x = std::clamp(static_cast<int>(p.x), 0, kW - 1), y = std::clamp(static_cast<int>(p.y), 0, kH - 1);
    const std::uint8_t* c = &pixels[(static_cast<std::size_t>(y) * kW + x) * 4];
    return Color(c[0] / 255.0f, c[1] / 255.0f, c[2] / 255.0f);
  }
  static bool Near(const Color& a, const Color& b, float tol = 0.06f) {
    return std::abs(a.r - b.r) < tol && std::abs(a.g - b.g) < tol && std::abs(a.b - b.b) < tol;
  }
  // Pixels of colour `c` in the screen box around `centre`.
  int Count(Vector2 centre, float halfW, float halfH, const Color& c) const {
    int n = 0;
    for (int y = static_cast<int>(centre.y - halfH); y <= static_cast<int>(centre.y + halfH); ++y)
      for (int x = static_cast<int>(centre.x - halfW); x <= static_cast<int>(centre.x + halfW); ++x)
        if (x >= 0 && y >= 0 && x < kW && y < kH && Near(Pixel(Vector2(x, y)), c)) ++n;
    return n;
  }
  // The back of the torso: the near arm hangs in front of its middle.
  Vector3 Chest(game::AbstractUnit* u) {
    game::FigurePose pose = game::UnitFigure::PoseOf(*u);
    return game::UnitFigure::ToWorld(*u, pose.hips + (pose.neck - pose.hips) * 0.4f + Vector2(-0.12f, 0));
  }
  Vector2 BarCentre(game::AbstractUnit* u) { return At(game::UnitFigure::HeadTop(*u) + Vector3(0, 0.35f, 0)); }

  combat_test::CombatTestWorld w;
  game::PlayerController* hero = nullptr;
  game::DummyEnemy* enemy = nullptr;
  engine::Camera* camera = nullptr;
  game::BattleDrawSource draw{game::FigureLooks{}};  // the built-in looks of each unit type
  std::unique_ptr<engine::SdlRenderer> renderer;
  std::vector<std::uint8_t> pixels;
};

TEST_F(BattleView, UnitsShowTheirLookWhereTheyStandOverTheirShadows) {
  Draw();
  EXPECT_TRUE(Near(Pixel(At(Chest(hero))), game::FigureLook::Hero().body));
  EXPECT_TRUE(Near(Pixel(At(Chest(enemy))), game::FigureLook::Enemy().body));
  // The shadow darkens the floor beside the hero's feet, not the floor well away from him.
  const Color shadowed = Pixel(At(Vector3(0.3f, 0, 0.1f)));
  const Color bare = Pixel(At(Vector3(1.2f, 0, 0.1f)));


  EXPECT_LT(shadowed.r + shadowed.g + shadowed.b, 0.8f * (bare.r + bare.g + bare.b));
}

// A poison cloud tints the floor green where it lies, and goes with the cloud.
TEST_F(BattleView, APoisonCloudTintsTheFloorWhereItLies) {
  game::ThrowTemplates::Register(w.engine(), nullptr);
  const Vector3 spot(1.6f, 0, 0.3f);
  Draw();
  const Color bare = Pixel(At(spot));
  engine::InstantiateOptions at;
  at.position = Vector3(1.6f, 0, 0);
  engine::GameObject* cloud = engine::TemplateRegistry::Of(w.engine()).Instantiate("poisonField", at);
  ASSERT_NE(cloud, nullptr);
  Draw();
  const Color tinted = Pixel(At(spot));
  EXPECT_GT(tinted.g - bare.g, 0.1f);
  EXPECT_LT(tinted.r, bare.r);
  w.engine().Destroy(cloud);
  w.Steps(1);
  Draw();
  EXPECT_TRUE(Near(Pixel(At(spot)), bare));
}

// A dim bluish light and ambient (a night palette) darken the floor and the hero alike.
TEST_F(BattleView, TheScenesLightShadesWhatIsDrawn) {
  const Vector2 floorAt = At(Vector3(2.5f, 0, 0.5f));
  Draw();
  const Color bright = Pixel(floorAt), heroBright = Pixel(At(Chest(hero)));
  auto* sun = w.engine().CreateGameObject("Sun")->AddComponent<engine::Light>();
  sun->transform().setRotation(engine::Quaternion::Euler(90, 0, 0));
  sun->intensity = 0.2f;
  sun->color = Color(0.5f, 0.5f, 1);
  engine::RenderSettings::Current().ambientLight = Color(0.2f, 0.2f, 0.4f);
  Draw();
  const Color dim = Pixel(floorAt), heroDim = Pixel(At(Chest(hero)));
  EXPECT_LT(dim.r, bright.r * 0.5f);
  EXPECT_GT(dim.b / std::max(dim.r, 0.01f), bright.b / bright.r) << "bluer than by day";
  EXPECT_LT(heroDim.r, heroBright.r * 0.7f);
}

// The HUD's bar over the enemy: drawn over the world, shorter after a hit, gone half a
// second after its death; the hero has none.
TEST_F(BattleView, EnemyHealthBarShrinksWithHealthAndGoesAtDeath) {
  game::UiRootBuilder::Build(nullptr);
  game::BattleHudScreen* hud = game::UI::GetScreen<game::BattleHudScreen>();
  ASSERT_NE(hud, nullptr);
  hud->Show();
  hud->CreateEnemy(enemy);
  w.Steps(30);
  engine::SpriteStyles sprites;
  sprites.LoadFile(engine::ContentPath(game::ContentFiles::Sprites));
  engine::UiDrawSource ui(&sprites);
  renderer->AddSource(&ui);
  const Color red = sprites.Find("bar_health")->color;
  Draw();
  const int full = Count(BarCentre(enemy), 40, 3, red);
  ASSERT_GT(full, 20);
  enemy->Health()->SubstractHealth(enemy->Health()->MaxHp() / 2);
  w.Steps(1);
  Draw();
  const int half = Count(BarCentre(enemy), 40, 3, red);
  EXPECT_LT(half, full * 0.65);
  EXPECT_GT(half, full * 0.35);
  EXPECT_EQ(Count(BarCentre(hero), 40, 3, red), 0);  // the hero has no bar over his head
  enemy->Health()->SubstractHealth(enemy->Health()->MaxHp());
  w.Steps(1);
  Draw();
  EXPECT_EQ(Count(BarCentre(enemy), 40, 3, red), 0) << "empty";
  w.Steps(30);
  Draw();
  EXPECT_FALSE(hud->EnemyBars().front()->gameObject().activeSelf()) << "hidden half a second after";
  hud->DestroyEnemy(enemy);
  EXPECT_TRUE(hud->EnemyBars().empty());
}

// A bar steps toward its enemy by at most its speed a frame, so it lags a quick move and
// then catches up.
TEST_F(BattleView, AnEnemyBarFollowsItsEnemyAtItsOwnPace) {
  game::UiRootBuilder::Build(nullptr);
  game::BattleHudScreen* hud = game::UI::GetScreen<game::BattleHudScreen>();
  hud->Show();
  hud->CreateEnemy(enemy);
  w.Steps(2);
  game::EnemyHealthBar* bar = hud->EnemyBars().front();
  auto* rect = bar->gameObject().GetComponent<engine::RectTransform>();
  const Vector2 before = rect->anchoredPosition();
  enemy->transform().setPosition(enemy->transform().position() + Vector3(-3, 0, 0));
  w.Steps(1);
  const Vector2 after = rect->anchoredPosition();
  EXPECT_NEAR(Vector2::Distance(before, after), bar->moveSpeed, 0.5f);
  w.Steps(60);
  const Vector2 settled = rect->anchoredPosition();
  w.Steps(1);
  EXPECT_LT(Vector2::Distance(settled, rect->anchoredPosition()), 1.0f) << "caught up (the idle head sways a little)";
  EXPECT_GT(Vector2::Distance(before, settled), bar->moveSpeed * 3);
}

TEST_F(BattleView, HitEnemyShowsItsDamageRisingAboveItsHead) {
  Draw();
  EXPECT_TRUE(draw.Numbers().empty());
  enemy->Health()->SubstractHealth(12);
  w.Steps(1);
  Draw();
  auto numberY = [&] {
    for (const engine::DrawCommand& c : renderer->LastFrame().Commands())
      if (c.kind == engine::DrawKind::Text && c.text == "12" && c.color.g > 0.5f) return c.rect.y + c.rect.height / 2;
    return -1.0f;
  };
  const float first = numberY();
  ASSERT_GE(first, 0);
  EXPECT_LT(first, At(game::UnitFigure::HeadTop(*enemy)).y);  // above the head (y grows down)
  // Its yellow glyphs are on the picture, over the enemy.
  EXPECT_GT(Count(Vector2(At(Chest(enemy)).x, first), 20, 10, Color(1, 0.85f, 0.2f)), 5);
  w.Steps(10);
  Draw();
  const float later = numberY();
  ASSERT_GE(later, 0);
  EXPECT_LT(later, first);
  w.Steps(60);
  Draw();
  EXPECT_LT(numberY(), 0);  // gone once its time is up
}

TEST_F(BattleView, ActionsPoseTheFigureDifferently) {
  const Color limbs = game::FigureLook::Hero().limbs;
  const Color body = game::FigureLook::Hero().body;
  // In front of the hero at shoulder height: only a punching arm reaches here.
  const Vector2 reach = At(game::UnitFigure::ToWorld(*hero, Vector2(0.45f, 1.35f), 0.12f));
  // Head height above his feet, and the floor behind him where a fallen head lies.
  const Vector2 headHeight = At(game::UnitFigure::ToWorld(*hero, Vector2(0, 1.62f)));
  const Vector2 floorBehind = At(game::UnitFigure::ToWorld(*hero, Vector2(-1.55f, 0.2f)));
  engine::Animator* anim = hero->UnitAnimator()->Anim();
  struct Case {
    const char* clip;
    float at;
    int reachPixels;  // limb pixels in front at shoulder height: -1 none, 1 some
    bool headUp;
  };
  const Case cases[] = {{"Idle", 0.1f, -1, true}, {"Attack_0", 0.45f, 1, true}, {"Death_0", 1.0f, -1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clip);
    ASSERT_TRUE(anim->Play(c.clip, c.at));
    Draw();
    const int inFront = Count(reach, 4, 4, limbs) + Count(reach, 4, 4, engine::Color(limbs.r * 0.7f, limbs.g * 0.7f, limbs.b * 0.7f));
    if (c.reachPixels < 0) EXPECT_EQ(inFront, 0);
    else EXPECT_GT(inFront, 0);
    EXPECT_EQ(Count(headHeight, 2, 2, body) > 0, c.headUp);
    EXPECT_EQ(Count(floorBehind, 6, 6, body) > 0, !c.headUp);
  }
}

}  // namespace

namespace {

// A web is a line through its rope, in the web's colour, from one end to the other; a
// released web fades out and is gone.
TEST_F(BattleView, AWebIsDrawnAlongItsRopeAndFadesWhenReleased) {
  game::RopeWebSpawner& spawner = game::RopeWebSpawner::Ensure();
  auto point = [this](const char* name, Vector3 at) {
    engine::GameObject* o = w.engine().CreateGameObject(name);
    o->transform().setPosition(at);
    return &o->transform();
  };
  engine::Transform* a = point("hand", {0.2f, 3.0f, 0});
  engine::Transform* b = point("chest", {-1.6f, 3.0f, 0});
  const Color web = spawner.content.webColor;
  const Vector2 middle = At({-0.7f, 3.0f, 0});
  Draw();
  EXPECT_EQ(Count(middle, 6, 6, web), 0);
  engine::Ref<game::RopeWebRenderer> rope = spawner.Shoot(a, b, 0, game::WebType::Line);
  w.Steps(5);
  Draw();
  EXPECT_GT(Count(middle, 6, 6, web), 0) << "the line crosses the middle";
  EXPECT_GT(Count(At({-0.1f, 3.0f, 0}), 6, 6, web), 0) << "and runs toward each end";
  EXPECT_GT(Count(At({-1.3f, 3.0f, 0}), 6, 6, web), 0);
  rope->Despawn(true, true);
  w.Steps(200);
  Draw();
  EXPECT_FALSE(rope);
  EXPECT_EQ(Count(middle, 6, 6, web), 0);
}

// A lamp is drawn as a post with a grey head by day; at night its head shines and a warm
// glow lightens the wall around it.
TEST_F(BattleView, ALampShinesOnlyAtNight) {
  auto* lamps = w.engine().CreateGameObject("Lamps")->AddComponent<game::FlashLampSwitcher>();
  engine::GameObject* post = w.engine().CreateGameObject("Lamp", false);
  post->transform().setPosition(Vector3(1.6f, 0, -1.5f));
  auto* bulb = post->AddComponent<game::LampLight>();
  post->AddComponent<game::FlashLightController>()->flashlight.emplace_back(bulb);
  post->SetActive(true);
  w.Steps(1);
  const Vector2 head = At(Vector3(1.6f, game::LampHeight, -1.5f));
  const Vector2 beside = head + Vector2(10, 0);
  Draw();
  const Color dayHead = Pixel(head), dayBeside = Pixel(beside);
  EXPECT_LT(dayHead.r, 0.5f) << "unlit by day";

  lamps->Prepare(game::TimeState::Sunset, game::TimeState::Night);
  lamps->SetVisual(1);
  Draw();
  const Color nightHead = Pixel(head), nightBeside = Pixel(beside);
  EXPECT_GT(nightHead.r, 0.9f);
  EXPECT_GT(nightHead.g, 0.8f);
  EXPECT_GT(nightBeside.r, dayBeside.r + 0.05f) << "the glow around the head";

  lamps->Prepare(game::TimeState::Night, game::TimeState::Day);
  lamps->SetVisual(1);
  Draw();
  EXPECT_TRUE(Near(Pixel(head), dayHead)) << "out again by day";
}

// The input screen drawn alone by the off-screen renderer, with the content's sprites.
class SkillButtonView : public ::testing::Test {
 protected:
  void SetUp() override {
    world.engine().CreateGameObject("Input")->AddComponent<game::InputManager>();
    engine::RectTransform* page = engine::RectTransform::Create("InputScreen", ui.MakeCanvas("UI"));
    page->StretchToParent();
    screen = page->gameObject().AddComponent<game::InputScreen>();
    world.Step();
    engine::Screen::SetSize(kW, kH);
    renderer = engine::SdlRenderer::CreateOffscreen(kW, kH);
    ASSERT_NE(renderer, nullptr);
    sprites.LoadFile(engine::ContentPath(game::ContentFiles::Sprites));
    renderer->AddSource(&draw);
  }
  // The widget's centre in the picture (rows grow downward; the event system's points up).
  Vector2 Middle(const std::string& name) {
    engine::Vector2 centre;
    EXPECT_TRUE(ui.CenterOf(name, centre)) << name;
    return Vector2(centre.x, static_cast<float>(kH) - centre.y);
  }
  Color PixelAt(Vector2 p) {
    std::vector<std::uint8_t> px = renderer->ReadPixels();
    const std::uint8_t* c = &px[(static_cast<std::size_t>(p.y) * kW + static_cast<std::size_t>(p.x)) * 4];
    return Color(c[0] / 255.0f, c[1] / 255.0f, c[2] / 255.0f);
  }
  static game::SkillButtonData Data(const std::string& family) {
    return {std::string(), game::InvokedSkillResponse(family, 0, game::SkillResponseType::Available)};
  }

  testing_support::TestWorld world;
  testing_support::UiDriver ui{world};
  game::InputScreen* screen = nullptr;
  std::unique_ptr<engine::SdlRenderer> renderer;
  engine::SpriteStyles sprites;
  engine::UiDrawSource draw{&sprites};
};

// The attack button as drawn after a use: greyed, with its cooldown shade risen from the
// bottom, so its lower part is darker than its upper part until the cooldown ends.
TEST_F(SkillButtonView, TheCooldownFillRisesOverTheButtonAfterAUse) {
  const Vector2 mid = Middle("AttackButton");
  const float scale = static_cast<float>(kH) / 1080.0f,
              half = (game::InputScreen::SlotPitch + game::InputScreen::SlotSize) * scale / 2;
  auto brightness = [&](float dy) {
    const Color c = PixelAt(Vector2(mid.x, mid.y + dy));
    return static_cast<int>(255 * (c.r + c.g + c.b));
  };
  renderer->OnDraw();
  const int lowBefore = brightness(half * 0.7f), highBefore = brightness(-half * 0.7f);
  EXPECT_NEAR(lowBefore, highBefore, 30);

  screen->HandleSkillResponse(game::InvokedSkillResponse("Attack", 2, game::SkillResponseType::SuccessUsage));
  world.StepFrames(60);  // half of the cooldown
  renderer->OnDraw();
  // Cooling down, the button is greyed, and the shade has covered its lower part only.
  const int high = brightness(-half * 0.7f);
  EXPECT_LT(high, highBefore * 0.8f) << "greyed while cooling down";
  EXPECT_LT(brightness(half * 0.7f), high * 0.8f) << "the lower half is shaded";
  world.StepFrames(70);
  renderer->OnDraw();
  EXPECT_NEAR(brightness(half * 0.7f), lowBefore, 30) << "clear again once the cooldown ran out";
}

// A family with an icon shows its drawing (a light glyph on the button's middle, over the
// icon's own colour); a family without one keeps the plain round button.
TEST_F(SkillButtonView, SkillFamiliesShowTheirIcons) {
  screen->familyIcons = {{"Ultimate", "icon_ultimate"}, {"Attack", "icon_attack"}};
  screen->InitAbilities(Data("Attack"), {Data("Ultimate"), Data("Plain")});
  world.Step();
  renderer->OnDraw();
  const engine::SpriteStyle* star = sprites.Find("icon_ultimate");
  ASSERT_NE(star, nullptr);
  ASSERT_FALSE(star->glyph.empty());
  auto light = [](const Color& c) { return c.r > 0.8f && c.g > 0.8f && c.b > 0.8f; };
  const Vector2 ultimate = Middle("UltimateButton");
  EXPECT_TRUE(light(PixelAt(ultimate))) << "the star's middle";
  const float rim = game::InputScreen::SlotSize * static_cast<float>(kH) / 1080.0f * 0.42f;
  const Color edge = PixelAt(Vector2(ultimate.x, ultimate.y + rim));
  EXPECT_NEAR(edge.r, star->color.r, 0.06f);
  EXPECT_NEAR(edge.g, star->color.g, 0.06f);
  EXPECT_FALSE(light(PixelAt(Middle("PlainButton")))) << "no icon, no glyph";
  EXPECT_TRUE(light(PixelAt(Middle("AttackButton")))) << "the fist";
}

}  // namespace
