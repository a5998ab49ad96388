#include "platform/services/ad_kit.h"

#include <algorithm>

#include "platform/services/services_state.h"
#include "platform/ui/input.h"

namespace lip {

int AdEvent::Add(Listener listener) {
  listeners_.emplace_back(nextId_, std::move(listener));
  return nextId_++;
}

void AdEvent::Remove(int id) {
  std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
}

void AdEvent::Raise() const {
  // A listener removed during the loop is still called this time; one added waits for the next
  // Raise.
  const auto copy = listeners_;
  for (const auto& [id, listener] : copy)
    if (listener) listener();
}

void AdKit::ShowBigBanner() {
  for (MyBanner& b : bigBanners) b.Show();
}

void AdKit::HideBigBanner() {
  for (MyBanner& b : bigBanners) b.Hide();
}

namespace {
std::unique_ptr<AdKit>& Slot() { return ServicesShared().adKit; }
}  // namespace

AdKit* GetAdKit() { return Slot().get(); }
void SetAdKit(std::unique_ptr<AdKit> kit) {
  Slot() = std::move(kit);
  // A full-screen ad takes the back key before the game sees it.
  Input::SetBackKeyTaker([] {
    AdKit* current = GetAdKit();
    return current && current->TakeBackKey();
  });
}

}  // namespace lip
