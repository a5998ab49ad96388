/*
 * Plays one scene-configured tween on a node or its renderer and keeps enough state to run it
 * again. Activation and the named operations end up in Begin, which records the target's start
 * value on the first run, puts it back on later runs, and hands the tween to the engine's Tweens
 * module. The tween handle, the captured start and the finished flag sit in state_, which the
 * operations share with the completion callback.
 */
#include "platform/anim/tween_player.h"

#include <nlohmann/json.hpp>

#include <array>
#include <utility>

#include "platform/core/log.h"
#include "platform/core/text_compare.h"

namespace lip {

namespace {

// Scene authors write "localMove" as often as "LocalMove"; both mean the same.
constexpr std::array<std::pair<TweenPlayer::What, const char*>, 5> kWhatNames{{
    {TweenPlayer::What::kMove, "Move"},
    {TweenPlayer::What::kLocalMove, "LocalMove"},
    {TweenPlayer::What::kScale, "Scale"},
    {TweenPlayer::What::kRotate, "Rotate"},
    {TweenPlayer::What::kFade, "Fade"},
}};

// A value that is not a string fails the same way as an unknown name, and p.what changes only on a
// match.
bool ReadWhat(TweenPlayer& p, const nlohmann::json& j, FieldContext&, std::string* e) {
  if (j.is_string()) {
    for (const auto& [what, name] : kWhatNames) {
      if (EqualsNoCase(j.get<std::string>(), name)) {
        p.what = what;
        return true;
      }
    }
  }
  return detail::Fail(e, "expected one of Move, LocalMove, Scale, Rotate, Fade");
}

}  // namespace

bool FieldCodec<Ease>::Read(const nlohmann::json& j, FieldContext&, Ease& out, std::string* e) {
  if (j.is_string()) {
    if (auto ease = EaseByName(j.get<std::string>())) {
      out = *ease;
      return true;
    }
  }
  return detail::Fail(e, "expected an ease name such as \"OutQuad\"");
}

bool FieldCodec<LoopType>::Read(const nlohmann::json& j, FieldContext&, LoopType& out, std::string* e) {
  if (j.is_string() && EqualsNoCase(j.get<std::string>(), "Restart")) return out = LoopType::kRestart, true;
  if (j.is_string() && EqualsNoCase(j.get<std::string>(), "Yoyo")) return out = LoopType::kYoyo, true;
  return detail::Fail(e, "expected \"Restart\" or \"Yoyo\"");
}

void TweenPlayer::Describe(TypeBuilder<TweenPlayer>& t) {
  t.BuiltIn();
  t.CustomField("what", ReadWhat);
  t.Field("target", &TweenPlayer::target);
  t.Field("endValue", &TweenPlayer::endValue);
  t.Field("endAlpha", &TweenPlayer::endAlpha);
  t.Field("relative", &TweenPlayer::relative);
  t.Field("duration", &TweenPlayer::duration);
  t.Field("delay", &TweenPlayer::delay);
  t.Field("ease", &TweenPlayer::ease);
  t.Field("loops", &TweenPlayer::loops);
  t.Field("loopType", &TweenPlayer::loopType);
  t.Field("autoPlay", &TweenPlayer::autoPlay);
  t.Field("autoKill", &TweenPlayer::autoKill);
  t.Op("DOPlay", &TweenPlayer::DOPlay);
  t.Op("DORestart", &TweenPlayer::DORestart);
  t.Op("DOPause", &TweenPlayer::DOPause);
  t.Op("DOKill", &TweenPlayer::DOKill);
  t.Op("DORewind", &TweenPlayer::DORewind);
}
LIP_COMPONENT(TweenPlayer);

// Null means either a lost target or a player without a node, so callers have to check.
Node* TweenPlayer::Target() const {
  if (target.id()) return target.get();  // set in the scene but gone: no fallback to our own node
  return node();
}

Renderer* TweenPlayer::TargetRenderer() const {
  Node* n = Target();
  return n ? n->GetComponent<Renderer>() : nullptr;
}

void TweenPlayer::OnActivate() {
  if (autoPlay) DOPlay();
}

void TweenPlayer::OnDestroy() { state_.tween.Kill(); }

void TweenPlayer::DOPlay() {
  // A live tween is resumed rather than started twice. A finished one that was kept stays at its
  // end, and anything else gets a new run.
  if (state_.tween.alive()) return state_.tween.Resume();
  if (state_.finished) return;
  Begin();
}

void TweenPlayer::DORestart() {
  state_.tween.Kill();
  state_.finished = false;
  Begin();
}

void TweenPlayer::DOPause() { state_.tween.Pause(); }

// The captured start survives, so a DOPlay after this goes through Begin and jumps back to the
// start value instead of going on from where the target stopped.
void TweenPlayer::DOKill() {
  state_.tween.Kill();
  state_.tween.reset();
}

void TweenPlayer::DORewind() {
  DOKill();
  state_.finished = false;
  // Before the first successful Begin the start fields hold nothing read from the target, so there
  // is nothing to put back.
  if (state_.captured) PutStart();
}

void TweenPlayer::PutStart() {
  Node* n = Target();
  if (!n) return;
  switch (what) {
    case What::kMove: return n->SetPosition(state_.startVector);
    case What::kLocalMove: return n->SetLocalPosition(state_.startVector);
    case What::kScale: return n->SetLocalScale(state_.startVector);
    case What::kRotate: return n->SetRotation(state_.startRotation);
    case What::kFade:
      if (Renderer* r = TargetRenderer()) r->color.a = state_.startAlpha;
      return;
  }
}

void TweenPlayer::Begin() {
  Node* n = Target();
  Renderer* r = what == What::kFade ? TargetRenderer() : nullptr;
  Engine* engine = node() ? node()->engine() : nullptr;
  // This check comes before anything is captured, so a failed try leaves no half-recorded start
  // and a later one can still read the real value.
  if (!n || !engine || (what == What::kFade && !r)) {
    LogWarning("tween player on \"{}\" has nothing to {}", node() ? node()->Path() : "?",
               what == What::kFade ? "fade" : "move");
    return;
  }
  // The start goes back before the tween is made because a relative end is measured from it. With
  // a start x of 0 and an end of 5, the second run goes from 0 to 5 again, not from 5 to 10.
  if (state_.captured) {
    PutStart();
  } else {
    state_.captured = true;
    // Rotate and fade also take the localScale branch, but PutStart reads startRotation or
    // startAlpha for them.
    state_.startVector = what == What::kMove        ? n->position()
                         : what == What::kLocalMove ? n->localPosition()
                                                    : n->localScale();
    state_.startRotation = n->rotation();
    if (r) state_.startAlpha = r->color.a;
  }

  TweenOptions options;
  options.ease = ease;
  options.delay = delay;
  options.loops = loops;
  options.loopType = loopType;
  options.relative = relative;
  // The callback holds a handle because the player may be gone when the tween ends. With autoKill
  // on, finished becomes false and the next DOPlay runs again; with it off, finished is true and
  // DOPlay returns early.
  options.onComplete = [self = Handle<TweenPlayer>(this)] {
    TweenPlayer* p = self.get();
    if (!p) return;
    p->state_.finished = !p->autoKill;
    p->state_.tween.reset();
  };
  Tweens& tweens = engine->Module<Tweens>();
  switch (what) {
    case What::kMove: state_.tween = tweens.Move(n, endValue, duration, std::move(options)); break;
    case What::kLocalMove: state_.tween = tweens.LocalMove(n, endValue, duration, std::move(options)); break;
    case What::kScale: state_.tween = tweens.Scale(n, endValue, duration, std::move(options)); break;
    case What::kRotate: state_.tween = tweens.Rotate(n, endValue, duration, std::move(options)); break;
    case What::kFade: state_.tween = tweens.Fade(r, endAlpha, duration, std::move(options)); break;
  }
}

}  // namespace lip
