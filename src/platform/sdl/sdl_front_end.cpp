#include "platform/sdl/sdl_front_end.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/engine.h"
#include "platform/core/file_bytes.h"
#include "platform/core/log.h"
#include "platform/device/application_events.h"
#include "platform/render/screen.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_drawer.h"
#include "platform/sdl/sdl_memory.h"
#include "platform/ui/input.h"

namespace lip {
namespace {

// A software surface: no display, the same pixels on every run. Sound, when asked for, goes
// through SDL's dummy driver: the mixer runs as in a window, and nothing is heard.
class HeadlessFrontEnd final : public FrontEnd {
 public:
  // Returns null, with the reason logged, when the surface or its renderer cannot be made. A width
  // or height of zero or less becomes 1.
  static std::unique_ptr<FrontEnd> Make(const FrontEndConfig& config) {
    const int w = std::max(1, config.width), h = std::max(1, config.height);
    // SDL reads this hint when a texture is created, so it has to be set before the drawer makes
    // its first one.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
      LogError("Cannot make a {}x{} headless screen: {}", w, h, SDL_GetError());
      return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
      LogError("Cannot draw headless: {}", SDL_GetError());
      // No front end owns the surface yet, so it is freed by hand here.
      SDL_FreeSurface(surface);
      return nullptr;
    }
    auto fe = std::unique_ptr<HeadlessFrontEnd>(new HeadlessFrontEnd());
    fe->surface_ = surface;
    fe->renderer_ = renderer;
    fe->drawer_ = std::make_unique<SdlDrawer>(renderer, true, surface);
    fe->drawOnlyWhenRead_ = config.drawOnlyWhenRead;
    Screen::SetSize(w, h);
    if (config.sound) {
      // SDL chooses its audio driver when audio is opened, so the hint must come before Open.
      SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
      // Nothing is heard: a short buffer, so closing waits 10 ms for it to drain instead of 50.
      fe->audio_ = SdlAudio::Open(256);
    }
    return fe;
  }
  // The order matters: the drawer holds textures that belong to the renderer, and the renderer
  // draws into the surface without owning it, so each goes before what it depends on.
  ~HeadlessFrontEnd() override {
    audio_.reset();
    drawer_.reset();
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
  }

  bool headless() const override { return true; }
  int width() const override { return surface_->w; }
  int height() const override { return surface_->h; }
  bool PumpEvents(Engine&) override { return true; }
  // With drawOnlyWhenRead_ the list is only copied, and the next Draw replaces it, so a frame that
  // nobody reads costs no drawing.
  void Draw(const DrawList& list) override {
    if (!drawOnlyWhenRead_) {
      drawer_->Draw(list, {0, 0, surface_->w, surface_->h});
      return;
    }
    kept_ = list;
    undrawn_ = true;
  }
  bool ReadFrame(CapturedFrame& out) override {
    // The frame's list is drawn now, over the textures as they are at the end of its frame.
    if (undrawn_) {
      const auto start = std::chrono::steady_clock::now();
      drawer_->Draw(kept_, {0, 0, surface_->w, surface_->h});
      // A second read of the same frame finds the flag cleared and takes the pixels already on the
      // surface.
      undrawn_ = false;
      secondsDrawnOnRead_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    return drawer_->Read({0, 0, surface_->w, surface_->h}, out);
  }
  void Present() override {}
  const DrawStats& stats() const override { return drawer_->stats(); }
  double secondsDrawnOnRead() const override { return secondsDrawnOnRead_; }
  // The observer is dropped because PumpEvents takes no input here, so there would be nothing to
  // report.
  void SetInputObserver(std::function<void(const InputEvent&)>) override {}
  std::shared_ptr<AudioBackend> audio() const override { return audio_; }

 private:
  HeadlessFrontEnd() = default;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<SdlDrawer> drawer_;
  std::shared_ptr<SdlAudio> audio_;
  bool drawOnlyWhenRead_ = false;
  DrawList kept_;  // the last frame's list, not yet drawn
  bool undrawn_ = false;
  // The running total over all deferred draws; it stays 0 when Draw draws at once.
  double secondsDrawnOnRead_ = 0;
};

class WindowFrontEnd final : public FrontEnd {
 public:
  // Returns null on failure. Once the object exists, an early return leaves the cleanup to its
  // destructor, which copes with a missing window or renderer and shuts down the subsystems
  // started here. That is why the object is made only after SDL_InitSubSystem has succeeded.
  static std::unique_ptr<FrontEnd> Make(const FrontEndConfig& config) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    // With this hint Android delivers its back button as a key event, SDL_SCANCODE_AC_BACK, which
    // PumpEvents handles, instead of leaving the application.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
      LogError("No window: {}", SDL_GetError());
      return nullptr;
    }
    auto fe = std::unique_ptr<WindowFrontEnd>(new WindowFrontEnd());
    fe->aspect_ =
        static_cast<float>(std::max(1, config.width)) / static_cast<float>(std::max(1, config.height));
    fe->maxFps_ = config.maxFps;

