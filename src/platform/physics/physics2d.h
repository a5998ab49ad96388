// 2D colliders, real bodies and the queries the painters and drag helpers ask (what is under the
// finger, where a ray meets a collider, the world rectangle a collider covers), on Box2D.
//
// A collider takes part while it is live. Without a live Rigidbody2D on its node or above, it is
// static and follows its node's world transform (position, rotation about z, lossy scale, and any
// shear the parent chain adds); with one, it is part of that body. Shapes are rebuilt only when a
// node of the collider's parent chain changed since the last sync, so a query in a frame where
// nothing moved does no transform work at all.
//
// Which collider answers a point query when several overlap: the one that became live most
// recently (enabled or activated last). Nothing here knows what is drawn on top, and the newest
// collider is the one the player most likely just placed (a sticker, a line, a brush).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/math.h"

class b2Body;
class b2Fixture;
class b2World;

namespace lip {

class Physics2D;
class Rigidbody2D;

// Runtime state of a collider inside the simulation.
struct Collider2DRuntime {
  Physics2D* module = nullptr;  // set while the collider is registered (live)
  size_t slot = 0;              // place in the module's list
  uint64_t liveSeq = 0;         // order of becoming live; the newest wins a point query
  uint64_t syncedEpoch = 0;     // transform epoch of the last sync
  bool dirty = true;            // shape settings changed since the last build
  b2Body* ownBody = nullptr;    // the static body of a collider without a rigidbody
  Rigidbody2D* attached = nullptr;
  b2Body* body = nullptr;  // the body its fixtures hang on (own or the rigidbody's)
  std::vector<b2Fixture*> fixtures;
  // The shape as last built, in the frame of `body`, and its world rectangle.
  std::vector<Vec2> framePoints;
  Vec2 frameCentre;
  float frameRadius = 0;
  Rect worldBounds;
};

// A shape in some frame: a closed outline (any winding, may be concave), an open chain of
// segments, or a circle.
struct Shape2D {
  enum class Kind { kOutline, kChain, kCircle };
  Kind kind = Kind::kOutline;
  std::vector<Vec2> points;
  Vec2 centre;
  float radius = 0;
};

class Collider2D : public Component {
 public:
  Collider2D() = default;
  // A copy has the settings, not the place in the simulation.
  Collider2D(const Collider2D& o)
      : Component(o),
        isTrigger_(o.isTrigger_),
        offset_(o.offset_),
        density_(o.density_),
        friction_(o.friction_),
        bounciness_(o.bounciness_) {}

  // World rectangle around the shape. Like the common engines, a collider that is not live
  // (disabled, or its node inactive) has an empty rectangle at the origin.
  Rect bounds();
  // Whether the world point lies in the shape (edges and boundaries count as inside; edge
  // colliders have no inside).
  bool OverlapPoint(Vec2 world);

  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool trigger);
  Vec2 offset() const { return offset_; }
  void SetOffset(Vec2 offset);
  // Material, used by real bodies: density gives the mass, friction and bounciness the contact.
  float density() const { return density_; }
  void SetDensity(float density);
  float friction() const { return friction_; }
  void SetFriction(float friction);
  float bounciness() const { return bounciness_; }
  void SetBounciness(float bounciness);

  // The body this collider belongs to, or nullptr when it is static on its own.
  Rigidbody2D* attachedRigidbody() const { return runtime_.attached; }

  // The shape in the node's own units (before its transform).
  virtual Shape2D LocalShape() const = 0;

 protected:
  template <typename T>
  static void DescribeBase(TypeBuilder<T>& t) {
    t.BuiltIn()
        .template Field<bool>("isTrigger", &T::isTrigger_)
        .template Field<Vec2>("offset", &T::offset_)
        .template Field<float>("density", &T::density_)
        .template Field<float>("friction", &T::friction_)
        .template Field<float>("bounciness", &T::bounciness_);
  }
  // Marks the shape for a rebuild before the next query or step.
  void ShapeChanged();
  void OnActivate() override;
  void OnDeactivate() override;

