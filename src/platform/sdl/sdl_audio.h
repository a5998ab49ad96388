// Sound through SDL2_mixer: the model's voices on mixer channels. Internal to the SDL backend.
#pragma once

#include <SDL_mixer.h>

#include <memory>
#include <set>
#include <unordered_map>
#include <vector>

#include "platform/audio/audio_backend.h"
#include "platform/audio/sound_clip.h"

namespace lip {

class SdlAudio : public AudioBackend {
 public:
  // nullptr, with one log line, when there is no sound device; the game then runs silent.
  // bufferSamples: the mixer's buffer per channel. Closing the device waits for two buffers to
  // drain, so a silent device (headless) takes a small one.
  static std::shared_ptr<SdlAudio> Open(int bufferSamples = 1024);
  ~SdlAudio() override;

  void Play(VoiceId voice, const std::shared_ptr<SoundClip>& clip, bool loop, float volume) override;
  void Stop(VoiceId voice) override;
  void SetVoiceVolume(VoiceId voice, float volume) override;
  void PauseVoice(VoiceId voice) override;
  void ResumeVoice(VoiceId voice) override;
  void SetMasterVolume(float volume) override;
  void PauseAll() override;
  void ResumeAll() override;

  // The application went to the background (or came back). Apart from the game's own pause, so
  // coming back never unpauses what the game paused, and the game cannot make a hidden window sound.
  void SetBackground(bool background);

  // The mixer's copy of a clip in the device's format (the mixer must be open), or nullptr.
  static Mix_Chunk* LoadChunk(const SoundClip& clip);

 private:
  SdlAudio() = default;
  struct Chunk {
    std::weak_ptr<SoundClip> clip;
    Mix_Chunk* chunk = nullptr;
  };
  Mix_Chunk* ChunkOf(const std::shared_ptr<SoundClip>& clip);
  void ReleaseDead();
  // The channel the voice plays on, or -1 when it plays nowhere (ended and reused, or unknown).
  int ChannelOf(VoiceId voice) const;
  bool Audible(VoiceId voice) const { return !allPaused_ && !background_ && !pausedVoices_.count(voice); }
  void Refresh();

  std::unordered_map<const SoundClip*, Chunk> chunks_;
  std::unordered_map<VoiceId, int> voiceChannel_;
  std::vector<VoiceId> channelVoice_;  // 0: free
  std::set<VoiceId> pausedVoices_;
  bool allPaused_ = false;
  bool background_ = false;
};

}  // namespace lip
