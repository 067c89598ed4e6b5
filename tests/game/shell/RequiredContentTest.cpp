// The files the game needs to start: the source tree's content holds every one, so a renamed
// or misspelt file fails here rather than at a player's start.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/BuildInfo.h"
#include "engine/core/ContentRoot.h"
#include "game/shell/ConfigRecords.h"
#include "game/shell/RequiredContent.h"

TEST(RequiredContentTest, TheSourceTreeHoldsEveryFileTheGameNeedsToStart) {
  const std::vector<std::string> files = game::RequiredContentFiles();
  std::size_t config = 0;
  for (const std::string& f : files) config += f.rfind("config/", 0) == 0 ? 1 : 0;
  std::size_t ownFiles = 0;
  for (const auto& field : game::ConfigRecords::Fields()) ownFiles += field.ownFile ? 1 : 0;
  EXPECT_EQ(config + ownFiles, game::ConfigRecords::Fields().size());
  EXPECT_EQ(engine::MissingContentFiles(engine::SourceContentDir(), files), std::vector<std::string>{});
}
