// Sound: sources on nodes that play clips, the listener's global volume and pause, and the engine
// module that keeps time for every sounding voice.
//
// The model is the authority on what plays. A source is playing from Play() until its clip's
// length has passed in real (unscaled) time, or for ever when it loops; that answer does not
// depend on a sound device, so headless runs and tests see the same thing a window run does. A
// backend, when one is set, only makes the voices audible.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/audio_backend.h"
#include "platform/audio/sound_clip.h"
#include "platform/core/component.h"
#include "platform/core/engine.h"

namespace lip {

// What a sound is to the mix: each kind has its own gain. A source that does not say is music when
// its clip loops and an effect when it plays once.
enum class SoundCategory { kMusic, kEffects, kVoice };

class SoundSource : public Component {
 public:
  std::shared_ptr<SoundClip> clip;
  bool loop = false;
  float volume = 1;                       // 0..1, follows while playing
  bool playOnAwake = true;                // plays each time the source becomes live
  std::optional<SoundCategory> category;  // set by the component that owns the sound
  // Seconds over which the clip comes up from silence when it starts, and goes down to silence
  // when it is stopped or its node goes (the scene's end included) instead of stopping dead; 0:
  // at once. A fading tail no longer belongs to the source: it neither plays for it nor stops
  // with it.
  float fadeIn = 0;
  float fadeOut = 0;

  static void Describe(TypeBuilder<SoundSource>& t);

  // Starts `clip` from its beginning, replacing what this source was playing (one-shots go on).
  void Play();
  // Plays a clip once over whatever the source plays; it does not count for isPlaying() and does
  // not touch `clip`.
  void PlayOneShot(std::shared_ptr<SoundClip> clip);
  // Stops the clip and the one-shots.
  void Stop();
  // Holds the clip and the one-shots where they are; isPlaying() reads false until UnPause().
  void Pause();
  void UnPause();
  bool isPlaying() const;
  // Seconds into the current clip (0 when nothing plays).
  float time() const;

 protected:
  void OnActivate() override;
  void OnDeactivate() override;

 private:
  friend class Audio;
  VoiceId voice_ = 0;  // the clip's voice; 0: none
  bool paused_ = false;
};

// One start of a sound, as tests and state dumps read it.
struct PlayedSound {
  std::string clip;
  std::string node;  // path of the source's node
  uint64_t frame = 0;
  bool loop = false;
  bool oneShot = false;
};

class Audio : public EngineModule {
 public:
  explicit Audio(Engine& engine);
  ~Audio() override;
  ModuleSlot slot() const override { return ModuleSlot::kDevice; }
  void Step(FramePhase phase) override;

  // The device; none (the default) plays nothing and changes nothing else.
  void SetBackend(std::shared_ptr<AudioBackend> backend);
  AudioBackend* backend() const { return backend_.get(); }

  // The listener.
  float volume() const { return volume_; }
  void SetVolume(float volume);  // clamped to 0..1
  bool paused() const { return paused_; }
  void SetPaused(bool paused);

  // Every start, oldest first (the newest kMaxRecord of them).
  const std::deque<PlayedSound>& played() const { return played_; }
  uint64_t playedTotal() const { return playedTotal_; }
  void ClearRecord() { played_.clear(); }
  static constexpr size_t kMaxRecord = 5000;

  // Voices of sources still sounding (paused ones included), and the fading tails of stopped ones.
  size_t voiceCount() const;
  size_t tailCount() const { return voices_.size() - voiceCount(); }

  // Music turned down under a dialog: the music's level eases to `level` (0..1) over kDimSeconds.
  static constexpr float kDimSeconds = 0.4f;
  void DimMusic(float level);
  float musicDim() const { return musicDim_; }

  // The mix. Every voice sounds at its source's volume times its category's gain times the duck:
  // when the voices playing together could sum past kHeadroom (their peaks added), all of them are
  // turned down at once so they cannot, and come back up over kDuckRelease seconds once they can.
  // A clip asked for a second time in the same frame plays once: its second voice is kept for the
  // source (it reads as playing) but is not heard.
  static constexpr float kHeadroom = 0.89f;  // -1 dBFS
  static constexpr float kDuckRelease = 0.3f;
  float categoryGain(SoundCategory category) const { return categoryGain_[static_cast<int>(category)]; }
  void SetCategoryGain(SoundCategory category, float gain);  // clamped to 0..1
  float duck() const { return duck_; }

  // What the voices heard now play over the next `seconds` at the gains they have now, the listener
  // volume included, summed as the device sums them: interleaved stereo at `sampleRate`, full scale
  // +-1, not clamped (a sample past 1 is one the device would clip). Silence while paused.
  std::vector<float> Render(double seconds, int sampleRate = 44100) const;

  // Used by SoundSource.
  VoiceId Start(SoundSource& owner, std::shared_ptr<SoundClip> clip, bool loop, bool oneShot);
  void StopVoice(VoiceId voice);
  void StopVoicesOf(const SoundSource& owner);
  void PauseVoicesOf(const SoundSource& owner, bool paused);
  bool IsSounding(VoiceId voice) const;
  double Elapsed(VoiceId voice) const;

 private:
  struct Voice {
    VoiceId id = 0;
    Handle<SoundSource> owner;
    std::shared_ptr<SoundClip> clip;
    bool loop = false;
    bool paused = false;
    double elapsed = 0;    // seconds of the clip heard so far
    float sentVolume = 1;  // the gain the device plays it at
    SoundCategory category = SoundCategory::kEffects;
    float peak = 0;        // the clip's loudest sample, 0..1
    bool doubled = false;  // the same clip already started this frame: not heard
    uint64_t frame = 0;    // the frame it started in
    float fade = 1;        // the fade-in or fade-out so far, 0..1
    float fadeIn = 0;      // seconds, from the source
    float fadeOut = 0;
    bool tail = false;     // stopped, fading out on its own
    float tailVolume = 0;  // the source's volume when it stopped
  };
  // A voice stopped by its source: gone at once, or a tail that fades out.
  bool Release(Voice& v);
  const Voice* Find(VoiceId voice) const;
  void Advance(float realDelta);
  bool Heard(const Voice& v) const { return !v.doubled && !v.paused; }
  float Gain(const Voice& v) const;
  static float SourceVolume(const Voice& v);
  // The duck for the voices heard now, and every voice's gain sent to the device where it changed.
  // `release`: seconds that passed, over which a duck that may come back up does so.
  void Remix(float release);

  Engine& engine_;
  std::shared_ptr<AudioBackend> backend_;
  std::vector<Voice> voices_;
  VoiceId nextVoice_ = 1;
  float volume_ = 1;
  bool paused_ = false;
  float categoryGain_[3] = {0.6f, 0.8f, 1.0f};  // music, effects, voice
  float duck_ = 1;
  float musicDim_ = 1, musicDimTarget_ = 1;
  std::deque<PlayedSound> played_;
  uint64_t playedTotal_ = 0;
};

// The global listener of the current engine: one volume over every sound, and a pause of all of
// them. Without an engine the calls are logged and ignored (volume() reads 1).
struct AudioListener {
  static float volume();
  static void SetVolume(float volume);
  static bool pause();
  static void SetPause(bool paused);
};

}  // namespace lip
