#include <CLI/CLI.hpp>

#include <fmt/format.h>

#include <charconv>
#include <cstdio>
#include <limits>
#include <string>

#include "app/app.h"

namespace lip {
namespace {

// Reads "720x1280" as 720 and 1280, splitting at the first x of either case. A second x, as in
// "12x34x56", leaves unread characters in the height and is refused. The width may already be
// stored when the height fails, so the caller must not use the values after a false.
bool ParseScreen(const std::string& text, int& w, int& h) {
  const size_t x = text.find_first_of("xX");
  if (x == std::string::npos) return false;
  auto number = [](std::string_view s, int& out) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // The end check refuses trailing characters, since from_chars is content with a leading
    // number: "720p" would otherwise pass as 720.
    return ec == std::errc() && end == s.data() + s.size() && out >= 16 && out <= 8192;
  };
  return number(std::string_view(text).substr(0, x), w) && number(std::string_view(text).substr(x + 1), h);
}

// A whole number from lo to hi, checked on the text as given: "-1", "abc" and a number too large for its
// type each get a plain message instead of a conversion's.
template <typename T>
CLI::Validator WholeNumber(T lo, T hi) {
  // The returned text is the validator's verdict: empty means accepted, anything else is the error
  // shown to the user.
  return CLI::Validator(
      [lo, hi](std::string& text) -> std::string {
        T value{};
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        // from_chars takes a minus sign only for signed types. So "-1" for the unsigned seed is no
        // whole number at all, while for --frames it parses and fails the range check, which gives
        // the message with the limits.
        const bool whole = ec == std::errc() && end == text.data() + text.size();
        if (whole && value >= lo && value <= hi) return {};
        // A number too large for T does not count as whole here, yet it is one to the user, so it
        // gets the range message as well.
        if (whole || ec == std::errc::result_out_of_range)
          return fmt::format("expected a whole number from {} to {}, got \"{}\"", lo, hi, text);
        return fmt::format("expected a whole number, got \"{}\"", text);
      },
      "", "");
}

constexpr int kMaxFpsLimit = 1000;

// troff text: a backslash and a leading dot or quote would be read as requests.
std::string Roff(std::string text) {
  std::string out;
  for (char c : text) {
    if (c == '\\')
      out += "\\e";
    else if (c == '-')
      out += "\\-";
    else
      out += c;
  }
  // The guard goes on after the loop; added earlier, its own backslash would be escaped and
  // printed.
  if (!out.empty() && (out[0] == '.' || out[0] == '\'')) out = "\\&" + out;
  return out;
}

// The manual page, section 6 (games), from the same option table as --help.
std::string ManPage(const CLI::App& app) {
  std::string page = ".TH LIPSTUDIO 6 \"\" \"lipstudio " LIP_VERSION "\" \"Games\"\n";
  page += ".SH NAME\nlipstudio \\- paint lipstick designs on a model's face\n";
  page += ".SH SYNOPSIS\n.B lipstudio\n[\\fIOPTIONS\\fR]\n";
  page +=
      ".SH DESCRIPTION\n" + Roff(app.get_description()) + "\n.PP\n" +
      Roff(
          "The left mouse button is the finger; Escape is the phone's back key; F11 or Alt+Enter switch full "
          "screen.") +
      "\n";
  page += ".SH OPTIONS\n";
  for (const CLI::Option* opt : app.get_options()) {
    if (opt->get_group().empty()) continue;
    page += ".TP\n.B " + Roff(opt->get_name()) +
            (opt->get_type_size() > 0 ? " \\fI" + Roff(opt->get_type_name()) + "\\fR" : "") + "\n";
    page += Roff(opt->get_description());
    if (!opt->get_default_str().empty() && opt->get_type_size() > 0)
      page += " (default: " + Roff(opt->get_default_str()) + ")";
    page += "\n";
  }
  page += ".SH FILES\n.TP\n.I $XDG_DATA_HOME/lipstudio\n" +
          Roff(
              "Preferences (prefs.db), photos and analytics.log; ~/.local/share/lipstudio when XDG_DATA_HOME "
              "is unset.") +
          "\n.TP\n.I $XDG_CACHE_HOME/lipstudio\n" + Roff("Shared pictures and the log lipstudio.log.") + "\n";
  page +=
      ".SH EXIT STATUS\n" +
      Roff(
          "0 done, 1 the front end could not start or a dump or the frame report could not be written, 2 a "
          "script step failed, 3 the start scene cannot be loaded, 4 the game is already running with the "
          "same data folder, 64 bad options (a number out of its range or not a whole number), clock text or "
          "script file.") +
      "\n";
  return page;
}

}  // namespace

