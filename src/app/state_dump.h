// The state of a run as JSON, for tests, demos and bug reports: the scene, frame and time, every
// stored preference, the analytics events sent, the debug log and the node tree.
#pragma once

#include <filesystem>

#include <nlohmann/json.hpp>

#include "platform/core/engine.h"

namespace lip {

nlohmann::json StateDump(const Engine& engine);
// Replaces the file as a whole; false (logged) when it cannot be written.
bool WriteStateDump(const Engine& engine, const std::filesystem::path& file);

}  // namespace lip
