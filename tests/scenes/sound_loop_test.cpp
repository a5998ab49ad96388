// Sound through the whole loop, on the game's own content: music in the grids, the levels and free
// style; a sound for every press; a right and a wrong colour that differ; a cue when a layer is
// done; the brush heard only while it moves.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "ads/in_app_review.h"
#include "flow/sound.h"
#include "paint/stroke_sound.h"
#include "platform/audio/audio.h"
#include "platform/ui/button.h"
#include "selection_scene.h"
#include "state/app_controller.h"

namespace lip::test {
namespace {

class SoundLoop : public SelectionContentScene {
 protected:
  Audio& audio() { return engine.Module<Audio>(); }

  // What started since `from`: clip names, looping or not as asked.
  std::vector<std::string> StartedSince(uint64_t from, bool loops) {
    std::vector<std::string> out;
    uint64_t n = audio().playedTotal() - audio().played().size();
    for (const PlayedSound& p : audio().played())
      if (n++ >= from && p.loop == loops) out.push_back(p.clip);
    return out;
  }

  void WalkButtons(Node* n, std::vector<std::string>& out) {
    if (n->GetComponent<Button>() && !n->GetComponent<MusicCheck>()) out.push_back(n->Path());
    for (const auto& c : n->children()) WalkButtons(c.get(), out);
  }
  // A level is entered from its grid; every place is waited past its loading screen.
  void Enter(const std::string& place) {
    if (place == "05 MatchingPlay") {
      EnterFirstGalaxyLevel();
      return;
    }
    Load(place);
    Wait(3.2f);
  }
  std::vector<std::string> Buttons() {
    std::vector<std::string> out;
    for (Node* root : engine.Roots()) WalkButtons(root, out);
    return out;
  }
};

const std::vector<std::string> kPlaces = {"04 ScreenSelection 1", "11 SpecialSelection", "05 MatchingPlay",
                                          "06 FreeHand"};
// Every scene with buttons, for the presses.
const std::vector<std::string> kScenesWithButtons = {
    "01 DailyReward", "02 Wash",          "03 ScreenSelection", "04 ScreenSelection 1", "05 MatchingPlay",
    "06 FreeHand",    "07 WipeOff",       "08 Doodle",          "09 Practice",          "11 SpecialSelection",
    "12 Gallery",     "20 DesignPractice"};

TEST_F(SoundLoop, TheGridsTheLevelsAndFreeStyleHaveMusic) {
  for (const std::string& place : kPlaces) {
    const uint64_t from = audio().playedTotal();
    Enter(place);
    Wait(0.2f);
    const std::vector<std::string> music = StartedSince(from, true);
    ASSERT_FALSE(music.empty()) << place;
    EXPECT_EQ(music.back(), place == "06 FreeHand" ? "free" : "play") << place;
  }
}

// Leaving a scene, its music fades out under the next one's instead of stopping; a dialog turns the
// music down while it is up.
TEST_F(SoundLoop, MusicFadesAcrossScenesAndStepsBackUnderADialog) {
  Load("03 ScreenSelection");
  Wait(3.2f);
  ASSERT_EQ(audio().tailCount(), 0u);
  auto loudest = [&](float seconds) {
    const std::vector<float> mix = audio().Render(seconds);
    float peak = 0;
    for (float v : mix) peak = std::max(peak, std::abs(v));
    return peak;
  };
  const float before = loudest(0.5f);
  ASSERT_GT(before, 0.01f);
  Load("04 ScreenSelection 1");
  EXPECT_EQ(audio().tailCount(), 1u) << "the menu's music goes on as a tail";
  EXPECT_GT(loudest(0.02f), before * 0.5f) << "not cut";
  Wait(BgMusic::kFadeOut + 0.1f);
  EXPECT_EQ(audio().tailCount(), 0u);

  Wait(BgMusic::kFadeIn);
  EXPECT_FLOAT_EQ(audio().musicDim(), 1);
  AppController::DialogOpened();
  Wait(Audio::kDimSeconds + 0.1f);
  EXPECT_FLOAT_EQ(audio().musicDim(), AppController::kMusicUnderDialog);
  AppController::DialogClosed();
  Wait(Audio::kDimSeconds + 0.1f);
  EXPECT_FLOAT_EQ(audio().musicDim(), 1);
}

// Each button of each scene, pressed on a fresh visit (with the dialog or panel it sits in shown).
TEST_F(SoundLoop, EveryPressMakesASound) {
  std::vector<std::string> silent;
  for (const std::string& place : kScenesWithButtons) {
    Enter(place);
    for (const std::string& path : Buttons()) {
      // What an earlier press changed (a stored key, a dialog's flag) is forgotten.
      ResetGameState();
      Enter(place);
      Frames(1);
      Node* n = engine.FindNode(path);
      if (!n) continue;
      std::vector<Node*> chain;
      for (Node* up = n; up; up = up->parent()) chain.push_back(up);
      for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->SetActive(true);
      const uint64_t from = audio().playedTotal();
      n->GetComponent<Button>()->Click();
      Frames(2);
      if (StartedSince(from, false).empty()) silent.push_back(place + ": " + path);
    }
  }
  for (const std::string& s : silent) ADD_FAILURE() << "no sound: " << s;
}

// The rate-us dialog, brought up by code over the main selection: its stars and "Not now" click too.
TEST_F(SoundLoop, TheReviewDialogsButtonsClick) {
  for (const char* button : {"Panel/Star1", "Panel/Star5", "Panel/NotNow"}) {
    Enter("03 ScreenSelection");
    LocalReviewService().LaunchReviewFlow(ReviewInfo{1}, [](int) {});
    Frames(1);
    Node* n = engine.FindNode(std::string("Review Dialog/") + button);
    ASSERT_NE(n, nullptr) << button;
    const uint64_t from = audio().playedTotal();
    n->GetComponent<Button>()->Click();
    Frames(2);
    EXPECT_FALSE(StartedSince(from, false).empty()) << "no sound: " << button;
  }
}

// Level 1 of galaxy: its first step's colour against the others, then the step painted.
TEST_F(SoundLoop, ARightAndAWrongColourDifferAndAFinishedLayerHasItsCue) {
  EnterFirstGalaxyLevel();
  const std::string swatches = "Level/Canvas/Steps/Step 1/Swatches/";
  Node* row = Find(swatches);
  ASSERT_NE(row, nullptr);
  int right = 0, wrong = 0;
  for (const auto& swatch : row->children()) {
    const uint64_t from = audio().playedTotal();
    Tap(swatches + swatch->name());
    const std::vector<std::string> started = StartedSince(from, false);
    auto has = [&](const char* clip) {
      return std::find(started.begin(), started.end(), clip) != started.end();
    };
    EXPECT_TRUE(has("Common Click")) << swatch->name();
    EXPECT_NE(has("right"), has("wrong")) << swatch->name();
    right += has("right");
    wrong += has("wrong");
  }
  EXPECT_EQ(right, 1) << "the step's colour";
  EXPECT_EQ(wrong, static_cast<int>(row->childCount()) - 1);
  Tap(swatches + "ruby");

  // Rows over the lips, twice, as a player paints them.
  const uint64_t from = audio().playedTotal();
  const Rect rest = ScreenRectOf(*Find("Level/BrushHolder/Brush/Rest"));
  for (int pass = 0; pass < 2 && Shown(swatches); ++pass) {
    DownAt({rest.x + rest.w / 2, rest.y + rest.h / 2});
    MoveTo({200, 280}, 10);
    for (int y = 280; y <= 440; y += 20) {
      MoveTo({520, static_cast<float>(y)}, 12);
      MoveTo({200, static_cast<float>(y + 10)}, 12);
    }
    Up();
    Wait(1.2f);
  }
  ASSERT_TRUE(Shown("Level/Canvas/Steps/Step 2")) << "the first step is not done";
  const std::vector<std::string> started = StartedSince(from, false);
  EXPECT_NE(std::find(started.begin(), started.end(), "layer"), started.end());
}

// The brush of a level: picked up and held still it is silent; a slow stroke is soft and dark, a
// quick one louder and brighter; still again, it stops.
TEST_F(SoundLoop, TheBrushSoundFollowsTheStroke) {
  EnterFirstGalaxyLevel();
  Tap("Level/Canvas/Steps/Step 1/Swatches/ruby");
  Node* brush = Find("Level/BrushHolder/Brush");
  ASSERT_NE(brush, nullptr);
  ASSERT_NE(brush->GetComponent<StrokeSound>(), nullptr);
  SoundSource* body = Find("Level/BrushHolder/Brush/Body")->GetComponent<SoundSource>();
  SoundSource* air = Find("Level/BrushHolder/Brush/Air")->GetComponent<SoundSource>();
  const Rect rest = ScreenRectOf(*Find("Level/BrushHolder/Brush/Rest"));
  const Vec2 start{rest.x + rest.w / 2, rest.y + rest.h / 2};
  DownAt(start);
  Wait(0.8f);
  EXPECT_FALSE(body->isPlaying()) << "held still";
  EXPECT_FALSE(air->isPlaying());

  MoveTo({start.x + 150, start.y}, 60);  // 150 px a second
  ASSERT_TRUE(body->isPlaying()) << "a slow stroke";
  const float slowBody = body->volume, slowAir = air->volume;
  for (int k = 0; k < 3; ++k) {  // 3600 px a second
    MoveTo({start.x - 150, start.y}, 5);
    MoveTo({start.x + 150, start.y}, 5);
  }
  EXPECT_GT(body->volume, slowBody * 1.5f);
  EXPECT_GT(air->volume / body->volume, 2 * slowAir / slowBody);

  Wait(0.8f);
  EXPECT_FALSE(body->isPlaying()) << "still again";
  EXPECT_FALSE(air->isPlaying());
  audio().SetCategoryGain(SoundCategory::kMusic, 0);
  const std::vector<float> after = audio().Render(0.1);
  EXPECT_LT(*std::max_element(after.begin(), after.end()), 1e-4f) << "nothing but the music";
}

// The clay wiped off by hand: no brush rides under the finger, the finger's own stroke sounds.
TEST_F(SoundLoop, TheWipeSoundsOnlyWhileTheFingerMoves) {
  Enter("07 WipeOff");
  audio().SetCategoryGain(SoundCategory::kMusic, 0);
  auto peak = [&] {
    const std::vector<float> mix = audio().Render(0.05);
    float p = 0;
    for (float v : mix) p = std::max(p, std::abs(v));
    return p;
  };
  EXPECT_LT(peak(), 1e-4f) << "opened";
  DownAt({200, 900});
  Wait(0.8f);
  EXPECT_LT(peak(), 1e-4f) << "the finger rests";
  for (int k = 0; k < 3; ++k) {
    MoveTo({520, 900}, 8);
    MoveTo({200, 940}, 8);
  }
  EXPECT_GT(peak(), 1e-3f) << "a quick stroke";
  Wait(0.8f);
  EXPECT_LT(peak(), 1e-4f) << "still again";
  Up();
}

}  // namespace
}  // namespace lip::test
