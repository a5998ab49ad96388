/*
 * Runs Box2D behind the node tree: colliders and rigid bodies register with the Physics2D module
 * as they activate, and nodes and bodies are kept in step both ways. Before a step or a query,
 * SyncTransforms moves bodies to their nodes, binds colliders to their bodies and rebuilds
 * fixtures whose shape changed in the body's frame. StepOnce then steps the world, WriteBack
 * copies moved bodies to their nodes, and the contacts recorded meanwhile are handed to the
 * handlers last. Collider setters just store a value and mark it dirty, so fixtures are current
 * only after a sync.
 */
#include "platform/physics/physics2d.h"

#include <box2d/box2d.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <utility>

#include "platform/core/log.h"
#include "platform/physics/collider_events.h"

namespace lip {
namespace {

b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }
Vec2 FromB2(b2Vec2 v) { return {v.x, v.y}; }

// Positive when b lies counter-clockwise of a, zero when they are parallel. The winding, convexity
// and ear tests below all rest on this sign.
float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

// The angle about the view axis that a world rotation gives the local x axis, in radians.
float ZAngle(Quat q) {
  Vec3 x = Rotate(q, {1, 0, 0});
  return std::atan2(x.y, x.x);
}

// The tolerance grows with the first value: about 0.00001 near 0 and about 0.001 at 100, where
// floats are coarser.
bool Near(float a, float b) { return std::fabs(a - b) <= 1e-5f * (1 + std::fabs(a)); }
bool Near(Vec2 a, Vec2 b) { return Near(a.x, b.x) && Near(a.y, b.y); }
// Box2D lets a body's angle grow past a turn; the node's reads within one.
bool SameAngle(float a, float b) { return std::fabs(std::remainder(a - b, 2 * kPi)) <= 1e-5f; }

// Shoelace sum, positive for a counter-clockwise outline. The unit square from the origin adds 0 +
// 1 + 1 + 0 = 2, which gives an area of 1.
float SignedArea(const std::vector<Vec2>& p) {
  float a = 0;
  for (size_t i = 0; i < p.size(); ++i) a += Cross(p[i], p[(i + 1) % p.size()]);
  return a / 2;
}

// Box2D welds points closer than half a linear slop and cannot build slivers; such outlines are
// skipped (with a log line) rather than handed over to become a unit box.
constexpr float kMinEdge = b2_linearSlop;
constexpr float kMinArea = 1e-6f;

// Drops points that nearly repeat the one before, then last points that nearly repeat the first,
// and turns a clockwise outline round. A node mirrored by a negative scale flips the winding, so
// this is needed even for well-drawn outlines. Fewer than three points may be left; the caller
// checks.
std::vector<Vec2> CleanOutline(std::vector<Vec2> p) {
  std::vector<Vec2> out;
  for (Vec2 v : p)
    if (out.empty() || Length(v - out.back()) > kMinEdge) out.push_back(v);
  while (out.size() > 1 && Length(out.front() - out.back()) <= kMinEdge) out.pop_back();
  if (out.size() >= 3 && SignedArea(out) < 0) std::reverse(out.begin(), out.end());
  return out;
}

// Wants a left turn at each corner. A straight corner fails too, so an outline with a point midway
// along a side is split into triangles.
bool IsConvex(const std::vector<Vec2>& p) {  // counter-clockwise input
  for (size_t i = 0; i < p.size(); ++i) {
    Vec2 a = p[i], b = p[(i + 1) % p.size()], c = p[(i + 2) % p.size()];
    if (Cross(b - a, c - b) <= 0) return false;
  }
  return true;
}

// Points on the border count as inside, so a point touching a candidate ear blocks it. The corners
// must run counter-clockwise.
bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  return Cross(b - a, p - a) >= 0 && Cross(c - b, p - b) >= 0 && Cross(a - c, p - c) >= 0;
}

