// 2D colliders: what a point query finds (shape, transform, which one when several overlap),
// bounds, rays, and real bodies with their contacts.
#include "platform/physics/physics2d.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/core/log.h"

namespace lip {
namespace {

// One collider on a node placed by the case, queried at one point.
struct PointCase {
  // The name serves both as the test's suffix and as the text printed on failure, so it has to be
  // unique and made of characters allowed in a test name.
  std::string name;
  std::function<void(Node*)> make;
  Vec2 point;
  bool inside;
};

// GoogleTest finds this overload by argument lookup and prints the case's name instead of the raw
// bytes of the struct.
void PrintTo(const PointCase& c, std::ostream* os) { *os << c.name; }

class PointQuery : public testing::TestWithParam<PointCase> {};

TEST_P(PointQuery, FindsTheColliderExactlyWhereItsShapeIs) {
  Engine engine;
  Node* n = engine.CreateNode("thing");
  GetParam().make(n);
  // The search includes children because one case puts its collider on a child node.
  Collider2D* c = n->GetComponentInChildren<Collider2D>();
  ASSERT_NE(c, nullptr);
  // The world query and the collider's own test must agree. Comparing with c lets one line serve
  // both outcomes: a point outside must not return c.
  EXPECT_EQ(Physics2D::OverlapPoint(GetParam().point) == c, GetParam().inside);
  EXPECT_EQ(c->OverlapPoint(GetParam().point), GetParam().inside);
}

void Box(Node* n, Vec2 size, Vec2 offset = {}) {
  auto* b = n->AddComponent<BoxCollider2D>();
  b->SetSize(size);
  b->SetOffset(offset);
}
// A 2 by 2 square without its upper right quarter. The corner at (1, 1) makes it concave, so a
// convex hull around the points would wrongly fill part of the notch.
void LShape(Node* n) {
  n->AddComponent<PolygonCollider2D>()->SetPoints({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, PointQuery,
    testing::Values(PointCase{"BoxCentre",
                              [](Node* n) {
                                Box(n, {2, 1});
                              },
                              {0, 0},
                              true},
                    PointCase{"BoxOnItsEdge",
                              [](Node* n) {
                                // The box reaches 1 and 0.5 from its centre, so the point is
                                // exactly its corner. The boundary counts as inside.
                                Box(n, {2, 1});
                              },
                              {1, 0.5f},
                              true},
                    PointCase{"BoxJustOutside",
                              [](Node* n) {
                                Box(n, {2, 1});
                              },
                              {1.01f, 0},
                              false},
                    PointCase{"BoxOffset",
                              [](Node* n) {
                                // The offset moves the box to x 2.5 to 3.5 while the node stays at
                                // 0, which the next case checks from the other side.
                                Box(n, {1, 1}, {3, 0});
                              },
                              {3.4f, 0.4f},
                              true},
                    PointCase{"BoxOffsetLeavesTheNodeCentre",
                              [](Node* n) {
                                Box(n, {1, 1}, {3, 0});
                              },
                              {0, 0},
                              false},
                    PointCase{"BoxOnMovedNode",
                              [](Node* n) {
                                Box(n, {1, 1});
                                // Depth plays no part in a 2D query, so z 3 has no effect on the
                                // result.
                                n->SetPosition({5, -2, 3});
                              },
                              {5.4f, -2.4f},
                              true},
                    PointCase{"BoxRotated45ReachesAlongTheDiagonal",
                              [](Node* n) {
                                // Turned by 45 degrees, a corner of the 2 by 2 box points straight
                                // up and reaches sqrt(2), about 1.414, so 1.4 is just inside.
                                Box(n, {2, 2});
                                n->SetLocalRotation(Quat::FromZ(45));
                              },
                              {0, 1.4f},
                              true},
                    PointCase{"BoxRotated45LeavesItsOldCorner",
                              [](Node* n) {
                                // The point lies in the unturned box, but after the turn the shape
                                // is |x| + |y| <= 1.414 and 0.9 + 0.9 = 1.8 is outside.
                                Box(n, {2, 2});
                                n->SetLocalRotation(Quat::FromZ(45));
                              },
                              {0.9f, 0.9f},
                              false},
                    PointCase{"BoxScaledByParent",
                              [](Node* n) {
                                Node* child = n->AddChild("c");
                                // In the child's space the box covers x 0.5 to 1.5 and y -0.5 to
                                // 0.5. The parent's scale of 3 by 2 turns that into 1.5 to 4.5 and
                                // -1 to 1, so the offset is scaled along with the size.
                                Box(child, {1, 1}, {1, 0});
                                n->SetLocalScale({3, 2, 1});
                              },
                              {4.4f, 0.9f},
                              true},
                    PointCase{"BoxMirroredByNegativeScale",
                              [](Node* n) {
                                Box(n, {1, 1}, {1, 0});
                                // The negative scale moves the offset from 1 to -1 and reverses
                                // the order of the corners, yet the shape must stay solid.
                                n->SetLocalScale({-1, 1, 1});
                              },
                              {-1, 0},
                              true},
                    PointCase{"CircleInside",
                              [](Node* n) { n->AddComponent<CircleCollider2D>()->SetRadius(1); },
                              {0.7f, 0.7f},
                              true},
                    PointCase{"CircleOutsideTheDisc",
                              [](Node* n) { n->AddComponent<CircleCollider2D>()->SetRadius(1); },
                              {0.72f, 0.72f},
                              false},
                    PointCase{"CircleGrowsWithTheLargerScale",
                              [](Node* n) {
                                // A circle stays round under uneven scale and takes the larger
                                // factor: its radius is 1 * 3 = 3 in x too, although x is scaled
                                // by 0.5.
                                n->AddComponent<CircleCollider2D>()->SetRadius(1);
                                n->SetLocalScale({0.5f, 3, 1});
                              },
                              {2.9f, 0},
                              true},
                    PointCase{"ConcavePolygonArm", [](Node* n) { LShape(n); }, {0.5f, 1.8f}, true},
                    PointCase{"ConcavePolygonNotch", [](Node* n) { LShape(n); }, {1.5f, 1.5f}, false},
                    PointCase{
                        "ClockwisePolygon",
                        [](Node* n) {
                          // The points run clockwise, opposite to the L shape's, and must give a
                          // filled polygon all the same.
                          n->AddComponent<PolygonCollider2D>()->SetPoints({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
                        },
                        {0.5f, 0.5f},
                        true},
                    PointCase{"EdgeHasNoInside",
                              [](Node* n) {
                                // An edge is a bare line, so even a point lying on it is not
                                // inside.
                                n->AddComponent<EdgeCollider2D>()->SetPoints({{-1, 0}, {1, 0}});
                              },
                              {0, 0},
                              false}),
    [](const testing::TestParamInfo<PointCase>& info) { return info.param.name; });

TEST(Physics2D, NewestLiveColliderWinsAPointQueryAndLeadsTheFullList) {
  Engine engine;
  Node* a = engine.CreateNode("a");
  Node* b = engine.CreateNode("b");
  Node* c = engine.CreateNode("c");
  // The colliders are added in the order a, b, c, which makes c's the newest.
  for (Node* n : {a, b, c}) Box(n, {2, 2});
  auto* ca = a->GetComponent<Collider2D>();
  auto* cb = b->GetComponent<Collider2D>();
  auto* cc = c->GetComponent<Collider2D>();
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), cc);

  // Enabling again makes a collider the newest; disabling or deactivating takes it out.
  ca->SetEnabled(false);
  // The order from newest to oldest is now a, c, b, as the full list shows.
  ca->SetEnabled(true);
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), ca);
  EXPECT_EQ(Physics2D::OverlapPointAll({0, 0}), (std::vector<Collider2D*>{ca, cc, cb}));
  a->SetActive(false);
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), cc);
  // No frame runs before the next query, so a destroyed node's collider has to leave the world at
  // once.
  engine.Destroy(c);
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), cb);
  EXPECT_EQ(Physics2D::OverlapPointAll({0, 0}), (std::vector<Collider2D*>{cb}));
  cb->SetEnabled(false);
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
  EXPECT_TRUE(Physics2D::OverlapPointAll({0, 0}).empty());
}

