#include "flow/sound.h"

#include "platform/anim/tween.h"
#include "platform/audio/audio.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/render/renderer.h"
#include "platform/ui/picture.h"
#include "state/app_controller.h"

namespace lip {

LIP_COMPONENT(BgMusic);

// The music comes in gently with its scene and fades out under the next one rather than stopping.
void BgMusic::OnCreate() {
  if (SoundSource* source = GetComponent<SoundSource>()) {
    source->category = SoundCategory::kMusic;
    source->fadeIn = kFadeIn;
    source->fadeOut = kFadeOut;
  }
  AppController::soundCheck(node());
}

void MenuSound::Describe(TypeBuilder<MenuSound>& t) { t.Op("MenuSoundPlay", &MenuSound::MenuSoundPlay); }
LIP_COMPONENT(MenuSound);

void MenuSound::MenuSoundPlay() {
  if (!AppController::isSound) return;
  if (SoundSource* source = GetComponent<SoundSource>()) source->Play();
}

void MusicCheck::Describe(TypeBuilder<MusicCheck>& t) {
  t.Field("On", &MusicCheck::On);
  t.Field("off", &MusicCheck::off);
  t.Op("Music", &MusicCheck::Music);
}
LIP_COMPONENT(MusicCheck);

// The scene shows the "on" picture; a scene entered with sound off corrects it here.
void MusicCheck::OnCreate() {
  if (AppController::isSound) return;
  SetPicture(node(), off);
  if (SoundSource* source = GetComponent<SoundSource>()) source->SetEnabled(false);
}

void MusicCheck::Music() {
  // An open dialog swallows the press, so picture, volume and flag all stay as they are.
  if (AppController::IsDialog) return;
  Audio& audio = Engine::Current().Module<Audio>();
  if (AppController::isSound) {
    SetPicture(node(), off);
    audio.SetVolume(0);
  } else {
    SetPicture(node(), On);
    audio.SetVolume(1);
  }
  // Flipped last because the branch above reads the old value: with sound on, it sets the volume
  // to 0 and ends with isSound false.
  AppController::isSound = !AppController::isSound;
}

void RandomVoiceOver::Describe(TypeBuilder<RandomVoiceOver>& t) {
  t.Field("VoiceOver", &RandomVoiceOver::VoiceOver);
  t.Op("RandomCall", &RandomVoiceOver::RandomCall);
}
LIP_COMPONENT(RandomVoiceOver);

void RandomVoiceOver::OnCreate() {
  voiceOver = this;
  if (SoundSource* source = GetComponent<SoundSource>()) source->category = SoundCategory::kVoice;
}

void RandomVoiceOver::RandomCall() {
  LogInfo("voiceOver Calling");
  SoundSource* source = GetComponent<SoundSource>();
  // A request refused here ends before the toss, so isCalling keeps its earlier value.
  if (!AppController::isSound || !source || source->isPlaying()) return;
  int r = GameRandom().Range(0, 10);
  isCalling = r;
  if (r > 4) return;
  if (VoiceOver.empty()) {
    LogWarning("voice-over \"{}\": no clips", node()->name());
    return;
  }
  // Relies on the empty check above, since an empty list has no valid index; two clips give 0 or
  // 1.
  random = GameRandom().Range(0, static_cast<int>(VoiceOver.size()));
  source->clip = VoiceOver[random];
  source->Play();
}

void ShafelSound::Describe(TypeBuilder<ShafelSound>& t) {
  t.Field("g1", &ShafelSound::g1);
  t.Field("g2", &ShafelSound::g2);
  t.Op("Delay", &ShafelSound::Delay);
}
LIP_COMPONENT(ShafelSound);

void ShafelSound::Delay() {
  Tweens& tweens = Tweens::Get();
  // Each handle is tested alone, so one unset node does not keep the other from moving.
  if (Node* a = g1.get()) tweens.MoveX(a, 0, 1.0f);
  if (Node* b = g2.get()) tweens.MoveX(b, -10, 1.0f);
}

void SoundCallingOnAwake::Describe(TypeBuilder<SoundCallingOnAwake>& t) {
  t.Field("useTwo", &SoundCallingOnAwake::useTwo);
  t.Field("au", &SoundCallingOnAwake::au);
}
LIP_COMPONENT(SoundCallingOnAwake);

void SoundCallingOnAwake::OnActivate() {
  if (!useTwo) {
    AppController::soundCheck(node());
    return;
  }
  // The source is tested here because PlayBoth dereferences it at once, without a test of its own.
  if (AppController::isSound && GetComponent<SoundSource>()) StartRoutine(PlayBoth());
}

// The routine ends with the node's deactivation, so each activation plays the pair at most once.
Routine SoundCallingOnAwake::PlayBoth() {
  // Held as a handle and not as a raw pointer, because the source can be destroyed while the
  // routine waits.
  Handle<SoundSource> source = GetComponent<SoundSource>();
  source->Play();
  co_await WaitUntil([source] { return !source || !source->isPlaying(); });
  // The wait ends for a finished clip and for a lost source alike; this test tells them apart
  // before the source is used again.
  if (!source) co_return;
  if (Renderer* picture = GetComponent<Renderer>()) picture->SetEnabled(true);
  source->clip = au;
  source->Play();
}

}  // namespace lip