// Ear clipping of a simple counter-clockwise outline. A self-crossing outline has no ear at some
// point; what is left is then fanned, which covers it roughly rather than dropping it.
std::vector<std::array<Vec2, 3>> Triangulate(const std::vector<Vec2>& p) {
  // An ear is a left-turning corner whose triangle holds no other remaining point. Each pass cuts
  // one off and removes its middle index, so a simple outline of n points gives n - 2 triangles:
  // an L of six points loses three ears and the last three points make the fourth.
  std::vector<std::array<Vec2, 3>> out;
  std::vector<size_t> idx(p.size());
  for (size_t i = 0; i < idx.size(); ++i) idx[i] = i;
  while (idx.size() > 3) {
    bool clipped = false;
    for (size_t i = 0; i < idx.size(); ++i) {
      size_t ia = idx[(i + idx.size() - 1) % idx.size()], ib = idx[i], ic = idx[(i + 1) % idx.size()];
      Vec2 a = p[ia], b = p[ib], c = p[ic];
      if (Cross(b - a, c - b) <= 0) continue;
      bool empty = true;
      for (size_t j : idx)
        if (j != ia && j != ib && j != ic && InTriangle(p[j], a, b, c)) {
          empty = false;
          break;
        }
      if (!empty) continue;
      out.push_back({a, b, c});
      idx.erase(idx.begin() + static_cast<std::ptrdiff_t>(i));
      clipped = true;
      break;
    }
    if (!clipped) break;
  }
  // With three points left this adds the one last triangle; after an early stop it fans from the
  // first. Fanned triangles can be flat or reversed, and Build leaves those out by their signed
  // area.
  for (size_t i = 1; i + 1 < idx.size(); ++i) out.push_back({p[idx[0]], p[idx[i]], p[idx[i + 1]]});
  return out;
}

Rect BoundsOf(const Shape2D& s) {
  if (s.kind == Shape2D::Kind::kCircle)
    return {s.centre.x - s.radius, s.centre.y - s.radius, 2 * s.radius, 2 * s.radius};
  if (s.points.empty()) return {};
  Vec2 lo = s.points[0], hi = s.points[0];
  for (Vec2 p : s.points) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// Outline points go through the full node transform, so uneven scale comes out right. A circle has
// to stay a circle and takes the larger axis: radius 0.5 under a scale of 2 by -3 becomes 1.5.
Shape2D ToWorld(const Node& n, const Shape2D& local) {
  Shape2D w;
  w.kind = local.kind;
  w.points.reserve(local.points.size());
  for (Vec2 p : local.points) w.points.push_back(n.TransformPoint(Vec3(p)).xy());
  if (local.kind == Shape2D::Kind::kCircle) {
    w.centre = n.TransformPoint(Vec3(local.centre)).xy();
    Vec3 s = n.lossyScale();
    w.radius = std::fabs(local.radius) * std::max(std::fabs(s.x), std::fabs(s.y));
  }
  return w;
}

// Undoes the body's position and rotation. A Box2D body has no scale, so the node's scale stays
// baked into the points and the radius carries over as it is.
Shape2D ToFrame(const b2Transform& xf, const Shape2D& world) {
  Shape2D f = world;
  for (Vec2& p : f.points) p = FromB2(b2MulT(xf, ToB2(p)));
  if (world.kind == Shape2D::Kind::kCircle) f.centre = FromB2(b2MulT(xf, ToB2(world.centre)));
  return f;
}

// A body definition standing where the node stands.
b2BodyDef BodyAt(const Node& n) {
  b2BodyDef def;
  def.position = ToB2(n.position().xy());
  def.angle = ZAngle(n.rotation());
  return def;
}

// Moves the body to where its node stands; false when it already stood there.
bool MoveToNode(b2Body& body, const Node& n) {
  Vec2 p = n.position().xy();
  float angle = ZAngle(n.rotation());
  const b2Transform& xf = body.GetTransform();
  if (Near(FromB2(xf.p), p) && SameAngle(xf.q.GetAngle(), angle)) return false;
  body.SetTransform(ToB2(p), angle);
  return true;
}

// A moved parent moves its children without touching them, so the whole chain up to the root is
// checked. A stamp equal to since was already seen by that sync.
bool ChainMoved(const Node* n, uint64_t since) {
  for (; n; n = n->parent())
    if (n->transformStamp() > since) return true;
  return false;
}

// Appends without clearing, so StepOnce can gather the collider's node and its body's node into
// one list.
void Handlers(Node* node, std::vector<Handle<Component>>& out) {
  if (!node || !node->activeInHierarchy()) return;
  for (const auto& c : node->components())
    if (c->alive() && dynamic_cast<CollisionHandler2D*>(c.get())) out.emplace_back(c.get());
}

}  // namespace

// Contacts ------------------------------------------------------------------------------------

// Box2D reports fixture pairs while it steps, and a split polygon has several fixtures; enter and
// exit are per collider pair, and they are handed to the game only after the step, when the world
// may be changed again.
class Physics2D::Contacts : public b2ContactListener {
 public:
  // Holds handles, not pointers, because a collider can be destroyed between the recording and the
  // delivery. An exit leaves point and normal at zero.
  struct Event {
    Handle<Collider2D> a, b;
    bool enter;
    bool sensor;
    Vec2 point, normal, velocityA, velocityB;
  };
  void BeginContact(b2Contact* contact) override { Record(contact, true); }
  void EndContact(b2Contact* contact) override { Record(contact, false); }
  std::vector<Event> events;

