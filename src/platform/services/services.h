// The process-wide services the game reaches without a scene reference, as the common engines
// offer them: resources by path and the preference store. The front end sets them up; tests
// replace them.
#pragma once

#include <memory>

#include "platform/device/pref_store.h"
#include "platform/scene/shared_resources.h"

namespace lip {

// The preference store; an in-memory one until a real store is set.
PrefStore& GetPrefs();
void SetPrefs(std::unique_ptr<PrefStore> store);

}  // namespace lip
