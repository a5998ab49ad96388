// Sound sources keep time by themselves (so headless runs agree with window runs) and drive a
// device only through the backend interface.
#include "platform/audio/audio.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "platform/core/log.h"

namespace lip {
namespace {

// What a mixer would have been told, one line per call.
class FakeBackend : public AudioBackend {
 public:
  // Tests compare the whole list, so an extra call or a changed order fails just like a missing
  // one.
  std::vector<std::string> calls;
  void Play(VoiceId v, const std::shared_ptr<SoundClip>& clip, bool loop, float volume) override {
    // For example "play 1 music loop 0.5" is voice 1 starting the clip music, looping, at volume
    // 0.5. The clip must not be null, as its name is read here.
    calls.push_back(fmt::format("play {} {} {} {}", v, clip->name, loop ? "loop" : "once", volume));
  }
  void Stop(VoiceId v) override { calls.push_back(fmt::format("stop {}", v)); }
  void SetVoiceVolume(VoiceId v, float volume) override {
    calls.push_back(fmt::format("volume {} {}", v, volume));
  }
  void PauseVoice(VoiceId v) override { calls.push_back(fmt::format("pause {}", v)); }
  void ResumeVoice(VoiceId v) override { calls.push_back(fmt::format("resume {}", v)); }
  void SetMasterVolume(float volume) override { calls.push_back(fmt::format("master {}", volume)); }
  void PauseAll() override { calls.push_back("pause all"); }
  void ResumeAll() override { calls.push_back("resume all"); }
};

// Only the length matters. At 1000 samples a second, half a second is 500 samples.
std::shared_ptr<SoundClip> Clip(std::string name, float seconds) {
  auto clip = std::make_shared<SoundClip>();
  clip->name = std::move(name);
  clip->sampleRate = 1000;
  clip->samples.resize(static_cast<size_t>(seconds * 1000));
  return clip;
}

class AudioTest : public ::testing::Test {
 protected:
  // A source on a node that is not live yet, so its fields are set before it activates.
  SoundSource* Source(std::shared_ptr<SoundClip> clip, bool playOnAwake = false, bool loop = false) {
    Node* n = engine.CreateNode("speaker");
    n->SetActive(false);
    auto* s = n->AddComponent<SoundSource>();
    s->clip = std::move(clip);
    s->playOnAwake = playOnAwake;
    s->loop = loop;
    // Activation is what starts a source with playOnAwake, so clip and loop have to be set above
    // this line.
    n->SetActive(true);
    return s;
  }
  Audio& audio() { return engine.Module<Audio>(); }
  Engine engine;
};

TEST_F(AudioTest, PlayingLastsTheClipLengthInRealTimeWhateverTheTimeScale) {
  struct Case {
    float timeScale;
  };
  // Scale 0 would freeze the clip and scale 3 would end it after ten frames if sound followed game
  // time.
  for (Case c : {Case{1}, Case{0}, Case{3}}) {
    SCOPED_TRACE(c.timeScale);
    engine.SetTimeScale(c.timeScale);
    SoundSource* s = Source(Clip("half", 0.5f));
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    // At 1/60 s a frame, 29 frames leave the 0.5 s clip just short of its end and the thirtieth
    // completes it. The voice is released in that same frame.
    engine.RunFrames(29);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 29 / 60.0f, 1e-4);
    engine.RunFrames(1);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(audio().voiceCount(), 0u);
  }
}

TEST_F(AudioTest, LoopingPlaysUntilStoppedAndReplayRestartsFromTheBeginning) {
  auto backend = std::make_shared<FakeBackend>();
  audio().SetBackend(backend);
  SoundSource* s = Source(Clip("music", 0.25f), false, true);
  s->Play();
  engine.RunFrames(100);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_NEAR(s->time(), std::fmod(100 / 60.0f, 0.25f), 1e-3);
  s->Play();  // a restart, not a second voice
  EXPECT_EQ(audio().voiceCount(), 1u);
  EXPECT_FLOAT_EQ(s->time(), 0);
  s->Stop();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(backend->calls, (std::vector<std::string>{"master 1", "play 1 music loop 0.6", "stop 1",
                                                      "play 2 music loop 0.6", "stop 2"}));
}

TEST_F(AudioTest, OneShotsPlayOverTheClipAndDoNotCountAsPlaying) {
  SoundSource* s = Source(Clip("voice", 1));
  s->PlayOneShot(Clip("click", 0.1f));
  // isPlaying speaks only for the source's own clip, while voiceCount includes the one-shots.
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(audio().voiceCount(), 1u);
  s->Play();
  s->PlayOneShot(Clip("click", 0.1f));
  EXPECT_TRUE(s->isPlaying());
  EXPECT_EQ(audio().voiceCount(), 3u);  // the earlier one-shot is not cut by Play
  // Six frames are 0.1 s, the length of both clicks, so only the main voice is left.
  engine.RunFrames(6);
  EXPECT_EQ(audio().voiceCount(), 1u);
  EXPECT_TRUE(s->isPlaying());
  s->PlayOneShot(Clip("click", 0.1f));
  // Stop ends the one-shots of the source too, unlike Play, which leaves them running.
  s->Stop();
  EXPECT_EQ(audio().voiceCount(), 0u);
  // A one-shot must not replace the clip that the source itself plays.
  EXPECT_EQ(s->clip->name, "voice");
}

TEST_F(AudioTest, EveryStartIsRecordedWithItsFrameAndNode) {
  SoundSource* s = Source(Clip("music", 1), true, true);
  engine.RunFrames(2);
  s->PlayOneShot(Clip("click", 0.1f));
  ASSERT_EQ(audio().played().size(), 2u);
  const PlayedSound& music = audio().played()[0];
  EXPECT_EQ(music.clip, "music");
  EXPECT_EQ(music.node, "speaker");
  // The music started inside Source, through playOnAwake and before any frame ran, hence frame 0.
  // The click came after two frames.
  EXPECT_EQ(music.frame, 0u);
  EXPECT_TRUE(music.loop);
  EXPECT_FALSE(music.oneShot);
  const PlayedSound& click = audio().played()[1];
  EXPECT_EQ(click.clip, "click");
  EXPECT_EQ(click.frame, 2u);
  EXPECT_TRUE(click.oneShot);
}

TEST_F(AudioTest, SourceStopsWhenItStopsBeingLiveAndPlaysOnAwakeEachActivation) {
  struct Case {
    const char* name;
    // A plain function pointer is enough, since none of the lambdas below captures anything.
    void (*leave)(Engine&, SoundSource*);
    // True where switching the source's own node and component on again revives it. Under an
    // inactive parent that is not enough, and a destroyed source must not be touched at all.
    bool comesBack;
  };
  const Case cases[] = {
      {"node off", [](Engine&, SoundSource* s) { s->node()->SetActive(false); }, true},
      {"disabled", [](Engine&, SoundSource* s) { s->SetEnabled(false); }, true},
      {"parent off",
       [](Engine& e, SoundSource* s) {
         Node* p = e.CreateNode("parent");
         s->node()->SetParent(p);
         p->SetActive(false);
       },
       false},
      {"destroyed", [](Engine& e, SoundSource* s) { e.Destroy(s->node()); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SoundSource* s = Source(Clip("music", 5), true, true);
    EXPECT_TRUE(s->isPlaying());
    c.leave(engine, s);
    // Checked before any frame runs: the voice has to go at once, not at the next update.
    EXPECT_EQ(audio().voiceCount(), 0u);
    if (c.comesBack) {
      EXPECT_FALSE(s->isPlaying());
      // One of these two calls undoes the way the source left and the other changes nothing, so
      // the same lines serve both cases.
      s->node()->SetActive(true);
      s->SetEnabled(true);
      EXPECT_TRUE(s->isPlaying());
      // Removed so that the voice counts of the next case start from zero.
      engine.Destroy(s->node());
    }
    engine.RunFrames(1);
    EXPECT_EQ(audio().voiceCount(), 0u);
  }
}

TEST_F(AudioTest, PauseHoldsTheSourceAndListenerPauseHoldsTimeForEveryone) {
  auto backend = std::make_shared<FakeBackend>();
  audio().SetBackend(backend);
  SoundSource* s = Source(Clip("voice", 0.5f));
  s->Play();
  engine.RunFrames(10);
  s->Pause();
  EXPECT_FALSE(s->isPlaying());
  engine.RunFrames(60);
  s->UnPause();
  EXPECT_TRUE(s->isPlaying());
  EXPECT_NEAR(s->time(), 10 / 60.0f, 1e-4);

  AudioListener::SetPause(true);
  EXPECT_TRUE(AudioListener::pause());
  engine.RunFrames(60);
  EXPECT_TRUE(s->isPlaying());  // the clip is held, not over
  EXPECT_NEAR(s->time(), 10 / 60.0f, 1e-4);
  AudioListener::SetPause(false);
  engine.RunFrames(20);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(backend->calls, (std::vector<std::string>{"master 1", "play 1 voice once 0.8", "pause 1",
                                                      "resume 1", "pause all", "resume all"}));
}

TEST_F(AudioTest, ListenerVolumeIsClampedAndReachesTheDeviceAlsoWhenItComesLate) {
  struct Case {
    float set, reads;
  };
  for (Case c :
       {Case{0, 0}, Case{1, 1}, Case{0.25f, 0.25f}, Case{-2, 0}, Case{7, 1}, Case{std::nanf(""), 0}}) {
    AudioListener::SetVolume(c.set);
    EXPECT_FLOAT_EQ(AudioListener::volume(), c.reads) << c.set;
  }
  AudioListener::SetVolume(0);
  SoundSource* s = Source(Clip("music", 5), true, true);
  s->volume = 0.5f;
  engine.RunFrames(1);
  auto backend = std::make_shared<FakeBackend>();
  audio().SetBackend(backend);
  s->volume = 2;  // a source's own volume is clamped as well
  engine.RunFrames(1);
  EXPECT_EQ(backend->calls, (std::vector<std::string>{"master 0", "play 1 music loop 0.3", "volume 1 0.6"}));
}

// A clip of `seconds` whose every sample is `level` of full scale.
std::shared_ptr<SoundClip> Loud(std::string name, float seconds, float level) {
  auto clip = Clip(std::move(name), seconds);
  std::fill(clip->samples.begin(), clip->samples.end(), static_cast<int16_t>(level * 32767));
  return clip;
}

TEST_F(AudioTest, EachKindOfSoundHasItsGainAndAClipAskedTwiceInAFrameIsHeardOnce) {
  auto backend = std::make_shared<FakeBackend>();
  audio().SetBackend(backend);
  SoundSource* music = Source(Clip("music", 5), false, true);
  SoundSource* voice = Source(Clip("chime", 5));
  voice->category = SoundCategory::kVoice;
  SoundSource* a = Source(Clip("click", 1));
  SoundSource* b = Source(a->clip);
  for (SoundSource* s : {music, voice, a, b}) s->Play();
  EXPECT_TRUE(b->isPlaying()) << "the second click still plays for its source";
  engine.RunFrames(1);
  a->Play();  // a frame later it is a sound of its own
  EXPECT_EQ(backend->calls,
            (std::vector<std::string>{"master 1", "play 1 music loop 0.6", "play 2 chime once 1",
                                      "play 3 click once 0.8", "play 4 click once 0", "stop 3",
                                      "play 5 click once 0.8"}));
  audio().SetCategoryGain(SoundCategory::kEffects, 0.5f);
  EXPECT_EQ(backend->calls.back(), "volume 5 0.5");
}

TEST_F(AudioTest, SoundsThatWouldSumPastFullScaleAreTurnedDownTogetherAndComeBackGently) {
  audio().SetCategoryGain(SoundCategory::kEffects, 1);
  SoundSource* bed = Source(Loud("bed", 5, 0.5f));
  bed->Play();
  EXPECT_FLOAT_EQ(audio().duck(), 1);
  SoundSource* hit = Source(Loud("hit", 0.1f, 0.9f));
  hit->Play();
  const float ducked = audio().duck();
  EXPECT_NEAR(ducked, Audio::kHeadroom / 1.4f, 1e-3);
  std::vector<float> mix = audio().Render(0.05);
  EXPECT_LE(*std::max_element(mix.begin(), mix.end()), Audio::kHeadroom + 1e-3f);
  engine.RunFrames(7);  // the hit is over
  EXPECT_FALSE(hit->isPlaying());
  EXPECT_GT(audio().duck(), ducked);
  EXPECT_LT(audio().duck(), 1) << "not back at once";
  engine.RunFrames(30);
  EXPECT_FLOAT_EQ(audio().duck(), 1);
  mix = audio().Render(0.05);
  EXPECT_NEAR(mix[0], 0.5f, 1e-3);
}

// Music that fades: it comes up from silence, steps back under a dialog and back, and when its
// node goes (as with its scene) it fades out as a tail that no longer plays for the source.
TEST_F(AudioTest, FadingMusicComesInStepsBackAndLeavesAsATail) {
  audio().SetCategoryGain(SoundCategory::kMusic, 1);
  SoundSource* music = Source(Loud("music", 2, 0.5f), false, true);
  music->fadeIn = 1;
  music->fadeOut = 0.5f;
  auto level = [&] { return audio().Render(0.01)[0]; };
  music->Play();
  EXPECT_FLOAT_EQ(level(), 0) << "from silence";
  engine.RunFrames(30);
  EXPECT_NEAR(level(), 0.25f, 0.01f);
  engine.RunFrames(40);
  EXPECT_NEAR(level(), 0.5f, 1e-3f);

  audio().DimMusic(0.4f);
  engine.RunFrames(6);
  EXPECT_GT(level(), 0.2f) << "eases down";
  engine.RunFrames(30);
  EXPECT_NEAR(level(), 0.2f, 1e-3f);
  audio().DimMusic(1);
  engine.RunFrames(30);
  EXPECT_NEAR(level(), 0.5f, 1e-3f);

  music->node()->SetActive(false);
  EXPECT_FALSE(music->isPlaying());
  EXPECT_EQ(audio().voiceCount(), 0u);
  EXPECT_EQ(audio().tailCount(), 1u);
  EXPECT_NEAR(level(), 0.5f, 1e-3f) << "not cut";
  engine.RunFrames(15);
  EXPECT_NEAR(level(), 0.25f, 0.02f);
  engine.RunFrames(16);
  EXPECT_EQ(audio().tailCount(), 0u);
  EXPECT_FLOAT_EQ(level(), 0);
}

TEST_F(AudioTest, PlaysThatCannotHappenAreLoggedAndChangeNothing) {
  // Two plays have no clip and two are on a node that is off, so each message is expected twice.
  // Neither a voice nor an entry in the played list may come of them.
  LogCapture log;
  SoundSource* noClip = Source(nullptr);
  noClip->Play();
  noClip->PlayOneShot(nullptr);
  SoundSource* off = Source(Clip("music", 1));
  off->node()->SetActive(false);
  off->Play();
  off->PlayOneShot(Clip("click", 1));
  EXPECT_EQ(audio().voiceCount(), 0u);
  EXPECT_TRUE(audio().played().empty());
  EXPECT_EQ(log.Count("no clip"), 2u);
  EXPECT_EQ(log.Count("not live"), 2u);
}

TEST_F(AudioTest, OperationsAreCallableByName) {
  SoundSource* s = Source(Clip("music", 1));
  EXPECT_TRUE(CallOperation(*s, "Play"));
  EXPECT_TRUE(s->isPlaying());
  // The clip travels inside a CallArg and has to arrive as the operation's own parameter type.
  EXPECT_TRUE(CallOperation(*s, "PlayOneShot", CallArg{Clip("click", 1)}));
  EXPECT_EQ(audio().voiceCount(), 2u);
  EXPECT_TRUE(CallOperation(*s, "Stop"));
  EXPECT_EQ(audio().voiceCount(), 0u);
}

}  // namespace
}  // namespace lip
