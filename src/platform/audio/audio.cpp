#include "platform/audio/audio.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"

namespace lip {
namespace {

// A real-time step can land a hair short of a clip's end through float sums; a millionth of a
// second is far below anything a player hears.
constexpr double kEndSlack = 1e-6;

// For example 1.5 gives 1 and -0.2 gives 0. Advance compares the result with the last sent volume,
// and a NaN let through would differ from itself and be sent again each frame.
float Volume01(float v) { return v >= 0 ? std::min(v, 1.0f) : 0.0f; }  // NaN reads as 0

// Null for a source without a node or an engine, which lets Stop, Pause and the queries run on a
// detached source.
Audio* FindAudio(const Component& c) {
  Engine* e = c.node() ? c.node()->engine() : nullptr;
  return e ? e->FindModule<Audio>() : nullptr;
}

float PeakOf(const SoundClip& clip) {
  int peak = 0;
  for (int16_t s : clip.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
  return static_cast<float>(peak) / 32768.0f;
}

}  // namespace

// SoundSource ----------------------------------------------------------------------------------

void SoundSource::Describe(TypeBuilder<SoundSource>& t) {
  t.BuiltIn();
  t.Field("clip", &SoundSource::clip)
      .Field("loop", &SoundSource::loop)
      .Field("volume", &SoundSource::volume)
      .Field("playOnAwake", &SoundSource::playOnAwake)
      .Field("fadeIn", &SoundSource::fadeIn)
      .Field("fadeOut", &SoundSource::fadeOut)
      .Op("Play", &SoundSource::Play)
      .Op("PlayOneShot", &SoundSource::PlayOneShot)
      .Op("Stop", &SoundSource::Stop)
      .Op("Pause", &SoundSource::Pause)
      .Op("UnPause", &SoundSource::UnPause);
}
LIP_COMPONENT(SoundSource);

void SoundSource::Play() {
  if (!live()) {
    LogWarning("Sound on \"{}\" not played: the source is not live", node() ? node()->Path() : "?");
    return;
  }
  if (!clip) {
    LogWarning("Sound on \"{}\" not played: no clip", node()->Path());
    return;
  }
  Audio& audio = node()->engine()->Module<Audio>();
  // The old clip's voice goes before the resume below, so it cannot start sounding again on its
  // way out.
  if (voice_) audio.StopVoice(voice_);
  // A paused source that is played again starts fresh; its held one-shots go on with it.
  if (paused_) audio.PauseVoicesOf(*this, false);
  paused_ = false;
  voice_ = audio.Start(*this, clip, loop, false);
}

void SoundSource::PlayOneShot(std::shared_ptr<SoundClip> oneShot) {
  if (!live()) {
    LogWarning("One-shot sound on \"{}\" not played: the source is not live", node() ? node()->Path() : "?");
    return;
  }
  if (!oneShot) {
    LogWarning("One-shot sound on \"{}\" not played: no clip", node()->Path());
    return;
  }
  // The returned id is dropped on purpose: voice_ stays with the main clip, and the one-shot is
  // reached through its owner by Stop, Pause and UnPause.
  node()->engine()->Module<Audio>().Start(*this, std::move(oneShot), false, true);
}

void SoundSource::Stop() {
  // The fields are reset even when no module is found, so the source does not stay marked as
  // paused or playing.
  if (Audio* audio = FindAudio(*this)) audio->StopVoicesOf(*this);
  voice_ = 0;
  paused_ = false;
}

void SoundSource::Pause() {
  if (paused_) return;
  Audio* audio = FindAudio(*this);
  if (!audio) return;
  audio->PauseVoicesOf(*this, true);
  // Start reads this flag too, so a one-shot begun from now on is held until UnPause.
  paused_ = true;
}

void SoundSource::UnPause() {
  if (!paused_) return;
  if (Audio* audio = FindAudio(*this)) audio->PauseVoicesOf(*this, false);
  paused_ = false;
}

bool SoundSource::isPlaying() const {
  if (!voice_ || paused_) return false;
  Audio* audio = FindAudio(*this);
  return audio && audio->IsSounding(voice_);
}

float SoundSource::time() const {
  Audio* audio = FindAudio(*this);
  return audio && voice_ ? static_cast<float>(audio->Elapsed(voice_)) : 0.0f;
}

void SoundSource::OnActivate() {
  if (playOnAwake && clip) Play();
}

void SoundSource::OnDeactivate() { Stop(); }

// Audio ----------------------------------------------------------------------------------------

Audio::Audio(Engine& engine) : engine_(engine) {}

Audio::~Audio() {
  if (backend_)
    for (const Voice& v : voices_) backend_->Stop(v.id);
}

void Audio::SetBackend(std::shared_ptr<AudioBackend> backend) {
  // The outgoing backend is told to stop each voice before it is released. The voices themselves
  // stay in the list, so what counts as playing does not change with the device.
  if (backend_)
    for (const Voice& v : voices_) backend_->Stop(v.id);
  backend_ = std::move(backend);
  if (!backend_) return;
  // A device that arrives late hears what is going on from here, not from each clip's start.
  backend_->SetMasterVolume(volume_);
  if (paused_) backend_->PauseAll();
  for (Voice& v : voices_) {
    // sentVolume is used rather than the owner's current volume, because Advance compares against
    // it and will send any difference.
    backend_->Play(v.id, v.clip, v.loop, v.sentVolume);
    if (v.paused) backend_->PauseVoice(v.id);
  }
}

void Audio::SetVolume(float volume) {
  volume_ = Volume01(volume);
  if (backend_) backend_->SetMasterVolume(volume_);
}

void Audio::SetCategoryGain(SoundCategory category, float gain) {
  categoryGain_[static_cast<int>(category)] = Volume01(gain);
  Remix(0);
}

size_t Audio::voiceCount() const {
  return static_cast<size_t>(
      std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.tail; }));
}

