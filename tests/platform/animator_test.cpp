// Animation clips and the animator: poses sampled from keys, events that fire once per pass, states,
// triggers and clip-end transitions, pausing, and clips loaded by resource path.
#include "platform/anim/animator.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

#include "platform/core/log.h"
#include "platform/render/renderer.h"
#include "platform/services/services.h"
#include "platform/temp_folder.h"

namespace lip {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// What an animation event reaches: the operations of the animated node's components.
class AnimEventLog : public Component {
 public:
  std::vector<std::string> calls;
  // Make points this at the animator on the same node, so Again can set a trigger from inside an
  // event of that animator.
  Handle<Animator> retrigger;  // "Again" sets the trigger "start" on it
  // Counts the Again calls. The first two set the trigger (1 and 2 are below 3) and the third does
  // not, so a clip that replays itself this way comes to rest after three passes.
  int agains = 0;
  static void Describe(TypeBuilder<AnimEventLog>& t) {
    t.Op("Hop", &AnimEventLog::Hop);
    t.Op("Count", &AnimEventLog::Count);
    t.Op("Say", &AnimEventLog::Say);
    t.Op("Point", &AnimEventLog::Point);
    t.Op("Again", &AnimEventLog::Again);
    t.Op("Vanish", &AnimEventLog::Vanish);
  }
  // Every call also goes here, which outlives the component (an event may destroy it).
  static std::vector<std::string>& Journal() {
    // One list for the whole process, shared by every test, so a test that reads it must clear it
    // first.
    static std::vector<std::string> journal;
    return journal;
  }
  void Hop() { Record("Hop"); }
  void Count(int n) { Record("Count" + std::to_string(n)); }
  void Say(std::string s) { Record("Say:" + s); }
  // A null node is a legal argument and is written as "none", which lets a test tell an unresolved
  // node from a call that never came.
  void Point(Node* n) { Record("Point:" + (n ? n->name() : std::string("none"))); }
  void Again() {
    Record("Again");
    if (++agains < 3) retrigger->SetTrigger("start");
  }
  void Vanish() {
    // Recorded before the destroy, because this component goes with its node and must not be used
    // afterwards.
    Record("Vanish");
    node()->engine()->Destroy(node());
  }
  void Record(std::string call) {
    // The copy has to come before the move: the other way round, calls would get a moved-from
    // string.
    calls.push_back(call);
    Journal().push_back(std::move(call));
  }
  size_t CountOf(const std::string& call) const { return std::count(calls.begin(), calls.end(), call); }
};
LIP_COMPONENT(AnimEventLog);

// A renderer that draws nothing. It only gives the animated node a colour whose alpha a track can
// change.
class Swatch final : public Renderer {
 public:
  void BuildDraw(DrawContext&) override {}
};
LIP_COMPONENT(Swatch);

// A field context that finds nothing: node names and asset paths looked up through it all give
// null. The clip files used below are reached through the root set on GetResources() instead.
class NoFiles : public FieldContext {
 public:
  Node* ResolveNode(std::string_view) override { return nullptr; }
  std::shared_ptr<Sprite> LoadSprite(std::string_view) override { return nullptr; }
  std::shared_ptr<Texture> LoadTexture(std::string_view) override { return nullptr; }
  std::shared_ptr<SoundClip> LoadSound(std::string_view) override { return nullptr; }
};

// Reads a JSON value into a component through the type's field table, the way a field is set by
// name. The name must be a field of the type, since the lookup result is used at once. A refused
// value gives false, with the reason in error when one is passed.
bool SetField(Component& c, const char* name, const json& value, std::string* error = nullptr) {
  NoFiles ctx;
  return c.type().FindField(name)->read(c, value, ctx, error);
}

// Parses a clip that is meant to be valid. A refusal fails the test with the parser's reason, but
// EXPECT does not stop the test, so the null clip is still returned.
std::shared_ptr<const AnimationClip> Clip(const json& j) {
  std::string error;
  auto clip = AnimationClip::Parse(j, &error);
  EXPECT_TRUE(clip) << error;
  return clip;
}

class AnimatorTest : public ::testing::Test {
 protected:
  // An animator with the given states on a node that comes to life after it is set up.
  Animator* Make(std::vector<AnimatorState> states, std::vector<AnimatorTransition> transitions = {}) {
    // The node is switched off while it is set up, because activation starts the first state.
    // States, transitions and the event log must all be in place by then.
    root->SetActive(false);
    auto* a = root->AddComponent<Animator>();
    a->states = std::move(states);
    a->transitions = std::move(transitions);
    log = root->AddComponent<AnimEventLog>();
    log->retrigger = a;
    root->SetActive(true);
    return a;
  }
  Engine engine;
  // Declared after engine, since its initialiser creates the node there. Tests that loop over
  // cases replace it with a fresh node.
  Node* root = engine.CreateNode("hand");
  AnimEventLog* log = nullptr;
};

// One event at the start, one in the middle and one exactly on the end, the two edges being the
// easy ones to miss or fire twice. It does not loop; the looping test adds that to its own copy.
const json kEventClip = {{"length", 1.0},
                         {"events",
                          {{{"time", 0}, {"op", "Hop"}},
                           {{"time", 0.5}, {"op", "Count"}, {"arg", 2}},
                           {{"time", 1.0}, {"op", "Say"}, {"arg", "end"}}}}};

// Traced at 0.25 s: the arm is a quarter of the way to (2, 4, 0), alpha is 1 - 0.25, and the badge
// is still on. At 0.75 s the badge has stepped off at its 0.5 key, and the rotation is halfway
// between its keys at 0.5 and 1, so 90 + 45 = 135. The track for missing/part matches no node and
// must not disturb the others.
TEST_F(AnimatorTest, SamplesKeysLinearlyAndStepsTheActiveFlag) {
  Node* arm = root->AddChild("arm");
  Node* badge = arm->AddChild("badge");
  auto* swatch = root->AddComponent<Swatch>();
  auto clip = Clip({{"length", 1.0},
                    {"tracks",
                     {{{"path", "arm"},
                       {"property", "localPosition"},
                       {"keys", {{{"time", 0}, {"value", {0, 0, 0}}}, {{"time", 1}, {"value", {2, 4, 0}}}}}},
                      {{"path", "arm/badge"},
                       {"property", "active"},
                       {"keys", {{{"time", 0}, {"value", true}}, {{"time", 0.5}, {"value", false}}}}},
                      {{"path", "arm"},
                       {"property", "rotationZ"},
                       {"keys", {{{"time", 0.5}, {"value", 90}}, {{"time", 1}, {"value", 180}}}}},
                      {{"path", ""},
                       {"property", "alpha"},
                       {"keys", {{{"time", 0}, {"value", 1}}, {{"time", 1}, {"value", 0}}}}},
                      {{"path", "missing/part"},
                       {"property", "scale"},
                       {"keys", {{{"time", 0}, {"value", {3, 3, 3}}}}}}}}});
  Make({{"Wave", clip, 1}});
  engine.Frame(0.25f);
  EXPECT_EQ(arm->localPosition(), Vec3(0.5f, 1, 0));
  EXPECT_TRUE(badge->activeSelf());
  EXPECT_NEAR(arm->localRotation().ZDegrees(), 90, 1e-3f) << "before the first key: the first key holds";
  EXPECT_NEAR(swatch->color.a, 0.75f, 1e-6f);
  engine.Frame(0.5f);
  EXPECT_EQ(arm->localPosition(), Vec3(1.5f, 3, 0));
  EXPECT_FALSE(badge->activeSelf());
  EXPECT_NEAR(arm->localRotation().ZDegrees(), 135, 1e-3f);
  // Time would now be 1.75 s, past the length of 1, so the last keys must hold.
  engine.Frame(1.0f);
  EXPECT_EQ(arm->localPosition(), Vec3(2, 4, 0)) << "a finished clip holds its last pose";
}

TEST_F(AnimatorTest, MalformedClipsAreRefusedWithTheReason) {
  // Each document breaks one rule. The text beside it is only a fragment of the expected message,
  // so the wording around it may change.
  const std::pair<json, const char*> cases[] = {
      {{{"tracks", {{{"path", "a"}, {"property", "size"}, {"keys", {{{"time", 0}, {"value", 1}}}}}}}},
       "unknown property"},
      {{{"tracks", {{{"path", "a"}, {"property", "scale"}}}}}, "expected keys"},
      {{{"tracks", {{{"path", "a"}, {"property", "active"}, {"keys", {{{"time", 0}, {"value", 1}}}}}}}},
       "true or false"},
      {{{"events", {{{"time", 1}}}}}, "needs an op"},
      {{{"events", {{{"time", 1}, {"op", "X"}, {"arg", {1, 2}}}}}}, "argument"},
      {{{"length", -1}}, "length"},
  };
  for (const auto& [j, reason] : cases) {
    std::string error;
    EXPECT_EQ(AnimationClip::Parse(j, &error), nullptr) << j.dump();
    EXPECT_NE(error.find(reason), std::string::npos) << error;
  }
}

TEST_F(AnimatorTest, EventsOfAClipThatEndsFireOnceIncludingTheEnd) {
  for (float dt : {0.1f, 0.5f, 3.0f}) {
    // The fixture serves every step size, so the previous hand is destroyed first. The frame of
    // zero seconds lets the engine run between the two without moving time on.
    for (Node* c : engine.Roots()) engine.Destroy(c);
    engine.Frame(0);
    root = engine.CreateNode("hand");
    Make({{"Once", Clip(kEventClip), 1}});
    // Three seconds in 30, 6 or 1 frames. The single 3 s frame passes all three events at once and
    // must still fire them in order, and the time left after the end must not fire any again.
    engine.RunFrames(static_cast<int>(3 / dt), dt);
    EXPECT_EQ(log->calls, (std::vector<std::string>{"Hop", "Count2", "Say:end"})) << dt;
  }
}

TEST_F(AnimatorTest, EventsOfALoopingClipFireOnEveryPassEvenAcrossOneLongUpdate) {
  // A copy, so that the shared clip stays one that ends.
  json looping = kEventClip;
  looping["loop"] = true;
  struct Case {
    int frames;
    float dt;
  };
  // Both cases cover 2.55 s. Hop falls at 0, 1 and 2, Count at 0.5, 1.5 and 2.5, and the end event
  // at 1 and 2 only, since the third pass is not finished. Stopping 0.05 s after the last event
  // keeps rounding in the 51 small steps from changing the counts.
  for (const Case c : {Case{51, 0.05f}, Case{1, 2.55f}}) {
    for (Node* n : engine.Roots()) engine.Destroy(n);
    engine.Frame(0);
    root = engine.CreateNode("hand");
    Make({{"Loop", Clip(looping), 1}});
    engine.RunFrames(c.frames, c.dt);  // 2.55 s: passes begin at 0, 1 and 2
    EXPECT_EQ(log->CountOf("Hop"), 3u) << c.dt;
    EXPECT_EQ(log->CountOf("Count2"), 3u) << c.dt;
    EXPECT_EQ(log->CountOf("Say:end"), 2u) << c.dt;
  }
}

// A node name that matches nothing still calls the operation, with null. The clip states no
// length, yet its event at 0.1 s has to fire: ten frames of 1/60 s reach about 0.167 s.
TEST_F(AnimatorTest, EventArgumentsReachTheOperation) {
  root->AddChild("thumb");
  auto clip = Clip({{"events",
                     {{{"time", 0}, {"op", "Point"}, {"node", "thumb"}},
                      {{"time", 0}, {"op", "Point"}, {"node", "nowhere"}},
                      {{"time", 0.1}, {"op", "Count"}, {"arg", 7}}}}});
  Make({{"A", clip, 1}});
  engine.RunFrames(10);
  EXPECT_EQ(log->calls, (std::vector<std::string>{"Point:thumb", "Point:none", "Count7"}));
}

TEST_F(AnimatorTest, TriggersWaitWhileInactiveAndClipEndsLeadOn) {
  auto idle = Clip({{"length", 1.0}, {"loop", true}});
  auto cheer = Clip({{"length", 0.5}, {"events", {{{"time", 0.5}, {"op", "Hop"}}}}});
  // The trigger "start" leads to Cheer, and the end of Cheer's clip leads back to Idle.
  Animator* a =
      Make({{"Idle", idle, 1}, {"Cheer", cheer, 1}}, {{"", "start", "Cheer"}, {"Cheer", "", "Idle"}});
  engine.Frame(0.1f);
  EXPECT_EQ(a->currentState(), "Idle");
  a->SetTrigger("start");
  root->SetActive(false);
  // Frames that pass while the node is off must not consume the trigger or act on it.
  engine.RunFrames(5);
  EXPECT_TRUE(a->triggerSet("start"));
  root->SetActive(true);
  // This frame consumes the trigger and already counts towards Cheer: 0.25 s here and 0.25 s in
  // the next frame reach its length of 0.5.
  engine.Frame(0.25f);
  EXPECT_EQ(a->currentState(), "Cheer");
  EXPECT_FALSE(a->triggerSet("start"));
  engine.Frame(0.25f);
  // The event on the clip's last instant fires although the same frame leaves the state.
  EXPECT_EQ(log->CountOf("Hop"), 1u);
  EXPECT_EQ(a->currentState(), "Idle");
}

// Again fires on the last instant of Cheer, just when its clip end would lead to Idle, so trigger
// and clip end meet in one update. Three passes of 0.5 s take 1.5 s, and 120 frames are 2 s, which
// leaves time to see that Idle stays.
TEST_F(AnimatorTest, AnEndEventThatSetsTheTriggerAgainReplaysTheState) {
  auto idle = Clip({{"length", 1.0}, {"loop", true}});
  auto cheer = Clip({{"length", 0.5}, {"events", {{{"time", 0.5}, {"op", "Again"}}}}});
  Animator* a =
      Make({{"Idle", idle, 1}, {"Cheer", cheer, 1}}, {{"*", "start", "Cheer"}, {"Cheer", "", "Idle"}});
  a->SetTrigger("start");
  engine.RunFrames(120);
  EXPECT_EQ(log->CountOf("Again"), 3u);  // two re-triggers, then it rests
  EXPECT_EQ(a->currentState(), "Idle");
}

// Disabling the component holds state and time, while switching the node off and on starts again
// from the first state at time 0.
TEST_F(AnimatorTest, EnabledFlagPausesAndAShownNodeStartsOver) {
  Node* arm = root->AddChild("arm");
  auto move =
      Clip({{"tracks",
             {{{"path", "arm"},
               {"property", "localPosition"},
               {"keys", {{{"time", 0}, {"value", {0, 0, 0}}}, {{"time", 1}, {"value", {1, 0, 0}}}}}}}}});
  Animator* a = Make({{"Rest", move, 1}, {"Swing", move, 2}});
  a->Play("Swing");
  engine.Frame(0.25f);
  EXPECT_EQ(arm->localPosition().x, 0.5f) << "speed 2";
  a->SetEnabled(false);
  // One second passes while disabled and must not count: the arm goes on from 0.5 and adds 0.1 s
  // at speed 2, giving 0.7.
  engine.RunFrames(10, 0.1f);
  a->SetEnabled(true);
  EXPECT_EQ(a->currentState(), "Swing");
  engine.Frame(0.1f);
  EXPECT_NEAR(arm->localPosition().x, 0.7f, 1e-5f);
  root->SetActive(false);
  root->SetActive(true);
  EXPECT_EQ(a->currentState(), "Rest");
  EXPECT_EQ(a->stateTime(), 0);
}

TEST_F(AnimatorTest, PlayRestartsRebindGoesHomeAndUnknownStatesAreLogged) {
  auto clip = Clip({{"length", 1.0}});
  Animator* a = Make({{"Home", clip, 1}, {"Away", clip, 1}});
  a->defaultState = "Home";
  // Called by name with a string argument, the same route an event or a scene takes, rather than
  // through the method.
  ASSERT_TRUE(CallOperation(*a, "Play", std::string("Away")));
  engine.Frame(0.5f);
  // Playing the state that is already current is a restart, so the 0.5 s just played are dropped.
  a->Play("Away");
  EXPECT_EQ(a->stateTime(), 0);
  a->SetTrigger("start");
  // Rebind returns to the default state and also clears triggers that are still waiting.
  a->Rebind();
  EXPECT_EQ(a->currentState(), "Home");
  EXPECT_FALSE(a->triggerSet("start"));
  LogCapture capture;
  a->Play("Nowhere");
  EXPECT_TRUE(capture.Contains("no state \"Nowhere\""));
  EXPECT_EQ(a->currentState(), "Home");
}

TEST_F(AnimatorTest, AnEventThatDestroysTheNodeEndsTheUpdate) {
  auto clip = Clip({{"events", {{{"time", 0.1}, {"op", "Vanish"}}, {{"time", 0.1}, {"op", "Hop"}}}}});
  Make({{"A", clip, 1}});
  // The journal is read here rather than log, which points to a component that is destroyed during
  // the update.
  AnimEventLog::Journal().clear();
  // Stops short of both events at 0.1 s. The next frame reaches 0.15 s and so meets both in one
  // update, Vanish first.
  engine.Frame(0.05f);
  engine.Frame(0.1f);  // the node goes; the second event must not run on it
  EXPECT_EQ(AnimEventLog::Journal(), (std::vector<std::string>{"Vanish"}));
  engine.RunFrames(3);
  EXPECT_EQ(engine.Roots().size(), 0u);
}

class ClipFilesTest : public AnimatorTest {
 protected:
  // Writes one good clip and one cut off in the middle of its JSON, then points the shared
  // resources at the folder. Each stream is a temporary that closes at the end of its statement,
  // so the files are complete before they are read.
  void SetUp() override {
    fs::create_directories(dir_ / "anim");
    std::ofstream(dir_ / "anim" / "hop.json") << json{{"length", 0.5}, {"loop", true}}.dump();
    std::ofstream(dir_ / "anim" / "broken.json") << "{\"length\": ";
    previousRoot_ = GetResources().root();
    GetResources().SetRoot(dir_);
  }
  void TearDown() override {
    // The resources outlive the test, so a root that was set before is put back for the tests that
    // follow.
    if (!previousRoot_.empty()) GetResources().SetRoot(previousRoot_);
  }
  testing::TempFolder folder_;
  // Must stay below folder_, because members are initialised in the order they are declared.
  const fs::path dir_ = folder_.path();
  fs::path previousRoot_;
};

TEST_F(ClipFilesTest, SceneFieldsTakeClipsInlineOrByPath) {
  root->SetActive(false);
  auto* a = root->AddComponent<Animator>();
  std::string error;
  // Each clip becomes a state as well: the one loaded by path takes the file's name, "hop", and
  // the inline one its own name. The states field then adds Fast behind them, which makes three.
  ASSERT_TRUE(SetField(*a, "clips", {"anim/hop", {{"name", "inline"}, {"length", 1}}}, &error)) << error;
  ASSERT_TRUE(SetField(*a, "states", {{{"name", "Fast"}, {"clip", "anim/hop"}, {"speed", 2}}}, &error))
      << error;
  ASSERT_TRUE(SetField(*a, "transitions", {{{"trigger", "go"}, {"to", "Fast"}}}, &error)) << error;
  ASSERT_TRUE(SetField(*a, "defaultState", "inline", &error)) << error;
  ASSERT_EQ(a->states.size(), 3u);
  EXPECT_EQ(a->states[0].name, "hop");
  EXPECT_TRUE(a->states[0].clip->loop);
  EXPECT_EQ(a->states[2].speed, 2);
  root->SetActive(true);
  // The named default wins over the first state in the list.
  EXPECT_EQ(a->currentState(), "inline");

  LogCapture capture;
  // A missing file is reported in the error text, and a file that does not parse is looked for in
  // the log, so the two cases are checked in different places.
  EXPECT_FALSE(SetField(*a, "clips", {"anim/missing"}, &error));
  EXPECT_NE(error.find("anim/missing"), std::string::npos);
  EXPECT_FALSE(SetField(*a, "clips", {"anim/broken"}, &error));
  EXPECT_TRUE(capture.Contains("anim/broken"));
  EXPECT_FALSE(SetField(*a, "transitions", {{{"to", "Fast"}}}, &error)) << "a clip end of any state";
  EXPECT_EQ(a->states.size(), 3u) << "a failed read changes nothing";
}

}  // namespace
}  // namespace lip
