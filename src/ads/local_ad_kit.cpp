#include "ads/local_ad_kit.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/scene/content.h"
#include "platform/services/remote_values.h"
#include "platform/services/services.h"
#include "platform/ui/input.h"
#include "platform/ui/text.h"
#include "state/pref_keys.h"

namespace lip {

namespace {

double Now() {
  const Engine* engine = Engine::CurrentOrNull();
  return engine ? engine->time().realtime : 0;
}

const char* NameOf(AdKind kind) {
  switch (kind) {
    case AdKind::kRewarded: return "rewarded video";
    case AdKind::kRewardedInterstitial: return "rewarded interstitial";
    case AdKind::kInterstitial: return "interstitial";
    case AdKind::kAppOpen: return "app-open ad";
  }
  return "ad";
}

bool IsRewarded(AdKind kind) { return kind == AdKind::kRewarded || kind == AdKind::kRewardedInterstitial; }

void SetText(const Handle<Text>& t, std::string text) {
  if (Text* label = t.get()) label->text = std::move(text);
}

}  // namespace

// ---- The card ----

void AdCard::Describe(TypeBuilder<AdCard>& t) {
  t.Field("title", &AdCard::title)
      .Field("body", &AdCard::body)
      .Field("countdown", &AdCard::countdown)
      .Field("close", &AdCard::close)
      .Field("skip", &AdCard::skip)
      .Field("content", &AdCard::content)
      .Field("backdrop", &AdCard::backdrop);
  t.Op("Close", &AdCard::Close).Op("Skip", &AdCard::Skip);
}
LIP_COMPONENT(AdCard);

void AdCard::OnFirstRun() {
  remaining_ = seconds;
  if (Node* c = content.get()) c->SetActive(false);
  if (Node* b = backdrop.get()) b->SetActive(false);
  if (Node* c = close.get()) c->SetActive(false);
  if (Node* s = skip.get()) s->SetActive(false);
  SetText(title, kind == AdKind::kAppOpen ? "Welcome back!" : "New: Free Style");
  SetText(body, IsRewarded(kind) ? "Watch to the end for your reward."
                                 : "Paint any look you like: no levels, no limits.");
  OnFrame();
}

// The card waits, unseen, until no finger is down; then it covers the screen and its countdown runs
// in real time (an ad does not slow down with the game).
void AdCard::OnFrame() {
  if (closed_) return;
  if (!opened_) {
    if (Input::Get().touchCount() > 0 || Input::Get().mouseHeld()) return;
    Open();
    return;
  }
  if (finished_) return;
  remaining_ -= Engine::Current().time().unscaledDeltaTime;
  if (remaining_ <= 0) {
    Finish();
    return;
  }
  ShowRemaining();
}

void AdCard::Open() {
  opened_ = true;
  if (Node* b = backdrop.get()) b->SetActive(true);
  if (Node* c = content.get()) c->SetActive(true);
  if (IsRewarded(kind))
    if (Node* s = skip.get()) s->SetActive(true);
  ShowRemaining();
  if (LocalAdKit* kit = LocalAdKit::Get()) kit->CardOpened(*this);
}

void AdCard::ShowRemaining() {
  const int whole = static_cast<int>(std::ceil(std::max(remaining_, 0.0f)));
  SetText(countdown,
          IsRewarded(kind) ? fmt::format("Reward in {}", whole) : fmt::format("Ad ends in {}", whole));
}

void AdCard::Finish() {
  finished_ = true;
  remaining_ = 0;
  if (Node* s = skip.get()) s->SetActive(false);
  if (Node* c = close.get()) c->SetActive(true);
  if (IsRewarded(kind)) {
    rewarded_ = true;
    SetText(countdown, "Reward earned!");
    if (LocalAdKit* kit = LocalAdKit::Get()) kit->CardRewarded(*this);
  } else {
    SetText(countdown, "");
  }
}

void AdCard::Close() {
  if (closed_ || !finished_) return;
  closed_ = true;
  if (LocalAdKit* kit = LocalAdKit::Get()) kit->CardClosed(*this);
  Engine::Current().Destroy(node());
}

void AdCard::BackKey() {
  if (finished_) Close();
}

void AdCard::Skip() {
  if (closed_ || !opened_ || finished_) return;
  LogInfo("ad card: {} skipped with {:.1f} s to go, nothing earned", NameOf(kind), remaining_);
  closed_ = true;
  if (LocalAdKit* kit = LocalAdKit::Get()) kit->CardClosed(*this);
  Engine::Current().Destroy(node());
}

// A card that goes with its scene closes as any ad does, with nothing earned from then on.
void AdCard::OnDestroy() {
  if (closed_) return;
  closed_ = true;
  if (!opened_) return;
  LogInfo("ad card: {} closed with its scene", NameOf(kind));
  if (LocalAdKit* kit = LocalAdKit::Get()) kit->CardClosed(*this);
}

// ---- The kit ----

LocalAdKit::LocalAdKit() {
  useBigBanner = true;
  StartLoading();
  // The kit starts once per process, with the game's services.
  PrefStore& prefs = GetPrefs();
  firstStart_ = prefs.GetInt(keys::kStartedBefore) != 1;
  if (firstStart_) prefs.SetInt(keys::kStartedBefore, 1);
}

LocalAdKit* LocalAdKit::Get() { return dynamic_cast<LocalAdKit*>(GetAdKit()); }

void LocalAdKit::StartLoading() { loadStartedAt_ = Now(); }

bool LocalAdKit::Loaded() const {
  const AdTestValues& fill = GetAdTestValues();
  switch (fill.fill) {
    case AdFill::kLoaded: return true;
    case AdFill::kNone: return false;
    case AdFill::kSlow: return Now() - loadStartedAt_ >= fill.loadSeconds;
  }
  return false;
}

bool LocalAdKit::Open(AdKind kind) {
  if (card_.get()) {
    LogInfo("ad kit: a {} is up already; {} not shown", NameOf(card_->kind), NameOf(kind));
    return false;
  }
  Engine* engine = Engine::CurrentOrNull();
  const Node* prototype = engine ? GetTemplates().LoadTemplate(kCardTemplate) : nullptr;
  if (!prototype) {
    LogWarning("ad kit: no card \"{}\"; {} not shown", kCardTemplate, NameOf(kind));
    return false;
  }
  Node* node = engine->Instantiate(*prototype);
  AdCard* card = node->GetComponent<AdCard>();
  if (!card) {
    LogWarning("ad kit: \"{}\" has no AdCard", kCardTemplate);
    engine->Destroy(node);
    return false;
  }
  card->kind = kind;
  card->seconds = IsRewarded(kind)           ? kRewardedSeconds
                  : kind == AdKind::kAppOpen ? kAppOpenSeconds
                                             : kInterstitialSeconds;
  card_ = card;
  LogInfo("ad kit: {} for \"{}\"", NameOf(kind), placement);
  return true;
}

void LocalAdKit::ShowRewardedVideo() {
  if (!Loaded() || !Open(AdKind::kRewarded)) NoVideoAvailble.Raise();
}

void LocalAdKit::ShowRewardedInterstitialVideo() {
  if (!Loaded() || !Open(AdKind::kRewardedInterstitial)) NoVideoAvailble.Raise();
}

// The mediation part has no network of its own here: it falls back to the manager's video.
void LocalAdKit::ShowRewardedVideoButtonClicked() { ShowRewardedVideo(); }

void LocalAdKit::ShowInterstitial() {
  if (Loaded()) Open(AdKind::kInterstitial);
}

void LocalAdKit::ShowMediationInterstitial(const std::string& where) {
  placement = where;
  if (Loaded()) Open(AdKind::kInterstitial);
  if (afterMediationInterstitial) afterMediationInterstitial();
}

bool LocalAdKit::TakeBackKey() {
  AdCard* up = card_.get();
  if (!up) return false;
  up->BackKey();
  return true;
}

void LocalAdKit::ShowAppOpen() {
  if (suppressAppOpen) {
    suppressAppOpen = false;
    LogInfo("ad kit: no app-open ad after a share");
    return;
  }
  if (firstStart_) {
    LogInfo("ad kit: no app-open ad in the first start of the game");
    return;
  }
  const double now = Now();
  if (lastAppOpenAt_ >= 0 && now - lastAppOpenAt_ < kAppOpenEverySeconds) {
    LogInfo("ad kit: no app-open ad, the last was {:.0f} s ago", now - lastAppOpenAt_);
    return;
  }
  if (Loaded() && Open(AdKind::kAppOpen)) lastAppOpenAt_ = now;
}

void LocalAdKit::CardOpened(AdCard& card) {
  OnAdShow.Raise();
  if (card.kind == AdKind::kAppOpen) OnAppOpenShow.Raise();
}

void LocalAdKit::CardRewarded(AdCard& card) {
  if (card.kind == AdKind::kRewardedInterstitial)
    OnRewardedInterstitialCompleted.Raise();
  else
    OnRewardedVideoCompleted.Raise();
}

void LocalAdKit::CardClosed(AdCard& card) {
  if (card_.get() == &card) card_ = nullptr;
  OnAdClose.Raise();
  if (card.kind == AdKind::kAppOpen) OnAppOpenHide.Raise();
  StartLoading();
}

}  // namespace lip
