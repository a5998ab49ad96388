// The program: its options and the run (set-up, the loop, and what is written at the end).
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace lip {

struct AppOptions {
  bool headless = false;
  int width = 720, height = 1280;
  bool screenGiven = false;
  std::string scene = "0 Loading";
  std::filesystem::path content;
  std::filesystem::path dataDir, cacheDir;
  std::filesystem::path remote;
  bool offline = false;
  std::optional<uint64_t> seed;
  std::optional<int> frames;
  std::filesystem::path script, dump, frameReport, record, screenshot;
  bool drawTimes = true;  // the frame report draws every frame to time it (--no-draw-times: logic only)
  std::string clock;      // ISO round-trip text
  bool vsync = true;
  int maxFps = 60;
  bool sound = true;
};

// Exit codes of a run.
enum ExitCode {
  kExitOk = 0,
  kExitSetup = 1,
  kExitScript = 2,
  kExitScene = 3,
  kExitRunning = 4,  // another copy of the game runs with the same data folder
  kExitUsage = 64
};

// Reads the command line. Returns nullopt to go on, or the exit code (help printed: 0; bad
// options: the message is printed and kExitUsage).
std::optional<int> ParseOptions(int argc, const char* const* argv, AppOptions& out);

int RunApp(const AppOptions& options);

}  // namespace lip
