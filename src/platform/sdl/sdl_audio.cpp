#include "platform/sdl/sdl_audio.h"

#include <SDL.h>
#if defined(__linux__)
#include <dlfcn.h>
#endif

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"

namespace lip {
namespace {
constexpr int kChannels = 32;
int MixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

#if defined(__linux__)
// ALSA's own error printer, which writes to the terminal, in its C form.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int err, const char* fmt,
                                  ...);
using AlsaSetErrorHandler = int (*)(AlsaErrorHandler handler);
void AlsaSaysNothing(const char*, int, const char*, int, const char*, ...) {}
#endif

// SDL opens ALSA itself when it looks for a sound device, and ALSA prints a line to the terminal for
// every card it cannot find. The same library is opened here first (SDL then shares it) and told to
// keep quiet: what counts reaches the log through SDL's own error. A machine without ALSA has
// nothing to quiet, and neither has a browser.
void QuietAlsa() {
#if defined(__linux__)
  static const bool done = [] {
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!alsa) return false;
    auto set = reinterpret_cast<AlsaSetErrorHandler>(dlsym(alsa, "snd_lib_error_set_handler"));
    if (set) set(&AlsaSaysNothing);
    return true;  // kept open for the run, so the quiet handler stays in place
  }();
  (void)done;
#endif
}
}  // namespace

std::shared_ptr<SdlAudio> SdlAudio::Open(int bufferSamples) {
  QuietAlsa();
  // No sound device is a machine's normal state (a server, a desktop without a card): one line in the
  // log, and the game runs silent.
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    LogInfo("No sound device, the game runs silent: {}", SDL_GetError());
    return nullptr;
  }
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, bufferSamples) != 0) {
    LogInfo("No sound device, the game runs silent: {}", Mix_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  Mix_AllocateChannels(kChannels);
  auto audio = std::shared_ptr<SdlAudio>(new SdlAudio());
  audio->channelVoice_.assign(kChannels, 0);
  return audio;
}

SdlAudio::~SdlAudio() {
  Mix_HaltChannel(-1);
  for (auto& [k, c] : chunks_) Mix_FreeChunk(c.chunk);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudio::ChunkOf(const std::shared_ptr<SoundClip>& clip) {
  auto it = chunks_.find(clip.get());
  if (it != chunks_.end() && it->second.clip.lock() == clip) return it->second.chunk;
  if (it != chunks_.end()) {
    for (int ch = 0; ch < kChannels; ++ch)
      if (Mix_GetChunk(ch) == it->second.chunk) Mix_HaltChannel(ch);
    Mix_FreeChunk(it->second.chunk);
    chunks_.erase(it);
  }
  Mix_Chunk* chunk = LoadChunk(*clip);
  if (!chunk) {
    LogWarning("Sound \"{}\" cannot be played: {}", clip->name, Mix_GetError());
    return nullptr;
  }
  chunks_[clip.get()] = {clip, chunk};
  return chunk;
}

Mix_Chunk* SdlAudio::LoadChunk(const SoundClip& clip) {
  // The mixer converts a WAV to the device's format as it loads it: the file's own bytes where it
  // reads the same samples from them, else the clip encoded.
  auto load = [](const std::vector<uint8_t>& wav) -> Mix_Chunk* {
    if (wav.empty()) return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size()));
    return rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
  };
  if (Mix_Chunk* chunk = load(clip.wavFile)) return chunk;
  return load(EncodeWav(clip));
}

void SdlAudio::ReleaseDead() {
  for (auto it = chunks_.begin(); it != chunks_.end();) {
    if (!it->second.clip.expired()) {
      ++it;
      continue;
    }
    for (int ch = 0; ch < kChannels; ++ch)
      if (Mix_GetChunk(ch) == it->second.chunk) Mix_HaltChannel(ch);
    Mix_FreeChunk(it->second.chunk);
    it = chunks_.erase(it);
  }
}

int SdlAudio::ChannelOf(VoiceId voice) const {
  auto it = voiceChannel_.find(voice);
  if (it == voiceChannel_.end()) return -1;
  // Both maps must agree, so a voice whose channel was given to another gets -1.
  return channelVoice_[it->second] == voice ? it->second : -1;
}

void SdlAudio::Play(VoiceId voice, const std::shared_ptr<SoundClip>& clip, bool loop, float volume) {
  ReleaseDead();
  if (!clip) return;
  Mix_Chunk* chunk = ChunkOf(clip);
  if (!chunk) return;
  const int ch = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
  if (ch < 0 || ch >= kChannels) return;  // every channel busy: this sound is dropped
  Mix_Volume(ch, MixVolume(volume));
  // A sound that ends by itself leaves its voice on the channel; that link is dropped only when
  // the channel is reused.
  if (channelVoice_[ch] != 0) voiceChannel_.erase(channelVoice_[ch]);
  channelVoice_[ch] = voice;
  voiceChannel_[voice] = ch;
  if (!Audible(voice)) Mix_Pause(ch);
}

void SdlAudio::Stop(VoiceId voice) {
  if (const int ch = ChannelOf(voice); ch >= 0) {
    Mix_HaltChannel(ch);
    channelVoice_[ch] = 0;
  }
  voiceChannel_.erase(voice);
  pausedVoices_.erase(voice);
}

void SdlAudio::SetVoiceVolume(VoiceId voice, float volume) {
  if (const int ch = ChannelOf(voice); ch >= 0) Mix_Volume(ch, MixVolume(volume));
}

void SdlAudio::PauseVoice(VoiceId voice) {
  // Remembered even without a channel, so a later Play of this voice starts paused.
  pausedVoices_.insert(voice);
  if (const int ch = ChannelOf(voice); ch >= 0) Mix_Pause(ch);
}

void SdlAudio::ResumeVoice(VoiceId voice) {
  pausedVoices_.erase(voice);
  if (const int ch = ChannelOf(voice); ch >= 0 && Audible(voice)) Mix_Resume(ch);
}

void SdlAudio::SetMasterVolume(float volume) { Mix_MasterVolume(MixVolume(volume)); }

void SdlAudio::Refresh() {
  // Example: voice 5 is paused, then PauseAll and ResumeAll run; 5 is still in pausedVoices_, so
  // it stays silent while the others resume.
  for (int ch = 0; ch < kChannels; ++ch) {
    if (channelVoice_[ch] == 0) continue;
    if (Audible(channelVoice_[ch]))
      Mix_Resume(ch);
    else
      Mix_Pause(ch);
  }
}

void SdlAudio::PauseAll() {
  allPaused_ = true;
  Refresh();
}

void SdlAudio::ResumeAll() {
  allPaused_ = false;
  Refresh();
}

void SdlAudio::SetBackground(bool background) {
  background_ = background;
  Refresh();
}

}  // namespace lip
