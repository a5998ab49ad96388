// The game's scene files played through: the intro, the main selection's menu, the play scene's
// start, sound across scenes, and the canvas scaling on other screens.
#include "ads/ads_manager.h"
#include "ads/local_ad_kit.h"
#include "content_scene.h"
#include "flow/loading_for_every_scene.h"
#include "flow/play.h"
#include "platform/audio/audio.h"
#include "platform/core/component_type.h"
#include "platform/device/device.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"
#include "platform/services/services.h"
#include "platform/ui/canvas.h"
#include "state/pref_keys.h"

namespace lip::test {
namespace {

TEST_F(ContentSceneTest, IntroLoadsTheMainSelectionAndKeepsTheServiceNode) {
  Enter("0 Loading");
  Node* background = Find("Canvas/Background");
  EXPECT_TRUE(Shows(background, "0 loading/bg/bg1") || Shows(background, "0 loading/bg/bg2") ||
              Shows(background, "0 loading/bg/bg3") || Shows(background, "0 loading/bg/bg4") ||
              Shows(background, "0 loading/bg/bg5"));
  Seconds(2.3f);
  EXPECT_EQ(engine.activeSceneName(), "0 Loading");
  Seconds(0.5f);
  EXPECT_EQ(engine.activeSceneName(), "03 ScreenSelection");
  ASSERT_NE(engine.FindNode("AdsDefination"), nullptr);
  EXPECT_TRUE(AdsDefination::instance);
  EXPECT_TRUE(InAppReview::Instance);
  EXPECT_EQ(AdsDefination::privacy_policy, "https://lipstudio.example/privacy");
  // The first start of the main selection shows no loading screen: the intro was one.
  EXPECT_FALSE(Shown("Loading"));
  EXPECT_FALSE(AppController::IsDialog);
}

TEST_F(ContentSceneTest, RateUsPanelOnTheSecondVisitOnly) {
  const bool expected[] = {false, true, false, false};
  for (bool shown : expected) {
    GetAnalytics().Clear();
    Enter("03 ScreenSelection");
    EXPECT_EQ(Shown("Dialogs/RateUs"), shown);
    EXPECT_EQ(Sent("RateUsShow"), shown);
    EXPECT_TRUE(Sent("MainSelection"));
  }
  // The panel's own close button hands the menu back.
  Enter("03 ScreenSelection");
  EXPECT_FALSE(Shown("Dialogs/RateUs"));
}

// The rate-us panel opens under the loading cover of the second visit; the cover going away
// must not hand the back key to the exit panel while the rate-us panel is still up.
TEST_F(ContentSceneTest, AnyOpenPanelOfTheMainSelectionKeepsTheBackKeyFromTheExitPanel) {
  Enter("03 ScreenSelection");
  Enter("03 ScreenSelection");
  ASSERT_TRUE(Shown("Dialogs/RateUs"));
  Seconds(3.5f);
  ASSERT_FALSE(Shown("Loading"));
  EXPECT_TRUE(AppController::IsDialog);
  Back();
  Frames(2);
  EXPECT_FALSE(Shown("Dialogs/ExitPanel"));
  // Two panels up, one closed: the other still holds the flag.
  Find("Dialogs/PrivacyPanel")->SetActive(true);
  Find("Dialogs/PrivacyPanel")->SetActive(false);
  EXPECT_TRUE(AppController::IsDialog);
  Tap("Dialogs/RateUs/Close");
  EXPECT_FALSE(Shown("Dialogs/RateUs"));
  EXPECT_FALSE(AppController::IsDialog);
  Back();
  EXPECT_TRUE(Shown("Dialogs/ExitPanel"));
}

TEST_F(ContentSceneTest, RateUsAsksForAnInGameReviewAndTheStoreButtonOpensTheStorePage) {
  Enter("0 Loading");  // the review service lives on the service node
  Seconds(2.6f);
  ASSERT_EQ(engine.activeSceneName(), "03 ScreenSelection");
  Tap("Canvas/BottomBar/RateUs");
  ASSERT_TRUE(Shown("Dialogs/RateUs"));
  int before = InAppReview::requestCount;
  Tap("Dialogs/RateUs/RateNow");
  EXPECT_EQ(InAppReview::requestCount, before + 1);
  EXPECT_TRUE(Sent("RateUs"));
  EXPECT_FALSE(Shown("Dialogs/RateUs"));

  // The review dialog: four stars are kept on this device, the player is thanked, and the flow
  // ends without error once the dialog has closed by itself.
  Frames(2);
  ASSERT_TRUE(Shown("Review Dialog/Panel/Star4"));
  EXPECT_TRUE(AppController::IsDialog);
  Tap("Review Dialog/Panel/Star4");
  EXPECT_EQ(GetPrefs().GetInt(keys::kReviewRating), 4);
  EXPECT_FALSE(Sent("InAppReview"));
  Seconds(ReviewDialog::kThanksSeconds + 0.2f);
  EXPECT_EQ(engine.FindNode("Review Dialog"), nullptr);
  EXPECT_TRUE(Sent("InAppReview"));
  EXPECT_FALSE(AppController::IsDialog);

  Tap("Canvas/BottomBar/RateUs");
  Tap("Dialogs/RateUs/Store");
  EXPECT_EQ(GetDevice().openedUrls().back(), "https://lipstudio.example/store/lipstudio");
  EXPECT_EQ(GetPrefs().GetInt(keys::kRateUs), 1);
  EXPECT_TRUE(Sent("RateUs_MainMenu"));
  EXPECT_FALSE(Shown("Dialogs/RateUs"));
}

TEST_F(ContentSceneTest, BackKeyOpensTheExitPanelOnceUntilItIsClosed) {
  SetAdKit(std::make_unique<LocalAdKit>());
  AdKit& kit = *GetAdKit();
  Node* services = engine.CreateNode("Services");
  services->AddComponent<AdsManager>();
  engine.KeepAlive(services);
  Enter("03 ScreenSelection");
  Back();
  ASSERT_TRUE(Shown("Dialogs/ExitPanel"));
  EXPECT_EQ(kit.banners[0].BannerPosition, AdPosition::Top);
  EXPECT_TRUE(kit.banners[0].shown);
  EXPECT_TRUE(kit.bigBanners[0].shown);

  Tap("Dialogs/ExitPanel/Stay");
  EXPECT_FALSE(Shown("Dialogs/ExitPanel"));
  EXPECT_EQ(kit.banners[0].BannerPosition, AdPosition::Bottom);
  EXPECT_FALSE(kit.bigBanners[0].shown);
  EXPECT_FALSE(AppController::IsDialog);

  Back();
  ASSERT_TRUE(Shown("Dialogs/ExitPanel"));
  Back();  // a second back key while the panel is up changes nothing
  EXPECT_TRUE(Shown("Dialogs/ExitPanel"));
  EXPECT_FALSE(GetDevice().quitRequested());
  Tap("Dialogs/ExitPanel/Quit");
  EXPECT_TRUE(GetDevice().quitRequested());
}

// A full-screen ad card covers the game as an ad's own window does on a phone: the back key goes
// to the card, which closes on it only once its close button shows; the scene behind never sees
// the key while the card is up, and a rewarded card pays only for a countdown run to its end.
TEST_F(ContentSceneTest, BackKeyUnderAnAdCardClosesOnlyTheCardOnceItsCloseButtonShows) {
  struct Case {
    const char* scene;
    AdKind kind;
    float seconds;
  };
  const Case cases[] = {{"03 ScreenSelection", AdKind::kRewarded, LocalAdKit::kRewardedSeconds},
                        {"03 ScreenSelection", AdKind::kAppOpen, LocalAdKit::kAppOpenSeconds},
                        {"07 WipeOff", AdKind::kInterstitial, LocalAdKit::kInterstitialSeconds}};
  GetPrefs().SetInt(keys::kShowRateUs, 2);     // no rate-us panel over the main selection
  GetPrefs().SetInt(keys::kStartedBefore, 1);  // not the game's first start: app-open cards may come
  SetAdKit(std::make_unique<LocalAdKit>());
  LocalAdKit& kit = *LocalAdKit::Get();
  Node* services = engine.CreateNode("Services");  // pays the rewards, as the intro's node does
  services->AddComponent<AdsManager>();
  engine.KeepAlive(services);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.scene << ", card kind " << static_cast<int>(c.kind));
    Enter(c.scene);
    Seconds(3.5f);  // the loading cover has gone
    const int coins = GetPrefs().GetInt(keys::kTotalCoin);
    if (c.kind == AdKind::kRewarded) {
      Tap("Canvas/TopBar/VideoCoins");
      if (Shown("Dialogs/VideoConformiation")) Tap("Dialogs/VideoConformiation/Watch");
    } else if (c.kind == AdKind::kAppOpen)
      kit.ShowAppOpen();
    else
      kit.ShowInterstitial();
    Frames(1);
    ASSERT_NE(kit.card(), nullptr);
    ASSERT_EQ(kit.card()->kind, c.kind);
    const auto sceneBehindUntouched = [&] {
      EXPECT_EQ(engine.activeSceneName(), c.scene);
      if (engine.FindNode("Dialogs/ExitPanel")) {
        EXPECT_FALSE(Shown("Dialogs/ExitPanel"));
      }
    };

