/*
 * Keeps one process-wide path in a function-local static, built on first use and shared by getter
 * and setter.
 */
#include "platform/services/remote_values_file.h"

namespace lip {
namespace {
std::filesystem::path& Slot() {
  static std::filesystem::path file;
  return file;
}
}  // namespace

const std::filesystem::path& RemoteValuesFile() { return Slot(); }
void SetRemoteValuesFile(std::filesystem::path file) { Slot() = std::move(file); }

}  // namespace lip
