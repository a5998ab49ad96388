/*
 * Holds the process-wide backend in a function-local static, created on first use; setting another
 * releases this reference.
 */
#include "platform/audio_backend.h"

namespace lip {
namespace {
std::shared_ptr<AudioBackend>& Slot() {
  static std::shared_ptr<AudioBackend> backend;
  return backend;
}
}  // namespace

AudioBackend* GetAudioBackend() { return Slot().get(); }
void SetAudioBackend(std::shared_ptr<AudioBackend> backend) { Slot() = std::move(backend); }

}  // namespace lip
