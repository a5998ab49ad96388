#include "platform/services/services.h"
#include "platform/services/services_state.h"

namespace lip {
namespace {
std::unique_ptr<PrefStore>& PrefSlot() { return ServicesShared().prefs; }
}  // namespace

PrefStore& GetPrefs() {
  auto& slot = PrefSlot();
  if (!slot) slot = PrefStore::OpenInMemory();
  return *slot;
}

void SetPrefs(std::unique_ptr<PrefStore> store) { PrefSlot() = std::move(store); }

}  // namespace lip