  bool isTrigger_ = false;
  Vec2 offset_;
  float density_ = 1;
  float friction_ = 0.4f;
  float bounciness_ = 0;

 private:
  friend class Physics2D;
  Collider2DRuntime runtime_;
};

class BoxCollider2D : public Collider2D {
 public:
  static void Describe(TypeBuilder<BoxCollider2D>& t);
  Vec2 size() const { return size_; }
  void SetSize(Vec2 size);
  Shape2D LocalShape() const override;

 private:
  Vec2 size_{1, 1};
};

class CircleCollider2D : public Collider2D {
 public:
  static void Describe(TypeBuilder<CircleCollider2D>& t);
  float radius() const { return radius_; }
  void SetRadius(float radius);
  Shape2D LocalShape() const override;

 private:
  float radius_ = 0.5f;
};

// A collider given by a list of points in the node's own units (plus the offset).
class PointsCollider2D : public Collider2D {
 public:
  const std::vector<Vec2>& points() const { return points_; }
  void SetPoints(std::vector<Vec2> points);
  Shape2D LocalShape() const override;

 protected:
  PointsCollider2D(Shape2D::Kind kind, std::vector<Vec2> points) : kind_(kind), points_(std::move(points)) {}
  template <typename T>
  static void DescribePoints(TypeBuilder<T>& t) {
    DescribeBase(t);
    t.template Field<std::vector<Vec2>>("points", &T::points_);
  }

 private:
  Shape2D::Kind kind_;
  std::vector<Vec2> points_;
};

// A closed outline; concave outlines are split into triangles.
class PolygonCollider2D : public PointsCollider2D {
 public:
  PolygonCollider2D()
      : PointsCollider2D(Shape2D::Kind::kOutline,
                         {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}) {}
  static void Describe(TypeBuilder<PolygonCollider2D>& t) { DescribePoints(t); }
};

// An open chain of segments (drawn lines): bodies collide with it, point queries never find it.
class EdgeCollider2D : public PointsCollider2D {
 public:
  EdgeCollider2D() : PointsCollider2D(Shape2D::Kind::kChain, {{-0.5f, 0}, {0.5f, 0}}) {}
  static void Describe(TypeBuilder<EdgeCollider2D>& t) { DescribePoints(t); }
};

enum class BodyType2D { kDynamic, kKinematic, kStatic };

// A real body: the colliders on its node and below move with it, and its pose is written back to
// the node after every physics step. Moving the node from code moves the body.
class Rigidbody2D : public Component {
 public:
  Rigidbody2D() = default;
  // A copy has the settings, not the body.
  Rigidbody2D(const Rigidbody2D& o)
      : Component(o),
        bodyType_(o.bodyType_),
        gravityScale_(o.gravityScale_),
        freezeRotation_(o.freezeRotation_),
        velocity_(o.velocity_),
        angularVelocity_(o.angularVelocity_) {}

  static void Describe(TypeBuilder<Rigidbody2D>& t);

  BodyType2D bodyType() const { return bodyType_; }
  void SetBodyType(BodyType2D type);
  float gravityScale() const { return gravityScale_; }
  void SetGravityScale(float scale);
  bool freezeRotation() const { return freezeRotation_; }
  void SetFreezeRotation(bool freeze);
  // Velocity in world units per second; set before the body is live, it is its starting velocity.
  Vec2 velocity() const;
  void SetVelocity(Vec2 velocity);
  // Degrees per second, counter-clockwise.
  float angularVelocity() const;
  void SetAngularVelocity(float degreesPerSecond);
  // From the density and area of its colliders (0 while not live; static and kinematic bodies 0).
  float mass() const;
  void AddForce(Vec2 force);
  void AddImpulse(Vec2 impulse);

 protected:
  void OnActivate() override;
  void OnDeactivate() override;

 private:
  friend class Physics2D;
  struct Runtime {
    Physics2D* module = nullptr;
    b2Body* body = nullptr;
    uint64_t syncedEpoch = 0;
  };
  BodyType2D bodyType_ = BodyType2D::kDynamic;
  float gravityScale_ = 1;
  bool freezeRotation_ = false;
  Vec2 velocity_;
  float angularVelocity_ = 0;
  Runtime runtime_;
};

