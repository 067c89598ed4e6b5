// The lamps that light up at night and the materials that follow the palettes, driven by
// the palette cross-fade.

#include <gtest/gtest.h>

#include <memory>

#include "engine/scene/GameObject.h"
#include "game/foundation/visual/FlashLampSwitcher.h"
#include "game/foundation/visual/MaterialsSwitcher.h"
#include "game/foundation/visual/VisualSetter.h"
#include "tests/fixtures/TestWorld.h"

using engine::Color;
using game::TimeState;

namespace {

// A world with one switcher in it. The pointers handed out belong to game objects of that world,
// so they are valid only as long as this struct.
struct Lamps {
  testing_support::TestWorld world;
  game::FlashLampSwitcher* switcher = nullptr;

  Lamps() { switcher = world.engine().CreateGameObject("Lamps")->AddComponent<game::FlashLampSwitcher>(); }
  game::LampLight* AddLamp(const char* name) {
    // The object is created inactive so that its light is already in the controller's list when
    // activation makes the lamp known to the switcher.
    engine::GameObject* lamp = world.engine().CreateGameObject(name, false);
    auto* light = lamp->AddComponent<game::LampLight>();
    lamp->AddComponent<game::FlashLightController>()->flashlight.emplace_back(light);
    lamp->SetActive(true);
    return light;
  }
};

// Builds a palette with one colour and one float in the skybox preset. The number passed as steam
// ends up under "_Exposure".
game::Palette At(TimeState time, Color tint, float steam) {
  game::Palette p;
  p.time = time;
  p.skybox.colors = {{"_Tint", tint}};
  p.skybox.floats = {{"_Exposure", steam}};
  return p;
}

TEST(Lamps, TheyFadeInIntoTheNightAndOutOfItAndStayOffByDay) {
  Lamps s;
  game::LampLight* a = s.AddLamp("A");
  game::LampLight* b = s.AddLamp("B");
  EXPECT_EQ(s.switcher->LampCount(), 2u);
  EXPECT_FALSE(a->enabled()) << "a lamp registered by day is off";

  // Prepare sets the direction of the fade from the two times, and SetVisual then places the lamps
  // along it. Going into the night the intensity is 15 * t, so the light is on at once but starts
  // at 0 and reaches 7.5 half-way.
  s.switcher->Prepare(TimeState::Sunset, TimeState::Night);
  EXPECT_TRUE(a->enabled());
  EXPECT_FLOAT_EQ(a->intensity, 0);
  s.switcher->SetVisual(0.5f);
  EXPECT_FLOAT_EQ(a->intensity, 7.5f);
  EXPECT_FLOAT_EQ(b->intensity, 7.5f);
  s.switcher->SetVisual(1);
  EXPECT_FLOAT_EQ(b->intensity, 15);

  // A lamp that comes on at night is lit at once.
  game::LampLight* late = s.AddLamp("Late");
  EXPECT_TRUE(late->enabled());
  EXPECT_FLOAT_EQ(late->intensity, 15);

  // Out of the night the fade runs as 15 * (1 - t), so t = 0.25 gives 11.25. Prepare alone must
  // leave lit lamps at 15, or they would jump before the first step.
  s.switcher->Prepare(TimeState::Night, TimeState::Dawning);
  EXPECT_FLOAT_EQ(a->intensity, 15) << "leaving the night fades, it does not cut";
  // One that comes on while the dawn is under way waits for the fade to set it.
  game::LampLight* during = s.AddLamp("During");
  EXPECT_FLOAT_EQ(during->intensity, 0);
  s.switcher->SetVisual(0.25f);
  EXPECT_FLOAT_EQ(a->intensity, 11.25f);
  EXPECT_FLOAT_EQ(during->intensity, 11.25f);
  s.switcher->SetVisual(1);
  EXPECT_FLOAT_EQ(late->intensity, 0);

  s.switcher->Prepare(TimeState::Dawning, TimeState::Day);
  EXPECT_FALSE(a->enabled());
  s.switcher->SetVisual(0.5f);
  EXPECT_FLOAT_EQ(a->intensity, 0) << "day to day leaves the lamps off";

  late->gameObject().SetActive(false);
  // Four lamps were added, A, B, Late and During, and one has been switched off.
  EXPECT_EQ(s.switcher->LampCount(), 3u) << "a lamp that goes away leaves the list";
}

// The switcher is not called here at all: preparing and stepping the palette provider has to reach
// the lamps as well as the material.
TEST(Materials, ThePaletteCrossFadeBlendsTheMaterialsAndLightsTheLamps) {
  Lamps s;
  game::LampLight* lamp = s.AddLamp("Lamp");
  game::PaletteProvider provider;
  auto sky = std::make_shared<game::VisualMaterial>();
  provider.skybox.material = sky;
  provider.Prepare(At(TimeState::Day, Color(1, 1, 1, 1), 1));
  provider.SetVisual(1);
  EXPECT_FLOAT_EQ(sky->GetColor("_Tint", Color()).g, 1);
  // The blend starts from the day palette prepared before. Half-way from white to (0, 0.2, 0.6) is
  // (0.5, 0.6, 0.8), the exposure goes from 1 to 0.5, and the lamp stands at half of 15.
  provider.Prepare(At(TimeState::Night, Color(0, 0.2f, 0.6f, 1), 0));
  provider.SetVisual(0.5f);
  const Color half = sky->GetColor("_Tint", Color());
  EXPECT_FLOAT_EQ(half.r, 0.5f);
  EXPECT_FLOAT_EQ(half.g, 0.6f);
  EXPECT_FLOAT_EQ(half.b, 0.8f);
  EXPECT_FLOAT_EQ(sky->GetFloat("_Exposure", -1), 0.5f);
  EXPECT_FLOAT_EQ(lamp->intensity, 7.5f);

  // Presets of different lengths leave the material as it was.
  game::Palette odd = At(TimeState::Night, Color(0, 0, 0, 1), 3);
  // The new preset has two colours against one in the preset before it, so the colours cannot be
  // paired and none is written: the tint keeps the 0.6 of the half-way blend. Floats are matched
  // separately, one against one, and go all the way to 3.
  odd.skybox.colors.push_back({"_Horizon", Color(1, 0, 0, 1)});
  provider.Prepare(odd);
  provider.SetVisual(1);
  EXPECT_FLOAT_EQ(sky->GetColor("_Tint", Color()).g, 0.6f);
  // The fallback passed in has green 1 while the preset's own colour has green 0, so reading 1
  // shows that the material holds no such entry.
  EXPECT_EQ(sky->GetColor("_Horizon", Color(0, 1, 0, 1)).g, 1) << "never written";
  EXPECT_FLOAT_EQ(sky->GetFloat("_Exposure", -1), 3) << "the floats still match";
}

}  // namespace
