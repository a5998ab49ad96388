// Particle effects: emission by rate and bursts per cycle, life and motion, the shared random
// generator, and the quads they draw.
#include "platform/render/particles.h"

#include <gtest/gtest.h>

#include "draw_fixture.h"
#include "platform/core/random.h"

namespace lip {
namespace {

// An eighth of a second is exact in binary, so cycle times and rates add up without drift.
constexpr float kStep = 0.125f;

class ParticlesTest : public DrawTest {
 protected:
  // A system whose fields are set before it becomes live.
  ParticleSystem* System(void (*setup)(ParticleSystem&), Node* parent = nullptr) {
    Node* n = parent ? parent->AddChild("sparks") : engine.CreateNode("sparks");
    // The node is inactive while the component is added and filled in, so activation starts the
    // system with the test's values, playOnAwake among them, and not with the defaults.
    n->SetActive(false);
    auto* p = n->AddComponent<ParticleSystem>();
    // A neutral base: particles outlive the short runs, stand still and are not emitted by rate,
    // so a test sees just the effects it turns on.
    p->startLifetime = {10, 10};
    p->startSpeed = {0, 0};
    p->rateOverTime = 0;
    setup(*p);
    n->SetActive(true);
    return p;
  }
};

TEST_F(ParticlesTest, RateAndBurstsEmitPerCycleAndANonLoopingSystemEnds) {
  struct Case {
    const char* name;
    bool looping;
    int frames;
    int count;
    bool emitting;
  };
  // Rate 8/s is one per frame; bursts of 5 at 0 s and 3 at 0.5 s; a cycle of 1 s (8 frames).
  const Case cases[] = {
      {"first frame: burst at 0 and one by rate", false, 1, 6, true},
      {"before the second burst", false, 4, 9, true},
      {"second burst", false, 5, 13, true},
      {"end of the cycle", false, 8, 16, false},
      {"nothing after the end", false, 12, 16, false},
      {"looping: the next cycle bursts again", true, 9, 22, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ParticleSystem* p = System(+[](ParticleSystem& s) {
      s.duration = 1;
      s.rateOverTime = 8;
      s.bursts = {{0, 5}, {0.5f, 3}};
    });
    // The setup is a plain function pointer and cannot capture c, so looping is set afterwards,
    // before the first frame runs.
    p->looping = c.looping;
    engine.RunFrames(c.frames, kStep);
    // After n frames the rate has given n particles. Frame 4 ends at 0.5 s with 5 + 4 = 9, and the
    // burst due at 0.5 s comes in frame 5: 5 + 5 + 3 = 13. Looping, frame 9 adds one by rate and
    // the first burst again: 16 + 1 + 5 = 22.
    EXPECT_EQ(p->particleCount(), c.count);
    EXPECT_EQ(p->isEmitting(), c.emitting);
    EXPECT_TRUE(p->isPlaying());  // the particles still live
    // The fixture's engine is shared by the cases, so the finished system is removed before the
    // next is made.
    engine.Destroy(p->node());
  }
}

TEST_F(ParticlesTest, ParticlesDieAtTheirLifetimeAndAFinishedSystemStopsPlaying) {
  ParticleSystem* p = System(+[](ParticleSystem& s) {
    s.looping = false;
    s.duration = 0.25f;
    s.startLifetime = {0.5f, 0.5f};
    s.bursts = {{0, 4}};
  });
  // Particles do not age in the frame that emits them, so four frames give 3 * 0.125 = 0.375 s.
  // The fifth brings them to 0.5 s, which equals their lifetime and ends them.
  engine.RunFrames(4, kStep);  // aged 0.375 s
  EXPECT_EQ(p->particleCount(), 4);
  EXPECT_TRUE(p->isPlaying());
  engine.RunFrames(1, kStep);
  EXPECT_EQ(p->particleCount(), 0);
  EXPECT_FALSE(p->isPlaying());
}

TEST_F(ParticlesTest, MaxParticlesCapsEmissionAndTimeScaleZeroHoldsEverything) {
  ParticleSystem* p = System(+[](ParticleSystem& s) {
    s.maxParticles = 7;
    s.bursts = {{0, 50}};
  });
  engine.RunFrames(1, kStep);
  EXPECT_EQ(p->particleCount(), 7);
  // Frames still run at scale 0 but bring no effect time, so the age taken here must be unchanged
  // 20 frames later.
  engine.SetTimeScale(0);
  float age = p->particles()[0].age;
  engine.RunFrames(20, kStep);
  EXPECT_FLOAT_EQ(p->particles()[0].age, age);
}

TEST_F(ParticlesTest, StopLetsParticlesLiveOutClearRemovesThemAndReactivationStartsFresh) {
  ParticleSystem* p = System(+[](ParticleSystem& s) { s.rateOverTime = 8; });
  engine.RunFrames(3, kStep);
  p->Stop();
  // Stop ends isPlaying at once although three particles are alive. A system whose cycle merely
  // runs out still counts as playing until its particles are gone.
  EXPECT_FALSE(p->isPlaying());
  engine.RunFrames(3, kStep);
  EXPECT_EQ(p->particleCount(), 3);
  p->Clear();
  EXPECT_EQ(p->particleCount(), 0);
  p->Play();
  // Two frames at one particle each; the three removed by Clear do not come back.
  engine.RunFrames(2, kStep);
  EXPECT_EQ(p->particleCount(), 2);
  p->node()->SetActive(false);
  EXPECT_EQ(p->particleCount(), 0);
  p->node()->SetActive(true);  // plays on awake from the start of a cycle
  EXPECT_TRUE(p->isPlaying());
  EXPECT_FLOAT_EQ(p->time(), 0);
}

TEST_F(ParticlesTest, PlayAndStopReachTheSubEffectsBelow) {
  ParticleSystem* parent = System(+[](ParticleSystem& s) { s.playOnAwake = false; });
  // With playOnAwake off in both systems, the child can start only through its parent's Play.
  ParticleSystem* child = System(
      +[](ParticleSystem& s) { s.playOnAwake = false; }, parent->node());
  EXPECT_FALSE(child->isPlaying());
  parent->Play();
  EXPECT_TRUE(parent->isPlaying());
  EXPECT_TRUE(child->isPlaying());
  parent->Stop();
  EXPECT_FALSE(child->isPlaying());
}

TEST_F(ParticlesTest, TheSameSeedGivesTheSameEffect) {
  auto run = [&] {
    // The generator is shared and the first run moves it on, so it is seeded again before each run
    // draws its start values.
    GameRandom().Seed(42);
    ParticleSystem* p = System(+[](ParticleSystem& s) {
      s.shape = ParticleShape::kCircle;
      s.startSpeed = {1, 3};
      s.startSize = {0.1f, 0.4f};
      s.startLifetime = {1, 2};
      s.startRotation = {0, 90};
      s.rateOverTime = 40;
    });
    engine.RunFrames(10, kStep);
    // The particles are copied out here because the system that holds them is destroyed before the
    // function returns.
    std::vector<Particle> out = p->particles();
    engine.Destroy(p->node());
    return out;
  };
  std::vector<Particle> a = run(), b = run();
  // Equal sizes make the indexing below valid for both lists, and the check for a non-empty list
  // keeps the loop from passing without comparing anything.
  ASSERT_EQ(a.size(), b.size());
  ASSERT_FALSE(a.empty());
  for (size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i].position, b[i].position);
    EXPECT_EQ(a[i].size, b[i].size);
    EXPECT_EQ(a[i].rotation, b[i].rotation);
  }
}

TEST_F(ParticlesTest, StartValuesStayWithinTheirRangesAndShapes) {
  struct Case {
    ParticleShape shape;
    bool (*inside)(const Particle&);
  };
  const Case cases[] = {
      {ParticleShape::kPoint, [](const Particle& p) { return Length(p.position) < 1e-6f; }},
      {ParticleShape::kCircle,
       [](const Particle& p) {
         // Born inside the disc of radius 2, flying away from its centre.
         return Length(p.position) <= 2.0001f && Dot(p.position, p.velocity) >= -1e-5f;
       }},
      {ParticleShape::kCone,
       [](const Particle& p) {
         // On the base line, within 30 degrees of up.
         return std::abs(p.position.y) < 1e-6f && std::abs(p.position.x) <= 2 &&
                p.velocity.y >= Length(p.velocity) * std::cos(30 * kPi / 180) - 1e-5f;
       }},
      {ParticleShape::kBox,
       [](const Particle& p) {
         // A box of 3 by 1 is centred on the node, so positions reach 1.5 and 0.5 to either side.
         // Its particles have no sideways speed.
         return std::abs(p.position.x) <= 1.5f && std::abs(p.position.y) <= 0.5f && p.velocity.x == 0;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.shape));
    ParticleSystem* p = System(+[](ParticleSystem& s) {
      s.playOnAwake = false;
      s.radius = 2;
      s.angle = 30;
      s.boxSize = {3, 1};
      s.startSpeed = {1, 2};
      s.startSize = {0.5f, 0.75f};
      s.startRotation = {-10, 10};
    });
    p->shape = c.shape;
    // Emit works at once on a system that is not playing. No frame runs before the checks, so they
    // see the values at birth, before motion or gravity changes them.
    p->Emit(200);
    for (const Particle& q : p->particles()) {
      ASSERT_TRUE(c.inside(q)) << q.position.x << "," << q.position.y;
      ASSERT_GE(Length(q.velocity), 1 - 1e-5f);
      ASSERT_LE(Length(q.velocity), 2 + 1e-5f);
      ASSERT_TRUE(q.size >= 0.5f && q.size <= 0.75f);
      ASSERT_TRUE(q.rotation >= -10 && q.rotation <= 10);
    }
    engine.Destroy(p->node());
  }
}

TEST_F(ParticlesTest, LocalParticlesFollowTheNodeWorldParticlesStayWhereTheyWereBorn) {
  auto make = [&](SimulationSpace space) {
    ParticleSystem* p = System(+[](ParticleSystem& s) {
      s.playOnAwake = false;
      s.shape = ParticleShape::kBox;
      // A box of size 0 puts the birth point exactly on the node and sends the particle straight
      // up, so its path can be worked out by hand.
      s.boxSize = {0, 0};
      s.startSpeed = {2, 2};
      s.gravity = 4;
    });
    p->simulationSpace = space;
    p->node()->SetPosition({1, 1, 0});
    // The node is moved before emitting, so the world-space particle is born at (1, 1).
    p->Emit(1);
    return p;
  };
  ParticleSystem* local = make(SimulationSpace::kLocal);
  ParticleSystem* world = make(SimulationSpace::kWorld);
  engine.RunFrames(4, kStep);  // 0.5 s up at 2/s, slowed by gravity 4 each step
  local->node()->SetPosition({5, 1, 0});
  world->node()->SetPosition({5, 1, 0});
  // Velocity 2 - 4 * 0.125 * k after step k; heights 0.1875 + 0.125 + 0.0625 + 0 = 0.375.
  Vec3 l = local->node()->TransformPoint(local->particles()[0].position);
  // A world-space particle already holds world coordinates, while the local one above has to go
  // through the node first. That is why the move to x 5 shows up in l.x but not in w.x.
  Vec3 w = world->particles()[0].position;
  EXPECT_NEAR(l.x, 5, 1e-5);
  EXPECT_NEAR(l.y, 1.375f, 1e-5);
  EXPECT_NEAR(w.x, 1, 1e-5);
  EXPECT_NEAR(w.y, 1.375f, 1e-5);
}

TEST_F(ParticlesTest, DrawsOneTintedQuadPerParticleThroughTheCamera) {
  ParticleSystem* p = System(+[](ParticleSystem& s) {
    s.playOnAwake = false;
    s.shape = ParticleShape::kBox;
    s.boxSize = {0, 0};
    s.startSize = {0.5f, 0.5f};
    s.startRotation = {90, 90};
    s.startLifetime = {1, 1};
    s.startColor = {1, 0.5f, 1, 1};
    s.colorOverLifetime = {{1, 1, 1, 1}, {1, 1, 0, 0}};
    s.sizeOverLifetime = {1, 0};
  });
  p->node()->SetPosition({1, 0, 0});
  p->color = {0.5f, 1, 1, 1};
  auto tex = Texture::Create(4, 4, "spark");
  p->SetMaterial({"spark", tex, {1, 1, 0.5f, 1}});
  p->Emit(1);
  // Size is 0.5 at the start and falls to 0 over the life, so halfway it is 0.5 * 0.5 = 0.25
  // units. The colour over life is then (1, 1, 0.5, 0.5).
  p->Simulate(0.5f);  // half its life: half the size, half way along the colour

  DrawList list = Draw(*p);
  ASSERT_EQ(list.items.size(), 1u);
  const DrawItem& q = list.items[0];
  EXPECT_EQ(q.kind, DrawKind::kQuad);
  EXPECT_EQ(q.texture, tex);
  EXPECT_EQ(list.textures, std::vector<std::shared_ptr<Texture>>{tex});
  // 0.25 units wide at (1, 0): 25 px around (460, 640), turned a quarter.
  ExpectNear(q.corners[0], {472.5f, 627.5f});
  // Before turning, the corners run counter-clockwise from the bottom left. The quarter turn takes
  // corner 0 to the bottom right and corner 1 to the top right.
  ExpectNear(q.corners[1], {472.5f, 652.5f});
  ExpectNear(q.corners[2], {447.5f, 652.5f});
  ExpectNear(q.corners[3], {447.5f, 627.5f});
  // Four tints multiply per channel: start colour, colour over life, the renderer's colour and the
  // material's. Blue is 1 * 0.5 * 1 * 0.5 = 0.25, and green gets its 0.5 from the start colour
  // alone.
  EXPECT_FLOAT_EQ(q.color.r, 0.5f);
  EXPECT_FLOAT_EQ(q.color.g, 0.5f);
  EXPECT_FLOAT_EQ(q.color.b, 0.25f);
  EXPECT_FLOAT_EQ(q.color.a, 0.5f);
  EXPECT_EQ(p->material().name, "spark");
}

TEST_F(ParticlesTest, SceneFilesSetShapesRangesBurstsAndMaterials) {
  ParticleSystem* p = System(+[](ParticleSystem&) {});
  EXPECT_EQ(ReadField(*p, "shape", "circle"), "");
  EXPECT_EQ(p->shape, ParticleShape::kCircle);
  EXPECT_EQ(ReadField(*p, "simulationSpace", "world"), "");
  EXPECT_EQ(p->simulationSpace, SimulationSpace::kWorld);
  EXPECT_EQ(ReadField(*p, "startSize", nlohmann::json::array({0.1, 0.3})), "");
  EXPECT_EQ(p->startSize, (FloatRange{0.1f, 0.3f}));
  // A single number fills both ends of a range, so the value is fixed.
  EXPECT_EQ(ReadField(*p, "startSpeed", 4), "");
  EXPECT_EQ(p->startSpeed, (FloatRange{4, 4}));
  EXPECT_EQ(ReadField(*p, "sizeOverLifetime", {{"start", 1}, {"end", 0}}), "");
  EXPECT_EQ(p->sizeOverLifetime, (OverLifetime<float>{1, 0}));
  // The second burst names no count and gets the default of 10.
  EXPECT_EQ(ReadField(*p, "bursts", nlohmann::json::parse(R"([{"time": 0, "count": 30}, {"time": 1}])")), "");
  EXPECT_EQ(p->bursts, (std::vector<ParticleBurst>{{0, 30}, {1, 10}}));
  EXPECT_EQ(ReadField(*p, "material", "Particles/star"), "");
  ASSERT_TRUE(p->material().texture);
  EXPECT_EQ(p->material().texture->name(), "Particles/star");
  // The object form replaces the whole material, so the texture set by name above is gone
  // afterwards.
  EXPECT_EQ(ReadField(*p, "material", nlohmann::json::parse(R"({"color": [1, 0, 0, 1]})")), "");
  EXPECT_EQ(p->material().color, (Color{1, 0, 0, 1}));
  EXPECT_FALSE(p->material().texture);

  // Bad values are refused with a reason and leave the field as it was.
  EXPECT_NE(ReadField(*p, "shape", "star"), "");
  EXPECT_EQ(p->shape, ParticleShape::kCircle);
  EXPECT_NE(ReadField(*p, "startSize", "big"), "");
  EXPECT_NE(ReadField(*p, "material", "missing"), "");
  EXPECT_EQ(p->material().color, (Color{1, 0, 0, 1}));
}

}  // namespace
}  // namespace lip