    // As large as the desktop allows at the game's shape, never larger than asked (in the
    // desktop's own points: on a high-density screen the asked size grows by its scale factor, and
    // everything is drawn at the window's full pixel size, so texts stay crisp).
    const float scale = DesktopScale();
    int h = std::max(1, static_cast<int>(std::lround(config.height * scale)));
    int w = std::max(1, static_cast<int>(std::lround(config.width * scale)));
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
      // One factor shrinks both sides, so the shape is kept, and the 1.0 prevents growth. For
      // 720x1280 on a usable 1920x1040 the height decides: 0.92 * 1040 / 1280 = 0.7475, giving a
      // window of 538x957.
      const float fit = std::min({1.0f, 0.92f * usable.h / h, 0.92f * usable.w / w});
      w = std::max(1, static_cast<int>(std::lround(w * fit)));
      h = std::max(1, static_cast<int>(std::lround(h * fit)));
    }
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
    fe->stateFile_ = config.windowStateFile;
    const std::optional<WindowPlace> kept = ReadPlace(fe->stateFile_);
    // A kept place replaces both the centring and the computed size, and the desktop scale is not
    // applied to it.
    if (kept) {
      x = kept->x;
      y = kept->y;
      w = kept->w;
      h = kept->h;
    }
    fe->window_ =
        SDL_CreateWindow(config.title.c_str(), x, y, w, h, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!fe->window_) {
      LogError("No window: {}", SDL_GetError());
      return nullptr;
    }
    fe->title_ = config.title;
    // Done after the window exists at its windowed place, so ToggleFullscreen can note that place
    // for the way back.
    if (kept && kept->fullscreen) fe->ToggleFullscreen();
    Uint32 flags = SDL_RENDERER_ACCELERATED | (config.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    fe->renderer_ = SDL_CreateRenderer(fe->window_, -1, flags);
    // When no accelerated renderer can be had, any driver SDL offers is accepted, with vsync no
    // longer asked for.
    if (!fe->renderer_) fe->renderer_ = SDL_CreateRenderer(fe->window_, -1, 0);
    if (!fe->renderer_) {
      LogError("Cannot draw in the window: {}", SDL_GetError());
      return nullptr;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(fe->renderer_, &info);
    // Read back from the renderer, since vsync may have been asked for and not granted; Present
    // relies on this to decide whether it must wait by itself.
    fe->vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    const bool software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    LogInfo("Window {}x{} drawn by {}{}", w, h, info.name ? info.name : "?", fe->vsync_ ? " with vsync" : "");
    fe->drawer_ = std::make_unique<SdlDrawer>(fe->renderer_, software);
    // Needs the renderer, whose output size it asks for, so it runs here even if full screen was
    // already switched on above.
    fe->Layout();
    if (config.sound) fe->audio_ = SdlAudio::Open();
    fe->lastPresent_ = SDL_GetPerformanceCounter();
    return fe;
  }

  ~WindowFrontEnd() override {
    // The place is asked from the live window, so it is saved before anything is torn down.
    if (window_) SavePlace();
    audio_.reset();
    drawer_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  }

  bool headless() const override { return false; }
  // The size of the game's area in pixels, without the bars, not that of the window.
  int width() const override { return area_.w; }
  int height() const override { return area_.h; }

  bool PumpEvents(Engine& engine) override {
    Input& input = engine.Module<Input>();
    SDL_Event e;
    bool open = true;
    while (SDL_PollEvent(&e)) {
      switch (e.type) {
        case SDL_QUIT: open = false; break;
        case SDL_WINDOWEVENT:
          switch (e.window.event) {
            case SDL_WINDOWEVENT_SIZE_CHANGED: Layout(); break;
            case SDL_WINDOWEVENT_FOCUS_LOST: focused_ = false; break;
            case SDL_WINDOWEVENT_FOCUS_GAINED: focused_ = true; break;
            case SDL_WINDOWEVENT_MINIMIZED: minimized_ = true; break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_MAXIMIZED:
            case SDL_WINDOWEVENT_SHOWN: minimized_ = false; break;
            default: break;
          }
          break;
        case SDL_APP_WILLENTERBACKGROUND: minimized_ = true; break;
        case SDL_APP_DIDENTERFOREGROUND: minimized_ = false; break;
        case SDL_MOUSEBUTTONDOWN:
          if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_RIGHT) {
            rightDown_ = true;
            rightAt_ = FromWindow(e.button.x, e.button.y);
          }
          if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
          mouseDown_ = true;
          Finger(input, InputEvent::kDown, 0, FromWindow(e.button.x, e.button.y));
          break;
        case SDL_MOUSEMOTION:
          if (e.motion.which != SDL_TOUCH_MOUSEID && rightDown_) {
            const Vec2 at = FromWindow(e.motion.x, e.motion.y);
            input.RightDrag(at - rightAt_);
            rightAt_ = at;
          }
          if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
          Finger(input, InputEvent::kMove, 0, FromWindow(e.motion.x, e.motion.y));
          break;
        case SDL_MOUSEBUTTONUP:
          if (e.button.button == SDL_BUTTON_RIGHT) rightDown_ = false;
          if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
          mouseDown_ = false;
          Finger(input, InputEvent::kUp, 0, FromWindow(e.button.x, e.button.y));
          break;
        case SDL_MOUSEWHEEL: {
          if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
          int mx = 0, my = 0;
          SDL_GetMouseState(&mx, &my);
          const float notches =
              e.wheel.preciseY * (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f);
          input.Wheel(FromWindow(mx, my), notches);
          break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: TouchEvent(input, e.tfinger); break;
        case SDL_KEYDOWN:
          // F11 and Alt+Enter switch full screen, as desktop games do.
          if (!e.key.repeat && (e.key.keysym.scancode == SDL_SCANCODE_F11 ||
                                ((e.key.keysym.scancode == SDL_SCANCODE_RETURN ||
                                  e.key.keysym.scancode == SDL_SCANCODE_KP_ENTER) &&
                                 (e.key.keysym.mod & KMOD_ALT))))
            ToggleFullscreen();
          break;
        case SDL_KEYUP:
          // The back key acts when it is released, as on a phone.
          if (e.key.keysym.scancode == SDL_SCANCODE_ESCAPE || e.key.keysym.scancode == SDL_SCANCODE_AC_BACK) {
            input.PressBack();
            if (observer_) observer_({InputEvent::kBack, {}});
          }
          break;
        default: break;
      }
    }
    UpdateBackground(engine);
    return open;
  }

  void Draw(const DrawList& list) override {
    drawer_->Draw(list, area_);
    drawn_ = true;
  }
  bool ReadFrame(CapturedFrame& out) override { return drawer_->Read(area_, out); }

  void Present() override {
    // A frame that drew nothing (one that loads a scene) leaves the window showing the last one.
    if (!drawn_) return;
    drawn_ = false;
    SDL_RenderPresent(renderer_);
#if !defined(__EMSCRIPTEN__)
    // Without vsync (or minimised, where vsync does not wait) the loop would spin: keep to the cap.
    // (In the browser the page's display refresh paces the frames.)
    const int fps = minimized_ && maxFps_ <= 0 ? 30 : maxFps_;
    if ((!vsync_ || minimized_) && fps > 0) {
      const Uint64 freq = SDL_GetPerformanceFrequency();
      const Uint64 frame = freq / static_cast<Uint64>(fps);
      const Uint64 now = SDL_GetPerformanceCounter();
      const Uint64 due = lastPresent_ + frame;
      if (now < due) SDL_Delay(static_cast<Uint32>((due - now) * 1000 / freq));
      lastPresent_ = SDL_GetPerformanceCounter();
    }
#endif
  }

  const DrawStats& stats() const override { return drawer_->stats(); }
  void SetInputObserver(std::function<void(const InputEvent&)> observer) override {
    observer_ = std::move(observer);
  }
  std::shared_ptr<AudioBackend> audio() const override { return audio_; }
  // Puts a press and a release into SDL's queue, so the key takes effect at the next PumpEvents,
  // by the same path as a real one. A name other than these two returns false and queues nothing.
  bool PressKey(const std::string& key) override {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.windowID = SDL_GetWindowID(window_);
    e.key.state = SDL_PRESSED;
    if (key == "F11") {
      e.key.keysym.scancode = SDL_SCANCODE_F11;
    } else if (key == "Alt+Enter") {
      e.key.keysym.scancode = SDL_SCANCODE_RETURN;
      e.key.keysym.mod = KMOD_LALT;
    } else {
      return false;
    }
    e.key.keysym.sym = SDL_GetKeyFromScancode(e.key.keysym.scancode);
    SDL_PushEvent(&e);
    // SDL_PushEvent copies the event, so the same structure can be reused for the release.
    e.type = SDL_KEYUP;
    e.key.state = SDL_RELEASED;
    SDL_PushEvent(&e);
    return true;
  }

  void SetTitle(const std::string& title) override {
    if (title == title_) return;
    title_ = title;
    SDL_SetWindowTitle(window_, title.c_str());
  }

 private:
  WindowFrontEnd() = default;

  // The desktop's scale factor: the toolkit's own setting when the desktop gives one (GDK_SCALE,
  // QT_SCALE_FACTOR), else the display's density against the usual 96 dots per inch; 1 to 3.
  static float DesktopScale() {
    for (const char* variable : {"GDK_SCALE", "QT_SCALE_FACTOR"}) {
      if (const char* v = std::getenv(variable)) {
        const float f = std::strtof(v, nullptr);
        // A value that is not a number reads as 0 and, like one out of range, is passed over for
        // the next source.
        if (f >= 1 && f <= 3) return f;
      }
    }
    float ddpi = 0;
    // Rounded to the nearest half: 144 dpi gives 1.5, 120 dpi (1.25) also gives 1.5, and 110 dpi
    // (about 1.15) gives 1. Only the first display is asked.
    if (SDL_GetDisplayDPI(0, &ddpi, nullptr, nullptr) == 0 && ddpi > 0)
      return std::clamp(std::round(ddpi / 96.0f * 2) / 2, 1.0f, 3.0f);
    return 1;
  }

  // Where the window was when the game last closed: its windowed place and size, and whether it
  // was full screen.
  struct WindowPlace {
    int x = 0, y = 0, w = 0, h = 0;
    bool fullscreen = false;
  };

  // A kept place that no display shows any more (a monitor unplugged) or that is not a sane size
  // is forgotten, and the window starts centred.
  static std::optional<WindowPlace> ReadPlace(const std::filesystem::path& file) {
    if (file.empty()) return std::nullopt;
    std::vector<uint8_t> bytes;
    std::error_code ec;
    // A file that is missing or cannot be read gives no place, without a warning from here.
    if (!std::filesystem::exists(file, ec) || !ReadFileBytes(file, bytes, 4096)) return std::nullopt;
    // Parsing is told not to throw. Broken text gives a value that is not an object, so the first
    // number below fails and the place is refused.
    const nlohmann::json j = nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false);
    // Reads one whole number; a missing key, a fraction, text or a value beyond 100000 either way
    // fails. The limit also keeps the sums for the centre below well inside an int.
    auto number = [&](const char* key, int& out) {
      if (!j.is_object() || !j.contains(key) || !j[key].is_number_integer()) return false;
      const int64_t v = j[key].get<int64_t>();
      if (v < -100000 || v > 100000) return false;
      out = static_cast<int>(v);
      return true;
    };
    WindowPlace p;
    if (!number("x", p.x) || !number("y", p.y) || !number("w", p.w) || !number("h", p.h) || p.w < 90 ||
        p.h < 90) {
      LogWarning("window place in {} not usable; the window starts centred", file.string());
      return std::nullopt;
    }
    // Optional: a missing or non-boolean entry means windowed.
    p.fullscreen = j.contains("fullscreen") && j["fullscreen"].is_boolean() && j["fullscreen"].get<bool>();
    // The centre decides which display the window is on. With x 1800 and w 540 it lies at 2070,
    // outside a single display 1920 wide starting at 0, so that place is forgotten.
    const SDL_Point centre{p.x + p.w / 2, p.y + p.h / 2};
    for (int d = 0; d < SDL_GetNumVideoDisplays(); ++d) {
      SDL_Rect bounds;
      if (SDL_GetDisplayBounds(d, &bounds) == 0 && SDL_PointInRect(&centre, &bounds)) {
        // The size is cut to the display found, while the position stays as kept.
        p.w = std::min(p.w, bounds.w);
        p.h = std::min(p.h, bounds.h);
        return p;
      }
    }
    LogInfo("the window's last place is on no display now; it starts centred");
    return std::nullopt;
  }