TEST(Physics2D, QueriesSeeMovesOfTheNodeAndItsParentsAndShapeChanges) {
  Engine engine;
  Node* parent = engine.CreateNode("parent");
  Node* n = parent->AddChild("n");
  Box(n, {1, 1});
  auto* box = n->GetComponent<BoxCollider2D>();
  ASSERT_EQ(Physics2D::OverlapPoint({0, 0}), box);

  // No frame runs anywhere in this test, so queries have to see node changes by themselves.
  n->SetLocalPosition({2, 0, 0});
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
  EXPECT_EQ(Physics2D::OverlapPoint({2, 0}), box);
  parent->SetLocalPosition({0, 5, 0});
  EXPECT_EQ(Physics2D::OverlapPoint({2, 0}), nullptr);
  // The parent at (0, 5) carries the child, still at local (2, 0), to (2, 5).
  EXPECT_EQ(Physics2D::OverlapPoint({2, 5}), box);
  parent->SetLocalRotation(Quat::FromZ(90));  // the child swings to (0, 2) around the parent
  EXPECT_EQ(Physics2D::OverlapPoint({0, 7}), box);
  // The box is turned by 90 degrees, so its length of 6 lies along x and reaches 3 to either side
  // of (0, 7).
  box->SetSize({1, 6});
  EXPECT_EQ(Physics2D::OverlapPoint({2.5f, 7}), box);
  // Leaving the parent (keeping its place) and moving on its own still follows.
  n->SetParent(nullptr, true);
  // The node is now at the root, so this is a world position. The box spans x -7 to -1 around it.
  n->SetLocalPosition({-4, 0, 0});
  EXPECT_EQ(Physics2D::OverlapPoint({-6.5f, 0}), box);  // still turned by 90 degrees
}

