// Feeds arbitrary text to the input-script reader (scripts given with --script, and the sessions
// --record writes). Whatever it is, reading must not crash: a script comes back, or no script with
// a message naming what is wrong.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/script.h"
#include "platform/core/log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool quiet = [] {
    lip::ConfigureLog({.toStderr = false, .keepInMemory = 16});
    return true;
  }();
  (void)quiet;
  std::string error;
  auto script = lip::Script::Parse(std::string_view(reinterpret_cast<const char*>(data), size), error);
  if (!script && error.empty()) std::abort();
  if (script) {
    for (const lip::ScriptStep& step : script->steps)
      if (step.frames < 1 || step.seconds < 0) std::abort();
  }
  return 0;
}