// An engaged result is the exit code to end with, including 0 after help, version or the manual
// page. Only nullopt means that the options are complete and the app should run.
std::optional<int> ParseOptions(int argc, const char* const* argv, AppOptions& out) {
  CLI::App app{"Paint lipstick designs on a model's face. Runs in a window, or headless for tests and demos.",
               "lipstudio"};
  // Every option shows its default in --help and in the man page.
  app.option_defaults()->always_capture_default();
  app.set_version_flag("--version", "lipstudio " LIP_VERSION);
  bool manPage = false;
  app.add_flag("--man-page", manPage, "Print the manual page (troff) and stop")->group("");
  std::string screen;
  app.add_flag("--headless", out.headless,
               "No window: a fixed 1/60 s step, drawn into memory, sound mixed by SDL's dummy driver "
               "(default: a window when there is a display)");
  app.add_option("--screen", screen,
                 "Screen size WxH in pixels (headless; default 720x1280), or the shape the window keeps");
  app.add_option("--scene", out.scene, "The scene to start in")->capture_default_str();
  app.add_option("--content", out.content,
                 "The content folder (default: ../share/lipstudio beside the program when installed, else "
                 "the build's content)");
  app.add_option("--data-dir", out.dataDir,
                 "The persistent data folder: preferences, photos, analytics (default: "
                 "$XDG_DATA_HOME/lipstudio, else ~/.local/share/lipstudio)");
  app.add_option("--cache-dir", out.cacheDir,
                 "The temporary cache folder: shared pictures, the log (default: $XDG_CACHE_HOME/lipstudio, "
                 "else ~/.cache/lipstudio)");
  app.add_option("--remote", out.remote, "A JSON file of remote config and settings values (default: none)");
  app.add_flag("--offline", out.offline, "The device has no internet connection (default: connected)");
  // Checked as text over the full 64-bit range, so the upper limit 18446744073709551615 is still
  // accepted.
  app.add_option("--seed", out.seed, "Seed of the game's random numbers (default: a fixed seed)")
      ->check(WholeNumber<uint64_t>(0, std::numeric_limits<uint64_t>::max()));
  app.add_option("--clock", out.clock,
                 "The device clock, fixed, as ISO text (2026-12-23T06:41:28+00:00); headless runs default to "
                 "2026-01-01T12:00:00+00:00");
  app.add_option(
         "--frames", out.frames,
         "Stop after N frames (default: no limit in a window; headless, the end of the script or 60 frames)")
      ->check(WholeNumber(1, std::numeric_limits<int>::max()));
  app.add_option("--script", out.script,
                 "An input script (JSON) to run, one step per frame or more (default: none)");
  app.add_option("--dump", out.dump, "Write a state dump (JSON) at exit (default: none)");
  app.add_option("--frame-report", out.frameReport,
                 "Write every frame's main-thread times (JSON) at exit (default: none)");
  // The "--no-" flags fill locals that start false, and the positive settings in out are derived
  // from them after the parse.
  bool noDrawTimes = false;
  app.add_flag("--no-draw-times", noDrawTimes,
               "With --frame-report, time the game logic and the draw list only: frames are drawn only when "
               "something reads them, as without a report (default: every frame drawn and timed)");
  app.add_option("--record", out.record, "Record the window session as an input script (default: none)");
  app.add_option("--screenshot", out.screenshot, "Write a PNG of the last frame at exit (default: none)");
  bool noVsync = false, noSound = false;
  app.add_flag("--no-vsync", noVsync,
               "Do not wait for the display; keep to --max-fps instead (default: vsync on)");
  app.add_option("--max-fps", out.maxFps, "Frame cap when there is no vsync (0: none; at most 1000)")
      ->capture_default_str()
      ->check(WholeNumber(0, kMaxFpsLimit));
  app.add_flag("--no-sound", noSound, "Run silent (default: sound on)");
  app.footer(
      "A headless run stops at the end of its script, after --frames, or when the game quits; with neither a "
      "script nor --frames it runs 60 frames.");
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // CLI11 reports help and version requests as parse errors as well. exit() prints the fitting
    // text and returns 0 for those two; its other codes are folded into the single usage code.
    const int code = app.exit(e);
    return code == 0 ? 0 : kExitUsage;
  }
  // Comes after the parse, so a bad number is reported first, but before the --screen check, which
  // a manual page request therefore skips.
  if (manPage) {
    std::fputs(ManPage(app).c_str(), stdout);
    return 0;
  }
  if (!screen.empty()) {
    if (!ParseScreen(screen, out.width, out.height)) {
      std::fprintf(stderr, "--screen: expected WxH with sides from 16 to 8192, got \"%s\"\n", screen.c_str());
      return kExitUsage;
    }
    // Set only for a size from the command line, so that later code can tell it from the default
    // width and height.
    out.screenGiven = true;
  }
  // Assigned in every run that gets this far, so whatever these three fields held before the call
  // is replaced.
  out.vsync = !noVsync;
  out.sound = !noSound;
  out.drawTimes = !noDrawTimes;
  return std::nullopt;
}

}  // namespace lip