TEST(Physics2D, BoundsAreTheWorldRectangleOfTheShapeAndEmptyWhenNotLive) {
  Engine engine;
  Node* n = engine.CreateNode("n");
  auto* box = n->AddComponent<BoxCollider2D>();
  box->SetSize({2, 2});
  n->SetPosition({1, 1, 0});
  n->SetLocalRotation(Quat::FromZ(45));
  Rect r = box->bounds();
  // Half the diagonal of the 2 by 2 box, which is how far its turned corners reach from the centre
  // at (1, 1).
  const float d = std::sqrt(2.0f);
  EXPECT_NEAR(r.x, 1 - d, 1e-5f);
  EXPECT_NEAR(r.y, 1 - d, 1e-5f);
  EXPECT_NEAR(r.w, 2 * d, 1e-5f);
  EXPECT_NEAR(r.h, 2 * d, 1e-5f);

  Node* m = engine.CreateNode("m");
  auto* circle = m->AddComponent<CircleCollider2D>();
  circle->SetRadius(0.5f);
  circle->SetOffset({1, 0});
  m->SetLocalScale({2, 2, 1});
  // Scale 2 doubles both offset and radius: the centre is (2, 0) and the radius 1, so the
  // rectangle starts at (1, -1) and is 2 wide.
  EXPECT_EQ(circle->bounds(), (Rect{1, -1, 2, 2}));

  m->SetActive(false);
  EXPECT_EQ(circle->bounds(), Rect{});
}

TEST(Rect, OverlapsCountsTouchingEdgesAndContainment) {
  struct Case {
    Rect a, b;
    bool overlaps;
  } cases[] = {
      {{0, 0, 2, 2}, {1, 1, 2, 2}, true},                                           // corners overlap
      {{0, 0, 2, 2}, {2, 0, 1, 1}, true},                                           // sharing an edge
      {{0, 0, 2, 2}, {2.01f, 0, 1, 1}, false}, {{0, 0, 4, 4}, {1, 1, 1, 1}, true},  // one inside the other
      {{0, 0, 2, 2}, {0, 3, 2, 2}, false},                                          // apart vertically
      {{0, 0, 0, 0}, {-1, -1, 2, 2}, true},  // an empty rectangle inside
  };
  for (const auto& c : cases) {
    // Overlap has to be symmetric, so each pair is tested both ways round.
    EXPECT_EQ(c.a.Overlaps(c.b), c.overlaps) << c.b.x << "," << c.b.y;
    EXPECT_EQ(c.b.Overlaps(c.a), c.overlaps) << c.b.x << "," << c.b.y;
  }
}

