#include "flow/play.h"

#include "ads/ads_manager.h"
#include "flow/external_page.h"
#include "platform/anim/tween.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/services/services.h"
#include "select/casual_select.h"
#include "state/analytics_events.h"
#include "state/app_controller.h"
#include "state/pref_keys.h"

namespace lip {

namespace {
constexpr const char* kMainSelection = "03 ScreenSelection";
constexpr float kSwitchDelay = 0.025f;  // lets the click sound start before the scene goes
constexpr float kPanelSlide = 0.5f;
}  // namespace

void Play::Describe(TypeBuilder<Play>& t) {
  t.Field("FreeScene", &Play::FreeScene);
  t.Field("Privacy1", &Play::Privacy1);
  t.Field("bg", &Play::bg);
  t.Field("LevelPos", &Play::LevelPos);
  t.Op("PlayBtn", &Play::PlayBtn);
  t.Op("DelaysceneSwitch", &Play::DelaysceneSwitch);
  t.Op("MainToMiniSelection", &Play::MainToMiniSelection);
  t.Op("LevelSwitch", &Play::LevelSwitch);
  t.Op("FreeStyleHome", &Play::FreeStyleHome);
  t.Op("LevelSwitchDelay", &Play::LevelSwitchDelay);
  t.Op("home", &Play::home);
  t.Op("MiniToMainSelection", &Play::MiniToMainSelection);
  t.Op("home1", &Play::home1);
  t.Op("SelectionHomeEvent", &Play::SelectionHomeEvent);
  t.Op("LogEvent", &Play::LogEvent);
  t.Op("MoreGame", &Play::MoreGame);
  t.Op("Privacy", &Play::Privacy);
  t.Op("LevelSelecting", &Play::LevelSelecting);
  t.Op("LevelSelecting1", &Play::LevelSelecting1);
  t.Op("FaceSelect", &Play::FaceSelect);
  t.Op("FaceSelectInGamePlay", &Play::FaceSelectInGamePlay);
  t.Op("FaceButton", &Play::FaceButton);
  t.Op("FaceSelectFreeScene", &Play::FaceSelectFreeScene);
}
LIP_COMPONENT(Play);

// The free-style entry is always open: its two lock marks (children 1 and 2) go when it first
// shows. Later activations leave the remaining children alone, since other nodes now hold
// those indices.
void Play::OnActivate() {
  if (!FreeScene || lockMarksGone_) return;
  lockMarksGone_ = true;
  Engine& engine = Engine::Current();
  Node* n = node();
  // Both children are looked up before either is destroyed, since removing child 1 first could
  // move child 2 to its index.
  Node* second = n->childCount() > 2 ? n->child(2) : nullptr;
  Node* first = n->childCount() > 1 ? n->child(1) : nullptr;
  if (second) engine.Destroy(second);
  if (first) engine.Destroy(first);
}

void Play::PlayBtn(Node*) {
  if (AppController::IsDialog) return;
  // DelaysceneSwitch loads a fixed scene, so this path leaves t1 alone.
  Invoke("DelaysceneSwitch", 1.0f);
}

void Play::DelaysceneSwitch() { Engine::Current().LoadScene(kMainSelection); }

void Play::MainToMiniSelection(int t) {
  // LevelSwitchDelay takes no argument and reads t1 when it fires, so the index must be stored
  // first. Another press within the 0.025 s replaces it.
  t1 = t;
  // The values 11 and 4 only select an event; any other index switches scenes without a report.
  if (t == 11) AppMetricaReportEvent::ReportEvent("Selection", "Special");
  if (t == 4) AppMetricaReportEvent::ReportEvent("Selection", "MatchThis");
  AppController::soundCheck(node());
  Invoke("LevelSwitchDelay", kSwitchDelay);
}

void Play::LevelSwitch(int t) {
  t1 = t;
  LogDebug("level switch to build index {}", t);
  AppController::soundCheck(node());
  if (t1 == 6) {
    LogInfo("Selection Event Called ");
    AppMetricaReportEvent::ReportEvent("Selection", "FreeStyle");
  }
  Invoke("LevelSwitchDelay", kSwitchDelay);
}

void Play::FreeStyleHome(int t) {
  t1 = t;
  if (t == 6) AppMetricaReportEvent::ReportEvent("FreeStyle", "Restart");
  if (t == 3) AppMetricaReportEvent::ReportEvent("FreeStyle", "Home");
  // Raised before LevelSwitchDelay requests the timed ad; home and MiniToMainSelection keep the
  // same order.
  AppController::VideoAdCall = true;
  AppController::soundCheck(node());
  Invoke("LevelSwitchDelay", kSwitchDelay);
}

void Play::LevelSwitchDelay() {
  // The ad is requested while the current scene is still the one running, before the switch is
  // asked for.
  AdsManager::RequestTimedAd();
  Engine::Current().LoadScene(t1);
}

void Play::home() {
  if (AppController::IsDialog) return;
  if (!CasualSelect::SpecialOrMatching.empty())
    AppMetricaReportEvent::ReportEvent(CasualSelect::SpecialOrMatching, "Home");
  AppController::VideoAdCall = true;
  AdsManager::RequestTimedAd();
  // The destination is not fixed: it is whatever build index or name CasualSelect holds at the
  // time of the press.
  Engine::Current().LoadScene(CasualSelect::SceneWhereYouGo);
  AppController::soundCheck(node());
}

void Play::MiniToMainSelection() {
  AppMetricaReportEvent::ReportEvent("Special", "Home");
  if (AppController::IsDialog) return;
  AppController::VideoAdCall = true;
  AdsManager::RequestTimedAd();
  Engine::Current().LoadScene(kMainSelection);
}

void Play::home1(int i) {
  // Unlike home, this sends no event and requests no ad or sound.
  if (!AppController::IsDialog) Engine::Current().LoadScene(i);
}

void Play::SelectionHomeEvent(std::string m) { AppMetricaReportEvent::ReportEvent(m, "Home"); }

void Play::LogEvent(std::string e) { QuizAnalytics::ReportEvent(e); }

void Play::MoreGame() {
  if (AppController::IsDialog) return;
  OpenExternalPage("links.developerPage");
}

void Play::Privacy(Node* g) {
  if (AppController::IsDialog) return;
  // CloseGDPRPanel stores 1 on consent. With exactly that value Privacy1 is shown; any other value
  // shows the node bound as the argument.
  Node* shown = GetPrefs().GetInt(keys::kPrivacy) == 1 ? Privacy1.get() : g;
  if (!shown) {
    LogWarning("privacy button \"{}\": no panel to show", node()->name());
    return;
  }
  shown->SetActive(true);
  // The check is on the panel just shown, not on this button's node, and follows its activation.
  AppController::soundCheck(shown);
}

// Both variants slide g to LevelPos and differ only in where Privacy1 ends: x 0 here, 0.4 in the
// other.
void Play::LevelSelecting(Node* g) { SlidePanels(g, 0.0f); }
void Play::LevelSelecting1(Node* g) { SlidePanels(g, 0.4f); }

void Play::SlidePanels(Node* g, float privacyX) {
  // The button hides itself, while the slides are handed to Tweens and act on the two panels.
  // Either panel may be missing; the other still moves.
  node()->SetActive(false);
  Tweens& tweens = Tweens::Get();
  if (Node* first = Privacy1.get()) tweens.MoveX(first, privacyX, kPanelSlide);
  if (g) tweens.MoveX(g, LevelPos, kPanelSlide);
}

}  // namespace lip
