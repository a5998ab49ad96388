// What the content side shares across the process: the resources by path, the scene templates
// and the build settings read from the content folder. One object, made at its first use.
#pragma once

#include <filesystem>

#include "platform/scene/content.h"
#include "platform/scene/resources.h"

namespace lip {

struct SceneState {
  Resources resources;  // GetResources()
  Templates templates;  // GetTemplates(); released before the resources they use
  // GetSettings(): read again whenever the resources' folder changes.
  std::filesystem::path settingsRoot;
  Settings settings;
  bool settingsLoaded = false;
};

SceneState& SceneShared();

}  // namespace lip