void Audio::DimMusic(float level) { musicDimTarget_ = Volume01(level); }

float Audio::SourceVolume(const Voice& v) {
  if (v.tail) return v.tailVolume;
  const SoundSource* owner = v.owner.get();
  return owner ? Volume01(owner->volume) : 0.0f;
}

float Audio::Gain(const Voice& v) const {
  if (v.doubled) return 0;
  const float dim = v.category == SoundCategory::kMusic ? musicDim_ : 1.0f;
  return SourceVolume(v) * v.fade * dim * categoryGain(v.category) * duck_;
}

bool Audio::Release(Voice& v) {
  const SoundSource* owner = v.owner.get();
  if (v.tail || v.fadeOut <= 0 || v.paused || paused_ || v.doubled || !owner) {
    if (backend_) backend_->Stop(v.id);
    return true;
  }
  v.tailVolume = Volume01(owner->volume);
  v.tail = true;
  v.owner = nullptr;
  return false;
}

void Audio::Remix(float release) {
  float sum = 0;
  for (const Voice& v : voices_)
    if (Heard(v)) sum += SourceVolume(v) * v.fade * categoryGain(v.category) * v.peak;
  const float target = sum > kHeadroom ? kHeadroom / sum : 1.0f;
  // Down at once, so the loud moment itself stays under; back up gently.
  duck_ = std::min(target, duck_ + release / kDuckRelease);
  for (Voice& v : voices_) {
    const float gain = Gain(v);
    if (gain == v.sentVolume) continue;
    const bool started = v.sentVolume >= 0;  // a voice being started is sent its gain as it plays
    v.sentVolume = gain;
    if (backend_ && started) backend_->SetVoiceVolume(v.id, gain);
  }
}

void Audio::SetPaused(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  if (!backend_) return;
  if (paused)
    backend_->PauseAll();
  else
    backend_->ResumeAll();
}

VoiceId Audio::Start(SoundSource& owner, std::shared_ptr<SoundClip> clip, bool loop, bool oneShot) {
  Voice v;
  v.id = nextVoice_++;
  v.owner = &owner;
  v.loop = loop;
  v.clip = std::move(clip);
  // One-shots of a paused source wait with it.
  v.paused = oneShot && owner.paused_;
  v.category = owner.category.value_or(loop ? SoundCategory::kMusic : SoundCategory::kEffects);
  v.fadeIn = oneShot ? 0.0f : std::max(0.0f, owner.fadeIn);
  v.fadeOut = oneShot ? 0.0f : std::max(0.0f, owner.fadeOut);
  v.fade = v.fadeIn > 0 ? 0.0f : 1.0f;
  v.peak = PeakOf(*v.clip);
  v.frame = engine_.time().frameCount;
  // Two buttons answering one tap, or two sparkles of one moment, are one sound to the ear.
  v.doubled = std::any_of(voices_.begin(), voices_.end(), [&](const Voice& o) {
    return !o.doubled && o.frame == v.frame && o.clip->name == v.clip->name;
  });

  played_.push_back({v.clip->name, owner.node()->Path(), engine_.time().frameCount, loop, oneShot});
  ++playedTotal_;
  if (played_.size() > kMaxRecord) played_.pop_front();

  // The others are turned down before the new one is heard.
  v.sentVolume = -1;
  voices_.push_back(v);
  Remix(0);
  const Voice& added = voices_.back();
  if (backend_) {
    backend_->Play(added.id, added.clip, added.loop, added.sentVolume);
    if (added.paused) backend_->PauseVoice(added.id);
  }
  return added.id;
}

void Audio::StopVoice(VoiceId voice) {
  auto it = std::find_if(voices_.begin(), voices_.end(), [voice](const Voice& v) { return v.id == voice; });
  if (it != voices_.end() && Release(*it)) voices_.erase(it);
}

void Audio::StopVoicesOf(const SoundSource& owner) {
  std::erase_if(voices_, [&](Voice& v) { return v.owner.get() == &owner && Release(v); });
}

