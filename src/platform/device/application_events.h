// The application going to the background and coming back, as a phone reports it (the desktop
// window reports minimising and focus the same way). Components that care implement
// ApplicationEvents; the front end tells the Application module, which calls every live
// component that implements it, in tree order, once per change.
#pragma once

#include "platform/core/engine.h"

namespace lip {

class ApplicationEvents {
 public:
  virtual ~ApplicationEvents() = default;
  // True when the application goes to the background, false when it comes back.
  virtual void OnApplicationPause(bool paused) { (void)paused; }
  virtual void OnApplicationFocus(bool focused) { (void)focused; }
};

class Application : public EngineModule {
 public:
  explicit Application(Engine& engine) : engine_(engine) {}

  // Front end side. Repeating the current state tells nobody.
  void SetPaused(bool paused);
  void SetFocused(bool focused);

  bool paused() const { return paused_; }
  bool focused() const { return focused_; }

  static Application& Get() { return Engine::Current().Module<Application>(); }

 private:
  template <typename Call>
  void Tell(Call call);

  Engine& engine_;
  bool paused_ = false;
  bool focused_ = true;
};

}  // namespace lip