 private:
  // Counts touching fixture pairs per collider pair and records an event only when the count
  // leaves or returns to zero. If three fixture pairs begin and end, the count runs 1, 2, 3, 2, 1,
  // 0: one enter at the first, one exit at the last.
  void Record(b2Contact* contact, bool begin) {
    auto* a = reinterpret_cast<Collider2D*>(contact->GetFixtureA()->GetUserData().pointer);
    auto* b = reinterpret_cast<Collider2D*>(contact->GetFixtureB()->GetUserData().pointer);
    if (!a || !b || a == b) return;
    auto key = std::make_pair(a->id().index, b->id().index);
    // Box2D may name the two fixtures in either order; sorting the ids brings both orders to the
    // same counter.
    if (key.first > key.second) std::swap(key.first, key.second);
    int& n = touching_[key];
    if (begin ? ++n != 1 : --n != 0) return;
    if (!begin) touching_.erase(key);
    Event e{a,  b,  begin, contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor(),
            {}, {}, {},    {}};
    if (begin) {
      b2WorldManifold wm;
      contact->GetWorldManifold(&wm);
      if (contact->GetManifold()->pointCount > 0) e.point = FromB2(wm.points[0]);
      e.normal = FromB2(wm.normal);
    }
    // Read now and not at delivery, since the solver may change the velocities in the rest of the
    // step and the speed of impact would be lost.
    e.velocityA = FromB2(contact->GetFixtureA()->GetBody()->GetLinearVelocity());
    e.velocityB = FromB2(contact->GetFixtureB()->GetBody()->GetLinearVelocity());
    events.push_back(e);
  }
  std::map<std::pair<uint32_t, uint32_t>, int> touching_;
};

// Colliders -----------------------------------------------------------------------------------

void Collider2D::ShapeChanged() {
  runtime_.dirty = true;
  if (runtime_.module) runtime_.module->anyDirty_ = true;
}

void Collider2D::SetIsTrigger(bool trigger) {
  isTrigger_ = trigger;
  ShapeChanged();
}
void Collider2D::SetOffset(Vec2 offset) {
  offset_ = offset;
  ShapeChanged();
}
void Collider2D::SetDensity(float density) {
  density_ = density;
  ShapeChanged();
}
void Collider2D::SetFriction(float friction) {
  friction_ = friction;
  ShapeChanged();
}
void Collider2D::SetBounciness(float bounciness) {
  bounciness_ = bounciness;
  ShapeChanged();
}

void Collider2D::OnActivate() {
  if (Engine* e = node()->engine()) {
    e->Module<Physics2D>().Add(this);
    // Colliders answer the pointer as soon as there are any.
    e->Module<ColliderEvents>();
  }
}

void Collider2D::OnDeactivate() {
  if (runtime_.module) runtime_.module->Remove(this);
}

// Syncs first, so a node moved earlier in the same frame is already counted. The rectangle is
// empty while the collider is not registered.
Rect Collider2D::bounds() {
  if (!runtime_.module) return {};
  runtime_.module->SyncTransforms();
  return runtime_.worldBounds;
}

// A chain shape never contains a point, because Box2D edges have no inside.
bool Collider2D::OverlapPoint(Vec2 world) {
  if (!runtime_.module) return false;
  runtime_.module->SyncTransforms();
  for (b2Fixture* f : runtime_.fixtures)
    if (f->TestPoint(ToB2(world))) return true;
  return false;
}

void BoxCollider2D::Describe(TypeBuilder<BoxCollider2D>& t) {
  DescribeBase(t);
  t.Field("size", &BoxCollider2D::size_);
}
LIP_COMPONENT(BoxCollider2D);

void BoxCollider2D::SetSize(Vec2 size) {
  size_ = size;
  ShapeChanged();
}

// Corners run counter-clockwise from the bottom left: size 2 by 1 with offset (1, 0) gives (0,
// -0.5), (2, -0.5), (2, 0.5), (0, 0.5).
Shape2D BoxCollider2D::LocalShape() const {
  Vec2 h = size_ * 0.5f;
  Vec2 o = offset_;
  return {Shape2D::Kind::kOutline,
          {o + Vec2{-h.x, -h.y}, o + Vec2{h.x, -h.y}, o + h, o + Vec2{-h.x, h.y}},
          {},
          0};
}

void CircleCollider2D::Describe(TypeBuilder<CircleCollider2D>& t) {
  DescribeBase(t);
  t.Field("radius", &CircleCollider2D::radius_);
}
LIP_COMPONENT(CircleCollider2D);

void CircleCollider2D::SetRadius(float radius) {
  radius_ = radius;
  ShapeChanged();
}

