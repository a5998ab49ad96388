// The game's front end on SDL2: a resizable portrait window (or, headless, a software surface with
// no display and no sound device), the DrawList drawn into it, mouse and touch as fingers, the
// back key, the application going to the background, and sound through SDL2_mixer.
//
// This header is what the rest of the program sees of SDL; it names no SDL type.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/audio_backend.h"
#include "platform/draw_list.h"
#include "platform/math.h"
#include "platform/screen_capture.h"
#include "platform/sdl/draw_stats.h"

namespace lip {

class Engine;

struct FrontEndConfig {
  bool headless = false;
  // Headless: the screen in pixels. Window: the shape the game keeps (letterboxed), and the size
  // it starts with when the desktop has room.
  int width = 720;
  int height = 1280;
  bool vsync = true;
  // Frames per second at most when there is no vsync (0: no cap).
  int maxFps = 60;
  bool sound = true;
  std::string title = "Lip Studio";
};

// What the window's input did, in game screen pixels, for recording a session.
struct InputEvent {
  enum Kind { kDown, kMove, kUp, kBack } kind;
  Vec2 position;
};

class FrontEnd {
 public:
  // nullptr when SDL cannot give what was asked (no display for a window); logged.
  static std::unique_ptr<FrontEnd> Create(const FrontEndConfig& config);
  virtual ~FrontEnd() = default;

  virtual bool headless() const = 0;
  // The game's screen in pixels (the letterboxed area of the window).
  virtual int width() const = 0;
  virtual int height() const = 0;

  // Window: handles pending events, feeding the engine's Input and Application modules and the
  // screen size. False when the player closed the window. Headless: nothing to do, true.
  virtual bool PumpEvents(Engine& engine) = 0;
  // Draws the frame; in a window it shows after Present.
  virtual void Draw(const DrawList& list) = 0;
  // The frame as last drawn, as packed words (CapturedFrame::UnpackTexels gives the texels).
  virtual bool ReadFrame(CapturedFrame& out) = 0;
  // Window: shows the frame, and keeps to the frame cap when there is no vsync.
  virtual void Present() = 0;

  virtual const DrawStats& stats() const = 0;
  // Called for every finger and back event the window turns into input.
  virtual void SetInputObserver(std::function<void(const InputEvent&)> observer) = 0;
  // The sound device, or nullptr (headless, no device, --no-sound): hand it to the Audio module.
  virtual std::shared_ptr<AudioBackend> audio() const = 0;
};

}  // namespace lip