TEST(Physics2D, RaycastFindsTheNearestColliderWithinTheDistance) {
  Engine engine;
  Node* near = engine.CreateNode("near");
  Node* far = engine.CreateNode("far");
  Box(near, {1, 1});
  Box(far, {1, 1});
  near->SetPosition({3, 0, 0});
  far->SetPosition({6, 0, 0});

  // The near box begins at x 2.5. The direction is normalised before the distance applies, so the
  // ray is 10 long and the fraction is 2.5 / 10 = 0.25; a ray of 20 would give 0.125.
  RaycastHit2D hit = Physics2D::Raycast({0, 0}, {2, 0}, 10);  // direction need not be unit
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.node(), near);
  EXPECT_NEAR(hit.point.x, 2.5f, 1e-4f);
  EXPECT_NEAR(hit.distance, 2.5f, 1e-4f);
  EXPECT_NEAR(hit.fraction, 0.25f, 1e-5f);
  EXPECT_NEAR(hit.normal.x, -1, 1e-5f);

  // The box's face at 2.5 is just out of reach of 2.4.
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 2.4f));
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, {-1, 0}));
  EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}).node(), near);  // no distance: long
  // Coming from the right, the ray meets the far box first, at x 6.5.
  EXPECT_EQ(Physics2D::Raycast({10, 0}, {-1, 0}, 100).node(), far);
}

TEST(Physics2D, RayOfZeroLengthOrFromInsideHitsAtItsOrigin) {
  Engine engine;
  Node* n = engine.CreateNode("n");
  Box(n, {2, 2});
  struct Case {
    Vec2 origin, direction;
    float distance;
    bool hits;
  } cases[] = {
      {{0.5f, 0.5f}, {0, 0}, 0, true},  // the eraser's point query
      {{0.5f, 0.5f}, {1, 0}, 0, true},
      {{0.5f, 0.5f}, {1, 0}, 5, true},  // starts inside
      {{1.5f, 0.5f}, {0, 0}, 0, false},
  };
  for (const auto& c : cases) {
    RaycastHit2D hit = Physics2D::Raycast(c.origin, c.direction, c.distance);
    ASSERT_EQ(static_cast<bool>(hit), c.hits) << c.origin.x << " " << c.distance;
    if (!hit) continue;
    EXPECT_EQ(hit.point, c.origin);
    // Distance stays 0 even for the ray of length 5, because it starts inside and does not travel
    // to the far side.
    EXPECT_EQ(hit.distance, 0);
    // The eraser maps the hit into texels with the collider's bounds.
    EXPECT_EQ(hit.collider->bounds(), (Rect{-1, -1, 2, 2}));
  }
}

TEST(Physics2D, CopiesOfANodeGetTheirOwnCollider) {
  Engine engine;
  Node* n = engine.CreateNode("n");
  Box(n, {1, 1});
  Node* copy = engine.Instantiate(*n);
  // Moving the copy must leave the original's collider at the origin; a shared one would be
  // missing from one of the two places.
  copy->SetPosition({5, 0, 0});
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), n->GetComponent<Collider2D>());
  EXPECT_EQ(Physics2D::OverlapPoint({5, 0}), copy->GetComponent<Collider2D>());
  EXPECT_EQ(copy->GetComponent<BoxCollider2D>()->size(), (Vec2{1, 1}));
  EXPECT_EQ(engine.Module<Physics2D>().colliderCount(), 2u);
}

TEST(Physics2D, TooSmallShapesAreLeftOutWithALogLineInsteadOfBecomingABox) {
  Engine engine;
  LogCapture log;
  Node* n = engine.CreateNode("speck");
  Box(n, {0, 0});
  // A fallback box of unit size would contain this point, and one of any size would contain the
  // origin, so both queries must find nothing.
  EXPECT_EQ(Physics2D::OverlapPoint({0.3f, 0.3f}), nullptr);
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
  EXPECT_TRUE(log.Contains("speck"));
}

// Real bodies ---------------------------------------------------------------------------------

