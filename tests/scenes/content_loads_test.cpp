// Every scene of the build table and every template of the content reads with no problem: a typo
// in a field, a missing picture or a node path that points nowhere shows here by its file, before
// a player meets an empty screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/game_fixture.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/scene/content.h"
#include "platform/scene/resources.h"
#include "platform/scene/scene_file.h"

namespace lip::test {
namespace {

namespace fs = std::filesystem;

const fs::path kContent = LIP_BINARY_DIR "/content";

std::vector<std::string> Problems(const LogCapture& log) {
  std::vector<std::string> out;
  for (const std::string& line : log.lines())
    if (line.rfind("[error]", 0) == 0 || line.rfind("[warning]", 0) == 0) out.push_back(line);
  return out;
}

class ContentLoads : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetGameState();
    GetResources().SetRoot(kContent.string());
    GetTemplates().Clear();
  }
};

TEST_F(ContentLoads, EverySceneOfTheBuildTableReadsWithoutAProblem) {
  auto catalog = ContentSceneCatalog::Load();
  ASSERT_EQ(catalog->entries().size(), BuildTableScenes().size());
  for (const SceneEntry& e : catalog->entries()) {
    LogCapture log;
    const auto roots = catalog->Build(e.name);
    EXPECT_FALSE(roots.empty()) << e.name;
    EXPECT_EQ(Problems(log), std::vector<std::string>{}) << e.name;
  }
}

// The templates: the level designs, and the dialogs, cards and coins the scenes copy in.
TEST_F(ContentLoads, EveryTemplateReadsWithoutAProblem) {
  int templates = 0;
  for (const char* folder : {"03 Level", "ads", "rewards", "ui"}) {
    for (const auto& entry : fs::recursive_directory_iterator(kContent / folder)) {
      if (entry.path().extension() != ".json") continue;
      std::string path = fs::relative(entry.path(), kContent).replace_extension().generic_string();
      LogCapture log;
      EXPECT_NE(GetTemplates().LoadTemplate(path), nullptr) << path;
      EXPECT_EQ(Problems(log), std::vector<std::string>{}) << path;
      ++templates;
    }
  }
  EXPECT_GE(templates, 98) << "the 98 level designs at least";
}

// The scene file that content/README.md shows reads as it says, with the game's own pictures,
// components and templates.
TEST_F(ContentLoads, TheContentReadmesExampleReadsWithoutAProblem) {
  std::ifstream in(LIP_SOURCE_DIR "/content/README.md");
  const std::string readme((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const size_t from = readme.find("```json\n");
  ASSERT_NE(from, std::string::npos);
  const size_t start = from + 8;
  const std::string example = readme.substr(start, readme.find("```", start) - start);
  LogCapture log;
  std::vector<std::string> problems;
  SceneFileOptions options;
  options.problems = &problems;
  const auto roots = ParseSceneFile(example, "content/README.md", options);
  EXPECT_EQ(roots.size(), 2u);
  EXPECT_EQ(problems, std::vector<std::string>{});
  EXPECT_EQ(Problems(log), std::vector<std::string>{});
}

}  // namespace
}  // namespace lip::test
