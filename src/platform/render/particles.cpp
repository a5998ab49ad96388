#include "platform/render/particles.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/render/camera.h"

namespace lip {

// Scene-file forms: a range is a number, [min, max] or {"min", "max"}; a value over lifetime is
// [start, end] or {"start", "end"}; a burst is {"time", "count"}.
template <>
struct FieldCodec<FloatRange> {
  static bool Read(const nlohmann::json& j, FieldContext& ctx, FloatRange& out, std::string* e) {
    // A bare number fills both ends, so 5 becomes {5, 5}, a constant.
    if (j.is_number()) return out = {j.get<float>(), j.get<float>()}, true;
    FloatRange r;
    bool ok = j.is_array() && j.size() == 2 ? FieldCodec<float>::Read(j[0], ctx, r.min, e) &&
                                                  FieldCodec<float>::Read(j[1], ctx, r.max, e)
                                            : j.is_object() && j.contains("min") && j.contains("max") &&
                                                  FieldCodec<float>::Read(j["min"], ctx, r.min, e) &&
                                                  FieldCodec<float>::Read(j["max"], ctx, r.max, e);
    // A message already left by the inner codec is more exact, so it is kept; the general one is
    // used only when there is none. As the values went into a local, out is unchanged after a
    // failure.
    if (!ok) return e && !e->empty() ? false : detail::Fail(e, "expected a number, [min, max] or {min, max}");
    out = r;
    return true;
  }
};

template <typename T>
struct FieldCodec<OverLifetime<T>> {
  static bool Read(const nlohmann::json& j, FieldContext& ctx, OverLifetime<T>& out, std::string* e) {
    OverLifetime<T> v;
    bool ok = j.is_array() && j.size() == 2
                  ? FieldCodec<T>::Read(j[0], ctx, v.start, e) && FieldCodec<T>::Read(j[1], ctx, v.end, e)
                  : j.is_object() && j.contains("start") && j.contains("end") &&
                        FieldCodec<T>::Read(j["start"], ctx, v.start, e) &&
                        FieldCodec<T>::Read(j["end"], ctx, v.end, e);
    if (!ok) return e && !e->empty() ? false : detail::Fail(e, "expected [start, end] or {start, end}");
    out = v;
    return true;
  }
};

template <>
struct FieldCodec<ParticleBurst> {
  static bool Read(const nlohmann::json& j, FieldContext& ctx, ParticleBurst& out, std::string* e) {
    if (!j.is_object()) return detail::Fail(e, "expected {time, count}");
    ParticleBurst b;
    // Both keys may be left out: an empty object gives the defaults, time 0 and count 10.
    if (j.contains("time") && !FieldCodec<float>::Read(j["time"], ctx, b.time, e)) return false;
    if (j.contains("count") && !FieldCodec<int>::Read(j["count"], ctx, b.count, e)) return false;
    out = b;
    return true;
  }
};

namespace {

// Looks for an exact, case-sensitive match in the table. Anything else, a non-string included,
// leaves out untouched and reports the allowed names, for example "expected one of local, world".
template <typename E, size_t N>
bool ReadByName(const nlohmann::json& j, const std::pair<const char*, E> (&names)[N], E& out,
                std::string* e) {
  if (j.is_string())
    for (const auto& [name, value] : names)
      if (j.get<std::string>() == name) return out = value, true;
  std::string all;
  for (const auto& [name, value] : names) all += std::string(all.empty() ? "" : ", ") + name;
  return detail::Fail(e, "expected one of " + all);
}

constexpr std::pair<const char*, ParticleShape> kShapes[] = {{"point", ParticleShape::kPoint},
                                                             {"circle", ParticleShape::kCircle},
                                                             {"cone", ParticleShape::kCone},
                                                             {"box", ParticleShape::kBox}};
constexpr std::pair<const char*, SimulationSpace> kSpaces[] = {{"local", SimulationSpace::kLocal},
                                                               {"world", SimulationSpace::kWorld}};

// Below this a cycle would spin the emission loop without end; such a duration is a content error.
constexpr float kMinCycle = 0.001f;

// Unit vector in the xy plane, counter-clockwise from +x: 0 degrees gives (1, 0, 0) and 90 gives
// (0, 1, 0), apart from rounding.
Vec3 Direction(float degrees) {
  float r = degrees * kPi / 180;
  return {std::cos(r), std::sin(r), 0};
}

}  // namespace

void ParticleSystem::Describe(TypeBuilder<ParticleSystem>& t) {
  t.BuiltIn();
  DescribeRendererFields(t);
  t.Field("playOnAwake", &ParticleSystem::playOnAwake)
      .Field("looping", &ParticleSystem::looping)
      .Field("duration", &ParticleSystem::duration)
      .Field("maxParticles", &ParticleSystem::maxParticles)
      .CustomField("simulationSpace",
                   [](ParticleSystem& p, const nlohmann::json& j, FieldContext&, std::string* e) {
                     return ReadByName(j, kSpaces, p.simulationSpace, e);
                   })
      .Field("startLifetime", &ParticleSystem::startLifetime)
      .Field("startSpeed", &ParticleSystem::startSpeed)
      .Field("startSize", &ParticleSystem::startSize)
      .Field("startRotation", &ParticleSystem::startRotation)
      .Field("startColor", &ParticleSystem::startColor)
      .Field("gravity", &ParticleSystem::gravity)
      .Field("rateOverTime", &ParticleSystem::rateOverTime)
      .Field("bursts", &ParticleSystem::bursts)
      .CustomField("shape", [](ParticleSystem& p, const nlohmann::json& j, FieldContext&,
                               std::string* e) { return ReadByName(j, kShapes, p.shape, e); })
      .Field("radius", &ParticleSystem::radius)
      .Field("angle", &ParticleSystem::angle)
      .Field("boxSize", &ParticleSystem::boxSize)
      .Field("colorOverLifetime", &ParticleSystem::colorOverLifetime)
      .Field("sizeOverLifetime", &ParticleSystem::sizeOverLifetime)
      .CustomField("material",
                   [](ParticleSystem& p, const nlohmann::json& j, FieldContext& ctx, std::string* e) {
                     return FieldCodec<Material>::Read(j, ctx, p.material_, e);
                   })
      .Op("Play", &ParticleSystem::Play)
      .Op("Stop", &ParticleSystem::Stop)
      .Op("Clear", &ParticleSystem::Clear)
      .Op("Emit", &ParticleSystem::Emit);
}
LIP_COMPONENT(ParticleSystem);

// Control ----------------------------------------------------------------------------------------

// This system and the ones below it; Play wakes only the live ones, Stop and Clear reach all.
std::vector<ParticleSystem*> ParticleSystem::WithSubEffects(bool includeInactive) {
  std::vector<ParticleSystem*> all;
  node()->GetComponentsInChildren(all, includeInactive);
  // The search may not return this system, for instance when inactive ones are left out, so it is
  // added in front; a call on a system thus reaches at least that system.
  if (std::find(all.begin(), all.end(), this) == all.end()) all.insert(all.begin(), this);
  return all;
}

void ParticleSystem::Play() {
  for (ParticleSystem* p : WithSubEffects(false)) p->PlaySelf();
}

// Restarts the cycle but keeps living particles. A one-shot system that has stopped emitting while
// its last particles still fly passes the check below and starts a new cycle among them.
void ParticleSystem::PlaySelf() {
  if (playing_ && emitting_) return;  // playing on: nothing restarts
  // Only warns: the field keeps its value, and cycleLength() applies the minimum wherever the
  // simulation needs the length.
  if (duration < kMinCycle)
    LogWarning("Particles on \"{}\": duration {} is too short, {} s used", node()->Path(), duration,
               kMinCycle);
  playing_ = emitting_ = true;
  time_ = 0;
  emitDebt_ = 0;
}

// Particles are left alone, and Simulate goes on ageing them without looking at playing_. The
// cycle time and the emission debt also stay until PlaySelf resets them.
void ParticleSystem::Stop() {
  for (ParticleSystem* p : WithSubEffects(true)) {
    p->emitting_ = false;
    p->playing_ = false;
  }
}

void ParticleSystem::Clear() {
  for (ParticleSystem* p : WithSubEffects(true)) p->particles_.clear();
}

void ParticleSystem::OnActivate() {
  if (playOnAwake) PlaySelf();
}

void ParticleSystem::OnDeactivate() {
  playing_ = emitting_ = false;
  particles_.clear();
}

void ParticleSystem::OnFrame() { Simulate(node()->engine()->time().deltaTime); }

// Simulation -------------------------------------------------------------------------------------

float ParticleSystem::cycleLength() const { return std::max(duration, kMinCycle); }

// The cap is tested before each particle, so what does not fit is dropped, not queued. A count of
// zero or less emits nothing.
void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count && particleCount() < maxParticles; ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
  Random& rng = GameRandom();
  // One fixed order of draws per particle, so a seed always gives the same effect.
  Particle p;
  // The lower bound keeps the age / lifetime division in BuildDraw away from zero.
  p.lifetime = std::max(rng.Range(startLifetime.min, startLifetime.max), 1e-4f);
  float speed = rng.Range(startSpeed.min, startSpeed.max);
  p.size = rng.Range(startSize.min, startSize.max);
  p.rotation = rng.Range(startRotation.min, startRotation.max);
  p.color = startColor;

