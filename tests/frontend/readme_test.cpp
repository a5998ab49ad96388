// The README's examples as a reader copies them: every script and step it shows reads, its script
// plays from the start, its remote values file is taken whole, and its headless commands run.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/script.h"
#include "common/program_run.h"

namespace lip {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using testing::ShellQuote;

std::string Readme() {
  std::ifstream in(LIP_SOURCE_DIR "/README.md");
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The fenced blocks of one language, in order.
std::vector<std::string> Blocks(const std::string& language) {
  const std::string text = Readme();
  std::vector<std::string> blocks;
  const std::regex fence("```" + language + "\\n([\\s\\S]*?)```");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), fence); it != std::sregex_iterator(); ++it)
    blocks.push_back((*it)[1]);
  return blocks;
}

// A command line's words, with its double and single quotes taken off; a comment ends it.
std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> words;
  std::string word;
  bool inWord = false;
  char quote = 0;
  for (char c : line) {
    if (quote) {
      if (c == quote)
        quote = 0;
      else
        word += c;
    } else if (c == '"' || c == '\'') {
      quote = c;
      inWord = true;
    } else if (c == '#' && !inWord) {
      break;
    } else if (c == ' ' || c == '\t') {
      if (inWord) words.push_back(word);
      word.clear();
      inWord = false;
    } else {
      word += c;
      inWord = true;
    }
  }
  if (inWord) words.push_back(word);
  return words;
}

// What a file argument names, relative to the source tree when it is one of its files.
std::string FromSourceTree(const std::string& word) {
  const fs::path inTree = fs::path(LIP_SOURCE_DIR) / word;
  return word.find('/') != std::string::npos && fs::is_regular_file(inTree) ? inTree.string() : word;
}

testing::ProgramRun RunProgram(const testing::TempFolder& dir, const std::vector<std::string>& args) {
  std::string command = ShellQuote(LIP_PROGRAM);
  for (const std::string& a : args) command += " " + ShellQuote(FromSourceTree(a));
  return testing::RunCommand(dir, command + " --no-sound --data-dir " +
                                      ShellQuote((dir.path() / "data").string()) + " --cache-dir " +
                                      ShellQuote((dir.path() / "cache").string()) + " --state-dir " +
                                      ShellQuote((dir.path() / "state").string()));
}

TEST(ReadmeTest, EveryScriptPlaysFromTheStartAndLeavesWhatItWrites) {
  int scripts = 0;
  for (const std::string& block : Blocks("json")) {
    const json j = json::parse(block, nullptr, false);
    ASSERT_FALSE(j.is_discarded()) << block;
    if (!j.is_array()) continue;
    ++scripts;
    testing::TempFolder dir;
    std::ofstream(dir.path() / "example.json") << block;
    const testing::ProgramRun run = RunProgram(dir, {"--headless", "--script", "example.json"});
    ASSERT_EQ(run.exitCode, 0) << block << "\n" << run.output;
    for (const json& step : j)
      for (const char* key : {"screenshot", "dump"})
        if (step.contains(key)) {
          EXPECT_TRUE(fs::is_regular_file(dir.path() / step[key].get<std::string>()))
              << step[key] << " not written";
        }
  }
  EXPECT_GT(scripts, 0);
}

// The table of steps and the positions beside it: each example is a step, or a position to tap.
TEST(ReadmeTest, EveryStepAndPositionShownReads) {
  const std::string text = Readme();
  const size_t from = text.find("\n## Scripts\n");
  ASSERT_NE(from, std::string::npos);
  const std::string section = text.substr(from, text.find("\n## ", from + 1) - from);
  const std::regex inline_code("`(\\{[^`]*\\})`");
  int examples = 0;
  for (auto it = std::sregex_iterator(section.begin(), section.end(), inline_code);
       it != std::sregex_iterator(); ++it) {
    const std::string example = (*it)[1];
    if (json::parse(example, nullptr, false).is_discarded()) continue;  // a pattern such as {"down": P}
    ++examples;
    std::string asStep, asPosition;
    const bool step = Script::Parse("[" + example + "]", asStep).has_value();
    const bool position = Script::Parse(R"([{"tap": )" + example + "}]", asPosition).has_value();
    EXPECT_TRUE(step || position) << example << ": " << asStep << "; " << asPosition;
  }
  EXPECT_GE(examples, 15);
}

TEST(ReadmeTest, TheRemoteValuesFileIsTakenWhole) {
  int files = 0;
  for (const std::string& block : Blocks("json")) {
    const json j = json::parse(block, nullptr, false);
    if (!j.is_object() || !j.contains("settings")) continue;
    ++files;
    testing::TempFolder dir;
    std::ofstream(dir.path() / "remote.json") << block;
    const testing::ProgramRun run =
        RunProgram(dir, {"--headless", "--verbose", "--scene", "03 ScreenSelection", "--frames", "2",
                         "--remote", "remote.json"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("remote values read from"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("set aside"), std::string::npos) << run.output;
  }
  EXPECT_EQ(files, 1);
}

// The commands that start the game headless: `scripts/run --headless ...` runs the program after its
// build, so the program is run here with the same options.
TEST(ReadmeTest, EveryHeadlessCommandRunsAndWritesItsFiles) {
  int commands = 0;
  for (const std::string& block : Blocks("sh")) {
    std::istringstream lines(block);
    for (std::string line; std::getline(lines, line);) {
      std::vector<std::string> words = Words(line);
      if (words.size() < 2 || words[1] != "--headless" ||
          (words[0] != "scripts/run" && words[0] != "build/release/src/app/lipstudio"))
        continue;
      ++commands;
      words.erase(words.begin());
      testing::TempFolder dir;
      const testing::ProgramRun run = RunProgram(dir, words);
      EXPECT_EQ(run.exitCode, 0) << line << "\n" << run.output;
      for (size_t i = 0; i + 1 < words.size(); ++i)
        if (words[i] == "--screenshot" || words[i] == "--dump" || words[i] == "--frame-report") {
          EXPECT_TRUE(fs::is_regular_file(dir.path() / words[i + 1])) << line << ": no " << words[i + 1];
        }
    }
  }
  EXPECT_GE(commands, 2);
}

}  // namespace
}  // namespace lip
