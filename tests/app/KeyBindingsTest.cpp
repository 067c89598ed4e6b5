// Key names as the window spells them, and what a binding to a name no key has does.

#include <gtest/gtest.h>

#include <string>

#include "engine/render/SdlRenderer.h"
#include "engine/ui/KeyBindings.h"
#include "tests/fixtures/TestWorld.h"
#include "engine/core/ContentRoot.h"
#include "game/core/ContentFiles.h"

namespace {

// Checks which spellings the renderer takes as key names, and how a JSON table from keys to widget
// names loads when that check is passed in as a function. Names are matched by case and exact
// spelling: "Z" and "Return" are keys, "z" and "Enter" are not.
TEST(KeyBindingsTest, OnlyNamesTheWindowSendsAreKeys) {
  struct Case {
    const char* name;
    bool key;
  } cases[] = {{"Left", true},   {"Right", true}, {"Up", true},     {"Down", true},  {"Z", true},
               {"X", true},      {"C", true},     {"Return", true}, {"Space", true}, {"z", false},
               {"Enter", false}, {"", false},     {"StartGameButton", false}, {"1", true}, {"9", true}};
  for (const Case& c : cases) EXPECT_EQ(engine::SdlRenderer::IsKeyName(c.name), c.key) << c.name;
}

TEST(KeyBindingsTest, ABindingToNoKeyIsReportedOnceAndBindsNothing) {
  testing_support::TestWorld world;
  auto& keys = engine::KeyBindings::Install(world.engine());
  // Of the four entries only Z counts: Enter and x fail the name check, and C is a real key but
  // holds the number 3 instead of a widget name.
  EXPECT_EQ(keys.LoadText(R"({"keys": {"Z": "AttackButton", "Enter": "StartGameButton", "x": "JumpButton", "C": 3}})",
                          "keys.json", &engine::SdlRenderer::IsKeyName),
            1);
  EXPECT_EQ(keys.BoundTo("Z"), "AttackButton");
  for (const char* unbound : {"Enter", "x", "C"}) EXPECT_EQ(keys.BoundTo(unbound), "") << unbound;
  // An exact count, so an error logged twice fails as well as one never logged.
  EXPECT_EQ(world.log().Count(engine::LogType::Error, "keys.json: $.keys.Enter: no key is named \"Enter\""), 1);
  EXPECT_EQ(world.log().Count(engine::LogType::Error, "keys.json: $.keys.x: no key is named \"x\""), 1);
  EXPECT_EQ(world.log().Count(engine::LogType::Error, "keys.json: $.keys.C: expected a widget name"), 1);

  // The shipped bindings are all keys.
  world.log().messages.clear();
  // The number of bindings in the shipped file; it has to change here whenever a binding is added
  // or removed there.
  EXPECT_EQ(keys.LoadFile(engine::ContentPath(game::ContentFiles::Keys), &engine::SdlRenderer::IsKeyName), 27);
  EXPECT_EQ(world.log().Count(engine::LogType::Error, ""), 0);
}

}  // namespace