    Back();  // during the countdown: nothing at all
    Frames(1);
    ASSERT_NE(kit.card(), nullptr);
    sceneBehindUntouched();
    Seconds(c.seconds - 1);
    Back();
    Frames(1);
    ASSERT_NE(kit.card(), nullptr);
    EXPECT_EQ(GetPrefs().GetInt(keys::kTotalCoin), coins) << "nothing earned before the end";

    Seconds(1.2f);  // the close button shows
    Back();
    Frames(1);
    EXPECT_EQ(kit.card(), nullptr);
    sceneBehindUntouched();
    Seconds(3);  // the coins fly to the counter
    EXPECT_EQ(GetPrefs().GetInt(keys::kTotalCoin), coins + (c.kind == AdKind::kRewarded ? 500 : 0));

    // With the card gone the back key is the scene's again.
    const bool menu = engine.FindNode("Dialogs/ExitPanel") != nullptr;
    Back();
    Frames(2);
    if (menu) {
      EXPECT_TRUE(Shown("Dialogs/ExitPanel"));
    } else {
      EXPECT_EQ(engine.activeSceneName(), "03 ScreenSelection");
    }
  }
  engine.Destroy(services);
  Frames(1);
  SetAdKit(nullptr);
}

TEST_F(ContentSceneTest, BackKeyInThePlaySceneDoesNothing) {
  AppController::levelName = "03 Level/galaxy/galaxy";
  AppController::currentLevelSelected = 1;
  Enter("05 MatchingPlay");
  Seconds(3.5f);
  Back();
  Frames(2);
  EXPECT_EQ(engine.activeSceneName(), "05 MatchingPlay");
  EXPECT_FALSE(GetDevice().quitRequested());
}

