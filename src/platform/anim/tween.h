// Tweens: a node's position, scale or rotation, or a renderer's tint, driven from its value at the
// tween's first update to a target over a duration along an ease.
//
//   Tweens::Get().Move(brush, {-1.5f, 1.2f, 0}, 0.5f, {.ease = Ease::OutElastic});
//   Tween back = Tweens::Get().Rotate(sticker, Vec3{0, 0, -21.473f}, 0.5f, {.ease = Ease::OutElastic});
//   back.Pause();
//   Tweens::Get().Scale(coin, {50, 50, 50}, 0.5f, {.onComplete = [h = Handle<Node>(coin)] { ... }});
//   Tweens::Get().Play(TweenSequence()
//                          .Then(tween::Scale(node, Vec3{1.2f, 1.2f, 1}, 0.15f))
//                          .Then(tween::Scale(node, Vec3{1, 1, 1}, 0.15f)));
//
// Rules:
// - The start value is read on the tween's first update (not when it is made); an axis tween
//   writes only its axis and re-reads the others each time, so two axis tweens of one node mix.
// - Tweens advance in the engine's tween phase by scaled game time (or real time when unscaled),
//   and keep running on inactive nodes. A tween made during a frame's earlier steps takes its first
//   update in that frame; one made by a completion callback waits for the next frame.
// - On the update where a tween ends the final value is applied, then its completion callback
//   runs, then it is gone. Kill never runs the callback. A tween whose target was destroyed is
//   dropped without its callback.
// - Every step consumes the time it needs and hands the rest on: a sequence's next step, the next
//   loop and a delay's end lose no time to frame boundaries.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/anim/ease.h"
#include "platform/core/engine.h"
#include "platform/core/math.h"
#include "platform/core/node.h"
#include "platform/render/renderer.h"

namespace lip {

using TweenId = uint64_t;  // 0 is none

enum class LoopType { kRestart, kYoyo };

// What a tween writes.
enum class TweenProperty { kNone, kPosition, kLocalPosition, kLocalScale, kRotation, kLocalRotation, kColor };

// One property of one target moving to a value over a duration: a whole tween, or one step of a
// sequence. Made by the functions of namespace tween below.
struct TweenTrack {
  TweenProperty property = TweenProperty::kNone;  // kNone: a pause of `duration` (sequences)
  int axis = -1;                                  // -1 all components; 0..2 x/y/z; 3 alpha
  bool euler = false;                             // rotation to Euler angles (degrees), not a quaternion
  Handle<Node> node;
  Handle<Renderer> renderer;  // kColor only
  float to[4] = {0, 0, 0, 0};
  float duration = 0;
  Ease ease = kDefaultEase;

  TweenTrack& With(Ease e) {
    ease = e;
    return *this;
  }
};

namespace tween {
TweenTrack Move(Node* node, Vec3 to, float duration);
TweenTrack MoveAxis(Node* node, int axis, float to, float duration);
TweenTrack LocalMove(Node* node, Vec3 to, float duration);
TweenTrack LocalMoveAxis(Node* node, int axis, float to, float duration);
TweenTrack Scale(Node* node, Vec3 to, float duration);  // local scale
TweenTrack Rotate(Node* node, Quat to, float duration);
// Euler targets turn each angle the shorter way round (unless relative), so -21.473 from 0 is a
// small swing, not most of a turn.
TweenTrack Rotate(Node* node, Vec3 eulerDegrees, float duration);
TweenTrack LocalRotate(Node* node, Quat to, float duration);
TweenTrack LocalRotate(Node* node, Vec3 eulerDegrees, float duration);
TweenTrack Tint(Renderer* renderer, Color to, float duration);
TweenTrack Fade(Renderer* renderer, float alpha, float duration);
TweenTrack Interval(float duration);
}  // namespace tween

// Steps played one after another as one tween (loops, pause and kill apply to the whole).
class TweenSequence {
 public:
  TweenSequence& Then(TweenTrack track) {
    tracks_.push_back(track);
    return *this;
  }
  const std::vector<TweenTrack>& tracks() const { return tracks_; }

