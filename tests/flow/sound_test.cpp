// Sounds that start on their own, the shared play rule, the sound button and the voice-overs.
#include <memory>
#include <set>

#include "flow/sound.h"
#include "flow_fixture.h"
#include "platform/audio/audio.h"
#include "platform/ui/image.h"

namespace lip::test {
namespace {

std::shared_ptr<SoundClip> Clip(std::string name, float seconds) {
  auto clip = std::make_shared<SoundClip>();
  clip->name = std::move(name);
  clip->sampleRate = 1000;
  clip->samples.assign(static_cast<size_t>(seconds * 1000), 0);
  return clip;
}

class SoundTest : public FlowTest {
 protected:
  // An inactive node with a quiet source of `seconds` that does not start by itself.
  Node* Source(const char* name, float seconds = 1.0f) {
    Node* n = engine.CreateNode(name);
    n->SetActive(false);
    auto* s = n->AddComponent<SoundSource>();
    s->clip = Clip(name, seconds);
    s->playOnAwake = false;
    return n;
  }
  static SoundSource* Of(Node* n) { return n->GetComponent<SoundSource>(); }
};

TEST_F(SoundTest, SoundCheckDoesNotRestartAPlayingSource) {
  Node* n = Source("click", 2.0f);
  n->SetActive(true);
  AppController::soundCheck(n);
  Seconds(0.5f);
  float t = Of(n)->time();
  AppController::soundCheck(n);
  EXPECT_TRUE(Of(n)->isPlaying());
  EXPECT_GE(Of(n)->time(), t);

  // MenuSoundPlay, on the other hand, starts over.
  n->AddComponent<MenuSound>()->MenuSoundPlay();
  EXPECT_LT(Of(n)->time(), t);
}

TEST_F(SoundTest, NothingStartsWithSoundOff) {
  AppController::isSound = false;
  Node* music = Source("music");
  music->AddComponent<BgMusic>();
  Node* menu = Source("menu");
  menu->AddComponent<MenuSound>();
  Node* awake = Source("awake");
  awake->AddComponent<SoundCallingOnAwake>();
  for (Node* n : {music, menu, awake}) n->SetActive(true);
  menu->GetComponent<MenuSound>()->MenuSoundPlay();
  for (Node* n : {music, menu, awake}) EXPECT_FALSE(Of(n)->isPlaying()) << n->name();
}

TEST_F(SoundTest, SecondClipStartsOnlyAfterTheFirstHasEndedOncePerActivation) {
  Node* n = Source("first", 0.5f);
  auto* picture = n->AddComponent<Image>();
  picture->SetEnabled(false);
  auto* awake = n->AddComponent<SoundCallingOnAwake>();
  awake->useTwo = true;
  awake->au = Clip("second", 1.0f);
  std::shared_ptr<SoundClip> first = Of(n)->clip;

  n->SetActive(true);
  EXPECT_EQ(Of(n)->clip, first);
  EXPECT_TRUE(Of(n)->isPlaying());
  Seconds(0.4f);
  EXPECT_EQ(Of(n)->clip, first);
  EXPECT_FALSE(picture->enabled());
  Seconds(0.2f);
  EXPECT_EQ(Of(n)->clip, awake->au);
  EXPECT_TRUE(Of(n)->isPlaying());
  EXPECT_TRUE(picture->enabled());
  // The second clip ends and nothing follows it.
  Seconds(1.2f);
  EXPECT_FALSE(Of(n)->isPlaying());
}

TEST_F(SoundTest, SoundButtonFlipsTheSettingAndTheListenerVolumeExceptUnderADialog) {
  Node* n = engine.CreateNode("Sound");
  auto* picture = n->AddComponent<Image>();
  auto* check = n->AddComponent<MusicCheck>();
  check->On = std::make_shared<Sprite>();
  check->off = std::make_shared<Sprite>();
  picture->sprite = check->On;
  Audio& audio = engine.Module<Audio>();

  AppController::IsDialog = true;
  check->Music();
  EXPECT_TRUE(AppController::isSound);
  AppController::IsDialog = false;

  check->Music();
  EXPECT_FALSE(AppController::isSound);
  EXPECT_EQ(audio.volume(), 0);
  EXPECT_EQ(picture->sprite, check->off);
  check->Music();
  EXPECT_TRUE(AppController::isSound);
  EXPECT_EQ(audio.volume(), 1);
  EXPECT_EQ(picture->sprite, check->On);
}

TEST_F(SoundTest, VoiceOverPlaysHalfTheTimeAndNeverOverItself) {
  Node* n = Source("voice", 0.1f);
  auto* voice = n->AddComponent<RandomVoiceOver>();
  voice->VoiceOver = {Clip("a", 0.1f), Clip("b", 0.1f), Clip("c", 0.1f)};
  n->SetActive(true);
  EXPECT_EQ(RandomVoiceOver::voiceOver.get(), voice);

  int played = 0;
  std::set<std::shared_ptr<SoundClip>> heard;
  const int calls = 400;
  for (int i = 0; i < calls; ++i) {
    voice->RandomCall();
    if (Of(n)->isPlaying()) {
      ++played;
      heard.insert(Of(n)->clip);
      std::shared_ptr<SoundClip> speaking = Of(n)->clip;
      float at = Of(n)->time();
      voice->RandomCall();  // asked again while it speaks: nothing changes
      EXPECT_EQ(Of(n)->clip, speaking);
      EXPECT_EQ(Of(n)->time(), at);
      Of(n)->Stop();
    }
  }
  EXPECT_NEAR(played, calls / 2, calls / 8);
  EXPECT_EQ(heard.size(), 3u);
}

}  // namespace
}  // namespace lip::test
