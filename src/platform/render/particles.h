// A small CPU particle effect: emission over time and in bursts from a point, circle, cone or box;
// particles that fly, fall, shrink or grow and change colour over their life; drawn as one quad
// each through the main camera. Random values come from the engine's generator, so a headless run
// shows the same sparks every time.
//
// Particles play from Play() (or from activation with playOnAwake) for `duration` seconds of game
// time, again and again when looping. Stop() ends the emission and lets the particles finish their
// life; Clear() removes them; leaving life does both, so an effect switched on again starts fresh.
#pragma once

#include <memory>
#include <vector>

#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "platform/render/renderer_fields.h"

namespace lip {

// A value drawn uniformly between two ends (the same number twice: a constant).
struct FloatRange {
  float min = 0, max = 0;
  bool operator==(const FloatRange&) const = default;
};

// A value at the start of a particle's life and at its end, linear in between.
template <typename T>
struct OverLifetime {
  T start{}, end{};
  T At(float t) const;
  bool operator==(const OverLifetime&) const = default;
};

struct ParticleBurst {
  float time = 0;  // seconds into each cycle
  int count = 10;
  bool operator==(const ParticleBurst&) const = default;
};

enum class ParticleShape { kPoint, kCircle, kCone, kBox };
enum class SimulationSpace { kLocal, kWorld };

struct Particle {
  Vec3 position;  // in the simulation space
  Vec3 velocity;  // units per second, same space
  float age = 0, lifetime = 1;
  float size = 1;      // world units at the start of life
  float rotation = 0;  // degrees, counter-clockwise
  Color color{1, 1, 1, 1};
};

class ParticleSystem : public Renderer {
 public:
  // Main.
  bool playOnAwake = true;
  bool looping = true;
  float duration = 5;  // seconds of game time per cycle
  int maxParticles = 1000;
  SimulationSpace simulationSpace = SimulationSpace::kLocal;
  // Starting values of each particle.
  FloatRange startLifetime{5, 5};
  FloatRange startSpeed{5, 5};
  FloatRange startSize{1, 1};
  FloatRange startRotation{0, 0};  // degrees
  Color startColor{1, 1, 1, 1};
  float gravity = 0;  // world units per second squared, downwards
  // Emission.
  float rateOverTime = 10;  // particles per second
  std::vector<ParticleBurst> bursts;
  // Shape, in the node's own axes: from a point in every direction; from a disc outwards; up (+y)
  // from a base of 2 x `radius` within `angle` degrees either side; up from inside a box.
  ParticleShape shape = ParticleShape::kCone;
  float radius = 1;
  float angle = 25;
  Vec2 boxSize{1, 1};
  // Over lifetime (multiplied into the starting values).
  OverLifetime<Color> colorOverLifetime{{1, 1, 1, 1}, {1, 1, 1, 1}};
  OverLifetime<float> sizeOverLifetime{1, 1};

  static void Describe(TypeBuilder<ParticleSystem>& t);

  // Play, Stop and Clear act on the particle systems below this node as well, as effects are
  // built from a parent system and its sub-effects.
  void Play();
  void Stop();
  void Clear();
  // Emits particles now, also when not playing.
  void Emit(int count);

  // From Play() until Stop(), or until a finished cycle of a non-looping system has no particles
  // left.
  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return emitting_; }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }
  // Seconds into the current cycle.
  float time() const { return time_; }

  void SetMaterial(const Material& material) { material_ = material; }
  const Material& material() const { return material_; }

  // One step of the simulation; the frame step calls it with the scaled frame time.
  void Simulate(float dt);

  void BuildDraw(DrawContext& ctx) override;
  bool worldSpaceOnly() const override { return true; }

 protected:
  void OnActivate() override;
  void OnDeactivate() override;
  void OnFrame() override;

 private:
  void PlaySelf();
  std::vector<ParticleSystem*> WithSubEffects(bool includeInactive);
  void EmitOne();
  float cycleLength() const;

  Material material_;
  std::vector<Particle> particles_;
  float time_ = 0;
  float emitDebt_ = 0;  // fractional particles owed by the emission rate
  bool playing_ = false;
  bool emitting_ = false;
};

template <typename T>
T OverLifetime<T>::At(float t) const {
  if constexpr (std::is_same_v<T, Color>) {
    return {Lerp(start.r, end.r, t), Lerp(start.g, end.g, t), Lerp(start.b, end.b, t),
            Lerp(start.a, end.a, t)};
  } else {
    return Lerp(start, end, t);
  }
}

}  // namespace lip