TEST_F(ContentSceneTest, CategoryButtonsLeadToTheMatchingSelection) {
  if (!ComponentRegistry::Get().Find("MainCatagoryHilight"))
    GTEST_SKIP() << "the category highlight is not built in";
  Enter("03 ScreenSelection");
  Tap("Canvas/Categories/Nature");
  Frames(3);
  EXPECT_EQ(engine.activeSceneIndex(), 4);
  EXPECT_TRUE(Sent("Selection_MatchThis"));
}

TEST_F(ContentSceneTest, FreeStyleEntryIsOpenAndLeadsToFreeStyle) {
  Enter("03 ScreenSelection");
  Node* free = Find("Canvas/Carousel/Free");
  ASSERT_NE(free, nullptr);
  EXPECT_EQ(free->Find("Lock"), nullptr);
  EXPECT_EQ(free->Find("LockShade"), nullptr);
  Tap("Canvas/Carousel/Free");
  Frames(3);
  EXPECT_EQ(engine.activeSceneIndex(), 6);
  EXPECT_TRUE(Sent("Selection_FreeStyle"));
}

TEST_F(ContentSceneTest, SoundSwitchedOffStaysOffInTheNextScene) {
  GetPrefs().SetInt(keys::kShowRateUs, 2);  // no rate-us panel over the second visit
  Enter("03 ScreenSelection");
  Audio& audio = engine.Module<Audio>();
  EXPECT_TRUE(Find("Canvas/Music")->GetComponent<SoundSource>()->isPlaying());
  Tap("Canvas/TopBar/Sound");
  EXPECT_FALSE(AppController::isSound);
  EXPECT_EQ(audio.volume(), 0);
  EXPECT_TRUE(Shows(Find("Canvas/TopBar/Sound"), "ui/icon_sound_off"));

  Enter("03 ScreenSelection");
  EXPECT_TRUE(Shows(Find("Canvas/TopBar/Sound"), "ui/icon_sound_off"));
  EXPECT_FALSE(Find("Canvas/Music")->GetComponent<SoundSource>()->isPlaying());
  EXPECT_EQ(audio.volume(), 0);

  Tap("Canvas/TopBar/Sound");
  EXPECT_TRUE(AppController::isSound);
  EXPECT_EQ(audio.volume(), 1);
  EXPECT_TRUE(Shows(Find("Canvas/TopBar/Sound"), "ui/icon_sound_on"));
}

