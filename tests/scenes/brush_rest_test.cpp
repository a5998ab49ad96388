// A level's resting brush: it waits at its rest point, which lies on the model's left eye, so it is
// drawn (and picked up) aside by the face's edge; held, it is drawn where it paints, and back at
// rest it is drawn aside again.
#include <cmath>

#include "paint/color_appear.h"
#include "selection_scene.h"

namespace lip::test {
namespace {

float Distance(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.y - b.y); }

TEST_F(SelectionContentScene, ALevelsRestingBrushIsDrawnClearOfTheEyeAndPaintsWhereItIsHeld) {
  EnterFirstGalaxyLevel();
  Tap("Level/Canvas/Steps/Step 1/Swatches/galaxy");
  Wait(1.2f);
  Node* brush = Find("Level/BrushHolder/Brush");
  Node* glow = Find("Level/BrushHolder/Brush/Rest");
  ASSERT_TRUE(brush && glow && glow->activeInHierarchy());
  const Vec3 rest{-1.5f, 1.2f, 0}, eye{-1.32f, 1.4f, 0};  // the left eye of every face picture
  EXPECT_LT(Distance(brush->position(), rest), 0.01f) << "the brush itself waits at its rest";
  EXPECT_GT(Distance(glow->position(), eye), 1.0f) << "drawn clear of the eye";

  // A press on the brush as it is drawn picks it up; held, it is drawn where it paints.
  const Rect r = ScreenRectOf(*glow);
  DownAt({r.x + r.w / 2, r.y + r.h / 2});
  ASSERT_TRUE(ColorAppear::ca.get() && ColorAppear::ca->detected());
  MoveTo({360, 420}, 10);
  EXPECT_LT(Distance(glow->position(), brush->position()), 0.01f);
  const Vec3 held = Find("Level/BrushHolder/Brush/Picture")->position();
  Up();
  Wait(2.0f);
  EXPECT_LT(Distance(brush->position(), rest), 0.01f);
  EXPECT_GT(Distance(glow->position(), eye), 1.0f) << "aside again at rest";
  EXPECT_GT(Distance(Find("Level/BrushHolder/Brush/Picture")->position(), held), 0.5f);
}

}  // namespace
}  // namespace lip::test
