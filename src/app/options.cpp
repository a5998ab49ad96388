#include <CLI/CLI.hpp>

#include <charconv>

#include "app/app.h"

namespace lip {
namespace {

bool ParseScreen(const std::string& text, int& w, int& h) {
  const size_t x = text.find_first_of("xX");
  if (x == std::string::npos) return false;
  auto number = [](std::string_view s, int& out) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size() && out >= 16 && out <= 8192;
  };
  return number(std::string_view(text).substr(0, x), w) && number(std::string_view(text).substr(x + 1), h);
}

}  // namespace

std::optional<int> ParseOptions(int argc, const char* const* argv, AppOptions& out) {
  CLI::App app{"Paint lipstick designs on a model's face. Runs in a window, or headless for tests and demos."};
  std::string screen;
  app.add_flag("--headless", out.headless, "No window: a fixed 1/60 s step, drawn into memory, sound mixed by SDL's dummy driver");
  app.add_option("--screen", screen,
                 "Screen size WxH in pixels (headless; default 720x1280), or the shape the window keeps");
  app.add_option("--scene", out.scene, "The scene to start in")->capture_default_str();
  app.add_option("--content", out.content, "The content folder (default: the build's content)");
  app.add_option("--data-dir", out.dataDir, "The persistent data folder (preferences, photos, analytics)");
  app.add_option("--cache-dir", out.cacheDir, "The temporary cache folder (shared pictures, the log)");
  app.add_option("--remote", out.remote, "A JSON file of remote config and settings values");
  app.add_flag("--offline", out.offline, "The device has no internet connection");
  app.add_option("--seed", out.seed, "Seed of the game's random numbers");
  app.add_option("--clock", out.clock,
                 "The device clock, fixed, as ISO text (2026-12-23T06:41:28+00:00); headless runs default to "
                 "2026-01-01T12:00:00+00:00");
  app.add_option("--frames", out.frames, "Stop after N frames")->check(CLI::PositiveNumber);
  app.add_option("--script", out.script, "An input script (JSON) to run, one step per frame or more");
  app.add_option("--dump", out.dump, "Write a state dump (JSON) at exit");
  app.add_option("--frame-report", out.frameReport, "Write per-frame main-thread times (JSON) at exit");
  app.add_option("--record", out.record, "Record the window session as an input script");
  app.add_option("--screenshot", out.screenshot, "Write a PNG of the last frame at exit (headless)");
  bool noVsync = false, noSound = false;
  app.add_flag("--no-vsync", noVsync, "Do not wait for the display; keep to --max-fps instead");
  app.add_option("--max-fps", out.maxFps, "Frame cap when there is no vsync (0: none)")->capture_default_str();
  app.add_flag("--no-sound", noSound, "Run silent");
  app.footer(
      "A headless run stops at the end of its script, after --frames, or when the game quits; with neither a "
      "script nor --frames it runs 60 frames.");
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    const int code = app.exit(e);
    return code == 0 ? 0 : kExitUsage;
  }
  if (!screen.empty()) {
    if (!ParseScreen(screen, out.width, out.height)) {
      std::fprintf(stderr, "--screen: expected WxH with sides from 16 to 8192, got \"%s\"\n", screen.c_str());
      return kExitUsage;
    }
    out.screenGiven = true;
  }
  out.vsync = !noVsync;
  out.sound = !noSound;
  return std::nullopt;
}

}  // namespace lip
