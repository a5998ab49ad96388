// A test's fresh game: every class-wide field back at the value a new process starts with, the
// ones the hand-kept reset list missed (the palette's sort order, the review requests) included.
#include <gtest/gtest.h>

#include "ads/in_app_review.h"
#include "common/game_fixture.h"
#include "tools/palette.h"

namespace lip::test {
namespace {

TEST(GameStateTest, ResetGameStateGivesEveryClassWideFieldItsStartValue) {
  AdsManager::ShowAd = true;
  SimpleAdsCaller::secondtime = true;
  AppController::isSound = false;
  AppController::levelName = "03 Level/galaxy";
  CoinAdding::coinAdding = 5;
  UiButtonClicks::sortId = 40;
  InAppReview::requestCount = 3;
  Utility::touchPhase = TouchPhase::Ended;
  MainCatagoryHilight::mainCatagory = "sweet";
  ShowParticles::isDone = false;

  ResetGameState();

  EXPECT_FALSE(AdsManager::ShowAd);
  EXPECT_FALSE(SimpleAdsCaller::secondtime);
  EXPECT_TRUE(AppController::isSound);
  EXPECT_EQ(AppController::levelName, "");
  EXPECT_EQ(CoinAdding::coinAdding, 150);
  EXPECT_EQ(UiButtonClicks::sortId, UiButtonClicks::kFirstSortId);
  EXPECT_EQ(InAppReview::requestCount, 0);
  EXPECT_EQ(Utility::touchPhase, TouchPhase::Began);
  EXPECT_FALSE(MainCatagoryHilight::mainCatagory.has_value());
  EXPECT_TRUE(ShowParticles::isDone);
}

}  // namespace
}  // namespace lip::test