 private:
  std::vector<TweenTrack> tracks_;
};

struct TweenOptions {
  Ease ease = kDefaultEase;  // single tweens; the steps of a sequence carry their own
  float delay = 0;           // seconds before the first update
  int loops = 1;             // plays in all; -1 for ever
  LoopType loopType = LoopType::kRestart;
  bool relative = false;  // the target is an offset from the start value (a turn for rotations)
  bool unscaled = false;  // real time, ignoring the time scale
  std::function<void()> onComplete;
};

// A small value that names a tween of the current engine; it reads as none once the tween ended
// or was killed.
class Tween {
 public:
  Tween() = default;
  explicit Tween(TweenId id) : id_(id) {}
  TweenId id() const { return id_; }
  bool alive() const;      // playing or paused
  bool isPlaying() const;  // alive and not paused
  void Pause() const;
  void Resume() const;
  void Kill() const;
  void reset() { id_ = 0; }
  explicit operator bool() const { return alive(); }

 private:
  TweenId id_ = 0;
};

class Tweens : public EngineModule {
 public:
  explicit Tweens(Engine& engine) : engine_(engine) {}
  // The current engine's tweens.
  static Tweens& Get();

  Tween Move(Node* node, Vec3 to, float duration, TweenOptions options = {});
  Tween MoveX(Node* node, float x, float duration, TweenOptions options = {});
  Tween MoveY(Node* node, float y, float duration, TweenOptions options = {});
  Tween MoveZ(Node* node, float z, float duration, TweenOptions options = {});
  Tween LocalMove(Node* node, Vec3 to, float duration, TweenOptions options = {});
  Tween LocalMoveX(Node* node, float x, float duration, TweenOptions options = {});
  Tween LocalMoveY(Node* node, float y, float duration, TweenOptions options = {});
  Tween LocalMoveZ(Node* node, float z, float duration, TweenOptions options = {});
  Tween Scale(Node* node, Vec3 to, float duration, TweenOptions options = {});
  Tween Rotate(Node* node, Quat to, float duration, TweenOptions options = {});
  Tween Rotate(Node* node, Vec3 eulerDegrees, float duration, TweenOptions options = {});
  Tween LocalRotate(Node* node, Quat to, float duration, TweenOptions options = {});
  Tween LocalRotate(Node* node, Vec3 eulerDegrees, float duration, TweenOptions options = {});
  Tween Tint(Renderer* renderer, Color to, float duration, TweenOptions options = {});
  Tween Fade(Renderer* renderer, float alpha, float duration, TweenOptions options = {});
  // A single track with options.ease.
  Tween Play(TweenTrack track, TweenOptions options = {});
  Tween Play(const TweenSequence& sequence, TweenOptions options = {});

  bool IsAlive(TweenId id) const;
  bool IsPlaying(TweenId id) const;
  void Pause(TweenId id);
  void Resume(TweenId id);
  void Kill(TweenId id);
  // Kills every tween that writes to the node (or to a renderer on it); returns how many.
  int KillAll(const Node* node);
  // Tweens alive (playing or paused).
  size_t count() const;

  ModuleSlot slot() const override { return ModuleSlot::kTweens; }
  void Step(FramePhase phase) override;

 private:
  struct Track : TweenTrack {
    float from[4] = {0, 0, 0, 0};
    float end[4] = {0, 0, 0, 0};
    bool started = false;
    double elapsed = 0;
  };
  struct Record {
    TweenId id = 0;
    std::vector<Track> tracks;
    size_t current = 0;  // index into the tracks in play order of this loop
    float delayLeft = 0;
    int loops = 1;
    int loopsDone = 0;
    LoopType loopType = LoopType::kRestart;
    bool relative = false;
    bool unscaled = false;
    bool paused = false;
    bool dead = false;
    std::function<void()> onComplete;
  };

  Tween Start(std::vector<Track> tracks, TweenOptions&& options);
  Record* Find(TweenId id);
  const Record* Find(TweenId id) const;
  // Advances one tween; true when it ended in this update.
  bool Advance(Record& r, float delta);
  void Begin(Track& t, bool relative) const;
  void Apply(Track& t, float u) const;

  Engine& engine_;
  std::vector<Record> records_;  // in creation order, so ids ascend
  TweenId nextId_ = 1;
};

}  // namespace lip
