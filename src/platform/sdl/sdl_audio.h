// Sound through SDL2_mixer: the model's voices on mixer channels. Internal to the SDL backend.
#pragma once

#include <SDL_mixer.h>

#include <memory>
#include <set>
#include <unordered_map>
#include <vector>

#include "platform/audio_backend.h"

namespace lip {

class SdlAudio : public AudioBackend {
 public:
  // nullptr, with one log line, when there is no sound device; the game then runs silent.
  static std::shared_ptr<SdlAudio> Open();
  ~SdlAudio() override;

  void Play(int voice, const std::shared_ptr<SoundClip>& clip, bool loop, float volume) override;
  void Stop(int voice) override;
  void SetVoiceVolume(int voice, float volume) override;
  void PauseVoice(int voice, bool paused) override;
  void SetMasterVolume(float volume) override;
  void PauseAll(bool paused) override;

 private:
  SdlAudio() = default;
  struct Chunk {
    std::weak_ptr<SoundClip> clip;
    Mix_Chunk* chunk = nullptr;
  };
  Mix_Chunk* ChunkOf(const std::shared_ptr<SoundClip>& clip);
  void ReleaseDead();
  // The channel the voice plays on, or -1 when it plays nowhere (ended and reused, or never).
  int ChannelOf(int voice) const;

  std::unordered_map<const SoundClip*, Chunk> chunks_;
  std::unordered_map<int, int> voiceChannel_;
  std::vector<int> channelVoice_;
  std::set<int> pausedVoices_;
  bool allPaused_ = false;
};

}  // namespace lip
