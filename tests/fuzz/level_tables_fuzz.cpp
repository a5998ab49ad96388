// Feeds arbitrary text to the level template generator's readers of the content generator's lists
// (levels.json and geometry.json): a table comes back, or false with a reason, never a crash.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "levelgen/level_template.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const nlohmann::json doc = nlohmann::json::parse(data, data + size, nullptr, false);
  if (doc.is_discarded()) return 0;
  std::string error;
  std::vector<lip::levelgen::Level> levels;
  if (!lip::levelgen::ReadLevels(doc, levels, &error) && error.empty()) std::abort();
  lip::levelgen::Layout layout;
  error.clear();
  if (!lip::levelgen::ReadLayout(doc, layout, &error) && error.empty()) std::abort();
  return 0;
}