Shape2D CircleCollider2D::LocalShape() const { return {Shape2D::Kind::kCircle, {}, offset_, radius_}; }

LIP_COMPONENT(PolygonCollider2D);
LIP_COMPONENT(EdgeCollider2D);

void PointsCollider2D::SetPoints(std::vector<Vec2> points) {
  points_ = std::move(points);
  ShapeChanged();
}

// The offset goes onto a copy; points_ stays as it was set, so a later offset does not add to an
// earlier one.
Shape2D PointsCollider2D::LocalShape() const {
  Shape2D s{kind_, points_, {}, 0};
  for (Vec2& p : s.points) p = p + offset_;
  return s;
}

// Bodies --------------------------------------------------------------------------------------

void Rigidbody2D::Describe(TypeBuilder<Rigidbody2D>& t) {
  t.BuiltIn();
  t.CustomField("bodyType",
                [](Rigidbody2D& rb, const nlohmann::json& j, FieldContext&, std::string* err) {
                  if (j == "Dynamic") return rb.SetBodyType(BodyType2D::kDynamic), true;
                  if (j == "Kinematic") return rb.SetBodyType(BodyType2D::kKinematic), true;
                  if (j == "Static") return rb.SetBodyType(BodyType2D::kStatic), true;
                  if (err) *err = "expected \"Dynamic\", \"Kinematic\" or \"Static\"";
                  return false;
                })
      .Field("gravityScale", &Rigidbody2D::gravityScale_)
      .Field("freezeRotation", &Rigidbody2D::freezeRotation_)
      .Field("velocity", &Rigidbody2D::velocity_)
      .Field("angularVelocity", &Rigidbody2D::angularVelocity_);
}
LIP_COMPONENT(Rigidbody2D);

namespace {
b2BodyType ToB2(BodyType2D t) {
  switch (t) {
    case BodyType2D::kKinematic: return b2_kinematicBody;
    case BodyType2D::kStatic: return b2_staticBody;
    case BodyType2D::kDynamic: break;
  }
  return b2_dynamicBody;
}
}  // namespace

// Like the setters after it, this stores the value for AddBody to use later and also passes it to
// a body that already exists.
void Rigidbody2D::SetBodyType(BodyType2D type) {
  bodyType_ = type;
  if (runtime_.body) runtime_.body->SetType(ToB2(type));
}
void Rigidbody2D::SetGravityScale(float scale) {
  gravityScale_ = scale;
  if (runtime_.body) runtime_.body->SetGravityScale(scale);
}
void Rigidbody2D::SetFreezeRotation(bool freeze) {
  freezeRotation_ = freeze;
  if (runtime_.body) runtime_.body->SetFixedRotation(freeze);
}
// While a body exists its own velocity is the true one, because stepping changes it and not
// velocity_. RemoveBody copies it back.
Vec2 Rigidbody2D::velocity() const {
  return runtime_.body ? FromB2(runtime_.body->GetLinearVelocity()) : velocity_;
}
void Rigidbody2D::SetVelocity(Vec2 velocity) {
  velocity_ = velocity;
  if (runtime_.body) runtime_.body->SetLinearVelocity(ToB2(velocity));
}
float Rigidbody2D::angularVelocity() const {
  return runtime_.body ? runtime_.body->GetAngularVelocity() * 180 / kPi : angularVelocity_;
}
// Degrees on this side, radians in Box2D: 180 becomes pi.
void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
  angularVelocity_ = degreesPerSecond;
  if (runtime_.body) runtime_.body->SetAngularVelocity(degreesPerSecond * kPi / 180);
}
float Rigidbody2D::mass() const { return runtime_.body ? runtime_.body->GetMass() : 0; }
// Forces and impulses are not stored, so without a body they are lost. The true argument wakes a
// sleeping body, which would otherwise ignore them.
void Rigidbody2D::AddForce(Vec2 force) {
  if (runtime_.body) runtime_.body->ApplyForceToCenter(ToB2(force), true);
}
void Rigidbody2D::AddImpulse(Vec2 impulse) {
  if (runtime_.body) runtime_.body->ApplyLinearImpulseToCenter(ToB2(impulse), true);
}

void Rigidbody2D::OnActivate() {
  if (Engine* e = node()->engine()) e->Module<Physics2D>().AddBody(this);
}
void Rigidbody2D::OnDeactivate() {
  if (runtime_.module) runtime_.module->RemoveBody(this);
}

Node* RaycastHit2D::node() const { return collider ? collider->node() : nullptr; }

// The module ----------------------------------------------------------------------------------

Physics2D::Physics2D(Engine& engine)
    : engine_(engine),
      world_(std::make_unique<b2World>(b2Vec2{0, -9.81f})),
      contacts_(std::make_unique<Contacts>()) {
  world_->SetContactListener(contacts_.get());
}

