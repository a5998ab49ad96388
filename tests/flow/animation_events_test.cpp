// The operations that animation clips call: scene changes from the intro, the home click, the
// hand hint's loop counter, finished effects, the hint hand-over and the free-style tool bar.
#include "flow/animation_function_calling.h"
#include "flow_fixture.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "tools/matching.h"

namespace lip::test {
namespace {

class AnimationEventsTest : public FlowTest {
 protected:
  void SetUp() override {
    FlowTest::SetUp();
    // The slot index is class-wide; it starts at 0 here, and a test that needs another slot sets
    // it itself.
    NailClick::fingerNumber = 0;
  }
  // Puts the component on a new node and returns a pointer the engine's node owns. After a scene
  // load the tests call this again instead of using the old pointer.
  AnimationFunctionCalling* Calling(const char* name = "Anim") {
    return engine.CreateNode(name)->AddComponent<AnimationFunctionCalling>();
  }
};

// One row of the table below: the active scene, the counter's value, and whether SceneChange
// should end in the main selection.
struct SceneChangeCase {
  const char* scene;
  int switchScene;
  bool loads;
};

// SceneChange has two conditions: the intro scene is active and SwitchScene is not negative. The
// counters 0 and 3 pass and -1 does not; the last row pairs an allowed counter with another scene.
TEST_F(AnimationEventsTest, SceneChangeLeavesOnlyTheIntroAndOnlyWhenAllowed) {
  const SceneChangeCase cases[] = {{"0 Loading", 0, true},
                                   {"0 Loading", 3, true},
                                   {"0 Loading", -1, false},
                                   {"04 ScreenSelection 1", 0, false}};
  for (const SceneChangeCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.scene << " " << c.switchScene);
    // Each row enters its scene afresh, since the row before may have left for the main selection.
    engine.LoadSceneNow(c.scene);
    auto* calling = Calling();
    calling->SwitchScene = c.switchScene;
    calling->SceneChange();
    // A requested scene change takes effect during a frame, so the name is read only after one has
    // run.
    Frames(1);
    // Comparing two booleans covers both outcomes: a missing load fails a true row, an unwanted
    // one a false row.
    EXPECT_EQ(engine.activeSceneName() == "03 ScreenSelection", c.loads);
  }
  // Splash loads the main selection whatever the counter says.
  engine.LoadSceneNow("0 Loading");
  auto* calling = Calling();
  // The same counter value that stopped SceneChange above must not stop Splash.
  calling->SwitchScene = -1;
  calling->Splash();
  Frames(1);
  EXPECT_EQ(engine.activeSceneName(), "03 ScreenSelection");
}

TEST_F(AnimationEventsTest, IntroClipEventLoadsTheMainSelectionAtItsEnd) {
  engine.LoadSceneNow("0 Loading");
  Node* logo = engine.CreateNode("Logo");
  // The node stays inactive until the clip is among the animator's states, so activation begins
  // with the set-up complete.
  logo->SetActive(false);
  logo->AddComponent<AnimationFunctionCalling>();
  auto clip = std::make_shared<AnimationClip>();
  clip->name = "intro";
  clip->length = 2.5f;
  ClipEvent end;
  // The event sits exactly at the clip's length, the edge where a player that stops at the end
  // could miss it.
  end.time = 2.5f;
  end.op = "SceneChange";
  clip->events.push_back(end);
  logo->AddComponent<Animator>()->states.push_back({"intro", clip, 1});
  logo->SetActive(true);
  // The two waits bracket the event at 2.5 seconds: nothing has loaded at 2.4, and the change is
  // done by 2.6.
  Seconds(2.4f);
  EXPECT_EQ(engine.activeSceneName(), "0 Loading");
  Seconds(0.2f);
  EXPECT_EQ(engine.activeSceneName(), "03 ScreenSelection");
}

TEST_F(AnimationEventsTest, NewFolderRemembersTheSceneForDirectHome) {
  auto* calling = Calling();
  calling->NewFolder("06 FreeHand");
  Frames(1);
  EXPECT_EQ(engine.activeSceneName(), "06 FreeHand");
  // The first component belonged to the scene that was just left, so DirectHome is called on a new
  // one.
  calling = Calling();
  calling->DirectHomeChangeScene = "01 DailyReward";
  calling->DirectHome();
  Frames(1);
  EXPECT_EQ(engine.activeSceneName(), "01 DailyReward");
}

TEST_F(AnimationEventsTest, HomeClickAsksTheNextSceneToKeepItsOverlayOneSecondLater) {
  auto* calling = Calling("Home");
  calling->node()->AddComponent<SoundSource>()->playOnAwake = false;
  calling->Home();
  EXPECT_FALSE(AppController::VideoAdCall);
  // The checks at 0.9 and 1.1 seconds enclose the one-second delay without depending on the exact
  // frame.
  Seconds(0.9f);
  EXPECT_FALSE(AppController::VideoAdCall);
  Seconds(0.2f);
  EXPECT_TRUE(AppController::VideoAdCall);
  EXPECT_EQ(engine.activeSceneName(), "");  // the click alone changes no scene
}

TEST_F(AnimationEventsTest, HandHintHidesAfterItsNinthLoopOnly) {
  auto* calling = Calling("Hand");
  Node* hand = calling->node();
  // Calls 1 to 8 leave the hand shown and the ninth hides it.
  for (int call = 1; call <= 8; ++call) {
    calling->handFalse();
    EXPECT_TRUE(hand->activeSelf()) << "call " << call;
  }
  calling->handFalse();
  EXPECT_FALSE(hand->activeSelf());
  // The hand is shown again by the test, and calls 10 to 20 must leave it so. This tells a match
  // on exactly nine from a check for nine or more, which would hide it again.
  hand->SetActive(true);
  for (int call = 10; call <= 20; ++call) calling->handFalse();
  EXPECT_TRUE(hand->activeSelf());
}

TEST_F(AnimationEventsTest, KillMeRemovesTheCoinAndShowsItsEffect) {
  auto* calling = Calling("Coin");
  Node* effect = engine.CreateNode("Effect");
  effect->SetActive(false);
  calling->particals = effect;
  // A handle turns empty when its node is destroyed, so it can be tested after KillMe, where a raw
  // pointer would dangle.
  Handle<Node> coin = calling->node();
  calling->KillMe();
  Frames(1);
  EXPECT_FALSE(coin);
  EXPECT_TRUE(effect->activeSelf());
}

// The slot picked by fingerNumber moves from the hint to the finger, the share node appears and
// the hint goes away.
TEST_F(AnimationEventsTest, HandAnimationHandsTheChosenSlotToTheFinger) {
  auto* calling = Calling("Hint");
  Node* hint = calling->node();
  for (const char* slot : {"Slot0", "Slot1", "Slot2"}) hint->AddChild(slot)->SetLocalPosition({1, 2, 0});
  Node* share = engine.CreateNode("Share");
  share->SetActive(false);
  Node* finger = engine.CreateNode("Finger");
  finger->SetActive(false);
  // The small start scale makes the later check for 1 meaningful: HandAnimation has to restore it.
  finger->AddChild("Tip")->SetLocalScale({0.2f, 0.2f, 1});
  calling->share = share;
  calling->finger = finger;
  NailClick::fingerNumber = 1;

  calling->HandAnimation();
  EXPECT_TRUE(share->activeSelf());
  EXPECT_FALSE(hint->activeSelf());
  // Slot1 joins behind Tip, so the finger has two children and the slot is at index 1, with its x
  // of 1 unchanged.
  ASSERT_EQ(finger->childCount(), 2u);
  EXPECT_EQ(finger->child(1)->name(), "Slot1");
  EXPECT_FLOAT_EQ(finger->child(1)->position().x, 1);
  EXPECT_FLOAT_EQ(finger->child(0)->localScale().x, 1);
  EXPECT_TRUE(finger->activeSelf());
}

TEST_F(AnimationEventsTest, FreeStyleToolBarBecomesUsable) {
  auto* bar = Calling("FreeBar");
  Node* root = bar->node();
  root->SetActive(false);
  root->AddChild("Header");
  // The buttons sit two levels below the bar's second child, so enabling them has to reach down
  // through Tools and Row.
  Node* buttons = root->AddChild("Tools")->AddChild("Row");
  std::vector<Button*> all;
  for (const char* name : {"Lips", "Blush", "Eyes"}) {
    auto* b = buttons->AddChild(name)->AddComponent<Button>();
    b->interactable = false;
    all.push_back(b);
  }
  auto* hint = Calling("Hint");
  hint->freeHand = true;
  // With freeHand set, HandAnimation takes particals as the tool bar to open; KillMe shows the
  // same field as an effect.
  hint->particals = root;
  // The hint has a slot at index 0, matching fingerNumber, so an unwanted hand-over would show up
  // in the child counts.
  hint->node()->AddChild("Slot0");
  Node* finger = engine.CreateNode("Finger");
  finger->SetActive(false);
  hint->finger = finger;

  hint->HandAnimation();
  EXPECT_TRUE(root->activeSelf());
  for (Button* b : all) EXPECT_TRUE(b->interactable);
  EXPECT_FALSE(hint->node()->activeSelf());
  // The free-style hand hands no design slot over: that is the matching mode's finger.
  EXPECT_EQ(hint->node()->childCount(), 1u);
  EXPECT_EQ(finger->childCount(), 0u);
  EXPECT_FALSE(finger->activeSelf());
}

TEST_F(AnimationEventsTest, BlinkingMakesTheFiveToolGroupsTouchable) {
  auto* calling = Calling("Groups");
  Node* root = calling->node();
  // Six groups are built so that the last one proves the limit: indices 0 to 4 change and 5 stays
  // as it was.
  for (int i = 0; i < 6; ++i) {
    Node* group = root->AddChild("Group" + std::to_string(i));
    group->AddComponent<Image>()->raycastTarget = false;
    group->AddChild("Icon");
    group->AddChild("Glow")->SetActive(false);
  }
  calling->freeHandBlinking();
  for (int i = 0; i < 6; ++i) {
    Node* group = root->child(i);
    EXPECT_EQ(group->GetComponent<Image>()->raycastTarget, i < 5) << i;
    // Child 1 is Glow, since Icon was added first; it lights up only in the groups that become
    // touchable.
    EXPECT_EQ(group->child(1)->activeSelf(), i < 5) << i;
  }
}

}  // namespace
}  // namespace lip::test
