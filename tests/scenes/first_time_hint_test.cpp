// First-time hints on the game's own screens: the daily calendar's shows on the first visit only
// (stored at once), goes at the first touch without taking it, or by itself after a few seconds;
// the gallery's waits while there are no photos to tap; each mini-game has its own.
#include "flow/first_time_hint.h"
#include "platform/device/pref_store.h"
#include "selection_scene.h"

namespace lip::test {
namespace {

class FirstTimeHints : public SelectionContentScene {};

TEST_F(FirstTimeHints, TheCalendarsHintShowsOnceAndGoesAtTheFirstTouchOrByItself) {
  Load("01 DailyReward");
  Frames(2);
  ASSERT_TRUE(Shown("Canvas/FirstTimeHint/Hint"));
  EXPECT_EQ(GetPrefs().GetInt(keys::kHintDailyCalendar), 1) << "stored as soon as it shows";
  Wait(2.0f);
  EXPECT_TRUE(Shown("Canvas/FirstTimeHint/Hint"));
  DownAt({20, 20});
  Frames(1);
  EXPECT_FALSE(Shown("Canvas/FirstTimeHint/Hint")) << "the first touch";
  Up();

  // The next visit has no hint; a player who never touches sees it go by itself.
  Load("01 DailyReward");
  Frames(2);
  EXPECT_FALSE(Shown("Canvas/FirstTimeHint/Hint"));
  GetPrefs().DeleteKey(keys::kHintDailyCalendar);
  Load("01 DailyReward");
  Frames(2);
  ASSERT_TRUE(Shown("Canvas/FirstTimeHint/Hint"));
  Wait(5.5f);
  EXPECT_FALSE(Shown("Canvas/FirstTimeHint/Hint"));
}

TEST_F(FirstTimeHints, TheGallerysHintWaitsWhileThereAreNoPhotos) {
  Load("12 Gallery");
  Frames(3);
  ASSERT_TRUE(Shown("Canvas/Empty"));
  EXPECT_FALSE(Shown("Canvas/FirstTimeHint/Hint"));
  EXPECT_FALSE(GetPrefs().HasKey(keys::kHintGallery)) << "kept for a visit with photos";
}

TEST_F(FirstTimeHints, EachMiniGameShowsItsOwnHintOnItsFirstVisitOnly) {
  const struct {
    const char* scene;
    std::string_view key;
  } games[] = {{"09 Practice", keys::kHintMiniGamePractice},
               {"07 WipeOff", keys::kHintMiniGameWipeOff},
               {"02 Wash", keys::kHintMiniGameWash},
               {"08 Doodle", keys::kHintMiniGameDoodle}};
  for (const auto& g : games) {
    SCOPED_TRACE(g.scene);
    Load(g.scene);
    Frames(2);
    EXPECT_TRUE(Shown("Canvas/FirstTimeHint/Hint"));
    EXPECT_EQ(GetPrefs().GetInt(g.key), 1);
    Load(g.scene);
    Frames(2);
    EXPECT_FALSE(Shown("Canvas/FirstTimeHint/Hint")) << "the second visit";
  }
}

}  // namespace
}  // namespace lip::test