class ContactLog : public Component, public CollisionHandler2D {
 public:
  // Contacts in the order they arrive, each as its kind and the other node's name. Comparing the
  // whole list also catches repeated or unexpected calls.
  std::vector<std::string> seen;
  Vec2 lastNormal;
  bool destroyOtherOnEnter = false;
  void OnCollisionEnter2D(const Collision2D& c) override {
    seen.push_back("enter:" + c.node->name());
    lastNormal = c.normal;
    // The other node is destroyed from inside the callback, while its contact is still being
    // reported.
    if (destroyOtherOnEnter) node()->engine()->Destroy(c.node);
  }
  void OnCollisionExit2D(const Collision2D& c) override { seen.push_back("exit:" + c.node->name()); }
  void OnTriggerEnter2D(Collider2D* other) override { seen.push_back("trigger:" + other->node()->name()); }
};
LIP_COMPONENT(ContactLog);

struct World {
  Engine engine;
  Node* Ground() {
    Node* g = engine.CreateNode("ground");
    // The ground is a line along y 0 with no thickness, so a resting candy's centre is at its
    // radius.
    g->AddComponent<EdgeCollider2D>()->SetPoints({{-10, 0}, {10, 0}});
    return g;
  }
  Node* Candy(Vec3 at, float radius = 0.25f) {
    Node* c = engine.CreateNode("candy");
    c->SetPosition(at);
    // Density is left at its default, which makes the mass equal to the circle's area, as a later
    // check shows.
    c->AddComponent<CircleCollider2D>()->SetRadius(radius);
    c->AddComponent<Rigidbody2D>();
    return c;
  }
};

TEST(Rigidbody2D, FallsInFixedStepsAndWritesItsPoseBackToTheNode) {
  World w;
  Node* candy = w.Candy({0, 10, 4});
  auto* rb = candy->GetComponent<Rigidbody2D>();
  w.engine.RunFrames(60, 1 / 60.f);  // one second: 50 steps of 1/50 s
  EXPECT_EQ(w.engine.Module<Physics2D>().stepCount(), 50u);
  // Fifty steps each add 9.81 * 0.02 to the downward speed, which makes 9.81 after one second.
  EXPECT_NEAR(rb->velocity().y, -9.81f, 1e-3f);
  // Semi-implicit Euler: y = 10 - g dt^2 (1 + 2 + ... + 50).
  EXPECT_NEAR(candy->position().y, 10 - 9.81f * 0.02f * 0.02f * 1275, 1e-3f);
  EXPECT_EQ(candy->position().z, 4);  // the node's depth is kept
  // Its collider went with it.
  EXPECT_EQ(Physics2D::OverlapPoint({0, candy->position().y}), candy->GetComponent<Collider2D>());
  EXPECT_NEAR(rb->mass(), kPi * 0.25f * 0.25f, 1e-4f);
}

TEST(Rigidbody2D, TimeScaleZeroHoldsAndGravityScaleZeroFloats) {
  World w;
  Node* held = w.Candy({0, 5, 0});
  Node* floating = w.Candy({3, 5, 0});
  floating->GetComponent<Rigidbody2D>()->SetGravityScale(0);
  w.engine.SetTimeScale(0);
  w.engine.RunFrames(30);
  // No step runs at scale 0, so the height is compared exactly instead of within a tolerance.
  EXPECT_EQ(held->position().y, 5);
  w.engine.SetTimeScale(1);
  w.engine.RunFrames(30);
  EXPECT_LT(held->position().y, 5);
  EXPECT_EQ(floating->position().y, 5);
}

TEST(Rigidbody2D, LandsOnADrawnLineAndReportsTheContactOnce) {
  World w;
  w.Ground();
  Node* candy = w.Candy({0, 2, 0});
  auto* log = candy->AddComponent<ContactLog>();
  w.engine.RunFrames(180);
  // The tolerance leaves room for the small gap or overlap the contact solver keeps at rest.
  EXPECT_NEAR(candy->position().y, 0.25f, 0.03f);  // resting on the line
  // The candy stays in contact over many steps, but enter is reported once, when the touch begins.
  EXPECT_EQ(log->seen, (std::vector<std::string>{"enter:ground"}));
  EXPECT_NEAR(log->lastNormal.y, -1, 1e-3f);  // from the candy towards the ground

  // Moving the node from code takes the body along (and off the line).
  candy->SetPosition({0, 5, 0});
  w.engine.RunFrames(3);  // at least one step
  // A few steps of gravity have already pulled it slightly below 5. A body left behind on the line
  // would have brought the node back to about 0.25.
  EXPECT_GT(candy->position().y, 4.9f);
  EXPECT_EQ(log->seen, (std::vector<std::string>{"enter:ground", "exit:ground"}));
}

