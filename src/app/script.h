// Input scripts: a JSON array of steps that drive a run one frame at a time, the same in a window
// and headless. Every step takes at least one frame.
//   {"wait": seconds}                      frames until that much real time has passed
//   {"waitScene": name, "timeout": s}      frames until the scene is loaded (10 s by default)
//   {"down": P}  {"move": P, "frames": n}  {"up": {}}  {"tap": P}   one finger
//   {"back": true}                         the back key
//   {"key": "F11"}                         a desktop key through the window ("F11", "Alt+Enter")
//   {"focus": false}  {"focus": true}      the game goes to the background (paused), and back
//   {"screenshot": path}  {"dump": path}   a PNG of this frame, a state dump after it
// A position P is {"x": px, "y": px} in screen pixels (origin bottom-left), or {"node": path} with
// optional "u", "v" (0..1 across the node's on-screen rectangle, 0.5 by default) and "dx", "dy"
// (world units added).
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/math.h"

namespace lip {

struct ScriptPosition {
  std::optional<Vec2> screen;
  std::string node;
  float u = 0.5f, v = 0.5f;
  float dx = 0, dy = 0;
};

struct ScriptStep {
  enum Kind {
    kWait,
    kWaitScene,
    kDown,
    kMove,
    kUp,
    kTap,
    kBack,
    kKey,
    kFocus,
    kScreenshot,
    kDump
  } kind = kWait;
  double seconds = 0;  // wait; timeout of waitScene
  std::string text;    // scene name, or file path
  ScriptPosition position;
  int frames = 1;       // move
  bool focused = true;  // focus
};

struct Script {
  std::vector<ScriptStep> steps;
  // nullopt with a message naming the step for anything that is not a script.
  static std::optional<Script> Parse(std::string_view json, std::string& error);
  static std::optional<Script> Load(const std::filesystem::path& file, std::string& error);
};

class ScriptRunner {
 public:
  ScriptRunner(Script script, Engine& engine) : script_(std::move(script)), engine_(engine) {}

  // Around every frame of the run.
  void BeforeFrame();
  void AfterFrame();

  bool finished() const { return failed() || index_ >= script_.steps.size(); }
  bool failed() const { return !error_.empty(); }
  const std::string& error() const { return error_; }
  // Screenshots whose file could not be written (reported when their write ends).
  int failedScreenshots() const { return failedScreenshots_; }

  // Writes a state dump (the program supplies it); false when it failed.
  std::function<bool(const std::filesystem::path&)> dump;
  // Presses a desktop key through the front end (the program supplies it); false when it has none.
  std::function<bool(const std::string&)> key;

 private:
  // The screen point of a position now; nullopt (and the run fails) for a missing node.
  std::optional<Vec2> Resolve(const ScriptPosition& p);
  void Fail(std::string message);
  void Next();

  Script script_;
  Engine& engine_;
  size_t index_ = 0;
  int frame_ = 0;  // frames the current step has run
  double started_ = 0;
  Vec2 from_, to_;
  Vec2 finger_;
  bool down_ = false;
  std::string error_;
  int failedScreenshots_ = 0;
};

}  // namespace lip
