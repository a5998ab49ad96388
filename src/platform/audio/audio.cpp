/*
 * Keeps the list of sounding voices and decides from clip lengths and real time when each one
 * ends. A SoundSource asks the Audio module to start a voice and remembers the id of its main
 * clip, while one-shots are tracked only by their owner. Once per frame Advance passes on volume
 * changes, adds the elapsed time and removes ended voices, clearing the owner's id when its main
 * clip is done. Each change is made in the model and sent to a backend only if one is set.
 * AudioListener forwards the global volume and pause to the current engine's module.
 */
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

}  // namespace

// SoundSource ----------------------------------------------------------------------------------

void SoundSource::Describe(TypeBuilder<SoundSource>& t) {
  t.BuiltIn();
  t.Field("clip", &SoundSource::clip)
      .Field("loop", &SoundSource::loop)
      .Field("volume", &SoundSource::volume)
      .Field("playOnAwake", &SoundSource::playOnAwake)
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

void Audio::SetPaused(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  if (!backend_) return;
  if (paused)
    backend_->PauseAll();
  else
    backend_->ResumeAll();
}

// The clip must not be null and the owner must have a node; Play and PlayOneShot check both before
// calling.
VoiceId Audio::Start(SoundSource& owner, std::shared_ptr<SoundClip> clip, bool loop, bool oneShot) {
  Voice v;
  // Ids count up from 1, which leaves 0 free to mean no voice in SoundSource.
  v.id = nextVoice_++;
  v.owner = &owner;
  v.loop = loop;
  v.sentVolume = Volume01(owner.volume);
  v.clip = std::move(clip);
  // One-shots of a paused source wait with it.
  v.paused = oneShot && owner.paused_;

  played_.push_back({v.clip->name, owner.node()->Path(), engine_.time().frameCount, loop, oneShot});
  ++playedTotal_;
  // Each start adds one entry, so dropping one is enough to hold the limit. After 5003 starts with
  // no clearing, the record has 5000 entries and playedTotal_ reads 5003.
  if (played_.size() > kMaxRecord) played_.pop_front();

  if (backend_) {
    backend_->Play(v.id, v.clip, v.loop, v.sentVolume);
    if (v.paused) backend_->PauseVoice(v.id);
  }
  voices_.push_back(std::move(v));
  return voices_.back().id;
}

void Audio::StopVoice(VoiceId voice) {
  auto it = std::find_if(voices_.begin(), voices_.end(), [voice](const Voice& v) { return v.id == voice; });
  // An id whose voice has already ended is simply not found, and nothing is sent to the backend.
  if (it == voices_.end()) return;
  if (backend_) backend_->Stop(voice);
  voices_.erase(it);
}

void Audio::StopVoicesOf(const SoundSource& owner) {
  std::erase_if(voices_, [&](const Voice& v) {
    if (v.owner.get() != &owner) return false;
    if (backend_) backend_->Stop(v.id);
    return true;
  });
}

void Audio::PauseVoicesOf(const SoundSource& owner, bool paused) {
  for (Voice& v : voices_) {
    // Voices already in the wanted state are skipped, so the backend hears one call per change.
    if (v.owner.get() != &owner || v.paused == paused) continue;
    v.paused = paused;
    if (!backend_) continue;
    if (paused)
      backend_->PauseVoice(v.id);
    else
      backend_->ResumeVoice(v.id);
  }
}

const Audio::Voice* Audio::Find(VoiceId voice) const {
  for (const Voice& v : voices_)
    if (v.id == voice) return &v;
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
  std::erase_if(voices_, [&](Voice& v) {
    SoundSource* owner = v.owner.get();
    if (!owner) {
      // Its source went without a deactivation (a torn-down tree): nothing may keep sounding.
      if (backend_) backend_->Stop(v.id);
      return true;
    }
    float want = Volume01(owner->volume);
    if (want != v.sentVolume) {
      v.sentVolume = want;
      if (backend_) backend_->SetVoiceVolume(v.id, want);
    }
    // Volume was handled above, so a change made during a pause still reaches the backend. Only
    // the clock stands still.
    if (paused_ || v.paused) return false;
    v.elapsed += realDelta;
    if (v.loop) return false;
    // An empty clip has length 0 and so ends on the first step that is not paused.
    bool ended = v.elapsed + kEndSlack >= v.clip->length();
    // A one-shot that ends has a different id and must not make the source's main clip look
    // finished.
    if (ended && owner->voice_ == v.id) owner->voice_ = 0;
    return ended;
  });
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