Physics2D::~Physics2D() {
  // Components can outlive the module. With their runtime state cleared, a later OnDeactivate
  // finds no module and does not reach into the destroyed world.
  for (Collider2D* c : colliders_) c->runtime_ = Collider2DRuntime{};
  for (Rigidbody2D* rb : bodies_) rb->runtime_ = Rigidbody2D::Runtime{};
  world_->SetContactListener(nullptr);
  world_.reset();
}

Physics2D* Physics2D::Current() {
  Engine* e = Engine::CurrentOrNull();
  return e ? e->FindModule<Physics2D>() : nullptr;
}

Vec2 Physics2D::gravity() const { return FromB2(world_->GetGravity()); }
void Physics2D::SetGravity(Vec2 gravity) { world_->SetGravity(ToB2(gravity)); }

// Each registration takes a fresh liveSeq, so a collider switched off and on again becomes the
// newest for point queries. Binding at once gives it a body before the first sync needs one.
void Physics2D::Add(Collider2D* c) {
  auto& r = c->runtime_;
  if (r.module) return;
  r.module = this;
  r.slot = colliders_.size();
  r.liveSeq = nextSeq_++;
  r.dirty = true;
  colliders_.push_back(c);
  anyDirty_ = true;
  Bind(c);
}

void Physics2D::Remove(Collider2D* c) {
  auto& r = c->runtime_;
  if (r.module != this) return;
  // Fixtures go first: destroying a body frees its fixtures too, and the stored pointers would
  // dangle.
  DropFixtures(c);
  if (r.ownBody) world_->DestroyBody(r.ownBody);
  size_t slot = r.slot;
  // The last collider fills the hole, so removal does not shift the list: taking out slot 1 of 4
  // moves the one in slot 3 there. This also holds when c is the last, since its runtime state is
  // cleared only afterwards.
  colliders_[slot] = colliders_.back();
  colliders_[slot]->runtime_.slot = slot;
  colliders_.pop_back();
  r = Collider2DRuntime{};
}

void Physics2D::AddBody(Rigidbody2D* rb) {
  auto& r = rb->runtime_;
  if (r.module) return;
  b2BodyDef def = BodyAt(*rb->node());
  def.type = ToB2(rb->bodyType_);
  def.gravityScale = rb->gravityScale_;
  def.fixedRotation = rb->freezeRotation_;
  def.linearVelocity = ToB2(rb->velocity_);
  def.angularVelocity = rb->angularVelocity_ * kPi / 180;
  r.module = this;
  r.body = world_->CreateBody(&def);
  // The body was just made where the node stands, so earlier moves count as seen.
  r.syncedEpoch = Node::transformEpoch();
  bodies_.push_back(rb);
  // Colliders on this node or below it may now belong to this body; the next sync sorts that out.
  rebind_ = true;
}

void Physics2D::RemoveBody(Rigidbody2D* rb) {
  auto& r = rb->runtime_;
  if (r.module != this) return;
  // Attached colliders must let go before the body is destroyed with their fixtures. Clearing body
  // also gets them past the early return in Bind, which then finds another owner or makes a static
  // body.
  for (Collider2D* c : colliders_)
    if (c->runtime_.attached == rb) {
      DropFixtures(c);
      c->runtime_.attached = nullptr;
      c->runtime_.body = nullptr;
      c->runtime_.dirty = true;
    }
  // Saved before the body goes, so that AddBody starts the next one at the same speed.
  rb->velocity_ = FromB2(r.body->GetLinearVelocity());
  rb->angularVelocity_ = r.body->GetAngularVelocity() * 180 / kPi;
  world_->DestroyBody(r.body);
  std::erase(bodies_, rb);
  r = Rigidbody2D::Runtime{};
  rebind_ = true;
  anyDirty_ = true;
}

// The nearest body wins, starting at the collider's own node. Bodies not registered here are
// passed over, so a collider under an inactive one goes to the next further up.
Rigidbody2D* Physics2D::OwnerOf(Collider2D* c) const {
  for (Node* n = c->node(); n; n = n->parent())
    for (Rigidbody2D* rb : n->GetComponents<Rigidbody2D>())
      if (rb->runtime_.module == this) return rb;
  return nullptr;
}

