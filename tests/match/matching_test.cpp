// The matching components: the target card, the step hand-over's share offer, the burst pool and
// the cheer.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include "match_fixture.h"
#include "paint/color_appear.h"
#include "platform/anim/animation_clip.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/image.h"

namespace lip::test {
namespace {

using MatchingTest = MatchTest;

// Slots and layers pair up by index: slot i takes the sprite of layer i, so the one layer without
// a picture leaves one slot empty. The markers do not pair up the same way: layer 4 belongs to
// marker 2, and the other four have to stay visible.
TEST_F(MatchingTest, TargetWithoutLayerFourHidesItsMarkerOnly) {
  Node* card = engine().CreateNode("Target");
  // The card is built inactive so that activating it at the end finds Task, hand and
  // circleItemAllow already filled. The results are read straight after that, with no frame run.
  card->SetActive(false);
  for (int i = 0; i < 7; ++i) card->AddChild("Slot")->AddComponent<SpriteRenderer>();
  Node* design = engine().CreateNode("Design");
  auto picture =
      Sprite::Create(Texture::FromTexels(1, 1, {Rgba8{1, 2, 3, 255}}, "layer"), {}, {0.5f, 0.5f}, 100);
  for (int i = 0; i < 7; ++i)
    design->AddChild("Layer")->AddComponent<SpriteRenderer>()->sprite = i == 4 ? nullptr : picture;
  Node* markers = engine().CreateNode("Markers");
  for (int i = 0; i < 5; ++i) markers->AddChild("Marker");
  NailClick* nail = card->AddComponent<NailClick>();
  nail->Task = true;
  nail->hand = design;
  nail->circleItemAllow = markers;
  card->SetActive(true);
  for (int i = 0; i < 7; ++i)
    EXPECT_EQ(card->child(i)->GetComponent<SpriteRenderer>()->sprite != nullptr, i != 4) << i;
  for (int i = 0; i < 5; ++i) EXPECT_EQ(markers->child(i)->activeSelf(), i != 2) << i;
}

// The counter freeShare is static and has to survive the scene loads. With four steps in each
// scene, the fifth hand-over is the first step of the second scene and the tenth is the second
// step of the third; the last two leave the counter at 2. Counting anew in each scene would never
// get past 4.
TEST_F(MatchingTest, EveryFifthHandOverOffersTheShareAcrossScenes) {
  int shown = 0;
  for (int scene = 0; scene < 3; ++scene) {
    engine().LoadSceneNow("05 MatchingPlay");
    Node* share = engine().CreateNode("Share");
    share->SetActive(false);
    for (int step = 0; step < 4; ++step) {
      Node* n = engine().CreateNode("Step");
      auto* next = n->AddComponent<NextDesignClick>();
      next->share = share;
      next->NextFingerFree();
      EXPECT_FALSE(n->activeSelf());
      if (share->activeSelf()) {
        ++shown;
        // The panel is hidden again so that the next offer can be seen as a new activation.
        share->SetActive(false);
        EXPECT_EQ(NextDesignClick::freeShare, 0);
      }
    }
  }
  EXPECT_EQ(shown, 2);  // the 5th and the 10th of 12 hand-overs
  EXPECT_EQ(NextDesignClick::freeShare, 2);
}

// The hand-over reaches the painter through circleAnimate, the layer whose child 0 holds it. Both
// the painter and its brush have to go, or the finished step would still react beside the next
// one.
TEST_F(MatchingTest, HandOverSwitchesOffTheStepsPainter) {
  Node* layer = engine().CreateNode("Layer");
  Node* paint = layer->AddChild("Paint");
  ColorAppear* painter = paint->AddComponent<ColorAppear>();
  Node* brush = engine().CreateNode("Brush");
  painter->burshDrag = brush;
  Node* step = engine().CreateNode("Step");
  step->AddComponent<NextDesignClick>()->circleAnimate = layer;  // one painter: no child 1
  step->GetComponent<NextDesignClick>()->NextFingerFree();
  EXPECT_FALSE(painter->enabled());
  EXPECT_FALSE(brush->activeSelf());
}

// A burst stays up for half a second. The second call at 0.3 s has to move the end from 0.5 s to
// 0.8 s: at 0.7 s something must still be shown, and at 0.85 s nothing. A timer left over from the
// first call would fail the check at 0.7 s.
TEST_F(MatchingTest, SecondBurstWithinHalfASecondRestartsTheTimer) {
  Node* pool = engine().CreateNode("Pool");
  std::vector<Node*> effects;
  for (int i = 0; i < 9; ++i) {
    effects.push_back(pool->AddChild("Burst"));
    effects.back()->SetActive(false);
  }
  auto* show = pool->AddComponent<ShowParticles>();
  for (Node* e : effects) show->particles.push_back(e);
  engine().RunFrames(1);
  // Which effect a call picks is left open, so one visible node among the first eight is enough.
  auto anyShown = [&] {
    for (int i = 0; i < 8; ++i)
      if (effects[i]->activeSelf()) return true;
    return false;
  };
  ShowParticles::ClickCall({1, 2, 0});
  Run(0.3f);
  ShowParticles::ClickCall({-1, 0, 0});
  EXPECT_TRUE(anyShown());
  Run(0.4f);  // 0.7 s after the first, 0.4 s after the second
  EXPECT_TRUE(anyShown());
  Run(0.15f);
  EXPECT_FALSE(anyShown());
  EXPECT_TRUE(ShowParticles::isDone);
}

// With one position the sequence is over after one end(): the count goes from 0 to 1, which equals
// the number of places, and play drops to false. The next PlayCheer has to set the count back to
// 0, or it would look for a second place that is not there.
TEST_F(MatchingTest, OnePositionCheerPlaysOnceAndStops) {
  Node* cheer = engine().CreateNode("Cheer");
  cheer->AddComponent<Animator>();
  cheer->AddComponent<trigerAnim>()->position = {{0.5f, 3, 0}};
  engine().RunFrames(1);
  EXPECT_FALSE(cheer->activeSelf());  // hidden until the scene shows it
  trigerAnim::PlayCheer();
  EXPECT_TRUE(trigerAnim::play);
  EXPECT_FLOAT_EQ(cheer->position().x, 0.5f);
  // The animator has no states here, so the test calls end() itself.
  cheer->GetComponent<trigerAnim>()->end();
  EXPECT_FALSE(trigerAnim::play);
  EXPECT_EQ(trigerAnim::count, 1);
  trigerAnim::PlayCheer();  // a new sequence starts from the first place
  EXPECT_EQ(trigerAnim::count, 0);
}

// The choice is kept in static fields, which other code can read without the slot. The slot is the
// second child, so its number is 1 and cannot be mistaken for a zero default; the unequal scale 2,
// 3, 1 likewise shows that y was not mixed up with another axis.
TEST_F(MatchingTest, ChosenSlotRemembersItselfAndTakesNoMoreTouches) {
  Node* row = engine().CreateNode("Row");
  row->AddChild("First");
  Node* slot = row->AddChild("Second");
  slot->SetLocalScale({2, 3, 1});
  Image* image = slot->AddComponent<Image>();
  Node* hand = engine().CreateNode("Hand");
  Animator* anim = hand->AddComponent<Animator>();
  AnimatorState state;
  state.name = "Pick";
  std::string err;
  // A name and a length are enough for a clip here: it animates nothing, and the test only asks
  // which state the animator is in.
  state.clip = AnimationClip::Parse(nlohmann::json{{"name", "Pick"}, {"length", 1.0}}, &err);
  anim->states.push_back(state);
  auto* nail = slot->AddComponent<NailClick>();
  nail->hand = hand;
  nail->ClickNail("Pick");
  EXPECT_EQ(NailClick::fingerNumber, 1);
  EXPECT_FLOAT_EQ(NailClick::NailScale.y, 3);
  EXPECT_EQ(NailClick::AnimationName1, "Pick");
  EXPECT_FALSE(image->raycastTarget);
  engine().RunFrames(1);
  EXPECT_EQ(anim->currentState(), "Pick");
}

}  // namespace
}  // namespace lip::test

