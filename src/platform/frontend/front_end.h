// What the engine asks of a front end: a portrait window (or, headless, a surface in memory with no
// display and no sound device), the DrawList drawn into it, fingers and the back key as input, the
// application going to the background, and a sound device. A backend folder implements it
// (platform/sdl/ does, on SDL2); nothing here names a backend's types.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/audio/audio_backend.h"
#include "platform/core/math.h"
#include "platform/device/screen_capture.h"
#include "platform/frontend/draw_stats.h"
#include "platform/render/draw_list.h"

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
  // Headless: a frame is turned into pixels only when something reads it (ReadFrame); until then
  // only its draw list is kept. Long runs that read few frames go many times faster; the pixels
  // of a frame read are the same either way.
  bool drawOnlyWhenRead = false;
  // Window: each Present first waits for the frame's drawing to be finished (by the GPU, or by the
  // software renderer), so the frame report tells that wait apart from the present itself.
  bool timePresent = false;
  // The window's title; the program gives its own name.
  std::string title;
  // Window: where the window's place, size and full-screen state are kept between runs (none: the
  // window starts centred).
  std::filesystem::path windowStateFile;
};

// How the last Present went, in seconds: the wait for the frame's drawing to be finished (with
// FrontEndConfig::timePresent), handing the frame to the window, and the sleep that kept the frame
// cap. Headless: nothing.
struct PresentTimes {
  double gpuWait = 0, present = 0, paced = 0;
};

// What the window's input did, in game screen pixels, for recording a session.
struct InputEvent {
  enum Kind { kDown, kMove, kUp, kBack } kind;
  Vec2 position;
};

class FrontEnd {
 public:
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

  // Window: presses a desktop key as the player would ("F11", "Alt+Enter"); it acts when the
  // window next handles its events. False headless or for a key it does not know.
  virtual bool PressKey(const std::string& key) {
    (void)key;
    return false;
  }
  // Window: the title bar's text (headless: nothing to show).
  virtual void SetTitle(const std::string& title) { (void)title; }

  virtual const DrawStats& stats() const = 0;
  virtual PresentTimes presentTimes() const { return {}; }
  // What draws the frames: the SDL renderer's name ("opengl", "software", ...).
  virtual std::string rendererName() const = 0;
  // Headless with drawOnlyWhenRead: seconds spent in all, so far, drawing frames at the moment they
  // were read (a capture the game asked for), which the caller counts as drawing, not logic.
  virtual double secondsDrawnOnRead() const { return 0; }
  // Called for every finger and back event the window turns into input.
  virtual void SetInputObserver(std::function<void(const InputEvent&)> observer) = 0;
  // The sound device, or nullptr (headless, no device, --no-sound): hand it to the Audio module.
  virtual std::shared_ptr<AudioBackend> audio() const = 0;
};

}  // namespace lip