// Points r.body at the owner's body, or at a static body of the collider's own when there is no
// owner. Fixtures belong to the body that made them, so they are dropped before the switch and the
// dirty mark has them built again.
void Physics2D::Bind(Collider2D* c) {
  auto& r = c->runtime_;
  Rigidbody2D* owner = OwnerOf(c);
  if (r.body && owner == r.attached) return;
  DropFixtures(c);
  r.dirty = true;
  anyDirty_ = true;
  r.attached = owner;
  if (owner) {
    if (r.ownBody) world_->DestroyBody(r.ownBody);
    r.ownBody = nullptr;
    r.body = owner->runtime_.body;
    return;
  }
  if (!r.ownBody) {
    b2BodyDef def = BodyAt(*c->node());
    def.type = b2_staticBody;
    r.ownBody = world_->CreateBody(&def);
  }
  r.body = r.ownBody;
}

// Must run while r.body is still the body that made the fixtures. Box2D ends a touching fixture's
// contacts as it is destroyed, so this can record exit events outside a step.
void Physics2D::DropFixtures(Collider2D* c) {
  auto& r = c->runtime_;
  for (b2Fixture* f : r.fixtures) r.body->DestroyFixture(f);
  r.fixtures.clear();
}

void Physics2D::SyncBody(Rigidbody2D* rb) {
  auto& r = rb->runtime_;
  Node* n = rb->node();
  if (!ChainMoved(n, r.syncedEpoch)) return;
  r.syncedEpoch = Node::transformEpoch();
  // Moving a Box2D body does not wake it; a sleeping one put in mid-air would hang there.
  if (MoveToNode(*r.body, *n)) r.body->SetAwake(true);
}

// Rebuilds only if the shape changed as seen from its body. A crate falling from y 5 to y 3 takes
// a corner from (0.5, 5.5) to (0.5, 3.5), but in the body's frame it stays at (0.5, 0.5), so the
// bounds are renewed and the fixtures stay. The body must already be at its node, or the frame
// would be wrong.
void Physics2D::Sync(Collider2D* c) {
  auto& r = c->runtime_;
  Node* n = c->node();
  if (!r.dirty && !ChainMoved(n, r.syncedEpoch)) return;
  r.syncedEpoch = Node::transformEpoch();
  Shape2D world = ToWorld(*n, c->LocalShape());
  r.worldBounds = BoundsOf(world);
  if (r.ownBody) MoveToNode(*r.ownBody, *n);
  Shape2D frame = ToFrame(r.body->GetTransform(), world);
  bool same = !r.dirty && frame.points.size() == r.framePoints.size() && Near(frame.centre, r.frameCentre) &&
              Near(frame.radius, r.frameRadius);
  for (size_t i = 0; same && i < frame.points.size(); ++i) same = Near(frame.points[i], r.framePoints[i]);
  if (!same) Build(c, frame);
  r.dirty = false;
}

void Physics2D::Build(Collider2D* c, const Shape2D& frame) {
  auto& r = c->runtime_;
  DropFixtures(c);
  // Stored even if no fixture comes out of it, so an unusable shape is not tried and logged again
  // until it changes.
  r.framePoints = frame.points;
  r.frameCentre = frame.centre;
  r.frameRadius = frame.radius;

  b2FixtureDef def;
  def.density = c->density_;
  def.friction = c->friction_;
  def.restitution = c->bounciness_;
  def.isSensor = c->isTrigger_;
  // The way back from a fixture to its collider, read by the contact listener and the queries.
  def.userData.pointer = reinterpret_cast<uintptr_t>(c);
  // Box2D clones the shape, so the callers can pass a local one.
  auto add = [&](const b2Shape& shape) {
    def.shape = &shape;
    r.fixtures.push_back(r.body->CreateFixture(&def));
  };

  switch (frame.kind) {
    case Shape2D::Kind::kCircle: {
      if (frame.radius <= 0) break;
      b2CircleShape s;
      s.m_p = ToB2(frame.centre);
      s.m_radius = frame.radius;
      add(s);
      break;
    }
    case Shape2D::Kind::kChain: {
      // An open line: four points make up to three edges, and the last is not joined to the first.
      for (size_t i = 0; i + 1 < frame.points.size(); ++i) {
        Vec2 a = frame.points[i], b = frame.points[i + 1];
        if (Length(b - a) <= kMinEdge) continue;
        b2EdgeShape s;
        s.SetTwoSided(ToB2(a), ToB2(b));
        add(s);
      }
      break;
    }
    case Shape2D::Kind::kOutline: {
      std::vector<Vec2> outline = CleanOutline(frame.points);
      if (outline.size() < 3 || SignedArea(outline) <= kMinArea) break;
      auto addPolygon = [&](const Vec2* pts, int count) {
        b2Vec2 v[b2_maxPolygonVertices];
        for (int i = 0; i < count; ++i) v[i] = ToB2(pts[i]);
        b2PolygonShape s;
        s.Set(v, count);
        add(s);
      };
      // A convex outline within Box2D's vertex limit becomes one fixture; others become one per
      // usable triangle.
      if (outline.size() <= b2_maxPolygonVertices && IsConvex(outline)) {
        addPolygon(outline.data(), static_cast<int>(outline.size()));
        break;
      }
      for (const auto& tri : Triangulate(outline)) {
        float area = Cross(tri[1] - tri[0], tri[2] - tri[0]) / 2;
        if (area <= kMinArea || Length(tri[1] - tri[0]) <= kMinEdge || Length(tri[2] - tri[1]) <= kMinEdge ||
            Length(tri[0] - tri[2]) <= kMinEdge)
          continue;
        addPolygon(tri.data(), 3);
      }
      break;
    }
  }
  // A chain with fewer than two points has nothing to build and passes without a log line.
  if (r.fixtures.empty() && !(frame.kind == Shape2D::Kind::kChain && frame.points.size() < 2))
    LogWarning("collider on \"{}\" is too small or flat to take part in physics", c->node()->Path());
}