TEST(Rigidbody2D, CollidersBelowTheBodyMoveWithItAndFallBackToStaticWhenItGoes) {
  World w;
  Node* body = w.engine.CreateNode("body");
  body->SetPosition({0, 10, 0});
  Node* part = body->AddChild("part");
  part->SetLocalPosition({1, 0, 0});
  Box(part, {0.5f, 0.5f});
  auto* rb = body->AddComponent<Rigidbody2D>();
  auto* box = part->GetComponent<Collider2D>();
  w.engine.RunFrames(30);
  // The collider sits on a child without a body of its own, so it attaches to the Rigidbody2D of
  // the node above.
  EXPECT_EQ(box->attachedRigidbody(), rb);
  float y = body->position().y;
  EXPECT_LT(y, 10);
  // The part keeps its place 1 to the right of the body while both fall.
  EXPECT_EQ(Physics2D::OverlapPoint({1, y}), box);
  // The child's box supplies the mass: 0.5 * 0.5 = 0.25 at the default density.
  EXPECT_GT(rb->mass(), 0.24f);

  // Disabling the body frees its collider but keeps it in the world. It stays where the fall
  // ended, so the same query finds it after 30 more frames.
  rb->SetEnabled(false);
  w.engine.RunFrames(30);
  EXPECT_EQ(box->attachedRigidbody(), nullptr);
  EXPECT_EQ(body->position().y, y);
  EXPECT_EQ(Physics2D::OverlapPoint({1, y}), box);
}

TEST(Rigidbody2D, TriggersReportOverlapWithoutStoppingTheBody) {
  World w;
  Node* zone = w.engine.CreateNode("zone");
  Box(zone, {4, 1});
  // A trigger reports overlap without a collision response, so the log gets "trigger" and no
  // "enter".
  zone->GetComponent<Collider2D>()->SetIsTrigger(true);
  Node* candy = w.Candy({0, 3, 0});
  auto* log = candy->AddComponent<ContactLog>();
  w.engine.RunFrames(90);
  // The zone ends at y -0.5, so a candy below -1 has passed right through it.
  EXPECT_LT(candy->position().y, -1);
  EXPECT_EQ(log->seen, (std::vector<std::string>{"trigger:zone"}));
}

TEST(Rigidbody2D, AHandlerMayDestroyWhatItHit) {
  World w;
  w.Ground();
  Node* candy = w.Candy({0, 1, 0});
  candy->AddComponent<ContactLog>()->destroyOtherOnEnter = true;
  w.engine.RunFrames(120);
  EXPECT_EQ(w.engine.FindNode("ground"), nullptr);
  EXPECT_LT(candy->position().y, -1);  // nothing to stop it any more
  // The remaining collider is the candy's own; the ground's left together with its node.
  EXPECT_EQ(w.engine.Module<Physics2D>().colliderCount(), 1u);
}

TEST(Rigidbody2D, KinematicBodiesMoveByTheirVelocityOnly) {
  World w;
  Node* n = w.engine.CreateNode("platform");
  Box(n, {1, 0.2f});
  auto* rb = n->AddComponent<Rigidbody2D>();
  rb->SetBodyType(BodyType2D::kKinematic);
  // Gravity does not act on a kinematic body, so this velocity alone moves it: 1 unit in a second,
  // with y exactly 0. Its mass reads as 0.
  rb->SetVelocity({1, 0});
  w.engine.RunFrames(60);
  EXPECT_NEAR(n->position().x, 1, 1e-4f);
  EXPECT_EQ(n->position().y, 0);
  EXPECT_EQ(rb->mass(), 0);
}

}  // namespace
}  // namespace lip
