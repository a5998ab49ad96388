#include "flow/main_menu_buttons.h"

#include <exception>

#include "ads/ads_manager.h"
#include "ads/in_app_review.h"
#include "ads/static_ref.h"
#include "flow/back_key.h"
#include "flow/external_page.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/device/device.h"
#include "platform/services/services.h"
#include "platform/ui/event_system.h"
#include "platform/ui/input.h"
#include "platform/ui/picture.h"
#include "state/analytics_events.h"
#include "state/app_controller.h"
#include "state/pref_keys.h"

namespace lip {

namespace {
constexpr int kMainSelectionIndex = 3;
}  // namespace

void MainMenuButtons::Describe(TypeBuilder<MainMenuButtons>& t) {
  t.Field("ExistPanel", &MainMenuButtons::ExistPanel);
  t.Field("RateUs", &MainMenuButtons::RateUs);
  t.Field("VibrateBtn", &MainMenuButtons::VibrateBtn);
  t.Field("ispanel", &MainMenuButtons::ispanel);
  t.Field("MenuScene", &MainMenuButtons::MenuScene);
  t.Field("s1", &MainMenuButtons::s1);
  t.Field("s2", &MainMenuButtons::s2);
  t.Op("PrivacyCall", &MainMenuButtons::PrivacyCall);
  t.Op("CloseGDPRPanel", &MainMenuButtons::CloseGDPRPanel);
  t.Op("PrivacyPolicyLink", &MainMenuButtons::PrivacyPolicyLink);
  t.Op("TermsOfUse", &MainMenuButtons::TermsOfUse);
  t.Op("MoreGames", &MainMenuButtons::MoreGames);
  t.Op("RateUsLink", &MainMenuButtons::RateUsLink);
  t.Op("Rateus", &MainMenuButtons::Rateus);
  t.Op("ClosePanel", &MainMenuButtons::ClosePanel);
  t.Op("CloseExitPanel", &MainMenuButtons::CloseExitPanel);
  t.Op("ExitApplication", &MainMenuButtons::ExitApplication);
  t.Op("VibrationOnOff", &MainMenuButtons::VibrationOnOff);
}
LIP_COMPONENT(MainMenuButtons);

void MainMenuButtons::OnFirstRun() {
  if (!MenuScene) instance = this;
  // Only the off state needs work here; with 1 stored the button keeps the picture set in the
  // scene.
  if (GetPrefs().GetInt(keys::kVibrate) == 0) {
    try {
      SetPicture(VibrateBtn.get(), s2);
    } catch (const std::exception&) {
      // The icon is cosmetic; a broken button must not stop the menu.
    }
  }
  if (Engine::Current().activeSceneName() == "03 ScreenSelection") OfferRateUs();
}

// The first visit only arms the offer, the second shows it, later visits never again.
void MainMenuButtons::OfferRateUs() {
  PrefStore& prefs = GetPrefs();
  // The key goes from absent to 1 to 2. Visit one fails this test and writes 1 below; visit two
  // reads 1, shows the panel and writes 2; visit three reads 2 and does neither. Testing before
  // arming keeps the first visit from doing both in one call.
  if (prefs.GetInt(keys::kShowRateUs) == 1) {
    QuizAnalytics::ReportEvent("RateUsShow");
    StaticRef* refs = StaticRef::instnace.get();
    if (Node* panel = refs ? refs->RateusPanel.get() : nullptr)
      panel->SetActive(true);
    else
      LogWarning("rate-us panel: not set in this scene");
    // Written even when no panel was found, so the offer and its event are not repeated.
    prefs.SetInt(keys::kShowRateUs, 2);
  }
  // Tests for the key itself, so a stored 2 is never set back to 1.
  if (!prefs.HasKey(keys::kShowRateUs)) prefs.SetInt(keys::kShowRateUs, 1);
  QuizAnalytics::ReportEvent("MainSelection");
}

void MainMenuButtons::OnFrame() {
  if (MenuScene || AppController::IsDialog || !Input::Get().backReleased()) return;
  // A panel over the menu (the mini-games) closes first.
  if (BackKeyButton::Taker()) return;
  if (Engine::Current().activeSceneIndex() != kMainSelectionIndex || ispanel) return;
  Input::Get().TakeBack();
  ispanel = true;
  if (Node* panel = ExistPanel.get()) panel->SetActive(true);
  if (AdsManager* ads = AdsManager::Instance.get()) {
    ads->ShowBannerAll(AdPosition::Top);
    ads->ShowBigBannnerAll();
  }
}

void MainMenuButtons::ClosePanel() {
  // Hides both panels whichever was open, so one operation serves either.
  ispanel = false;
  if (Node* r = RateUs.get()) r->SetActive(false);
  if (Node* panel = ExistPanel.get()) panel->SetActive(false);
}

void MainMenuButtons::CloseExitPanel() {
  // Undoes only the banner part of OnFrame; the flag and the panel node are left to ClosePanel.
  if (AdsManager* ads = AdsManager::Instance.get()) {
    ads->ShowBannerAll(AdPosition::Bottom);
    ads->HideBigBannnerAll();
  }
}

void MainMenuButtons::ExitApplication() { GetDevice().Quit(); }

// After consent the panel shows the plain policy view (its last child) instead of the consent
// view (children 2 and 3).
void MainMenuButtons::PrivacyCall(Node* g) {
  ispanel = true;
  if (!g) {
    LogWarning("privacy panel: none bound");
    return;
  }
  if (GetPrefs().GetInt(keys::kPrivacy) != 0) {
    // Hiding must come before showing the last child: with exactly four children the last one is
    // child 3, which is switched off here and on again below.
    if (g->childCount() > 3) {
      g->child(2)->SetActive(false);
      g->child(3)->SetActive(false);
    }
    if (g->childCount() > 0) g->child(g->childCount() - 1)->SetActive(true);
  }
  // The views are chosen first, so the panel comes up with the right one.
  g->SetActive(true);
}

void MainMenuButtons::CloseGDPRPanel() {
  ispanel = false;
  // From now on PrivacyCall picks the plain policy view, and Play::Privacy picks its Privacy1
  // node.
  GetPrefs().SetInt(keys::kPrivacy, 1);
}

void MainMenuButtons::PrivacyPolicyLink() {
  ispanel = false;
  // The result is not used: ispanel is lowered whether or not the page opens.
  OpenExternalPage("links.privacyPolicy");
}

void MainMenuButtons::TermsOfUse() {
  ispanel = false;
  OpenExternalPage("links.termsOfUse");
}

void MainMenuButtons::MoreGames() { OpenExternalPage("links.moreGames"); }

void MainMenuButtons::RateUsLink() {
  // Stored before the page opens, as that can take the player out of the game.
  GetPrefs().SetInt(keys::kRateUs, 1);
  OpenExternalPage("links.storePage");
  QuizAnalytics::ReportEvent("RateUs_MainMenu");
}

void MainMenuButtons::Rateus() {
  QuizAnalytics::ReportEvent("RateUs");
  if (InAppReview* review = InAppReview::Instance.get())
    review->ShowInGameRating();
  else
    LogWarning("in-app review: no review component in this scene");
}

void MainMenuButtons::VibrationOnOff() {
  PrefStore& prefs = GetPrefs();
  Node* pressed = EventSystem::Get().currentSelected();
  if (prefs.GetInt(keys::kVibrate) == 1) {
    SetPicture(pressed, s2);
    prefs.SetInt(keys::kVibrate, 0);
    return;
  }
  // Switching on gives a sample vibration; an exception from the device is only logged, and the
  // new setting is still saved below.
  try {
    GetDevice().Vibrate();
  } catch (const std::exception& e) {
    LogDebug("vibration failed: {}", e.what());
  }
  SetPicture(pressed, s1);
  prefs.SetInt(keys::kVibrate, 1);
}

}  // namespace lip
