/*
 * Moves node and renderer values towards targets over time. The builders in namespace tween
 * describe a change as a track; Play copies tracks into running state and Start checks and stores
 * them as one record under a fresh id. In the tween phase Step passes the frame's time to Advance,
 * which has Begin capture the start and end values once, then Apply interpolate and Write store
 * the result. Handles carry just an id and look their record up through the current engine.
 */
#include "platform/anim/tween.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"

namespace lip {

namespace {

// Frame deltas are floats (1/60 is not exact), so thirty frames of 1/60 can sum to a hair under
// 0.5 s; a tween that close to its end ends now rather than one frame late.
constexpr double kEndSlack = 1e-6;

int Components(const TweenTrack& t) {
  switch (t.property) {
    case TweenProperty::kNone: return 0;
    case TweenProperty::kColor: return 4;
    case TweenProperty::kRotation:
    case TweenProperty::kLocalRotation: return t.euler ? 3 : 4;
    default: return 3;
  }
}

// Brings an angle into the range above -180 up to 180. fmod keeps the sign of its input, hence a
// correction on both sides: 350 becomes -10, -270 becomes 90 and -180 becomes 180.
float WrapDegrees(float d) {
  d = std::fmod(d, 360.0f);
  if (d > 180) d -= 360;
  if (d <= -180) d += 360;
  return d;
}

Quat ToQuat(const float v[4]) { return {v[0], v[1], v[2], v[3]}; }

// A track's values as up to four floats.
void Put(float out[4], Vec3 v) { out[0] = v.x, out[1] = v.y, out[2] = v.z; }
void Put(float out[4], Quat q) { out[0] = q.x, out[1] = q.y, out[2] = q.z, out[3] = q.w; }
void Put(float out[4], Color c) { out[0] = c.r, out[1] = c.g, out[2] = c.b, out[3] = c.a; }

// A rotation to a quaternion target, eased along the arc rather than component by component.
bool IsQuat(const TweenTrack& t) {
  return (t.property == TweenProperty::kRotation || t.property == TweenProperty::kLocalRotation) && !t.euler;
}

// Slerp that keeps going past 0..1, so back and elastic eases overshoot rotations too.
Quat SlerpUnclamped(Quat a, Quat b, float u) {
  // The turn d for which a * d equals b, so a part of it is applied on the right of a below.
  Quat d = Inverse(a) * b;
  // A quaternion and its negative are the same rotation; the one with w of at least 0 is the
  // shorter way round.
  if (d.w < 0) d = {-d.x, -d.y, -d.z, -d.w};
  const float w = std::clamp(d.w, -1.0f, 1.0f);
  const float half = std::acos(w);
  const float s = std::sin(half);
  // With almost no turn between the two, dividing by s would give no usable axis, so one of the
  // inputs is returned unchanged.
  if (s < 1e-6f) return u >= 1 ? b : a;
  const Vec3 axis{d.x / s, d.y / s, d.z / s};
  // acos gave half the angle, so it is doubled, scaled by u and turned into degrees: for a 90
  // degree turn, u = 0.5 gives 45 degrees.
  return a * Quat::AxisAngle(axis, 2 * half * u * 180 / kPi);
}

TweenTrack Track(TweenProperty p, Node* node, float duration) {
  TweenTrack t;
  t.property = p;
  t.node = node;
  t.duration = duration;
  return t;
}

TweenTrack VecTrack(TweenProperty p, Node* node, Vec3 to, float duration) {
  TweenTrack t = Track(p, node, duration);
  Put(t.to, to);
  return t;
}

TweenTrack AxisTrack(TweenProperty p, Node* node, int axis, float to, float duration) {
  TweenTrack t = Track(p, node, duration);
  t.axis = std::clamp(axis, 0, 2);
  t.to[t.axis] = to;
  return t;
}

TweenTrack QuatTrack(TweenProperty p, Node* node, Quat to, float duration) {
  TweenTrack t = Track(p, node, duration);
  Put(t.to, to);
  return t;
}

TweenTrack EulerTrack(TweenProperty p, Node* node, Vec3 degrees, float duration) {
  TweenTrack t = VecTrack(p, node, degrees, duration);
  t.euler = true;
  return t;
}

// The value a track animates, as up to four floats.
void Read(const TweenTrack& t, float out[4]) {
  // Used below without a check, so callers test TargetAlive first. Positions, scales and Euler
  // angles leave out[3] untouched.
  Node* n = t.node.get();
  auto putRotation = [out, &t](Quat q) { return t.euler ? Put(out, q.ToEuler()) : Put(out, q); };
  switch (t.property) {
    case TweenProperty::kNone: return;
    case TweenProperty::kPosition: return Put(out, n->position());
    case TweenProperty::kLocalPosition: return Put(out, n->localPosition());
    case TweenProperty::kLocalScale: return Put(out, n->localScale());
    case TweenProperty::kRotation: return putRotation(n->rotation());
    case TweenProperty::kLocalRotation: return putRotation(n->localRotation());
    case TweenProperty::kColor: return Put(out, t.renderer->color);
  }
}

void Write(const TweenTrack& t, const float in[4]) {
  float v[4];
  if (t.axis >= 0) {
    Read(t, v);  // the other axes as they are now: someone else may be moving them
    v[t.axis] = in[t.axis];
  } else {
    std::copy(in, in + 4, v);
  }
  Node* n = t.node.get();
  const Vec3 vec{v[0], v[1], v[2]};
  auto rotation = [&] { return t.euler ? Quat::Euler(vec) : ToQuat(v); };
  switch (t.property) {
    case TweenProperty::kNone: return;
    case TweenProperty::kPosition: return n->SetPosition(vec);
    case TweenProperty::kLocalPosition: return n->SetLocalPosition(vec);
    case TweenProperty::kLocalScale: return n->SetLocalScale(vec);
    case TweenProperty::kRotation: return n->SetRotation(rotation());
    case TweenProperty::kLocalRotation: return n->SetLocalRotation(rotation());
    case TweenProperty::kColor: t.renderer->color = {v[0], v[1], v[2], v[3]}; return;
  }
}

// A pause has no target to lose, and a tint depends on its renderer rather than on the node stored
// beside it.
bool TargetAlive(const TweenTrack& t) {
  if (t.property == TweenProperty::kNone) return true;
  if (t.property == TweenProperty::kColor) return static_cast<bool>(t.renderer);
  return static_cast<bool>(t.node);
}

Tweens* CurrentTweens() {
  Engine* e = Engine::CurrentOrNull();
  return e ? e->FindModule<Tweens>() : nullptr;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Tracks

namespace tween {
TweenTrack Move(Node* node, Vec3 to, float duration) {
  return VecTrack(TweenProperty::kPosition, node, to, duration);
}
TweenTrack MoveAxis(Node* node, int axis, float to, float duration) {
  return AxisTrack(TweenProperty::kPosition, node, axis, to, duration);
}
TweenTrack LocalMove(Node* node, Vec3 to, float duration) {
  return VecTrack(TweenProperty::kLocalPosition, node, to, duration);
}
TweenTrack LocalMoveAxis(Node* node, int axis, float to, float duration) {
  return AxisTrack(TweenProperty::kLocalPosition, node, axis, to, duration);
}
TweenTrack Scale(Node* node, Vec3 to, float duration) {
  return VecTrack(TweenProperty::kLocalScale, node, to, duration);
}
TweenTrack Rotate(Node* node, Quat to, float duration) {
  return QuatTrack(TweenProperty::kRotation, node, to, duration);
}
TweenTrack Rotate(Node* node, Vec3 eulerDegrees, float duration) {
  return EulerTrack(TweenProperty::kRotation, node, eulerDegrees, duration);
}
TweenTrack LocalRotate(Node* node, Quat to, float duration) {
  return QuatTrack(TweenProperty::kLocalRotation, node, to, duration);
}
TweenTrack LocalRotate(Node* node, Vec3 eulerDegrees, float duration) {
  return EulerTrack(TweenProperty::kLocalRotation, node, eulerDegrees, duration);
}
TweenTrack Tint(Renderer* renderer, Color to, float duration) {
  // The node is stored too so that KillAll can match a tint by node. A null renderer gets past
  // here and is turned away in Start.
  TweenTrack t = Track(TweenProperty::kColor, renderer ? renderer->node() : nullptr, duration);
  t.renderer = renderer;
  Put(t.to, to);
  return t;
}
TweenTrack Fade(Renderer* renderer, float alpha, float duration) {
  // The colour passed here has no effect: with axis 3, Begin and Write take only alpha from the
  // track and leave red, green and blue as the renderer has them.
  TweenTrack t = Tint(renderer, {}, duration);
  t.axis = 3;
  t.to[3] = alpha;
  return t;
}
TweenTrack Interval(float duration) { return Track(TweenProperty::kNone, nullptr, duration); }
}  // namespace tween

// ---------------------------------------------------------------------------------------------
// Handles

bool Tween::alive() const {
  Tweens* t = CurrentTweens();
  return t && t->IsAlive(id_);
}
bool Tween::isPlaying() const {
  Tweens* t = CurrentTweens();
  return t && t->IsPlaying(id_);
}
void Tween::Pause() const {
  if (Tweens* t = CurrentTweens()) t->Pause(id_);
}
void Tween::Resume() const {
  if (Tweens* t = CurrentTweens()) t->Resume(id_);
}
void Tween::Kill() const {
  if (Tweens* t = CurrentTweens()) t->Kill(id_);
}

// ---------------------------------------------------------------------------------------------
// Making tweens

Tweens& Tweens::Get() { return Engine::Current().Module<Tweens>(); }

Tween Tweens::Move(Node* n, Vec3 to, float d, TweenOptions o) {
  return Play(tween::Move(n, to, d), std::move(o));
}
Tween Tweens::MoveX(Node* n, float x, float d, TweenOptions o) {
  return Play(tween::MoveAxis(n, 0, x, d), std::move(o));
}
Tween Tweens::MoveY(Node* n, float y, float d, TweenOptions o) {
  return Play(tween::MoveAxis(n, 1, y, d), std::move(o));
}
Tween Tweens::MoveZ(Node* n, float z, float d, TweenOptions o) {
  return Play(tween::MoveAxis(n, 2, z, d), std::move(o));
}
Tween Tweens::LocalMove(Node* n, Vec3 to, float d, TweenOptions o) {
  return Play(tween::LocalMove(n, to, d), std::move(o));
}
Tween Tweens::LocalMoveX(Node* n, float x, float d, TweenOptions o) {
  return Play(tween::LocalMoveAxis(n, 0, x, d), std::move(o));
}
Tween Tweens::LocalMoveY(Node* n, float y, float d, TweenOptions o) {
  return Play(tween::LocalMoveAxis(n, 1, y, d), std::move(o));
}
Tween Tweens::LocalMoveZ(Node* n, float z, float d, TweenOptions o) {
  return Play(tween::LocalMoveAxis(n, 2, z, d), std::move(o));
}
Tween Tweens::Scale(Node* n, Vec3 to, float d, TweenOptions o) {
  return Play(tween::Scale(n, to, d), std::move(o));
}
Tween Tweens::Rotate(Node* n, Quat to, float d, TweenOptions o) {
  return Play(tween::Rotate(n, to, d), std::move(o));
}
Tween Tweens::Rotate(Node* n, Vec3 e, float d, TweenOptions o) {
  return Play(tween::Rotate(n, e, d), std::move(o));
}
Tween Tweens::LocalRotate(Node* n, Quat to, float d, TweenOptions o) {
  return Play(tween::LocalRotate(n, to, d), std::move(o));
}
Tween Tweens::LocalRotate(Node* n, Vec3 e, float d, TweenOptions o) {
  return Play(tween::LocalRotate(n, e, d), std::move(o));
}
Tween Tweens::Tint(Renderer* r, Color to, float d, TweenOptions o) {
  return Play(tween::Tint(r, to, d), std::move(o));
}
Tween Tweens::Fade(Renderer* r, float a, float d, TweenOptions o) {
  return Play(tween::Fade(r, a, d), std::move(o));
}

Tween Tweens::Play(TweenTrack track, TweenOptions options) {
  // Replaces an ease set on the track through With; a track keeps its own only inside a sequence.
  track.ease = options.ease;
  std::vector<Track> tracks(1);
  static_cast<TweenTrack&>(tracks[0]) = track;
  return Start(std::move(tracks), std::move(options));
}

Tween Tweens::Play(const TweenSequence& sequence, TweenOptions options) {
  std::vector<Track> tracks(sequence.tracks().size());
  for (size_t i = 0; i < tracks.size(); ++i) static_cast<TweenTrack&>(tracks[i]) = sequence.tracks()[i];
  return Start(std::move(tracks), std::move(options));
}

Tween Tweens::Start(std::vector<Track> tracks, TweenOptions&& options) {
  // A missing target is the caller's slip (a reference not set in the scene): say so, go on.
  for (const Track& t : tracks) {
    if (!TargetAlive(t)) {
      LogWarning("tween without a live target ignored");
      return Tween();
    }
  }
  if (tracks.empty()) return Tween();
  Record r;
  // Ids start at 1 and only grow, which keeps 0 free for none and records_ sorted for Find.
  r.id = nextId_++;
  r.tracks = std::move(tracks);
  // Negative durations become 0, and a track of length 0 ends on its first update at its final
  // value.
  for (Track& t : r.tracks) t.duration = std::max(0.0f, t.duration);
  r.delayLeft = std::max(0.0f, options.delay);
  // A negative count means for ever and is stored as -1; 0 is raised to 1, so 1 is the smallest
  // finite count.
  r.loops = options.loops < 0 ? -1 : std::max(1, options.loops);
  r.loopType = options.loopType;
  r.relative = options.relative;
  r.unscaled = options.unscaled;
  r.onComplete = std::move(options.onComplete);
  records_.push_back(std::move(r));
  return Tween(records_.back().id);
}

// ---------------------------------------------------------------------------------------------
// Control

Tweens::Record* Tweens::Find(TweenId id) {
  return const_cast<Record*>(static_cast<const Tweens*>(this)->Find(id));
}

const Tweens::Record* Tweens::Find(TweenId id) const {
  // Binary search works because records are appended with growing ids and erase_if keeps their
  // order. The pointer returned holds only until records_ next grows or is cleaned up.
  auto it = std::lower_bound(records_.begin(), records_.end(), id,
                             [](const Record& r, TweenId v) { return r.id < v; });
  return it != records_.end() && it->id == id && !it->dead ? &*it : nullptr;
}

bool Tweens::IsAlive(TweenId id) const { return Find(id) != nullptr; }
bool Tweens::IsPlaying(TweenId id) const {
  const Record* r = Find(id);
  return r && !r->paused;
}
void Tweens::Pause(TweenId id) {
  if (Record* r = Find(id)) r->paused = true;
}
void Tweens::Resume(TweenId id) {
  if (Record* r = Find(id)) r->paused = false;
}
void Tweens::Kill(TweenId id) {
  // Only marked, since a completion callback may call this while Step walks records_. The record
  // and what its callback captured stay until Step erases them.
  if (Record* r = Find(id)) r->dead = true;
}

int Tweens::KillAll(const Node* node) {
  if (!node) return 0;
  int killed = 0;
  for (Record& r : records_) {
    if (r.dead) continue;
    for (const Track& t : r.tracks) {
      if (t.property != TweenProperty::kNone && t.node.get() == node) {
        r.dead = true;
        ++killed;
        // One matching step ends the whole record, so a sequence with several steps on this node
        // is counted once.
        break;
      }
    }
  }
  return killed;
}

size_t Tweens::count() const {
  return static_cast<size_t>(
      std::count_if(records_.begin(), records_.end(), [](const Record& r) { return !r.dead; }));
}

// ---------------------------------------------------------------------------------------------
// Advancing

void Tweens::Begin(Track& t, bool relative) const {
  // Runs once per track: later loops reset only the elapsed time, so they replay the same start
  // and end, and a relative tween does not drift further with each loop.
  Read(t, t.from);
  std::copy(t.from, t.from + 4, t.end);
  if (IsQuat(t)) {
    const Quat to = ToQuat(t.to);
    Put(t.end, relative ? ToQuat(t.from) * to : to);
    t.started = true;
    return;
  }
  const int n = Components(t);
  for (int i = 0; i < n; ++i) {
    if (t.axis >= 0 && i != t.axis) continue;
    // A relative offset is added as given, so 720 Euler degrees are two full turns. An absolute
    // angle is wrapped: from 10 to 350 the difference 340 becomes -20 and the end is -10.
    if (relative)
      t.end[i] = t.from[i] + t.to[i];
    else if (t.euler)
      t.end[i] = t.from[i] + WrapDegrees(t.to[i] - t.from[i]);
    else
      t.end[i] = t.to[i];
  }
  t.started = true;
}

void Tweens::Apply(Track& t, float u) const {
  if (t.property == TweenProperty::kNone) return;
  float v[4];
  if (IsQuat(t)) {
    const Quat from = ToQuat(t.from), end = ToQuat(t.end);
    Put(v, u >= 1 ? end : (u <= 0 ? from : SlerpUnclamped(from, end, u)));
  } else {
    // u is not limited here, so an ease value of 1.1 on a move from 0 to 10 gives 11.
    for (int i = 0; i < 4; ++i) v[i] = t.from[i] + (t.end[i] - t.from[i]) * u;
  }
  Write(t, v);
}

bool Tweens::Advance(Record& r, float delta) {
  if (r.delayLeft > 0) {
    if (delta < r.delayLeft) {
      r.delayLeft -= delta;
      return false;
    }
    // The part of the frame left after the delay goes to the first track: with 0.04 s of delay
    // left and a frame of 0.10 s, 0.06 s remain.
    delta -= r.delayLeft;
    r.delayLeft = 0;
  }
  const size_t count = r.tracks.size();
  bool consumedTime = false;
  for (;;) {
    // A yoyo plays every second loop backwards: last step first, each eased in reverse.
    const bool backward = r.loopType == LoopType::kYoyo && r.loopsDone % 2 == 1;
    // Backward through three tracks this picks 2, 1, 0. The forward loop before has already begun
    // them, so their start and end values exist.
    Track& t = r.tracks[backward ? count - 1 - r.current : r.current];
    // Tested at each step because the target may have been destroyed since the last update.
    // Returning false with dead set makes Step skip the callback.
    if (!TargetAlive(t)) {
      r.dead = true;
      return false;
    }
    if (!t.started) Begin(t, r.relative);
    t.elapsed += delta;
    // A duration of 0 is done at once, which also keeps the division below from running with a
    // zero divisor.
    const bool done = t.elapsed >= t.duration - kEndSlack;
    // The overrun goes to the next track; ending within the slack can make it slightly negative,
    // hence the max. At 0.52 s of a 0.5 s track, 0.02 s carry over.
    delta = done ? static_cast<float>(std::max(0.0, t.elapsed - t.duration)) : 0;
    if (t.duration > 0) consumedTime = true;
    const float progress = done ? 1 : static_cast<float>(t.elapsed / t.duration);
    Apply(t, Evaluate(t.ease, backward ? 1 - progress : progress));
    if (!done) return false;
    if (++r.current < count) continue;

    r.current = 0;
    ++r.loopsDone;
    if (r.loops >= 0 && r.loopsDone >= r.loops) return true;
    for (Track& each : r.tracks) each.elapsed = 0;
    // A loop of zero length would spin for ever inside one update; it plays once per update.
    if (!consumedTime) return false;
    consumedTime = false;
    // With no time left the next loop waits for the next update, so the final value stays for this
    // frame. A 1.2 s frame on a 0.5 s loop instead finishes two loops and enters the third at 0.2
    // s.
    if (delta <= 0) return false;
  }
}

void Tweens::Step(FramePhase phase) {
  if (phase != FramePhase::kTweens) return;
  const float scaled = engine_.time().deltaTime;
  const float real = engine_.time().unscaledDeltaTime;
  // Tweens made by completion callbacks (appended behind) wait for the next frame.
  const size_t n = records_.size();
  for (size_t i = 0; i < n; ++i) {
    Record& r = records_[i];
    if (r.dead || r.paused) continue;
    if (!Advance(r, r.unscaled ? real : scaled)) continue;
    // Set before the callback runs, so the handle already reads as ended inside it.
    r.dead = true;
    // The callback may make tweens (records_ may move): take it out first, touch nothing after.
    std::function<void()> done = std::move(r.onComplete);
    if (done) done();
  }
  // The one place where records leave the list; callbacks can therefore kill tweens without
  // shifting the indices used above.
  std::erase_if(records_, [](const Record& r) { return r.dead; });
}

}  // namespace lip
