// The world view: visuals projected through the main camera, far first, hidden when off.

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/draw/Visual.h"
#include "engine/draw/WorldDrawSource.h"
#include "engine/scene/Camera.h"
#include "engine/scene/GameObject.h"
#include "tests/fixtures/TestWorld.h"

using namespace engine;

TEST(WorldDrawSourceTest, VisualsAreProjectedFarFirstAndHiddenWhenDisabled) {
  testing_support::TestWorld world;
  GameObject* camObj = world.engine().CreateGameObject("Camera");
  camObj->setTag("MainCamera");
  camObj->AddComponent<Camera>();
  camObj->transform().setPosition({0, 0, -10});  // looking along +z

  GameObject* near = world.engine().CreateGameObject("near");
  near->transform().setPosition({0, 0, 0});
  auto* nv = near->AddComponent<Visual>();
  nv->color = Color::red();
  GameObject* far = world.engine().CreateGameObject("far");
  far->transform().setPosition({2, 0, 20});
  auto* fv = far->AddComponent<Visual>();
  fv->shape = Visual::Shape::Sphere;
  GameObject* behind = world.engine().CreateGameObject("behind");
  behind->transform().setPosition({0, 0, -20});
  behind->AddComponent<Visual>();

  WorldDrawSource source;
  DrawList list;
  source.CollectDraw(list, 1920, 1080);
  ASSERT_EQ(list.Size(), 3u);  // sphere, then the box and its highlight; nothing from behind
  EXPECT_EQ(list.Commands()[0].kind, DrawKind::FillEllipse);
  const Rect& box = list.Commands()[1].rect;
  EXPECT_NEAR(box.x + box.width / 2, 960.0f, 1.0f);  // straight ahead: the screen centre
  EXPECT_NEAR(box.y + box.height / 2, 540.0f, 1.0f);

  nv->setEnabled(false);
  list.Clear();
  source.CollectDraw(list, 1920, 1080);
  EXPECT_EQ(list.Size(), 1u);
}
