// Timed routines: coroutines that belong to a component and wait between their steps.
//
//   Routine Capture() {
//     co_await EndOfFrame();
//     ...read the screen...
//     co_await WaitSeconds(1.5f);
//     ...
//   }
//   StartRoutine(Capture());
//
// Starting one runs it up to its first wait. A routine waiting on seconds resumes in the first
// frame after the time has passed, never in the frame it started waiting.
#pragma once

#if __has_include(<coroutine>)
#include <coroutine>
#else
// The browser build's standard library has coroutines under their earlier names only.
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace lip {

enum class WaitKind { kNone, kNextFrame, kSeconds, kRealSeconds, kUntil, kEndOfFrame };

struct WaitState {
  WaitKind kind = WaitKind::kNone;
  double until = 0;         // game or real time at which the wait ends
  uint64_t sinceFrame = 0;  // frame in which the wait began
  std::function<bool()> condition;
};

class Routine {
 public:
  struct promise_type {
    WaitState wait;
    bool failed = false;
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }
  Handle Release() { return std::exchange(handle_, {}); }

 private:
  Handle handle_;
};

namespace detail {
double RoutineGameTime();
double RoutineRealTime();
uint64_t RoutineFrame();

struct WaitAwaiter {
  WaitState state;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) {
    state.sinceFrame = RoutineFrame();
    h.promise().wait = std::move(state);
  }
  void await_resume() const noexcept {}
};
}  // namespace detail

inline detail::WaitAwaiter NextFrame() { return {{WaitKind::kNextFrame}}; }
inline detail::WaitAwaiter WaitSeconds(float seconds) {
  return {{WaitKind::kSeconds, detail::RoutineGameTime() + seconds}};
}
inline detail::WaitAwaiter WaitRealSeconds(float seconds) {
  return {{WaitKind::kRealSeconds, detail::RoutineRealTime() + seconds}};
}
inline detail::WaitAwaiter WaitUntil(std::function<bool()> condition) {
  return {{WaitKind::kUntil, 0, 0, std::move(condition)}};
}
inline detail::WaitAwaiter EndOfFrame() { return {{WaitKind::kEndOfFrame}}; }

}  // namespace lip
