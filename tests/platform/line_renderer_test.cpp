// Lines: points through the camera into pixels, widths in world units, and the width and colour
// that run along the line.
#include "platform/render/line_renderer.h"

#include <gtest/gtest.h>

#include "draw_fixture.h"
#include "platform/core/log.h"

namespace lip {
namespace {

class LineTest : public DrawTest {
 protected:
  LineRenderer* Line() { return engine.CreateNode("Line")->AddComponent<LineRenderer>(); }
};

TEST_F(LineTest, AnEvenLineIsOnePolylineInPixels) {
  LineRenderer* line = Line();
  line->SetPositionCount(3);
  line->SetPosition(0, {0, 0, 0});
  line->SetPosition(1, {1, 1, 0});
  line->SetPosition(2, {-1, 2, 5});  // depth does not move a point on the screen
  line->startWidth = line->endWidth = 0.1f;
  line->startColor = line->endColor = {1, 0, 0, 1};
  line->color = {1, 1, 1, 0.5f};
  DrawList list = Draw(*line);
  ASSERT_EQ(list.items.size(), 1u);
  const DrawItem& item = list.items[0];
  EXPECT_EQ(item.kind, DrawKind::kLine);
  ASSERT_EQ(item.points.size(), 3u);
  ExpectNear(item.points[0], {360, 640});
  ExpectNear(item.points[1], {460, 740});
  ExpectNear(item.points[2], {260, 840});
  EXPECT_NEAR(item.width, 10, 1e-4);
  EXPECT_EQ(item.color, (Color{1, 0, 0, 0.5f}));
}

TEST_F(LineTest, WidthAndColourRunAlongTheLengthInJoinedPieces) {
  LineRenderer* line = Line();
  // A short first segment and a long second one: the gradient follows length, not point index.
  line->SetPositions({{0, 0, 0}, {1, 0, 0}, {4, 0, 0}});
  line->startWidth = 0.2f;
  line->endWidth = 0;
  line->startColor = {0, 0, 0, 1};
  line->endColor = {1, 1, 1, 1};
  DrawList list = Draw(*line);
  ASSERT_EQ(list.items.size(), 16u);
  for (size_t i = 1; i < list.items.size(); ++i)
    ExpectNear(list.items[i].points[0], list.items[i - 1].points[1]);
  ExpectNear(list.items.front().points[0], {360, 640});
  ExpectNear(list.items.back().points[1], {760, 640});
  struct Case {
    size_t piece;
    float grey, widthPx;
  };
  // Piece 0 spans 0..1/32 of the length, piece 8 the first eighth of the long segment (1/4..1/4+3/32).
  for (Case c : {Case{0, 1 / 64.f, 20 * (1 - 1 / 64.f)}, Case{8, 0.25f + 3 / 64.f, 20 * (0.75f - 3 / 64.f)},
                 Case{15, 1 - 3 / 64.f, 20 * 3 / 64.f}}) {
    SCOPED_TRACE(c.piece);
    const DrawItem& item = list.items[c.piece];
    EXPECT_NEAR(item.color.r, c.grey, 1e-5);
    EXPECT_NEAR(item.color.a, 1, 1e-6);
    EXPECT_NEAR(item.width, c.widthPx, 1e-3);
  }
}

TEST_F(LineTest, LocalPointsFollowTheNodeAndALoopCloses) {
  LineRenderer* line = Line();
  line->useWorldSpace = false;
  line->loop = true;
  line->node()->SetPosition({1, 0, 0});
  line->node()->SetLocalScale({2, 2, 1});
  line->SetPositions({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
  DrawList list = Draw(*line);
  ASSERT_EQ(list.items.size(), 1u);
  const auto& pts = list.items[0].points;
  ASSERT_EQ(pts.size(), 4u);
  ExpectNear(pts[0], {460, 640});
  ExpectNear(pts[1], {660, 640});
  ExpectNear(pts[2], {460, 840});
  ExpectNear(pts[3], {460, 640});
}

TEST_F(LineTest, PointsOutsideTheCountAreLoggedAndTooFewPointsDrawNothing) {
  LogCapture log;
  LineRenderer* line = Line();
  line->SetPosition(0, {1, 1, 0});
  EXPECT_EQ(line->positionCount(), 0);
  EXPECT_TRUE(log.Contains("point 0 set, but it has 0 points"));
  line->SetPositionCount(1);
  EXPECT_TRUE(Draw(*line).items.empty());
  line->SetPositionCount(2);
  EXPECT_EQ(line->GetPosition(1), (Vec3{0, 0, 0}));
  EXPECT_EQ(line->GetPosition(7), (Vec3{0, 0, 0}));
  EXPECT_EQ(Draw(*line).items.size(), 1u);  // a line of length 0 is still a dot of its width
  EXPECT_EQ(ReadField(*line, "positions", nlohmann::json::parse("[[0, 0, 0], [1, 2, 3]]")), "");
  EXPECT_EQ(line->GetPosition(1), (Vec3{1, 2, 3}));
}

}  // namespace
}  // namespace lip
