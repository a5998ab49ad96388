// Feeds arbitrary text to the reader of the remote values file (--remote, remote.json in the data
// folder). A file that is not a sound values file is refused whole with a reason; one that is read
// leaves the services with values inside their ranges.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/core/log.h"
#include "platform/services/remote_values.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool quiet = [] {
    lip::ConfigureLog({.toStderr = false, .keepInMemory = 16});
    return true;
  }();
  (void)quiet;
  lip::GetRemoteSettings().Clear();
  lip::GetRemoteConfig().Clear();
  lip::GetAdTestValues() = {};
  std::string error;
  const bool read =
      lip::ApplyRemoteValues(std::string_view(reinterpret_cast<const char*>(data), size), error);
  if (!read && error.empty()) std::abort();
  if (read && !error.empty()) std::abort();
  return 0;
}
