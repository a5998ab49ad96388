#include "paint/stroke_sound.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio.h"
#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/ui/input.h"
#include "state/app_controller.h"

namespace lip {

void StrokeSound::Describe(TypeBuilder<StrokeSound>& t) {
  t.Field("body", &StrokeSound::body)
      .Field("air", &StrokeSound::air)
      .Field("still", &StrokeSound::still)
      .Field("fullSpeed", &StrokeSound::fullSpeed)
      .Field("bodyVolume", &StrokeSound::bodyVolume)
      .Field("airVolume", &StrokeSound::airVolume)
      .Field("finger", &StrokeSound::finger);
}
LIP_COMPONENT(StrokeSound);

namespace {
SoundSource* SourceOf(const Handle<Node>& n) { return n ? n->GetComponent<SoundSource>() : nullptr; }
}  // namespace

// The loops are effects, not music, and start only when the brush moves.
void StrokeSound::OnCreate() {
  for (SoundSource* s : {SourceOf(body), SourceOf(air)}) {
    if (!s) continue;
    s->category = SoundCategory::kEffects;
    s->loop = true;
    s->playOnAwake = false;
    s->volume = 0;
  }
}

void StrokeSound::OnActivate() {
  hasLast_ = false;
  level_ = 0;
}

void StrokeSound::OnDeactivate() { Stop(); }

void StrokeSound::Stop() {
  level_ = 0;
  quiet_ = 0;
  for (SoundSource* s : {SourceOf(body), SourceOf(air)}) {
    if (!s) continue;
    s->volume = 0;
    if (s->isPlaying()) s->Stop();
  }
}

void StrokeSound::OnFrame() {
  Engine& engine = Engine::Current();
  const float dt = engine.time().unscaledDeltaTime;
  const Input& input = engine.Module<Input>();
  const bool held = input.touchCount() > 0 || input.mouseHeld();
  Vec3 at = node()->position();
  if (finger) {
    Camera* cam = Camera::main();
    // A finger put down somewhere new has not stroked there: its first point starts the stroke.
    if (!held || !cam) hasLast_ = false;
    const Vec2 mouse = input.mousePosition();
    if (cam) at = cam->ScreenToWorldPoint({mouse.x, mouse.y, 0});
  }
  float speed = 0;
  if (hasLast_ && dt > 0) {
    const float dx = at.x - last_.x, dy = at.y - last_.y;
    speed = std::sqrt(dx * dx + dy * dy) / dt;
  }
  last_ = at;
  hasLast_ = !finger || held;
  const float span = std::max(fullSpeed - still, 1e-3f);
  const float target = held ? std::clamp((speed - still) / span, 0.0f, 1.0f) : 0.0f;
  if (dt > 0) level_ += (target - level_) * (1 - std::exp(-dt / (target > level_ ? kRise : kFall)));

  SoundSource* b = SourceOf(body);
  SoundSource* a = SourceOf(air);
  if (level_ < 0.02f) {
    quiet_ += dt;
    if (quiet_ >= kStopAfter) Stop();
  } else {
    quiet_ = 0;
  }
  // The body is there from a slow stroke on; the air comes in only as the stroke gets quick.
  if (b) b->volume = bodyVolume * std::min(1.0f, level_ * 1.6f);
  if (a) a->volume = airVolume * level_ * std::sqrt(level_);
  if (level_ >= 0.01f && AppController::isSound)
    for (SoundSource* s : {b, a})
      if (s && s->live() && !s->isPlaying()) s->Play();
}

}  // namespace lip
