// The content root: the order it is looked for in, explicit choices that are never passed
// over, required files that are missing, and files named under the current engine's root.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/BuildInfo.h"
#include "engine/core/ContentRoot.h"
#include "engine/core/Engine.h"
#include "tests/engine/prefs/PrefsTestSupport.h"

using prefs_test::ScopedEnv;
using prefs_test::TempDir;

// Builds small folder trees in a temporary directory and checks which one is chosen as the content
// root. The order is the command line, the environment variable, the share folder beside the
// program's bin, and last the source tree. The first two are explicit choices, so a bad one gives
// an error and an empty folder instead of falling through to the next. The other tests check the
// listing of missing files and how a relative name is joined to the current engine's root.
TEST(ContentRootTest, ResolvesInTheDocumentedOrderAndNeverPassesOverAnExplicitChoice) {
  TempDir tmp;
  const std::string root = tmp.path();
  // "prefix" gets a share folder and "bare" does not, so the same lookup finds installed content
  // for one program and falls back to the source tree for the other.
  for (const char* dir : {"cli", "env", "prefix/bin", "prefix/share/sidebrawl/content", "bare/bin"})
    std::filesystem::create_directories(root + "/" + dir);
  const std::string installed = root + "/prefix/bin/sidebrawl";
  const std::string bare = root + "/bare/bin/sidebrawl";
  const std::string source = engine::SourceContentDir();

  struct Case {
    std::string cli;
    // Unset and empty are kept apart here, but both must count as no choice: the "bare" case
    // passes an empty string and still reaches the source tree.
    std::optional<std::string> env;
    std::string program;
    std::string folder;  // expected root; empty: none
    std::string source;
    std::string error;  // part of the expected error
  };
  const Case cases[] = {
      {root + "/cli", root + "/env", installed, root + "/cli", "--content-dir", ""},
      {"", root + "/env", installed, root + "/env", "SIDEBRAWL_CONTENT_DIR", ""},
      {"", std::nullopt, installed, root + "/prefix/share/sidebrawl/content", "the installed program", ""},
      {"", "", bare, source, "the source tree", ""},
      {root + "/none", root + "/env", installed, "", "--content-dir",
       "the content folder " + root + "/none (from --content-dir) is not a folder"},
      {"", root + "/none", installed, "", "SIDEBRAWL_CONTENT_DIR",
       "the content folder " + root + "/none (from SIDEBRAWL_CONTENT_DIR) is not a folder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cli + " | " + c.env.value_or("(unset)") + " | " + c.program);
    // Set anew for each case and held until the lookup is done, so the outcome does not depend on
    // the environment the tests run in.
    ScopedEnv env("SIDEBRAWL_CONTENT_DIR", c.env);
    const engine::ContentRootChoice choice = engine::ResolveContentRoot(c.cli, c.program);
    EXPECT_EQ(choice.folder, c.folder);
    EXPECT_EQ(choice.source, c.source);
    if (c.error.empty()) {
      EXPECT_EQ(choice.error, "");
    } else {
      EXPECT_NE(choice.error.find(c.error), std::string::npos) << choice.error;
    }
  }

  ScopedEnv unset("SIDEBRAWL_CONTENT_DIR", std::nullopt);
  // With no explicit choice, tried lists the folders looked at in order, including the one that
  // was not there.
  EXPECT_EQ(engine::ResolveContentRoot("", bare).tried,
            (std::vector<std::string>{root + "/bare/share/sidebrawl/content", source}));
}

TEST(ContentRootTest, MissingFilesAreListedInOrderAndAFolderIsNotAFile) {
  TempDir tmp;
  // Makes a folder with a file's name, so a check for mere existence would wrongly pass it.
  std::filesystem::create_directories(tmp.File("sub/b.json"));
  std::ofstream(tmp.File("a.json")) << "{}";
  EXPECT_EQ(engine::MissingContentFiles(tmp.path(), {"a.json", "sub/b.json", "c.json"}),
            (std::vector<std::string>{"sub/b.json", "c.json"}));
  EXPECT_TRUE(engine::MissingContentFiles(tmp.path(), {"a.json"}).empty());
}

TEST(ContentRootTest, FilesAreNamedUnderTheCurrentEnginesRootElseTheSourceTree) {
  const std::string source = engine::SourceContentDir();
  // The first lookup is meant to run with no engine at all; one left over from another test would
  // make it prove nothing.
  ASSERT_EQ(engine::Engine::Current(), nullptr);
  EXPECT_EQ(engine::ContentPath("combat/hits.json"), source + "/combat/hits.json");
  engine::Engine e(std::make_unique<engine::ManualClock>());
  EXPECT_EQ(engine::ContentPath("combat/hits.json"), source + "/combat/hits.json");
  // The trailing slash must not be doubled in the joined path.
  e.SetContentRoot("/opt/game/content/");
  EXPECT_EQ(engine::ContentPath("combat/hits.json"), "/opt/game/content/combat/hits.json");
  e.SetContentRoot("/opt/game/content");
  EXPECT_EQ(engine::ContentPath(e, "ui/keys.json"), "/opt/game/content/ui/keys.json");
}
