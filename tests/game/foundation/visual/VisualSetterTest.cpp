// Palettes cross-faded onto the scene's light and ambient colour, and what the world view
// makes of them.

#include <gtest/gtest.h>

#include <memory>

#include "engine/scene/GameObject.h"
#include "engine/scene/Light.h"
#include "game/foundation/storage/IntStorageData.h"
#include "game/foundation/visual/VisualSetter.h"
#include "tests/fixtures/TestWorld.h"

using engine::Color;

namespace {

game::Palette Make(const char* name, Color ambient, float intensity, Color light) {
  game::Palette p;
  p.name = name;
  p.ambient = ambient;
  p.light.lightIntencity = intensity;
  p.light.lightColor = light;
  p.light.lightRotation = engine::Vector3(90, 0, 0);  // straight down
  return p;
}

struct Scene {
  testing_support::TestWorld world;
  engine::Light* light = nullptr;
  game::VisualSetter* setter = nullptr;
  Scene(bool instant, float duration) {
    engine::GameObject* sun = world.engine().CreateGameObject("Sun", false);
    light = sun->AddComponent<engine::Light>();
    setter = sun->AddComponent<game::VisualSetter>();
    auto provider = std::make_unique<game::PaletteProvider>();
    provider->dirLight = light;
    setter->provider = std::move(provider);
    setter->instantSwith = instant;
    setter->switchDuration = duration;
    setter->palettes = {Make("Day", Color(0.6f, 0.6f, 0.6f), 1, Color(1, 1, 1)),
                        Make("Night", Color(0.2f, 0.2f, 0.4f), 0.2f, Color(0.5f, 0.5f, 1))};
    sun->SetActive(true);
  }
};

}  // namespace

TEST(VisualSetter, CyclesPalettesBlendingAmbientAndLight) {
  Scene s(false, 1.0f);
  s.world.Step();  // Start: the first palette, blended from itself
  EXPECT_EQ(s.setter->currentVisual.Value(), 0);
  EXPECT_NEAR(engine::RenderSettings::Current().ambientLight.r, 0.6f, 1e-4);
  EXPECT_NEAR(s.light->intensity, 1, 1e-4);
  s.world.StepSeconds(1.0);
  EXPECT_EQ(s.setter->currentVisual.Value(), 0);
  s.world.StepSeconds(0.15);  // the next palette starts switchDuration + 0.1 s later
  EXPECT_EQ(s.setter->currentVisual.Value(), 1);
  s.world.StepSeconds(0.5);  // half-way to night
  EXPECT_NEAR(engine::RenderSettings::Current().ambientLight.b, 0.5f, 0.05f);
  EXPECT_NEAR(s.light->intensity, 0.6f, 0.05f);
  s.world.StepSeconds(0.55);
  EXPECT_NEAR(s.light->intensity, 0.2f, 1e-4);
  EXPECT_NEAR(s.light->color.b, 1, 1e-4);
  s.world.StepSeconds(0.1);
  EXPECT_EQ(s.setter->currentVisual.Value(), 0) << "wraps to the first palette";
  s.setter->UpdateVisual(7);  // outside the list: nothing changes, nothing breaks
  EXPECT_EQ(s.setter->currentVisual.Value(), 0);
  s.world.StepSeconds(1.1);
  EXPECT_EQ(s.setter->currentVisual.Value(), 1);
  s.world.Step();
  EXPECT_EQ(game::IntStorageData("currentVisual", -1, false).Value(), 1) << "kept in the saved data";

  EXPECT_EQ(game::PaletteList::LoadFile(game::PaletteList::DefaultPath()).size(), 3u);
  EXPECT_FALSE(s.world.log().Contains(engine::LogType::Error, ""));
}

TEST(VisualSetter, TheWorldViewShadesByTheLightAndAmbient) {
  Scene s(true, 1.0f);
  s.world.Step();
  const Color floor(0.5f, 0.5f, 0.5f);
  const engine::Vector3 up(0, 1, 0), side(1, 0, 0);
  engine::Lighting day = engine::Lighting::Current();
  ASSERT_TRUE(day.lit);
  // Day: ambient 0.6 + light 1 on a floor facing the sun, capped at 1.5; a wall facing
  // sideways gets the ambient only.
  EXPECT_NEAR(day.Apply(floor, up).r, 0.75f, 1e-3);
  EXPECT_NEAR(day.Apply(floor, side).r, 0.3f, 1e-3);
  s.setter->NextVisual();
  engine::Lighting night = engine::Lighting::Current();
  EXPECT_NEAR(night.Apply(floor, up).r, 0.5f * (0.2f + 0.5f * 0.2f), 1e-3);
  EXPECT_GT(night.Apply(floor, up).b, night.Apply(floor, up).r) << "a bluish night";
  // Without a light, colours are drawn as they are.
  s.light->setEnabled(false);
  EXPECT_FALSE(engine::Lighting::Current().lit);
  EXPECT_NEAR(engine::Lighting::Current().Apply(floor, up).r, 0.5f, 1e-6);
}