  void SavePlace() {
    // An empty path turns the keeping of the place off.
    if (stateFile_.empty()) return;
    // In full screen the window's own figures would be those of the display, so windowed_ keeps
    // what ToggleFullscreen noted before the switch.
    if (!fullscreen_) SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
    if (!fullscreen_) SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
    const nlohmann::json j = {{"x", windowed_.x},
                              {"y", windowed_.y},
                              {"w", windowed_.w},
                              {"h", windowed_.h},
                              {"fullscreen", fullscreen_}};
    const std::string text = j.dump();
    WriteFileBytes(stateFile_, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
  }

  // Full screen at the desktop's own resolution; the game keeps its shape with bars around it.
  void ToggleFullscreen() {
    // The windowed place must be noted before the switch, while the window still has it.
    if (!fullscreen_) {
      SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
      SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
    }
    if (SDL_SetWindowFullscreen(window_, fullscreen_ ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
      LogWarning("full screen could not be switched: {}", SDL_GetError());
      // fullscreen_ is left as it was, so it keeps matching the window.
      return;
    }
    fullscreen_ = !fullscreen_;
    if (!fullscreen_) {
      // Back where the window was (without a window manager nothing else would put it there).
      SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
      SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
    }
    LogInfo("full screen {}", fullscreen_ ? "on" : "off");
    Layout();
  }

  // The game keeps its shape: the largest area of its aspect that fits, centred, bars around it.
  void Layout() {
    // The values of 1 stand if the output size cannot be had, which keeps the arithmetic below
    // valid.
    int ow = 1, oh = 1;
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    // The full width is tried first. For 1920x1080 and an aspect of 9/16 the height would be 3413,
    // more than 1080, so the height becomes 1080 and the width 607.5, rounded to 608. The area
    // then starts at x = 656.
    int w = ow, h = static_cast<int>(std::lround(ow / aspect_));
    if (h > oh) {
      h = oh;
      w = static_cast<int>(std::lround(oh * aspect_));
    }
    area_ = {(ow - w) / 2, (oh - h) / 2, std::max(1, w), std::max(1, h)};
    // The rest of the engine lays itself out by this size, so it has to follow area_ every time.
    Screen::SetSize(area_.w, area_.h);
  }

  // Window coordinates (points) to game screen pixels, origin bottom-left.
  Vec2 FromWindow(int x, int y) const {
    // On a high-density screen the window's points and the output's pixels differ: with a window
    // 960 wide and an output of 1920, x = 100 becomes 200.
    int ww = 1, wh = 1, ow = 1, oh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    return FromOutput(static_cast<float>(x) * ow / std::max(1, ww),
                      static_cast<float>(y) * oh / std::max(1, wh));
  }
  Vec2 FromOutput(float px, float py) const {
    // The area's corner is taken off and y turned upward from its bottom edge. With an area of
    // 608x1080 at (656, 0), the output point (700, 80) becomes (44, 1000). Points on the bars are
    // not clamped, so they come out negative or beyond the screen size.
    return {px - static_cast<float>(area_.x), static_cast<float>(area_.y + area_.h) - py};
  }

  // Mouse and touches both pass through here, so the game and the observer get the same point.
  void Finger(Input& input, InputEvent::Kind kind, int id, Vec2 p) {
    switch (kind) {
      case InputEvent::kDown: input.FingerDown(id, p); break;
      case InputEvent::kMove: input.FingerMove(id, p); break;
      case InputEvent::kUp: input.FingerUp(id, p); break;
      // PumpEvents reports the back key by itself; the case only completes the switch.
      case InputEvent::kBack: break;
    }
    // Sessions are recorded as one finger: the one the mouse drives, or the first real touch.
    if (observer_ && (id == 0 || id == firstTouch_)) observer_({kind, p});
  }

  void TouchEvent(Input& input, const SDL_TouchFingerEvent& t) {
    int ow = 1, oh = 1;
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    // SDL gives touch positions as fractions of the window, 0 to 1, hence the scaling by the
    // output size.
    const Vec2 p = FromOutput(t.x * ow, t.y * oh);
    if (t.type == SDL_FINGERDOWN) {
      // Each touch gets a fresh number, starting at 1 so that it cannot meet the mouse's 0.
      const int id = nextFinger_++;
      fingers_[t.fingerId] = id;
      // Only a finger that lands while no other is down becomes the observed one. If fingers 1 and
      // 2 are down and 1 lifts, 2 stays unobserved, and so does a third landing beside it; the
      // next observed touch begins once all are up.
      if (fingers_.size() == 1) firstTouch_ = id;
      Finger(input, InputEvent::kDown, id, p);
      return;
    }
    auto it = fingers_.find(t.fingerId);
    // A touch forgotten when the game went to the background is ignored until it lands anew.
    if (it == fingers_.end()) return;
    if (t.type == SDL_FINGERMOTION) {
      Finger(input, InputEvent::kMove, it->second, p);
    } else {
      Finger(input, InputEvent::kUp, it->second, p);
      // Cleared after Finger has run, so the observer still gets the release.
      if (it->second == firstTouch_) firstTouch_ = -1;
      fingers_.erase(it);
    }
  }

  void UpdateBackground(Engine& engine) {
    const bool background = minimized_ || !focused_;
    if (background == background_) return;
    background_ = background;
    if (background) {
      // A finger held when the window went away will never be lifted.
      engine.Module<Input>().CancelAll();
      mouseDown_ = false;
      rightDown_ = false;
      fingers_.clear();
      firstTouch_ = -1;
    }
    if (audio_) audio_->SetBackground(background);
    Application& app = engine.Module<Application>();
    if (background) {
      app.SetFocused(false);
      app.SetPaused(true);
    } else {
      app.SetPaused(false);
      app.SetFocused(true);
    }
  }

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::string title_;
  std::filesystem::path stateFile_;
  WindowPlace windowed_;
  bool fullscreen_ = false;
  std::unique_ptr<SdlDrawer> drawer_;
  std::shared_ptr<SdlAudio> audio_;
  SDL_Rect area_{0, 0, 1, 1};
  float aspect_ = 9.0f / 16.0f;
  bool vsync_ = false;
  int maxFps_ = 60;
  Uint64 lastPresent_ = 0;
  bool drawn_ = false;  // drawn since the last present
  bool focused_ = true, minimized_ = false, background_ = false;
  bool mouseDown_ = false;
  bool rightDown_ = false;  // the right button is held: its drags move the view
  Vec2 rightAt_;
  // SDL's finger ids to the numbers given to Input, for the touches now down.
  std::unordered_map<SDL_FingerID, int> fingers_;
  int nextFinger_ = 1;
  // The number of the touch the observer follows; -1 when there is none.
  int firstTouch_ = -1;
  std::function<void(const InputEvent&)> observer_;
};

}  // namespace

std::unique_ptr<FrontEnd> CreateSdlFrontEnd(const FrontEndConfig& config) {
  // Comes before either front end makes its first SDL object.
  UseSdlLargeBlockMemory();
  // Null when the chosen front end could not be made; the reason is in the log by then.
  return config.headless ? HeadlessFrontEnd::Make(config) : WindowFrontEnd::Make(config);
}

}  // namespace lip
