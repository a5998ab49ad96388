// Input scripts: a JSON array of steps that drive a run one frame at a time, the same in a window
// and headless. Every step takes at least one frame.
//   {"wait": seconds}                      frames until that much real time has passed
//   {"waitScene": name, "timeout": s}      frames until the scene is loaded (10 s by default)
//   {"down": P}  {"move": P, "frames": n}  {"up": {}}  {"tap": P}   one finger
//   {"pinch": P, "scale": s, "to": P, "frames": n}  two fingers 200 px apart across P spread to
//                                          s times that over n frames (1 by default) while their
//                                          middle moves to "to" (P by default), then lift
//   {"wheel": P, "notches": n}             the mouse wheel turned n notches over P (away: n > 0)
//   {"rightDrag": P, "to": P, "frames": n} a drag with the right mouse button from P to "to"
//   {"back": true}                         the back key
//   {"key": "F11"}                         a desktop key through the window ("F11", "Alt+Enter")
//   {"focus": false}  {"focus": true}      the game goes to the background (paused), and back
//   {"screenshot": path}  {"dump": path}   a PNG of this frame, a state dump after it
//   {"waitHint": true, "timeout": s}       frames until a pointing hand shows (10 s by default)
//   {"dragHint": true, "watch": s}         watches the pointing hand (10 s at most) until it has
//                                          pressed, moved and let go once, then does the same with
//                                          the finger, frame for frame
//   {"dragHint": "again"}                  the last hand's gesture once more, hand or no hand
//   {"waitShown": path, "timeout": s}      frames until that node is shown (10 s by default)
// Any step may add "while": path: it runs only if that node is shown when the step starts, and is
// skipped otherwise (a dialog that may or may not be open, a step that may be done already); a
// dragHint with it also lifts the finger as soon as the node goes. "unless": path skips the step
// when that node is shown. A step holds one kind and only the keys shown for it (and "while",
// "unless"); an unknown key or a value of the wrong kind refuses the script, naming the step.
// A position P is {"x": px, "y": px} in screen pixels (origin bottom-left), {"node": path} with
// optional "u", "v" (0..1 across the node's on-screen rectangle, 0.5 by default) and "dx", "dy"
// (world units added), or {"hint": true}: where the pointing hand shown now points.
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
  bool hint = false;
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
    kPinch,
    kWheel,
    kRightDrag,
    kBack,
    kKey,
    kFocus,
    kScreenshot,
    kDump,
    kWaitHint,
    kDragHint,
    kWaitShown
  } kind = kWait;
  double seconds = 0;  // wait; timeout of waitScene
  std::string text;    // scene name, or file path
  ScriptPosition position;
  int frames = 1;     // move, pinch, rightDrag
  float scale = 1;    // pinch: how far the fingers spread; wheel: its notches
  ScriptPosition to;  // pinch, rightDrag: where the move ends
  bool hasTo = false;
  bool focused = true;      // focus
  bool again = false;       // dragHint: replay the last gesture
  std::string whileShown;   // the node that must be shown for the step to run
  std::string unlessShown;  // the node that must not be shown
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
  // A waiting step: on to the next once `met`, failed with `why()` once `seconds` have passed.
  template <typename Why>
  void WaitFor(bool met, double elapsed, double seconds, Why why) {
    if (met)
      Next();
    else if (elapsed > seconds)
      Fail(why());
  }
  // dragHint: one frame of watching the hand; true once its gesture is complete.
  bool WatchHand();
  bool Shown(const std::string& path) const;

  Script script_;
  Engine& engine_;
  size_t index_ = 0;
  int frame_ = 0;  // frames the current step has run
  double started_ = 0;
  Vec2 from_, to_;
  Vec2 finger_;
  bool down_ = false;
  // The pointing hand's gesture: the fingertip's path while it pressed, one point per frame.
  std::vector<Vec2> gesture_, watched_;
  float handSize_ = 0;
  bool replaying_ = false;
  size_t replay_ = 0;
  bool skipped_ = false;
  std::string error_;
  int failedScreenshots_ = 0;
};

}  // namespace lip
