// A newcomer's first run: an empty build folder, the targets that scripts/run builds and nothing
// else, then the game headless from its start to a level of the play scene. Everything the game
// loads (the generated pictures and sounds, the level templates, the level-grid scenes and the
// copied scene files) must come with those targets.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "common/program_run.h"

namespace lip {
namespace {

using nlohmann::json;
using testing::ShellQuote;

// The targets of the `cmake --build` line of scripts/run.
std::vector<std::string> RunTargets() {
  std::ifstream in(LIP_SOURCE_DIR "/scripts/run");
  std::string line;
  while (std::getline(in, line)) {
    if (line.find("cmake --build") == std::string::npos) continue;
    std::istringstream words(line);
    std::vector<std::string> targets;
    bool after = false;
    for (std::string w; words >> w;) {
      if (w == "--target")
        after = true;
      else if (after && w.rfind("-", 0) == 0)
        break;
      else if (after)
        targets.push_back(w);
    }
    return targets;
  }
  return {};
}

std::string Joined(const std::vector<std::string>& words) {
  std::string out;
  for (const std::string& w : words) out += " " + ShellQuote(w);
  return out;
}

TEST(FreshBuild, TheRunScriptsTargetsBringTheWholeGameUpToALevel) {
  const std::vector<std::string> targets = RunTargets();
  ASSERT_FALSE(targets.empty()) << "no `cmake --build ... --target` line in scripts/run";

  testing::TempFolder dir;
  const std::string build = (dir.path() / "build").string();
  const testing::ProgramRun configure = testing::RunCommand(
      dir, ShellQuote(LIP_CMAKE_COMMAND) + " -S " + ShellQuote(LIP_SOURCE_DIR) + " -B " + ShellQuote(build) +
               " -G Ninja -DCMAKE_BUILD_TYPE=" LIP_BUILD_TYPE " -DLIP_SANITIZE=" LIP_SANITIZE_SETTING
               " -DLIP_BUILD_TESTS=OFF -DLIP_BUILD_BENCH=OFF");
  ASSERT_EQ(configure.exitCode, 0) << configure.output;

  // What the build of those targets runs, besides compiling: every content step.
  const testing::ProgramRun graph =
      testing::RunCommand(dir, "ninja -C " + ShellQuote(build) + " -t commands" + Joined(targets));
  ASSERT_EQ(graph.exitCode, 0) << graph.output;
  for (const char* step :
       {"/contentgen/contentgen ", "/levelgen/levelgen ", "/selectgen/selectgen ",
        "content/scenes/03 ScreenSelection.json", "content/scenes.json", "content/settings.json"})
    EXPECT_NE(graph.output.find(step), std::string::npos) << "scripts/run does not bring " << step;

  // Building it for real is cheap only with the compiler cache that the build folders share, and
  // without the sanitizers (their content generator takes long; the release suite plays it).
  if (std::string(LIP_COMPILER_LAUNCHER).empty())
    GTEST_SKIP() << "no compiler cache: the build and the run are left to scripts/run";
  if (std::string(LIP_SANITIZE_SETTING) == "ON")
    GTEST_SKIP() << "sanitizer build: the release suite builds and plays it";
  const testing::ProgramRun made =
      testing::RunCommand(dir, ShellQuote(LIP_CMAKE_COMMAND) + " --build " + ShellQuote(build) +
                                   " -j 4 --target" + Joined(targets));
  ASSERT_EQ(made.exitCode, 0) << made.output;

  // The program as scripts/run starts it: the default start scene and the build's own content.
  const testing::ProgramRun run =
      testing::RunScriptWith(build + "/src/app/lipstudio", dir, "match/scripts/fresh_run.json", "--no-sound");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const json dump = testing::ReadDump(dir.path() / "fresh-level.json");
  ASSERT_TRUE(dump.is_object());
  EXPECT_EQ(dump["scene"]["name"], "05 MatchingPlay");
  const bool levelShown = std::any_of(dump["nodes"].begin(), dump["nodes"].end(), [](const json& n) {
    return n["path"] == "Level/Canvas/Steps/Step 1" && n["activeInHierarchy"].get<bool>();
  });
  EXPECT_TRUE(levelShown) << "the first galaxy level is not on the screen";
  for (const json& line : dump["log"])
    EXPECT_EQ(line.get<std::string>().find("no file"), std::string::npos) << line;
}

}  // namespace
}  // namespace lip