void Audio::PauseVoicesOf(const SoundSource& owner, bool paused) {
  for (Voice& v : voices_) {
    if (v.owner.get() != &owner || v.paused == paused) continue;
    v.paused = paused;
  }
  // Voices coming back are counted in the duck before they are heard again.
  Remix(0);
  if (!backend_) return;
  for (Voice& v : voices_) {
    if (v.owner.get() != &owner) continue;
    if (paused)
      backend_->PauseVoice(v.id);
    else
      backend_->ResumeVoice(v.id);
  }
}

const Audio::Voice* Audio::Find(VoiceId voice) const {
  for (const Voice& v : voices_)
    if (v.id == voice && !v.tail) return &v;
  return nullptr;
}

bool Audio::IsSounding(VoiceId voice) const { return Find(voice) != nullptr; }

double Audio::Elapsed(VoiceId voice) const {
  const Voice* v = Find(voice);
  if (!v) return 0;
  double length = v->clip->length();
  // A loop's elapsed time keeps growing, so it is folded into the clip here: 5 seconds into a
  // looping 2-second clip reads 1. The length test keeps fmod from dividing by zero.
  return v->loop && length > 0 ? std::fmod(v->elapsed, length) : v->elapsed;
}

void Audio::Step(FramePhase phase) {
  // Time is counted at the start of a frame: the frame's delta is the real time that passed since
  // the previous one, so a clip started during frame N has heard exactly that much by frame N+1.
  if (phase == FramePhase::kInput) Advance(engine_.time().unscaledDeltaTime);
}

void Audio::Advance(float realDelta) {
  const float dimStep = realDelta / kDimSeconds;
  musicDim_ = musicDim_ < musicDimTarget_ ? std::min(musicDimTarget_, musicDim_ + dimStep)
                                          : std::max(musicDimTarget_, musicDim_ - dimStep);
  std::erase_if(voices_, [&](Voice& v) {
    if (v.tail) {
      if (paused_) return false;
      v.elapsed += realDelta;
      v.fade -= realDelta / v.fadeOut;
      const bool ended = v.fade <= 0 || (!v.loop && v.elapsed + kEndSlack >= v.clip->length());
      if (ended && backend_) backend_->Stop(v.id);
      return ended;
    }
    SoundSource* owner = v.owner.get();
    if (!owner) {
      // Its source went without a deactivation (a torn-down tree): nothing may keep sounding.
      if (backend_) backend_->Stop(v.id);
      return true;
    }
    if (paused_ || v.paused) return false;
    v.elapsed += realDelta;
    if (v.fade < 1) v.fade = std::min(1.0f, v.fade + realDelta / v.fadeIn);
    if (v.loop) return false;
    bool ended = v.elapsed + kEndSlack >= v.clip->length();
    if (ended && owner->voice_ == v.id) owner->voice_ = 0;
    return ended;
  });
  // Source volumes that changed, and the duck over what is left.
  Remix(realDelta);
}

std::vector<float> Audio::Render(double seconds, int sampleRate) const {
  const size_t frames = seconds > 0 && sampleRate > 0 ? static_cast<size_t>(seconds * sampleRate) : 0;
  std::vector<float> out(frames * 2, 0.0f);
  if (paused_) return out;
  for (const Voice& v : voices_) {
    const SoundClip& clip = *v.clip;
    const size_t length = clip.frames();
    if (!Heard(v) || length == 0 || clip.sampleRate <= 0 || clip.channels <= 0) continue;
    const float gain = v.sentVolume * volume_ / 32768.0f;
    const auto ch = static_cast<size_t>(clip.channels);
    for (size_t i = 0; i < frames; ++i) {
      auto at = static_cast<size_t>((v.elapsed + static_cast<double>(i) / sampleRate) * clip.sampleRate);
      if (v.loop)
        at %= length;
      else if (at >= length)
        break;
      const int16_t* s = &clip.samples[at * ch];
      out[2 * i] += gain * s[0];
      out[2 * i + 1] += gain * s[ch > 1 ? 1 : 0];
    }
  }
  return out;
}

// AudioListener --------------------------------------------------------------------------------

float AudioListener::volume() {
  Engine* e = Engine::CurrentOrNull();
  return e ? e->Module<Audio>().volume() : 1.0f;
}

void AudioListener::SetVolume(float volume) {
  Engine* e = Engine::CurrentOrNull();
  if (!e) {
    LogWarning("Listener volume {} ignored: no engine", volume);
    return;
  }
  e->Module<Audio>().SetVolume(volume);
}

// Without an engine this reads false.
bool AudioListener::pause() {
  Engine* e = Engine::CurrentOrNull();
  return e && e->Module<Audio>().paused();
}

void AudioListener::SetPause(bool paused) {
  Engine* e = Engine::CurrentOrNull();
  if (!e) {
    LogWarning("Listener pause ignored: no engine");
    return;
  }
  e->Module<Audio>().SetPaused(paused);
}

}  // namespace lip