// The order matters: bodies move first, then colliders are bound, then shapes are measured against
// the bodies they ended up on. When nothing moved or changed since the last sync it returns at
// once, so queries can call it freely. anyDirty_ is cleared last because Bind raises it again on
// the way.
void Physics2D::SyncTransforms() {
  uint64_t epoch = Node::transformEpoch();
  if (epoch == syncedEpoch_ && !anyDirty_ && !rebind_) return;
  for (Rigidbody2D* rb : bodies_) SyncBody(rb);
  if (rebind_) {
    rebind_ = false;
    for (Collider2D* c : colliders_) Bind(c);
  }
  for (Collider2D* c : colliders_) Sync(c);
  syncedEpoch_ = epoch;
  anyDirty_ = false;
}

std::vector<Collider2D*> Physics2D::CollidersAt(Vec2 world) {
  SyncTransforms();
  struct Query : b2QueryCallback {
    b2Vec2 p;
    std::vector<Collider2D*> found;
    bool ReportFixture(b2Fixture* f) override {
      if (f->TestPoint(p)) {
        auto* c = reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
        // A split polygon can report several fixtures at the same point, as on a shared triangle
        // side, but is listed once.
        if (std::find(found.begin(), found.end(), c) == found.end()) found.push_back(c);
      }
      return true;
    }
  } q;
  q.p = ToB2(world);
  b2AABB box;
  // A box of no size fetches the fixtures whose bounding box holds the point; TestPoint then
  // decides on the real shape.
  box.lowerBound = q.p;
  box.upperBound = q.p;
  world_->QueryAABB(&q, box);
  std::sort(q.found.begin(), q.found.end(),
            [](Collider2D* a, Collider2D* b) { return a->runtime_.liveSeq > b->runtime_.liveSeq; });
  return std::move(q.found);
}

Collider2D* Physics2D::OverlapPoint(Vec2 world) {
  Physics2D* p = Current();
  if (!p) return nullptr;
  p->SyncTransforms();
  // One pass keeping the newest, without building the whole list (this runs per touch per painter).
  struct Query : b2QueryCallback {
    b2Vec2 p;
    Collider2D* best = nullptr;
    bool ReportFixture(b2Fixture* f) override {
      auto* c = reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
      // Age is compared first, so the exact test runs only for a fixture that could still win.
      if ((!best || c->runtime_.liveSeq > best->runtime_.liveSeq) && f->TestPoint(p)) best = c;
      return true;
    }
  } q;
  q.p = ToB2(world);
  b2AABB box;
  box.lowerBound = q.p;
  box.upperBound = q.p;
  p->world_->QueryAABB(&q, box);
  return q.best;
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vec2 world) {
  Physics2D* p = Current();
  return p ? p->CollidersAt(world) : std::vector<Collider2D*>{};
}

RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance) {
  RaycastHit2D hit;
  Physics2D* p = Current();
  if (!p) return hit;
  float len = Length(direction);
  Vec2 dir = len > 0 ? direction / len : Vec2{};
  // A ray starting inside a collider hits it right there, with the normal pointing back along the
  // ray. This comes before the length checks, so it answers even for a zero direction.
  // OverlapPoint also syncs the world for the cast below.
  if (Collider2D* inside = OverlapPoint(origin)) {
    hit.collider = inside;
    hit.point = origin;
    hit.normal = dir * -1;
    return hit;
  }
  constexpr float kLongRay = 1e5f;
  // Written with a negation so that NaN is turned away along with zero and negative distances.
  if (!(distance > 0) || len == 0) return hit;
  if (!std::isfinite(distance) || distance > kLongRay) distance = kLongRay;
  struct Cast : b2RayCastCallback {
    RaycastHit2D* hit;
    float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
      hit->collider = reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
      hit->point = FromB2(point);
      hit->normal = FromB2(normal);
      hit->fraction = fraction;
      // Returning the fraction cuts the ray there, so whatever is reported next is nearer and the
      // last report is the nearest. Hits at 0.8 and then 0.3 leave 0.3, which over a distance of
      // 10 is 3.
      return fraction;
    }
  } cast;
  cast.hit = &hit;
  p->world_->RayCast(&cast, ToB2(origin), ToB2(origin + dir * distance));
  if (hit) hit.distance = hit.fraction * distance;
  return hit;
}