namespace lip::test {
namespace {

// Builds celebrations whose activation is the event under test, and reads whether their sound is
// running.
class CelebrationTest : public MatchTest {
 protected:
  // An inactive celebration node with a quiet one-second sound.
  Node* Celebration(const char* name, bool destroy = false) {
    Node* n = engine().CreateNode(name);
    n->SetActive(false);
    auto* sound = n->AddComponent<SoundSource>();
    sound->clip = std::make_shared<SoundClip>();
    sound->clip->name = name;
    sound->clip->sampleRate = 1000;
    sound->clip->samples.assign(1000, 0);
    // With playOnAwake off, a sound that runs after activation was started by ParticlesWorking and
    // not by the source itself.
    sound->playOnAwake = false;
    n->AddComponent<ParticlesWorking>()->isDistroy = destroy;
    return n;
  }
  static bool Sounds(Node* n) { return n->GetComponent<SoundSource>()->isPlaying(); }
};

// The first celebration is silent and is remembered in the static g; those activated while g still
// refers to a node have sound. Loading a scene has to bring the silence back, which the second
// pass checks. The first node is looked at 2.9 s and 3.1 s after its activation, on both sides of
// the 3 s limit.
TEST_F(CelebrationTest, FirstCelebrationAfterASceneLoadIsSilent) {
  for (int scene = 0; scene < 2; ++scene) {
    SCOPED_TRACE(scene == 0 ? "first scene" : "after a scene load");
    if (scene > 0) engine().LoadSceneNow("05 MatchingPlay");
    Node* first = Celebration("Celebration 1");
    Node* second = Celebration("Celebration 2");
    first->SetActive(true);
    EXPECT_FALSE(Sounds(first));
    EXPECT_EQ(ParticlesWorking::g.get(), first);
    Run(0.2f);
    second->SetActive(true);
    EXPECT_TRUE(Sounds(second));
    // Each stays up for RestartTime (3 s), and its next activation has its sound.
    Run(2.7f);
    EXPECT_TRUE(first->activeSelf());
    Run(0.2f);
    EXPECT_FALSE(first->activeSelf());
    first->SetActive(true);
    EXPECT_TRUE(Sounds(first));
  }
}

TEST_F(CelebrationTest, DestroyingCelebrationGoesAfterItsTime) {
  Node* burst = Celebration("Burst", true);
  // The node is destroyed during the test, so it is followed through a handle, which then reads as
  // null; the plain pointer would dangle.
  const Handle<Node> handle = burst;
  burst->SetActive(true);
  Run(2.9f);
  EXPECT_NE(handle.get(), nullptr);
  Run(0.2f);
  EXPECT_EQ(handle.get(), nullptr);
  // The node it remembers is gone: the next celebration is silent again.
  Node* next = Celebration("Next");
  next->SetActive(true);
  EXPECT_FALSE(Sounds(next));
}

TEST_F(MatchingTest, TheFinaleShowsItsConfettiAndHandsTheLevelsEndOnOnceAfterItsPause) {
  Node* root = engine().CreateNode("Level");
  Node* dialog = root->AddChild("CoinDialog");
  dialog->SetActive(false);
  Node* resultNode = root->AddChild("Result");
  resultNode->AddComponent<Image>();
  resultNode->AddChild("Hint");
  MatchComplete* result = resultNode->AddComponent<MatchComplete>();
  // The dialog is on the result's list of nodes to activate, so its opening shows that the finale
  // reached MatchComplete.
  result->active.push_back(dialog);
  Node* confetti = root->AddChild("Confetti");
  confetti->SetActive(false);
  Node* finaleNode = root->AddChild("Finale");
  CelebrationPause* finale = finaleNode->AddComponent<CelebrationPause>();
  finale->result = resultNode;
  finale->confetti = confetti;
  finale->seconds = 1.5f;
  Run(0.1f);

  engine().SendMessage(finaleNode, "MatchingComplete");
  Run(0.05f);
  EXPECT_TRUE(confetti->activeSelf()) << "the confetti goes off at once";
  Run(1.3f);
  EXPECT_FALSE(dialog->activeSelf()) << "the finished lips stay in view first";
  engine().SendMessage(finaleNode, "MatchingComplete");  // a second end does not restart the wait
  Run(0.2f);
  EXPECT_TRUE(dialog->activeSelf()) << "the result follows after the pause";
  dialog->SetActive(false);
  Run(2.0f);
  EXPECT_FALSE(dialog->activeSelf()) << "and only once";
}

}  // namespace
}  // namespace lip::test
