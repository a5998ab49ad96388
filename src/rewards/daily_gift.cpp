#include "rewards/daily_gift.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/node.h"
#include "platform/services/services.h"
#include "platform/ui/text.h"
#include "rewards/daily_rewards.h"
#include "state/app_controller.h"

namespace lip {

void DailyGift::Describe(TypeBuilder<DailyGift>& t) {
  t.Field("hint", &DailyGift::hint)
      .Field("message", &DailyGift::message)
      .Field("messageSeconds", &DailyGift::messageSeconds)
      .Field("calendarScene", &DailyGift::calendarScene);
  t.Op("Open", &DailyGift::Open);
}
LIP_COMPONENT(DailyGift);

void DailyGift::OnFirstRun() {
  now_ = GetDeviceClock().Now();
  Refresh();
}

void DailyGift::OnApplicationPause(bool paused) {
  if (!paused) now_ = GetDeviceClock().Now();
}

bool DailyGift::due() const { return NextClaimAt(GetPrefs(), now_).due; }

void DailyGift::Open() {
  if (AppController::IsDialog) return;
  AppController::soundCheck(node());
  const NextClaim next = NextClaimAt(GetPrefs(), now_);
  if (next.due) {
    Engine::Current().LoadScene(calendarScene);
    return;
  }
  LogInfo("daily gift: nothing to claim for {:.0f} s", next.left.TotalSeconds());
  messageLeft_ = messageSeconds;
  Refresh();
}

void DailyGift::OnFrame() {
  const float dt = Engine::Current().time().unscaledDeltaTime;
  now_ = now_ + Duration::FromSeconds(dt);
  if (messageLeft_ > 0) messageLeft_ = std::max(0.0f, messageLeft_ - dt);
  Refresh();
}

// The hand and the message follow the clock: the hand comes back the moment the next day is due,
// and the message counts down while it is up (and goes once the day is due).
void DailyGift::Refresh() {
  const NextClaim next = NextClaimAt(GetPrefs(), now_);
  if (next.due) messageLeft_ = 0;
  if (Node* h = hint.get(); h && h->activeSelf() != next.due) h->SetActive(next.due);
  Node* m = message.get();
  if (!m) return;
  const bool up = messageLeft_ > 0;
  if (up)
    if (Text* t = m->GetComponentInChildren<Text>(true)) t->text = ComeBackText(next.left);
  if (m->activeSelf() != up) m->SetActive(up);
}

}  // namespace lip
