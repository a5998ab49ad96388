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
  std::filesystem::path dataDir, cacheDir, stateDir;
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
  bool verbose = false;  // every log line on the terminal too, not only the problems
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

// What each exit code means, for the manual page and --help.
struct ExitCodeMeaning {
  ExitCode code;
  const char* meaning;
};
inline constexpr ExitCodeMeaning kExitCodes[] = {
    {kExitOk, "done"},
    {kExitSetup,
     "the front end could not start, the content was not found, or a dump or the frame report could "
     "not be written"},
    {kExitScript,
     "a script step failed (a wait timed out, a node was not found, a screenshot was not written)"},
    {kExitScene, "the start scene cannot be loaded"},
    {kExitRunning, "the game is already running with the same data folder"},
    {kExitUsage, "bad options (a number out of its range or not a whole number), clock text or script file"},
};

// The environment the program reads, for the manual page.
struct EnvironmentVariable {
  const char* name;
  const char* meaning;
};
inline constexpr EnvironmentVariable kEnvironment[] = {
    {"XDG_DATA_HOME", "The data folder is lipstudio under it (default ~/.local/share)."},
    {"XDG_CACHE_HOME", "The cache folder is lipstudio under it (default ~/.cache)."},
    {"XDG_STATE_HOME",
     "The state folder (the log, the window's place) is lipstudio under it (default "
     "~/.local/state)."},
    {"XDG_PICTURES_DIR",
     "Where shared pictures go, under \"Lip Studio\"; without it the desktop's "
     "user-dirs.dirs names the pictures folder, else ~/Pictures."},
    {"XDG_CONFIG_HOME", "Where user-dirs.dirs is read (default ~/.config)."},
    {"HOME", "The home folder the defaults above are under."},
    {"GDK_SCALE, QT_SCALE_FACTOR",
     "The desktop's scale factor (1 to 3) for the window's size; without them, "
     "the display's density."},
    {"SDL_VIDEODRIVER",
     "The window system SDL uses (x11, wayland); where no window opens, the game runs "
     "headless."},
    {"SDL_AUDIODRIVER", "The sound system SDL uses (pulseaudio, pipewire, alsa; dummy for silence)."},
    {"SDL_RENDER_DRIVER",
     "The renderer that draws the window (opengl, opengles2, software); without it, the first SDL "
     "can start."},
    {"LIP_FONT_DIR", "A folder searched first for the game's fonts."},
};

// Reads the command line. Returns nullopt to go on, or the exit code (help printed: 0; bad
// options: the message is printed and kExitUsage).
std::optional<int> ParseOptions(int argc, const char* const* argv, AppOptions& out);

int RunApp(const AppOptions& options);

}  // namespace lip