  Vec3 local, dir{0, 1, 0};
  switch (shape) {
    case ParticleShape::kPoint: dir = Direction(rng.Range(0.0f, 360.0f)); break;
    case ParticleShape::kCircle: {
      // Uniform over the disc's area, moving away from its centre.
      float a = rng.Range(0.0f, 360.0f);
      // The square root evens out the density: half the radius encloses a quarter of the area, and
      // a draw of 0.25 gives exactly half the radius. Without it particles would crowd the centre.
      float r = radius * std::sqrt(rng.Range(0.0f, 1.0f));
      dir = Direction(a);
      local = dir * r;
      break;
    }
    case ParticleShape::kCone:
      local = {rng.Range(-radius, radius), 0, 0};
      // 90 is straight up, so an angle of 25 spreads directions from 65 to 115 degrees.
      dir = Direction(90 + rng.Range(-angle, angle));
      break;
    case ParticleShape::kBox:
      local = {rng.Range(-boxSize.x / 2, boxSize.x / 2), rng.Range(-boxSize.y / 2, boxSize.y / 2), 0};
      break;
  }
  if (simulationSpace == SimulationSpace::kLocal) {
    p.position = local;
    p.velocity = dir * speed;
  } else {
    // The pose is applied once, at birth, so moving the node later does not drag the particle
    // along. The node's scale affects the starting position but not the speed, since the direction
    // is only rotated.
    p.position = node()->TransformPoint(local);
    p.velocity = Rotate(node()->rotation(), dir) * speed;
    // BuildDraw adds the node's rotation for local-space particles only, so here it must go into
    // the particle itself.
    p.rotation += node()->rotation().ZDegrees();
  }
  particles_.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
  if (dt <= 0) return;

