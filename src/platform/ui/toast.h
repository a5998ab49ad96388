// A short message over everything, as the phone's system shows one: a dark strip near the bottom
// of the screen with one or two lines of text, gone after a few seconds of real time. It stays
// across scene loads, and a new message replaces the one shown.
#pragma once

#include <string>

#include "platform/core/engine.h"

namespace lip {

class Toast : public EngineModule {
 public:
  static constexpr float kSeconds = 3.5f;

  explicit Toast(Engine& engine) : engine_(engine) {}
  ~Toast() override;

  void Show(std::string message, float seconds = kSeconds);
  // The message on the screen now ("" when none).
  const std::string& shown() const { return shown_; }

  void Step(FramePhase phase) override;

  static Toast& Get() { return Engine::Current().Module<Toast>(); }

 private:
  void Hide();

  Engine& engine_;
  Handle<Node> node_;
  std::string shown_;
  double hideAt_ = 0;
};

}  // namespace lip
