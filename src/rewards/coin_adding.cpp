#include "rewards/coin_adding.h"

#include <fmt/format.h>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "platform/anim/tween.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/node.h"
#include "platform/services/services.h"
#include "platform/ui/event_system.h"
#include "platform/ui/text.h"
#include "state/analytics_events.h"
#include "state/app_controller.h"
#include "state/level_context.h"
#include "state/level_end.h"
#include "state/pref_keys.h"

namespace lip {

namespace {
constexpr int kDefaultAmount = GameState::CoinAddingFields::kDefaultAmount;
constexpr float kStepSeconds = 0.1f;
constexpr float kFlightSeconds = 0.5f;
constexpr float kCoinScale = 100;
constexpr const char* kMainSelection = "03 ScreenSelection";

// What stores the run's reward in its first step.
enum class Pays { kWithLevel, kAlone, kByClaim };
}  // namespace

// How the four runs differ.
struct CoinAdding::RunKind {
  const char* name;    // the operation, and the name the run schedules itself by
  int credited;        // steps 1..credited pay a share each
  int last;            // the step after this one ends the run
  int divisor;         // the share of a step is coinAdding / divisor (the last credited step pays the rest)
  bool doubled;        // the doubled level reward: coin1, shown at the counter, sound every call
  float targetY;       // where the flying coins end (local y; x is 37)
  bool creditsAlways;  // pays also while AppController::CoinGiveOrNot is set
  Pays pays;
};

namespace {
// Level run after "Collect" (NoThanks), doubled level run after a video, selection screens' video
// run, daily run after a claim.
const CoinAdding::RunKind kDelay{"delay", 10, 16, 10, false, -34, false, Pays::kWithLevel};
const CoinAdding::RunKind kDelay2{"delay2", 10, 16, 10, true, -35, true, Pays::kWithLevel};
const CoinAdding::RunKind kSelectionRun{"SelectionCoin", 10, 16, 10, false, -34, false, Pays::kAlone};
const CoinAdding::RunKind kDailyRun{"DailRewardCall", 20, 20, 20, false, -35, false, Pays::kByClaim};
}  // namespace

void CoinAdding::Describe(TypeBuilder<CoinAdding>& t) {
  t.Field("coin", &CoinAdding::coin)
      .Field("coin1", &CoinAdding::coin1)
      .Field("particals", &CoinAdding::particals)
      .Field("watchVideo", &CoinAdding::watchVideo)
      .Field("drag", &CoinAdding::drag)
      .Field("sound", &CoinAdding::sound)
      .Field("ClamBtn", &CoinAdding::ClamBtn)
      .Field("RateUs", &CoinAdding::RateUs)
      .Field("levelSelection", &CoinAdding::levelSelection)
      .Field("levelComplete", &CoinAdding::levelComplete)
      .Field("chestBox", &CoinAdding::chestBox)
      .Field("DailyReward", &CoinAdding::DailyReward);
  t.Op("NoThanks", &CoinAdding::NoThanks)
      .Op("delay", &CoinAdding::delay)
      .Op("delay2", &CoinAdding::delay2)
      .Op("SelectionCoin", &CoinAdding::SelectionCoin)
      .Op("DailRewardCall", &CoinAdding::DailRewardCall)
      .Op("CollectMoreCoin", &CoinAdding::CollectMoreCoin)
      .Op("CoinMinus", &CoinAdding::CoinMinus)
      .Op("flaseMe", &CoinAdding::flaseMe)
      .Op("flaseDailyReward", &CoinAdding::flaseDailyReward);
}
LIP_COMPONENT(CoinAdding);

void CoinAdding::ResetForTests() { g_gameState.coinAdding = {}; }

int CoinAdding::CreditReward(int amount, std::vector<PrefEntry> with) {
  PrefStore& prefs = GetPrefs();
  const int before = prefs.GetInt(keys::kTotalCoin);
  const int total = before + amount;
  with.insert(with.begin(), PrefEntry{std::string(keys::kTotalCoin), total});
  // Stored at once; when the file cannot take it now the store keeps the whole of it and writes it later.
  const bool onDisk = prefs.SetAll(with);
  LogInfo("coins: {} credited, total {}{}", amount, total, onDisk ? "" : " (waiting for the disk)");
  return total;
}

// ---- Starting up and showing the total ------------------------------------------------------------

void CoinAdding::OnFirstRun() {
  if (levelSelection) CoinAd = this;
  if (RateUs) {
    SetShown(drag, false);
    return;
  }
  CoinMinus();
}

void CoinAdding::OnActivate() {
  if (!first) {
    first = true;
    return;
  }
  if (levelComplete) SetShown(watchVideo, true);
}

Text* CoinAdding::CounterLabel() const {
  Node* effect = particals.get();
  Node* holder = effect ? effect->parent() : nullptr;
  Node* label = holder && holder->childCount() > 0 ? holder->child(0) : nullptr;
  return label ? label->GetComponent<Text>() : nullptr;
}

void CoinAdding::CoinMinus() {
  if (Text* label = CounterLabel())
    label->text = std::to_string(GetPrefs().GetInt(keys::kTotalCoin));
  else
    LogWarning("coin counter \"{}\": no counter label beside its effect", node()->name());
}

void CoinAdding::CollectMoreCoin() { SetShown(watchVideo, true); }

// ---- The runs ---------------------------------------------------------------------------------------

void CoinAdding::NoThanks() {
  if (running_) {
    LogInfo("coin run on \"{}\": already paying, a second collect is ignored", node()->name());
    return;
  }
  // Collect is one of the level's endings: after another one (the photo frame's no-thanks, the
  // video) it pays nothing.
  if (!LevelEnd::Claim("collect")) return;
  QuizAnalytics::LogGameComplete(AppController::levelName);
  coinAdding = kDefaultAmount;
  if (Node* pressed = EventSystem::Get().currentSelected()) AppController::soundCheck(pressed);
  // The level's progress key rises in delay's first step, in one write with the coins, unless the
  // level was counted when its last step was done.
  delay();
}

void CoinAdding::delay() { Step(kDelay); }

void CoinAdding::delay2() {
  AppController::soundCheck(node());
  Step(kDelay2);
}

void CoinAdding::SelectionCoin() { Step(kSelectionRun); }

void CoinAdding::DailRewardCall() { Step(kDailyRun); }

namespace {
// The counter's text as a number: the doubled run reads whole numbers only, the others any number.
bool ReadCount(const std::string& text, bool whole, float* out) {
  const char* begin = text.data();
  const char* end = begin + text.size();
  if (whole) {
    int value = 0;
    auto [at, ec] = std::from_chars(begin, end, value);
    if (ec != std::errc() || at != end) return false;
    *out = static_cast<float>(value);
    return true;
  }
#if defined(__EMSCRIPTEN__)
  // The browser build's standard library reads no floating-point text: the C reader, held to
  // what from_chars would take (no spaces, no sign but '-', no hexadecimal).
  if (begin == end || !(std::isdigit(static_cast<unsigned char>(*begin)) || *begin == '-' || *begin == '.') ||
      text.find_first_of("xXpP") != std::string::npos)
    return false;
  char* at = nullptr;
  *out = std::strtof(text.c_str(), &at);
  return at == end && std::isfinite(*out);
#else
  auto [at, ec] = std::from_chars(begin, end, *out);
  return ec == std::errc() && at == end && std::isfinite(*out);
#endif
}

std::string CountText(float f) {
  if (f == std::floor(f) && std::fabs(f) < 2e9f) return std::to_string(static_cast<long long>(f));
  return fmt::format("{}", f);
}
}  // namespace

void CoinAdding::Step(const RunKind& run) {
  // A call while a run is paying is a second start, unless it is that run's own next step (the
  // scheduler has already taken that call off its list when it runs it).
  if (running_ && (running_ != &run || IsInvoking(run.name))) {
    LogInfo("coin run on \"{}\": {} is paying, {} ignored", node()->name(), running_->name, run.name);
    return;
  }
  const int amount = coinAdding;

  // 1. Past the last step: the run's end action.
  if (loop > run.last) {
    EndRun(run);
    return;
  }

  // The whole reward is stored once, before the first coin flies.
  if (loop == 1) {
    running_ = &run;
    const bool pays = run.creditsAlways || !AppController::CoinGiveOrNot;
    if (run.pays == Pays::kWithLevel) {
      CreditReward(pays ? amount : 0, LevelEnd::TakeCount());
    } else if (run.pays == Pays::kAlone && pays) {
      CreditReward(amount);
    }
  }

  // 2. A credited step counts the counter up by its share; the last one adds what the division left.
  Text* label = CounterLabel();
  if (loop <= run.credited && (run.creditsAlways || !AppController::CoinGiveOrNot)) {
    const int share = amount / run.divisor;
    const int paid = loop == run.credited ? amount - share * (run.credited - 1) : share;
    float shown = 0;
    if (!label || !ReadCount(label->text, run.doubled, &shown)) {
      LogWarning("coin run {} on \"{}\": the counter shows no number; the run stops", run.name,
                 node()->name());
      return;
    }
    f = shown + static_cast<float>(paid);
  } else if (label) {
    ReadCount(label->text, run.doubled, &f);
  }

  // 3. A coin flies.
  Node* prototype = (run.doubled ? coin1 : coin).get();
  if (!prototype) {
    LogWarning("coin run {} on \"{}\": no coin template; the run stops", run.name, node()->name());
    return;
  }
  Node* copy = Engine::Current().Instantiate(*prototype, node());
  copy->SetActive(true);
  copy->SetLocalScale({kCoinScale, kCoinScale, kCoinScale});

  // 4. The counter.
  if (label) label->text = CountText(f);

  // 5. The coin's arrival effect.
  if (Component* calling = copy->GetComponent("AnimationFunctionCalling"))
    SetNodeField(*calling, "particals", particals.get());

  // 6. Its flight; it goes out when its scale tween ends.
  Tweens& tweens = Tweens::Get();
  auto goOut = [c = Handle<Node>(copy)] { SetShown(c, false); };
  if (run.doubled) {
    copy->SetLocalPosition({37, run.targetY, 0});
    tweens.Scale(copy, {0, 0, 0}, kFlightSeconds, {.onComplete = goOut});
  } else {
    Node* from = ClamBtn.get();
    if (!from) {
      LogWarning("coin run {} on \"{}\": no claim button; the run stops", run.name, node()->name());
      return;
    }
    copy->SetPosition(from->position());
    tweens.LocalMoveX(copy, 37, kFlightSeconds);
    tweens.LocalMoveY(copy, run.targetY, kFlightSeconds);
    tweens.Scale(copy, {50, 50, 50}, kFlightSeconds, {.onComplete = goOut});
  }

  // 7. The next step.
  ++loop;
  Invoke(run.name, kStepSeconds);
}

void CoinAdding::EndRun(const RunKind& run) {
  if (&run == &kDelay) {
    AppController::VideoAdCall = true;
    Invoke("flaseMe", 1.0f);
  } else if (&run == &kDelay2) {
    QuizAnalytics::LogGameComplete(AppController::levelName);
    AppController::cpAllowFalse = true;
    flaseMe();
  } else if (&run == &kSelectionRun) {
    loop = 1;
    running_ = nullptr;
  } else {
    AppController::soundCheck(node());
    SetShown(watchVideo, true);
    Invoke("flaseDailyReward", 2.0f);
  }
}

void CoinAdding::flaseMe() {
  AppController::CoinGiveOrNot = false;
  loop = 1;
  running_ = nullptr;
  coinAdding = kDefaultAmount;
  if (LevelContext::SceneWhereYouGo.empty()) {
    LogWarning("coin run on \"{}\": no scene the level came from; back to {}", node()->name(),
               kMainSelection);
    Engine::Current().LoadScene(kMainSelection);
    return;
  }
  Engine::Current().LoadScene(LevelContext::SceneWhereYouGo);
}

void CoinAdding::flaseDailyReward() {
  LogDebug("{} : flaseDailyReward", node()->name());
  AppController::CoinGiveOrNot = false;
  loop = 1;
  running_ = nullptr;
  coinAdding = kDefaultAmount;
  Engine::Current().LoadScene(kMainSelection);
  AppController::soundCheck(sound.get());
}

}  // namespace lip
