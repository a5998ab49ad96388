#include "platform/ui/input.h"

#include <algorithm>
#include <utility>
#include "platform/ui/ui_state.h"

namespace lip {

void Input::FingerDown(int id, Vec2 p) { events_.push_back({EventKind::kDown, id, p}); }
void Input::FingerMove(int id, Vec2 p) { events_.push_back({EventKind::kMove, id, p}); }
void Input::FingerUp(int id, Vec2 p) { events_.push_back({EventKind::kUp, id, p}); }
void Input::FingerCancel(int id) { events_.push_back({EventKind::kCancel, id, {}}); }
void Input::PressBack() { backPending_ = true; }

namespace {
std::function<bool()>& BackKeyTaker() { return UiShared().backKeyTaker; }
}  // namespace

void Input::SetBackKeyTaker(std::function<bool()> taker) { BackKeyTaker() = std::move(taker); }

void Input::Wheel(Vec2 screen, float notches) {
  wheelPending_ += notches;
  wheelAt_ = screen;
}

void Input::RightDrag(Vec2 delta) { rightDragPending_ = rightDragPending_ + delta; }

void Input::CancelAll() {
  for (const Finger& f : fingers_)
    if (!f.ended && !f.canceled) FingerCancel(f.id);
}

const Touch* Input::GetTouch(int index) const {
  if (index < 0 || index >= touchCount()) return nullptr;
  return &touches_[index];
}

void Input::Step(FramePhase phase) {
  if (phase == FramePhase::kInput) Sample();
}

void Input::Sample() {
  // A finger reported as ended last frame is gone now.
  std::erase_if(fingers_, [](const Finger& f) { return f.reportedEnd; });

  while (!events_.empty()) {
    RawEvent e = events_.front();
    events_.pop_front();
    auto it = std::find_if(fingers_.begin(), fingers_.end(),
                           [&](const Finger& f) { return f.id == e.fingerId && !f.ended && !f.canceled; });
    switch (e.kind) {
      case EventKind::kDown:
        if (it == fingers_.end()) {
          fingers_.push_back({e.fingerId, e.position, e.position, true});
        } else {
          it->position = e.position;
        }
        break;
      case EventKind::kMove:
        if (it != fingers_.end()) it->position = e.position;
        break;
      case EventKind::kUp:
        if (it != fingers_.end()) {
          it->position = e.position;
          it->ended = true;
        }
        break;
      case EventKind::kCancel:
        if (it != fingers_.end()) it->canceled = true;
        break;
    }
  }

  touches_.clear();
  for (Finger& f : fingers_) {
    Touch t;
    t.fingerId = f.id;
    t.position = f.position;
    t.deltaPosition = f.position - f.lastSampled;
    if (f.began) {
      // A finger that went down and up between two frames still shows Began first, then Ended.
      t.phase = TouchPhase::Began;
      t.deltaPosition = {};
      f.began = false;
    } else if (f.canceled) {
      t.phase = TouchPhase::Canceled;
      f.reportedEnd = true;
    } else if (f.ended) {
      t.phase = TouchPhase::Ended;
      f.reportedEnd = true;
    } else {
      t.phase = f.position == f.lastSampled ? TouchPhase::Stationary : TouchPhase::Moved;
    }
    f.lastSampled = f.position;
    touches_.push_back(t);
    if (!multiTouchEnabled) break;
  }
  if (!multiTouchEnabled)
    // Later fingers are not reported, but still must be forgotten when they end.
    for (size_t i = 1; i < fingers_.size(); ++i)
      if (fingers_[i].ended || fingers_[i].canceled) fingers_[i].reportedEnd = true;

  mouseDown_ = mouseUp_ = false;
  if (!touches_.empty()) {
    const Touch& first = touches_[0];
    mouse_ = first.position;
    mouseDown_ = first.phase == TouchPhase::Began;
    mouseUp_ = first.phase == TouchPhase::Ended || first.phase == TouchPhase::Canceled;
    mouseHeld_ = !mouseUp_;
  } else {
    mouseHeld_ = false;
  }
  backReleased_ = backPending_;
  backPending_ = false;
  if (backReleased_)
    if (const auto& taker = BackKeyTaker(); taker && taker()) backReleased_ = false;
  wheel_ = wheelPending_;
  wheelPending_ = 0;
  rightDrag_ = rightDragPending_;
  rightDragPending_ = {};
}

}  // namespace lip
