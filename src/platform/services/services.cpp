#include "platform/services/services.h"

namespace lip {
namespace {
std::unique_ptr<PrefStore>& PrefSlot() {
  static std::unique_ptr<PrefStore> store;
  return store;
}
}  // namespace

PrefStore& GetPrefs() {
  auto& slot = PrefSlot();
  if (!slot) slot = PrefStore::OpenInMemory();
  return *slot;
}

void SetPrefs(std::unique_ptr<PrefStore> store) { PrefSlot() = std::move(store); }

}  // namespace lip