TEST_F(ContentSceneTest, VibrationToggleOnAFreshInstallation) {
  Enter("03 ScreenSelection");
  EXPECT_TRUE(Shows(Find("Canvas/TopBar/Vibration"), "ui/icon_vibration_off"));
  int before = GetDevice().vibrateCount();
  Tap("Canvas/TopBar/Vibration");
  EXPECT_EQ(GetDevice().vibrateCount(), before + 1);
  EXPECT_TRUE(Shows(Find("Canvas/TopBar/Vibration"), "ui/icon_vibration_on"));
  EXPECT_EQ(GetPrefs().GetInt(keys::kVibrate), 1);
  Tap("Canvas/TopBar/Vibration");
  EXPECT_EQ(GetDevice().vibrateCount(), before + 1);
  EXPECT_TRUE(Shows(Find("Canvas/TopBar/Vibration"), "ui/icon_vibration_off"));
  EXPECT_EQ(GetPrefs().GetInt(keys::kVibrate), 0);
}

TEST_F(ContentSceneTest, PrivacyPanelShowsConsentFirstAndThePolicyAfterwards) {
  Enter("03 ScreenSelection");
  Tap("Canvas/BottomBar/Privacy");
  ASSERT_TRUE(Shown("Dialogs/PrivacyPanel"));
  EXPECT_TRUE(Shown("Dialogs/PrivacyPanel/Consent"));
  EXPECT_FALSE(Shown("Dialogs/PrivacyPanel/Policy"));
  Tap("Dialogs/PrivacyPanel/Accept");
  EXPECT_FALSE(Shown("Dialogs/PrivacyPanel"));
  EXPECT_EQ(GetPrefs().GetInt(keys::kPrivacy), 1);

  Tap("Canvas/BottomBar/Privacy");
  EXPECT_FALSE(Shown("Dialogs/PrivacyPanel/Consent"));
  EXPECT_FALSE(Shown("Dialogs/PrivacyPanel/Accept"));
  ASSERT_TRUE(Shown("Dialogs/PrivacyPanel/Policy"));
  Tap("Dialogs/PrivacyPanel/Policy/Terms");
  EXPECT_EQ(GetDevice().openedUrls().back(), "https://lipstudio.example/terms");
}