  // Living particles first, so the ones born in this step start at age 0 where they were emitted.
  Vec3 fall{0, -gravity, 0};
  // Gravity pulls down in the world, so local-space particles need it in the node's axes. With the
  // node turned 90 degrees counter-clockwise, world (0, -g) becomes local (-g, 0).
  if (simulationSpace == SimulationSpace::kLocal) fall = Rotate(Inverse(node()->rotation()), fall);
  std::erase_if(particles_, [&](Particle& p) {
    p.age += dt;
    if (p.age >= p.lifetime) return true;
    // The velocity is updated first and the position then uses the new value; swapping the two
    // lines would change every path under gravity.
    p.velocity = p.velocity + fall * dt;
    p.position = p.position + p.velocity * dt;
    return false;
  });

  // Emission, cycle by cycle: a long step (or a short cycle) may cross the end of several.
  float cycle = cycleLength();
  float left = dt;
  while (emitting_ && left > 0) {
    // No span crosses the end of a cycle. With a 5 s cycle at 4.9 s, a looping system splits a 0.3
    // s step into 0.1 s, a return to 0, and 0.2 s.
    float span = std::min(left, cycle - time_);
    // The window includes its start but not its end, so a burst on the border of two steps fires
    // in the later one only, and a burst at 0 fires as each cycle begins.
    for (const ParticleBurst& b : bursts)
      if (b.time >= time_ && b.time < time_ + span) Emit(b.count);
    // Carries the fraction over between steps. At 10 per second and 0.016 s steps the debt grows
    // by 0.16; the seventh step reaches 1.12, emits one and keeps 0.12. Particles refused by the
    // cap are paid off as well, so no backlog builds up. A negative rate counts as zero.
    emitDebt_ += std::max(rateOverTime, 0.0f) * span;
    int owed = static_cast<int>(emitDebt_);
    emitDebt_ -= static_cast<float>(owed);
    Emit(owed);
    time_ += span;
    left -= span;
    // A looping system starts over with whatever time is left; a one-shot system clears emitting_,
    // which also ends the loop.
    if (time_ >= cycle) {
      if (looping)
        time_ = 0;
      else
        emitting_ = false, time_ = cycle;
    }
  }
  // A one-shot system counts as playing until its last particle has died.
  if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

// Drawing ----------------------------------------------------------------------------------------

void ParticleSystem::BuildDraw(DrawContext& ctx) {
  if (!ctx.camera || !ctx.list || particles_.empty()) return;
  const Camera& cam = *ctx.camera;
  float pixelsPerUnit = 1 / cam.unitsPerPixel();
  bool local = simulationSpace == SimulationSpace::kLocal;
  float scale = std::abs(node()->lossyScale().x);
  float spin = local ? node()->rotation().ZDegrees() : 0;
  Color tint = color * material_.color;
  tint.a *= ctx.alpha;

  if (material_.texture && std::find(ctx.list->textures.begin(), ctx.list->textures.end(),
                                     material_.texture) == ctx.list->textures.end())
    ctx.list->textures.push_back(material_.texture);

  for (const Particle& p : particles_) {
    float t = Clamp01(p.age / p.lifetime);
    float half = p.size * sizeOverLifetime.At(t) * scale * pixelsPerUnit / 2;
    Vec3 world = local ? node()->TransformPoint(p.position) : p.position;
    Vec2 c = cam.WorldToScreenPoint(world).xy();
    Vec3 ax = Direction(p.rotation + spin) * half;  // the quad's right edge direction
    Vec2 u{ax.x, ax.y}, v{-ax.y, ax.x};

    DrawItem item;
    item.kind = DrawKind::kQuad;
    item.texture = material_.texture;
    item.color = tint * p.color * colorOverLifetime.At(t);
    item.corners[0] = c - u - v;
    item.corners[1] = c + u - v;
    item.corners[2] = c + u + v;
    item.corners[3] = c - u + v;
    item.moving = true;
    ctx.list->items.push_back(std::move(item));
  }
}

}  // namespace lip
