// The daily calendar tells that its last days lie below: "More days" shows at its foot while the
// list goes on under the view, and goes once the player has scrolled to the end.
#include "flow/scroll_cue.h"
#include "platform/ui/scroll_rect.h"
#include "selection_scene.h"

namespace lip::test {
namespace {

class DailyCalendar : public SelectionContentScene {};

TEST_F(DailyCalendar, MoreDaysShowsWhileTheLastDaysLieBelowTheView) {
  Load("01 DailyReward");
  Frames(3);
  ASSERT_EQ(engine.activeSceneName(), "01 DailyReward");
  ASSERT_TRUE(Shown("Canvas/Panel/MoreDays/Cue"));
  auto* scroll = Find("Canvas/Panel/Viewport")->GetComponent<ScrollRect>();
  scroll->SetVerticalNormalizedPosition(0);  // the list's end at the view's foot
  Frames(2);
  EXPECT_FALSE(Shown("Canvas/Panel/MoreDays/Cue"));
  scroll->SetVerticalNormalizedPosition(1);
  Frames(2);
  EXPECT_TRUE(Shown("Canvas/Panel/MoreDays/Cue"));
  // The cue takes no touches: a drag on it scrolls the days.
  const Rect cue = ScreenRectOf(*Find("Canvas/Panel/MoreDays/Cue"));
  DownAt({cue.x + cue.w / 2, cue.y + cue.h / 2 + 20});
  MoveTo({cue.x + cue.w / 2, cue.y + cue.h / 2 + 320}, 12);
  Up();
  Frames(30);
  EXPECT_LT(scroll->verticalNormalizedPosition(), 0.9f);
}

}  // namespace
}  // namespace lip::test
