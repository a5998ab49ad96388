// What the sound model asks of a real mixer. The model (sound sources, the listener's volume and
// pause) owns the voices and their state and works without any backend (headless runs, tests);
// a front end that has a sound device installs one and hears the same calls.
#pragma once

#include <memory>

#include "platform/sound_clip.h"

namespace lip {

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  // Starts the clip on the voice (a number the model chooses), replacing whatever that voice was
  // playing. volume 0..1 before the master volume.
  virtual void Play(int voice, const std::shared_ptr<SoundClip>& clip, bool loop, float volume) = 0;
  virtual void Stop(int voice) = 0;
  virtual void SetVoiceVolume(int voice, float volume) = 0;
  virtual void PauseVoice(int voice, bool paused) = 0;
  // 0..1, applied to every voice.
  virtual void SetMasterVolume(float volume) = 0;
  // Every voice at once (the application went to the background, or the game paused all sound).
  virtual void PauseAll(bool paused) = 0;
};

// The backend of this process, or nullptr when the game runs silent.
AudioBackend* GetAudioBackend();
void SetAudioBackend(std::shared_ptr<AudioBackend> backend);

}  // namespace lip
