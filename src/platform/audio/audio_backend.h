// The sound device seen from the engine. The engine's sound model decides what plays and for how
// long; a front end (a mixer library, or nothing at all in headless runs) only makes it audible.
// Voices are numbered by the model and never reused, so a late call about a voice that already
// ended is harmless: the backend ignores voices it does not know.
#pragma once

#include <cstdint>
#include <memory>

namespace lip {

struct SoundClip;

using VoiceId = uint64_t;

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  // Starts the clip from its beginning on a new voice at a volume of 0..1. A voice that plays once
  // ends by itself; the model does not stop it when its length has passed.
  virtual void Play(VoiceId voice, const std::shared_ptr<SoundClip>& clip, bool loop, float volume) = 0;
  virtual void Stop(VoiceId voice) = 0;
  virtual void SetVoiceVolume(VoiceId voice, float volume) = 0;
  // One voice held and released (a source paused by the game).
  virtual void PauseVoice(VoiceId voice) = 0;
  virtual void ResumeVoice(VoiceId voice) = 0;
  // The listener: a volume over every voice (0..1) and a pause of everything.
  virtual void SetMasterVolume(float volume) = 0;
  virtual void PauseAll() = 0;
  virtual void ResumeAll() = 0;
};

}  // namespace lip
