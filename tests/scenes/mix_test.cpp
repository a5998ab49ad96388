// The mix on the game's own content: the loudest moments of play, summed as the sound device sums
// them, stay under full scale, and a scene that opens plays nothing it does not mean to.
#include <cmath>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "content_scene.h"
#include "platform/audio/audio.h"

namespace lip::test {
namespace {

struct Loudness {
  float peak = 0;   // full scale 1
  int clipped = 0;  // samples a 16-bit device cannot hold
};

Loudness Measure(const std::vector<float>& samples) {
  Loudness l;
  for (float s : samples) {
    l.peak = std::max(l.peak, std::abs(s));
    l.clipped += std::abs(s) > 32767.0f / 32768.0f;
  }
  return l;
}

float Dbfs(float peak) { return peak > 0 ? 20 * std::log10(peak) : -200.0f; }

class Mix : public ContentScene {
 protected:
  Audio& audio() { return engine.Module<Audio>(); }

  // Over the next `seconds` of sound, a frame at a time: what every frame's voices play until the
  // next one, so each part of the moment is heard at the gains it has then.
  Loudness Listen(const std::string& moment, float seconds) {
    std::vector<float> all;
    const int frames = static_cast<int>(seconds * 60);
    for (int f = 0; f < frames; ++f) {
      std::vector<float> part = audio().Render(1.0 / 60);
      all.insert(all.end(), part.begin(), part.end());
      Frames(1);
    }
    Loudness l = Measure(all);
    std::cout << moment << ": peak " << Dbfs(l.peak) << " dBFS, " << l.clipped << " clipped samples\n";
    return l;
  }

  // The sounds of a moment started in one frame from sources of their own, as the scene's nodes
  // start them.
  void Together(const std::vector<std::string>& clips) {
    for (const std::string& name : clips) {
      Node* n = engine.CreateNode(name);
      auto* source = n->AddComponent<SoundSource>();
      source->playOnAwake = false;
      source->clip = GetResources().LoadSoundClip(name);
      ASSERT_TRUE(source->clip) << name;
      source->Play();
    }
  }

  // The effects and voices that started since `from` (music is meant to start with a scene).
  std::vector<std::string> EffectsSince(uint64_t from) {
    std::vector<std::string> out;
    uint64_t n = audio().playedTotal() - audio().played().size();
    for (const PlayedSound& p : audio().played())
      if (n++ >= from && !p.loop) out.push_back(p.clip + " on " + p.node);
    return out;
  }
};

// The loudest moments of a level, over the music of the scene: the last layer's two sparkles and
// its cheer, the coin dialog's coin with the level's ending and a second cheer, and a swatch tap
// that two buttons answer.
TEST_F(Mix, TheLoudestMomentsStayUnderFullScale) {
  struct Moment {
    std::string name;
    std::vector<std::string> clips;
  };
  const std::vector<Moment> moments = {
      {"last layer", {"sfx/sparkle", "sfx/sparkle", "sfx/cheer"}},
      {"coin dialog", {"sfx/coin", "sfx/level_complete", "sfx/cheer"}},
      {"swatch tap", {"Common Click", "Common Click"}},
      {"right colour", {"Common Click", "Common Click", "sfx/right"}},
      {"layer done", {"sfx/layer", "sfx/sparkle", "Common Click"}},
      {"quick stroke", {"sfx/brush", "sfx/brush_air", "sfx/sparkle"}},
  };
  for (const Moment& m : moments) {
    Load("05 MatchingPlay");
    Node* music = engine.CreateNode("Music");
    auto* source = music->AddComponent<SoundSource>();
    source->playOnAwake = false;
    source->loop = true;
    source->volume = 0.5f;
    source->clip = GetResources().LoadSoundClip("music/calm");
    ASSERT_TRUE(source->clip);
    source->Play();
    Wait(0.5f);
    Together(m.clips);
    const Loudness l = Listen(m.name, 3.0f);
    EXPECT_LT(l.peak, 1.0f) << m.name;
    EXPECT_EQ(l.clipped, 0) << m.name;
  }
}

// The practice board's first seconds, as the scene itself plays them.
TEST_F(Mix, ThePracticeBoardOpensUnderFullScale) {
  Load("09 Practice");
  const Loudness l = Listen("practice opening", 2.0f);
  EXPECT_LT(l.peak, 1.0f);
  EXPECT_EQ(l.clipped, 0);
}

// Opening a scene: its music may start, nothing else.
TEST_F(Mix, AnOpeningSceneStartsNoEffectOfItsOwn) {
  for (const char* scene :
       {"04 ScreenSelection 1", "11 SpecialSelection", "06 FreeHand", "09 Practice", "20 DesignPractice"}) {
    const uint64_t from = audio().playedTotal();
    Load(scene);
    Wait(0.3f);
    EXPECT_EQ(EffectsSince(from), std::vector<std::string>{}) << scene;
  }
}

}  // namespace
}  // namespace lip::test