TEST_F(ContentSceneTest, PlaySceneWithNoFaceChosenUsesFaceOne) {
  AppController::levelName = "03 Level/galaxy/galaxy";
  AppController::currentLevelSelected = 1;
  Enter("05 MatchingPlay");
  EXPECT_EQ(AppController::faceSelected, "1");
  Node* level = LoadingForEveryScene::loadingScript ? LoadingForEveryScene::loadingScript->level() : nullptr;
  ASSERT_NE(level, nullptr);
  EXPECT_TRUE(Shows(level->child(0)->child(1), "bg/Faces/1"));
  Node* design = level->child(1);
  EXPECT_TRUE(Shows(design->child(design->childCount() - 1), "bg/Faces/01"));
  // The level's face button opens the scene's face panel.
  EXPECT_EQ(level->child(0)->child(5)->GetComponent<Play>()->bg.get(), Find("FacePanel"));
  EXPECT_EQ(level->child(0)->GetComponent<Canvas>()->worldCamera.get(), Camera::main());
}

TEST_F(ContentSceneTest, HomeFromASpecialLevelReturnsToTheSpecialSelection) {
  AppController::levelName = "03 Level/galaxy/galaxy";
  AppController::currentLevelSelected = 1;
  CasualSelect::SceneWhereYouGo = "11 SpecialSelection";
  CasualSelect::SpecialOrMatching = "Special";
  Enter("05 MatchingPlay");
  Seconds(3.2f);  // the loading screen is modal until it goes
  Tap("Level/Canvas/TopBar/Home");
  Frames(1);
  EXPECT_EQ(engine.activeSceneName(), "11 SpecialSelection");
  EXPECT_TRUE(Sent("Special_Home"));
  // The selection's start keeps its loading cover up for the request, and clears it.
  EXPECT_TRUE(Shown("Loading/Cover"));
  EXPECT_FALSE(AppController::VideoAdCall);
}

TEST_F(ContentSceneTest, ReturningHomeKeepsTheNextOverlayForOneStart) {
  SimpleAdsCaller::secondtime = true;  // the intro has been through
  AppController::levelName = "03 Level/galaxy/galaxy";
  AppController::currentLevelSelected = 1;
  CasualSelect::SceneWhereYouGo = "03 ScreenSelection";
  Enter("05 MatchingPlay");
  Seconds(3.2f);
  Tap("Level/Canvas/TopBar/Home");
  Frames(1);
  ASSERT_EQ(engine.activeSceneName(), "03 ScreenSelection");
  EXPECT_TRUE(Shown("Loading"));
  EXPECT_FALSE(AppController::VideoAdCall);
  EXPECT_TRUE(AppController::IsDialog);
  // The kept overlay goes by itself; the menu is usable again.
  Seconds(3.1f);
  EXPECT_FALSE(Shown("Loading"));
  EXPECT_FALSE(AppController::IsDialog);
  EXPECT_TRUE(Shown("Canvas/GiftHint"));

  Enter("03 ScreenSelection");
  EXPECT_FALSE(Shown("Loading"));
}

struct AspectCase {
  int width, height;
  float match;  // the main canvas's scaler after its first run
};

TEST_F(ContentSceneTest, CanvasScalingFollowsTheAspectRatio) {
  const AspectCase cases[] = {
      {720, 1280, 0.5f},  // 0.5625: the scene's value
      {720, 1560, 0.0f},  // about 0.46: by the width
      {960, 1280, 1.0f},  // 0.75: by the height
  };
  for (const AspectCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.width << " x " << c.height);
    Screen::SetSize(c.width, c.height);
    Enter("03 ScreenSelection");
    EXPECT_FLOAT_EQ(Find("Canvas")->GetComponent<CanvasScaler>()->matchWidthOrHeight, c.match);
  }
}

}  // namespace
}  // namespace lip::test