void Physics2D::Step(FramePhase phase) {
  if (phase != FramePhase::kPhysics) return;
  // Capped, so a very long frame slows the game down instead of running a burst of steps. Time
  // short of a whole step is kept: two and a half steps' worth runs two and leaves half for the
  // next frame.
  accumulator_ += std::min(engine_.time().deltaTime, kMaxStepTimePerFrame);
  // A frame of exactly one step must not miss it to rounding of the sum.
  while (accumulator_ >= kFixedStep - 1e-6f) {
    accumulator_ -= kFixedStep;
    StepOnce();
  }
  // The tolerance above can take slightly more than was there; the tiny debt is dropped.
  if (accumulator_ < 0) accumulator_ = 0;
}

void Physics2D::OnSceneUnload() { accumulator_ = 0; }

void Physics2D::StepOnce() {
  SyncTransforms();
  // Stepped even with static colliders only: the step is what empties Box2D's buffer of moved
  // proxies, which otherwise grows with every move of a collider and slows every later rebuild.
  world_->Step(kFixedStep, 8, 3);
  ++steps_;
  WriteBack();

  std::vector<Contacts::Event> events;
  // Handlers may destroy or change colliders, which records new events. Those go into the emptied
  // list and are delivered after the next step, leaving this loop undisturbed.
  events.swap(contacts_->events);
  for (const auto& e : events) {
    Collider2D* a = e.a.get();
    Collider2D* b = e.b.get();
    if (!a || !b) continue;
    // Each side is told from its own point of view: the normal points from self to other, and the
    // velocity is other's minus self's. A ball falling at (0, -4) on a still floor is told (0, 4),
    // the floor (0, -4).
    for (int side = 0; side < 2; ++side) {
      Collider2D* self = side == 0 ? a : b;
      Collider2D* other = side == 0 ? b : a;
      std::vector<Handle<Component>> targets;
      Handlers(self->node(), targets);
      // A collider on a child node also reports to the node of its body. When both are the same
      // node it is not added twice.
      if (Rigidbody2D* rb = self->attachedRigidbody(); rb && rb->node() != self->node())
        Handlers(rb->node(), targets);
      Handle<Collider2D> otherHandle = other, selfHandle = self;
      Collision2D info{other,
                       self,
                       other->node(),
                       other->attachedRigidbody(),
                       e.point,
                       side == 0 ? e.normal : e.normal * -1,
                       side == 0 ? e.velocityB - e.velocityA : e.velocityA - e.velocityB};
      for (const auto& t : targets) {
        auto* h = dynamic_cast<CollisionHandler2D*>(t.get());
        // A handler may destroy either collider; the rest of the pair's news is then void.
        if (!h || !otherHandle || !selfHandle) continue;
        if (e.sensor)
          e.enter ? h->OnTriggerEnter2D(other) : h->OnTriggerExit2D(other);
        else
          e.enter ? h->OnCollisionEnter2D(info) : h->OnCollisionExit2D(info);
      }
      if (!e.a || !e.b) break;
    }
  }
}

void Physics2D::WriteBack() {
  for (Rigidbody2D* rb : bodies_) {
    b2Body* body = rb->runtime_.body;
    // Static bodies are not moved by the step, so their nodes lead and nothing is copied back.
    if (body->GetType() == b2_staticBody) continue;
    Node* n = rb->node();
    const b2Transform& xf = body->GetTransform();
    Vec3 pos = n->position();
    // Only a real difference is written, so a body at rest does not mark its node as moved. The
    // node keeps its own z, which Box2D does not know.
    if (!Near(pos.xy(), FromB2(xf.p))) n->SetPosition({xf.p.x, xf.p.y, pos.z});
    float angle = xf.q.GetAngle();
    if (!SameAngle(ZAngle(n->rotation()), angle)) n->SetRotation(Quat::FromZ(angle * 180 / kPi));
    // Taken after the writes above, so that SyncBody does not mistake them for a move by the game
    // and push them back into the body.
    rb->runtime_.syncedEpoch = Node::transformEpoch();
  }
}

}  // namespace lip
