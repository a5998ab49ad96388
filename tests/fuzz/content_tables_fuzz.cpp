// Feeds arbitrary text to the readers of the content's tables: the build table (scenes.json) and
// the settings (settings.json). Bad entries are left out with a log line; none may crash, and what
// the build table keeps has unique, non-empty names and indices from 0.
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>

#include "platform/core/log.h"
#include "platform/scene/content.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool quiet = [] {
    lip::ConfigureLog({.toStderr = false, .keepInMemory = 16});
    return true;
  }();
  (void)quiet;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::set<std::string> names;
  std::set<int> indices;
  for (const lip::SceneEntry& e : lip::ContentSceneCatalog::ParseBuildTable(text, "fuzz")) {
    if (e.name.empty() || e.file.empty() || e.index < 0) std::abort();
    if (!names.insert(e.name).second || !indices.insert(e.index).second) std::abort();
  }
  lip::Settings settings = lip::Settings::Parse(text, "fuzz");
  for (const char* key : {"links.storePage", "ads.rewarded", "dailyCalendar", "a.b.c", "", "."}) {
    (void)settings.Has(key);
    (void)settings.Text(key);
    (void)settings.Int(key);
    (void)settings.Float(key);
    (void)settings.Bool(key);
  }
  return 0;
}
