// A newcomer's first run: an empty build folder, the targets that scripts/run builds and nothing
// else, then the game and its install. What must come with those targets is read from the build
// itself, never listed here: everything the default build makes besides programs, every scene of
// the built scene table with every picture, sound and template its file names, and every file
// `cmake --install` takes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "common/game_fixture.h"
#include "common/program_run.h"
#include "platform/core/log.h"
#include "platform/scene/content.h"
#include "platform/scene/resources.h"

namespace lip {
namespace {

namespace fs = std::filesystem;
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

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// The whole log of a run of RunScriptWith in `dir`.
std::string RunLog(const testing::TempFolder& dir) {
  std::ifstream in(dir.path() / "state" / "lipstudio.log");
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// An empty build folder configured as scripts/run's (tests and benchmarks off), under `dir`.
class FreshBuild : public ::testing::Test {
 protected:
  void SetUp() override {
    targets_ = RunTargets();
    ASSERT_FALSE(targets_.empty()) << "no `cmake --build ... --target` line in scripts/run";
    const testing::ProgramRun configure = testing::RunCommand(
        dir_, ShellQuote(LIP_CMAKE_COMMAND) + " -S " + ShellQuote(LIP_SOURCE_DIR) + " -B " +
                  ShellQuote(build_) +
                  " -G Ninja -DCMAKE_BUILD_TYPE=" LIP_BUILD_TYPE " -DLIP_SANITIZE=" LIP_SANITIZE_SETTING
                  " -DLIP_BUILD_TESTS=OFF -DLIP_BUILD_BENCH=OFF");
    ASSERT_EQ(configure.exitCode, 0) << configure.output;
  }

  std::string Ninja(const std::string& tool) {
    const testing::ProgramRun run = testing::RunCommand(dir_, "ninja -C " + ShellQuote(build_) + " " + tool);
    EXPECT_EQ(run.exitCode, 0) << tool << "\n" << run.output;
    return run.output;
  }

  testing::TempFolder dir_;
  const std::string build_ = (dir_.path() / "build").string();
  std::vector<std::string> targets_;
};

// The default build's parts, from its `all`: the folders' own `all` are opened, what is left is
// each target's output.
std::set<std::string> DefaultBuildParts(const std::function<std::string(const std::string&)>& query) {
  std::set<std::string> parts;
  std::vector<std::string> open{"all"};
  while (!open.empty()) {
    const std::string target = open.back();
    open.pop_back();
    bool inputs = false;
    for (const std::string& line : Lines(query(target))) {
      if (line.rfind("  input:", 0) == 0) {
        inputs = true;
      } else if (line.rfind("  outputs:", 0) == 0) {
        inputs = false;
      } else if (inputs && line.rfind("    ", 0) == 0) {
        const std::string input = line.substr(4);
        if (input == "all" || input.ends_with("/all"))
          open.push_back(input);
        else
          parts.insert(input);
      }
    }
  }
  return parts;
}

TEST_F(FreshBuild, TheRunTargetsBringEverythingTheDefaultBuildMakesBesidesOtherPrograms) {
  // Each output's build rule: a program's link is the only part the run target may leave out (the
  // store's kill harness, the fuzz entries).
  std::map<std::string, std::string> rules;
  for (const std::string& line : Lines(Ninja("-t targets all"))) {
    const size_t colon = line.rfind(": ");
    if (colon != std::string::npos) rules[line.substr(0, colon)] = line.substr(colon + 2);
  }
  std::set<std::string> brought;
  for (const std::string& line : Lines(Ninja("-t inputs" + Joined(targets_)))) {
    std::string input = line;
    if (input.size() > 1 && input.front() == '\'' && input.back() == '\'')
      input = input.substr(1, input.size() - 2);
    brought.insert(input);
  }
  const std::set<std::string> parts =
      DefaultBuildParts([&](const std::string& target) { return Ninja("-t query " + ShellQuote(target)); });
  ASSERT_FALSE(parts.empty());
  int steps = 0;
  for (const std::string& part : parts) {
    if (rules[part].find("EXECUTABLE_LINKER") != std::string::npos) continue;
    const bool isRunTarget = std::any_of(targets_.begin(), targets_.end(), [&](const std::string& t) {
      return part == t || part.ends_with("/" + t);
    });
    if (isRunTarget) continue;
    ++steps;
    EXPECT_TRUE(brought.count(part)) << "scripts/run's build does not bring \"" << part << "\"";
  }
  EXPECT_GT(steps, 0) << "the default build has no content step at all";
}

TEST_F(FreshBuild, TheRunTargetsAloneGiveEveryScenePictureSoundAndInstalledFile) {
  // Building it for real is cheap only with the compiler cache that the build folders share, and
  // without the sanitizers (their content generator takes long; the release suite plays it).
  if (std::string(LIP_COMPILER_LAUNCHER).empty())
    GTEST_SKIP() << "no compiler cache: the build and the run are left to scripts/run";
  if (std::string(LIP_SANITIZE_SETTING) == "ON")
    GTEST_SKIP() << "sanitizer build: the release suite builds and plays it";
  const testing::ProgramRun made =
      testing::RunCommand(dir_, ShellQuote(LIP_CMAKE_COMMAND) + " --build " + ShellQuote(build_) +
                                    " -j 4 --target" + Joined(targets_));
  ASSERT_EQ(made.exitCode, 0) << made.output;
  const fs::path content = fs::path(build_) / "content";
  const std::string program = build_ + "/src/app/lipstudio";

  // Every scene of the built scene table, with every picture, sound and template its file names:
  // read here as the game reads it, from the fresh build's content.
  test::ResetGameState();
  const fs::path rootBefore = GetResources().root();
  GetResources().SetRoot(content);
  GetTemplates().Clear();
  auto catalog = ContentSceneCatalog::Load();
  ASSERT_NE(catalog, nullptr);
  const std::vector<SceneEntry> scenes = catalog->entries();
  ASSERT_FALSE(scenes.empty());
  for (const SceneEntry& e : scenes) {
    LogCapture log;
    EXPECT_FALSE(catalog->Build(e.name).empty()) << e.name;
    for (const std::string& line : log.lines())
      EXPECT_TRUE(line.rfind("[error]", 0) != 0 && line.rfind("[warning]", 0) != 0) << e.name << ": " << line;
  }
  GetTemplates().Clear();
  if (!rootBefore.empty()) GetResources().SetRoot(rootBefore);

  // Played into each of them as scripts/run starts the program: its own content, no file missing.
  for (const SceneEntry& e : scenes) {
    testing::TempFolder runDir;
    const testing::ProgramRun run = testing::RunScriptWith(program, runDir, "match/scripts/scene_start.json",
                                                           "--no-sound --scene " + ShellQuote(e.name));
    ASSERT_EQ(run.exitCode, 0) << e.name << "\n" << run.output;
    const json dump = testing::ReadDump(runDir.path() / "scene-start.json");
    ASSERT_TRUE(dump.is_object()) << e.name;
    EXPECT_FALSE(dump["nodes"].empty()) << e.name << " starts as an empty scene";
    const std::string log = RunLog(runDir);
    EXPECT_NE(log.find("scene \"" + e.name + "\" loaded"), std::string::npos) << e.name;
    EXPECT_EQ(log.find("no file"), std::string::npos) << e.name << "\n" << log;
  }

  // From the start into a level of the play scene, with the level's own template and pictures.
  const testing::ProgramRun run =
      testing::RunScriptWith(program, dir_, "match/scripts/fresh_run.json", "--no-sound");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const json dump = testing::ReadDump(dir_.path() / "fresh-level.json");
  ASSERT_TRUE(dump.is_object());
  EXPECT_EQ(dump["scene"]["name"], "05 MatchingPlay");
  EXPECT_TRUE(testing::DumpShows(dump, "Level/Canvas/Steps/Step 1"))
      << "the first galaxy level is not on the screen";
  for (const json& line : dump["log"])
    EXPECT_EQ(line.get<std::string>().find("not found"), std::string::npos) << line;

  // The install as the README gives it, after that build alone: every file it lists is there.
  const fs::path prefix = dir_.path() / "prefix";
  const testing::ProgramRun install =
      testing::RunCommand(dir_, ShellQuote(LIP_CMAKE_COMMAND) + " --install " + ShellQuote(build_) +
                                    " --prefix " + ShellQuote(prefix));
  ASSERT_EQ(install.exitCode, 0) << install.output;
  std::ifstream manifest(fs::path(build_) / "install_manifest.txt");
  ASSERT_TRUE(manifest) << "no install manifest";
  std::string installedProgram;
  int files = 0;
  for (std::string file; std::getline(manifest, file);) {
    ++files;
    EXPECT_TRUE(fs::is_regular_file(file) && fs::file_size(file) > 0) << file << " is not installed";
    if (fs::path(file).filename() == "lipstudio") installedProgram = file;
  }
  EXPECT_GT(files, scenes.size());
  // The installed program finds its content beside itself and opens free style with it.
  ASSERT_FALSE(installedProgram.empty()) << "the install holds no program";
  testing::TempFolder installedRun;
  const testing::ProgramRun played = testing::RunScriptWith(
      installedProgram, installedRun, "match/scripts/scene_start.json", "--no-sound --scene '06 FreeHand'");
  ASSERT_EQ(played.exitCode, 0) << played.output;
  const std::string log = RunLog(installedRun);
  EXPECT_EQ(log.find("no file"), std::string::npos) << log;
  EXPECT_NE(log.find("scene \"06 FreeHand\" loaded"), std::string::npos) << log;
}

}  // namespace
}  // namespace lip