struct RaycastHit2D {
  Collider2D* collider = nullptr;  // read it now; hold a handle across frames
  Vec2 point;
  Vec2 normal;
  float distance = 0;
  float fraction = 0;  // of the asked distance
  explicit operator bool() const { return collider != nullptr; }
  Node* node() const;
};

struct Collision2D {
  Collider2D* collider = nullptr;       // the other collider
  Collider2D* otherCollider = nullptr;  // the receiver's own collider
  Node* node = nullptr;                 // the other collider's node
  Rigidbody2D* rigidbody = nullptr;     // the other body, if any
  Vec2 point;                           // a world point of the first contact
  Vec2 normal;                          // from the receiver's collider towards the other
  Vec2 relativeVelocity;                // the other's velocity minus the receiver's
};

// Components that want to hear about contacts implement this too. Like named messages, contacts
// reach every handler on a live node (the collider's node, and its body's node), enabled or not.
class CollisionHandler2D {
 public:
  virtual ~CollisionHandler2D() = default;
  virtual void OnCollisionEnter2D(const Collision2D&) {}
  virtual void OnCollisionExit2D(const Collision2D&) {}
  virtual void OnTriggerEnter2D(Collider2D* /*other*/) {}
  virtual void OnTriggerExit2D(Collider2D* /*other*/) {}
};

class Physics2D : public EngineModule {
 public:
  static constexpr float kFixedStep = 1.0f / 50.0f;
  // Simulated time per frame is capped, so a long stall does not freeze the game in catch-up.
  static constexpr float kMaxStepTimePerFrame = 1.0f / 3.0f;

  explicit Physics2D(Engine& engine);
  ~Physics2D() override;

  // Queries on the current engine's world (none when no collider was ever live).
  static Collider2D* OverlapPoint(Vec2 world);
  // Every collider at the point, newest first (the first is the one OverlapPoint returns).
  static std::vector<Collider2D*> OverlapPointAll(Vec2 world);
  // The first collider along the ray. A ray whose origin is inside a collider hits it at distance
  // 0; a zero length (or zero direction) asks only the origin. A non-finite distance is long.
  static RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = INFINITY);

  Vec2 gravity() const;
  void SetGravity(Vec2 gravity);
  size_t colliderCount() const { return colliders_.size(); }
  uint64_t stepCount() const { return steps_; }

  // Brings every live collider and body up to date with its node (done before queries and steps).
  void SyncTransforms();

  ModuleSlot slot() const override { return ModuleSlot::kPhysics; }
  void Step(FramePhase phase) override;
  void OnSceneUnload() override;

 private:
  friend class Collider2D;
  friend class Rigidbody2D;
  class Contacts;

  static Physics2D* Current();
  void Add(Collider2D* c);
  void Remove(Collider2D* c);
  void AddBody(Rigidbody2D* rb);
  void RemoveBody(Rigidbody2D* rb);
  void Sync(Collider2D* c);
  void SyncBody(Rigidbody2D* rb);
  void Bind(Collider2D* c);
  void DropFixtures(Collider2D* c);
  void Build(Collider2D* c, const Shape2D& frame);
  void ApplyMaterial(Collider2D* c);
  void StepOnce();
  void WriteBack();
  std::vector<Collider2D*> CollidersAt(Vec2 world);
  Rigidbody2D* OwnerOf(Collider2D* c) const;

  Engine& engine_;
  std::unique_ptr<b2World> world_;
  std::unique_ptr<Contacts> contacts_;
  std::vector<Collider2D*> colliders_;
  std::vector<Rigidbody2D*> bodies_;
  uint64_t nextSeq_ = 1;
  uint64_t syncedEpoch_ = 0;
  bool anyDirty_ = true;
  bool rebind_ = false;
  float accumulator_ = 0;
  uint64_t steps_ = 0;
};

}  // namespace lip
