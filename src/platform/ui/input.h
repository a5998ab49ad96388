// Touch input as the game reads it: the touches of this frame with their phases, a mouse
// position and primary button that follow the first touch, the back key released this frame.
// Backends (the window, headless scripts, tests) feed raw finger events at any time; they are
// sampled into this frame's touches at the start of the frame.
#pragma once

#include <deque>
#include <functional>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/math.h"

namespace lip {

enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

struct Touch {
  int fingerId = 0;
  Vec2 position;       // screen pixels, origin bottom-left
  Vec2 deltaPosition;  // since the last frame
  TouchPhase phase = TouchPhase::Began;
};

class Input : public EngineModule {
 public:
  explicit Input(Engine&) {}

  // Backend side: raw finger events.
  void FingerDown(int fingerId, Vec2 screen);
  void FingerMove(int fingerId, Vec2 screen);
  void FingerUp(int fingerId, Vec2 screen);
  void FingerCancel(int fingerId);
  void PressBack();
  // A turn of the mouse wheel over a screen point, in notches (positive: away from the player).
  void Wheel(Vec2 screen, float notches);
  // A move of the pointer with the desktop's right button held, in screen pixels (it moves the
  // view where the game has one to move; it is no finger).
  void RightDrag(Vec2 screenDelta);
  // Lifts every finger (the window lost focus).
  void CancelAll();

  // Game side, for this frame.
  int touchCount() const { return static_cast<int>(touches_.size()); }
  // The touch by index; asking for one that does not exist is a programming error of the caller.
  const Touch* GetTouch(int index) const;
  const std::vector<Touch>& touches() const { return touches_; }
  Vec2 mousePosition() const { return mouse_; }
  bool mouseHeld() const { return mouseHeld_; }
  bool mouseDown() const { return mouseDown_; }
  bool mouseUp() const { return mouseUp_; }
  // Not while a full-screen ad covers the game: the ad kit takes the key then.
  bool backReleased() const { return backReleased_; }
  // The handler that acted on the back key takes it: no other sees it in this frame.
  void TakeBack() { backReleased_ = false; }
  // What covers the whole game and answers the back key before it (the ad kit): true when it
  // took this press. One for the program; none by default.
  static void SetBackKeyTaker(std::function<bool()> taker);
  // The wheel's turn this frame (0 when it did not turn) and where the pointer was.
  float wheel() const { return wheel_; }
  Vec2 wheelPosition() const { return wheelAt_; }
  // How far the right button dragged this frame, in screen pixels ((0, 0) when it did not).
  Vec2 rightDrag() const { return rightDrag_; }
  bool multiTouchEnabled = true;

  ModuleSlot slot() const override { return ModuleSlot::kDevice; }
  void Step(FramePhase phase) override;

  // Convenience for modules and helpers: the current engine's input.
  static Input& Get() { return Engine::Current().Module<Input>(); }

 private:
  enum class EventKind { kDown, kMove, kUp, kCancel };
  struct RawEvent {
    EventKind kind;
    int fingerId;
    Vec2 position;
  };
  struct Finger {
    int id;
    Vec2 position;
    Vec2 lastSampled;
    bool began = false;  // down since the last sample
    bool ended = false;  // up since the last sample (reported next sample if it also began)
    bool canceled = false;
    bool reportedEnd = false;
  };
  void Sample();

  std::deque<RawEvent> events_;
  std::vector<Finger> fingers_;
  std::vector<Touch> touches_;
  Vec2 mouse_;
  bool mouseHeld_ = false, mouseDown_ = false, mouseUp_ = false;
  bool backPending_ = false, backReleased_ = false;
  float wheelPending_ = 0, wheel_ = 0;
  Vec2 wheelAt_;
  Vec2 rightDragPending_, rightDrag_;
};

}  // namespace lip
