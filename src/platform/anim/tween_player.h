// A tween set up in a scene: what to move, where to, and how, played when its node becomes live
// (autoPlay) or by the operations DOPlay, DORestart, DOPause, DOKill and DORewind, which buttons,
// animation events and other components call by name.
//
// Scene fields:
//   "what": "Move" | "LocalMove" | "Scale" | "Rotate" | "Fade"   (rotate: world Euler degrees)
//   "target": node path (none: the player's own node)
//   "endValue": [x, y, z]  (move, scale, rotate)   "endAlpha": 0..1 (fade: the target's renderer)
//   "relative", "duration" (1), "delay" (0), "ease": "OutQuad", "loops" (1, -1 for ever),
//   "loopType": "Restart" | "Yoyo", "autoPlay" (true), "autoKill" (true)
//
// The target's value when the player first plays is its start; DORestart and DORewind go back to
// it, and a relative end is measured from it. With autoKill the player forgets a finished tween,
// so the next play (or activation) runs it again from the start; without it a finished tween
// stays at its end until DORestart or DORewind.
#pragma once

#include "platform/anim/tween.h"
#include "platform/core/component.h"

namespace lip {

template <>
struct FieldCodec<Ease> {
  static bool Read(const nlohmann::json& j, FieldContext&, Ease& out, std::string* e);
};
template <>
struct FieldCodec<LoopType> {
  static bool Read(const nlohmann::json& j, FieldContext&, LoopType& out, std::string* e);
};

class TweenPlayer : public Component {
 public:
  enum class What { kMove, kLocalMove, kScale, kRotate, kFade };

  What what = What::kMove;
  Handle<Node> target;
  Vec3 endValue;
  float endAlpha = 0;
  bool relative = false;
  float duration = 1;
  float delay = 0;
  Ease ease = kDefaultEase;
  int loops = 1;
  LoopType loopType = LoopType::kRestart;
  bool autoPlay = true;
  bool autoKill = true;

  static void Describe(TypeBuilder<TweenPlayer>& t);

  // Resumes a paused tween, or starts one when there is none.
  void DOPlay();
  // Back to the start value and play from the beginning.
  void DORestart();
  void DOPause();
  // Stops where it is, without the completion.
  void DOKill();
  // Stops and puts the target back at the start value.
  void DORewind();

  const Tween& tween() const { return state_.tween; }
  bool isPlaying() const { return state_.tween.isPlaying(); }

 protected:
  void OnActivate() override;
  void OnDestroy() override;

 private:
  // What a copy of the node must not share: a copy plays its own tween from its own start.
  struct State {
    State() = default;
    State(const State&) {}
    State& operator=(const State&) { return *this; }
    Tween tween;
    bool captured = false;
    bool finished = false;  // ended and kept (autoKill off)
    Vec3 startVector;
    Quat startRotation;
    float startAlpha = 1;
  };

  Node* Target() const;
  Renderer* TargetRenderer() const;
  void Begin();
  void PutStart();

  State state_;
};

}  // namespace lip
