// The engine rules every part of the game relies on: lifecycle order, scheduled calls by name,
// named messages, routines, copies and destruction.
#include "platform/core/engine.h"

#include <gtest/gtest.h>

#include "platform/audio/audio.h"
#include "platform/core/component.h"
#include "platform/core/log.h"
#include "platform/core/routine.h"
#include "platform/render/particles.h"
#include "platform/render/sprite_renderer.h"

namespace lip {
namespace {

// Drives an Engine in fixed time steps and checks what its components saw, and in what order.
// Recorder components append a tagged line here for each lifecycle step and each operation called
// by name, and the tests compare the whole list or filter it with Only. The list is shared by the
// whole file: the fixture empties it before each of its tests, and a test empties it again once
// its scene is built, so that only the events under study remain. Scenes come from TestCatalog,
// whose functions build fresh nodes on every load.
std::vector<std::string> g_events;

// Logs its steps under tag, which is "?" until someone sets it. Steps that run before the tag is
// set are therefore logged under "?".
class Recorder : public Component {
 public:
  std::string tag = "?";
  Handle<Node> other;
  int hops = 0;
  // Invoke, SendMessage and SetNodeField reach members by the names given here. The three
  // operations differ in what they take (nothing, an integer, a text), which lets the tests check
  // how arguments are matched.
  static void Describe(TypeBuilder<Recorder>& t) {
    t.Field("tag", &Recorder::tag);
    t.Field("other", &Recorder::other);
    t.Op("Hop", &Recorder::Hop);
    t.Op("HopBy", &Recorder::HopBy);
    t.Op("Say", &Recorder::Say);
  }
  void Hop() {
    ++hops;
    g_events.push_back(tag + ".Hop");
  }
  void HopBy(int n) {
    hops += n;
    g_events.push_back(tag + ".HopBy" + std::to_string(n));
  }
  void Say(std::string s) { g_events.push_back(tag + ".Say:" + s); }

 protected:
  void OnCreate() override { g_events.push_back(tag + ".create"); }
  void OnActivate() override { g_events.push_back(tag + ".activate"); }
  void OnFirstRun() override { g_events.push_back(tag + ".first"); }
  void OnFrame() override { g_events.push_back(tag + ".frame"); }
  void OnDeactivate() override { g_events.push_back(tag + ".deactivate"); }
  void OnDestroy() override { g_events.push_back(tag + ".destroy"); }
};
// Registers the type, so that AddComponent("Recorder") can make one from its name alone.
LIP_COMPONENT(Recorder);

// A catalog of scenes built by functions, for tests.
class TestCatalog : public SceneCatalog {
 public:
  // A scene's position in this vector is its index. Each entry holds a function, not nodes,
  // because Build hands ownership of the nodes to its caller and the same scene may be asked for
  // again.
  std::vector<std::pair<std::string, std::function<std::vector<std::unique_ptr<Node>>()>>> scenes;
  // Gives -1 for an unknown name, and the first match if a name appears twice.
  int IndexOf(std::string_view name) const override {
    for (size_t i = 0; i < scenes.size(); ++i)
      if (scenes[i].first == name) return static_cast<int>(i);
    return -1;
  }
  std::string NameOf(int index) const override {
    return index >= 0 && index < static_cast<int>(scenes.size()) ? scenes[index].first : "";
  }
  // An unknown name yields no roots.
  std::vector<std::unique_ptr<Node>> Build(std::string_view name) override {
    int i = IndexOf(name);
    return i < 0 ? std::vector<std::unique_ptr<Node>>{} : scenes[i].second();
  }
};

// The tag is set only after AddComponent has returned, so tests clear g_events after calling this
// when they care about the exact list.
Recorder* Add(Node* n, std::string tag) {
  Recorder* c = n->AddComponent<Recorder>();
  c->tag = std::move(tag);
  return c;
}

// Keeps the events that contain step anywhere, in their order. It is a plain substring search:
// "Hop" also finds "HopBy", and "activate" also finds "deactivate".
std::vector<std::string> Only(const std::vector<std::string>& events, std::string_view step) {
  std::vector<std::string> out;
  for (const auto& e : events)
    if (e.find(step) != std::string::npos) out.push_back(e);
  return out;
}

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override { g_events.clear(); }
  Engine engine;
};

// Create and activate run as a pair for one node before the next, parent before child. First runs
// wait until the whole scene has been activated, so a first run may rely on every active node.
// They happen inside the load, which is why the next frame logs only frame steps. "Off" stays
// silent, as its node is inactive.
TEST_F(EngineTest, SceneLoadCreatesAndActivatesInTreeOrderBeforeAnyFirstRun) {
  auto catalog = std::make_shared<TestCatalog>();
  catalog->scenes.push_back({"A", [] {
                               std::vector<std::unique_ptr<Node>> roots;
                               auto a = std::make_unique<Node>("A");
                               // The node is still detached here, so the tag is in place before
                               // any step runs.
                               a->AddComponent<Recorder>()->tag = "A";
                               Node* b = a->AddChild("B");
                               b->AddComponent<Recorder>()->tag = "B";
                               auto off = std::make_unique<Node>("Off");
                               off->AddComponent<Recorder>()->tag = "Off";
                               off->SetActive(false);
                               roots.push_back(std::move(a));
                               roots.push_back(std::move(off));
                               return roots;
                             }});
  engine.SetSceneCatalog(catalog);
  ASSERT_TRUE(engine.LoadSceneNow("A"));
  EXPECT_EQ(g_events, (std::vector<std::string>{"A.create", "A.activate", "B.create", "B.activate", "A.first",
                                                "B.first"}));
  g_events.clear();
  engine.Frame(1 / 60.f);
  EXPECT_EQ(g_events, (std::vector<std::string>{"A.frame", "B.frame"}));
  EXPECT_EQ(engine.activeSceneName(), "A");
  EXPECT_EQ(engine.activeSceneIndex(), 0);
}

// Nothing is created until the whole chain of parents is active. The disabled "d" is then created
// without being activated, so it has nothing to undo when the root goes inactive again. The child
// keeps its own flag throughout.
TEST_F(EngineTest, DisabledComponentIsCreatedButNotActivatedAndInactiveParentHoldsChildren) {
  Node* root = engine.CreateNode("root");
  root->SetActive(false);
  Node* child = root->AddChild("child");
  Recorder* c = child->AddComponent<Recorder>();
  c->tag = "c";
  Recorder* d = child->AddComponent<Recorder>();
  d->tag = "d";
  d->SetEnabled(false);
  child->SetActive(true);  // under an inactive parent: only its own flag
  EXPECT_TRUE(g_events.empty());
  root->SetActive(true);
  EXPECT_EQ(g_events, (std::vector<std::string>{"c.create", "c.activate", "d.create"}));
  g_events.clear();
  root->SetActive(false);
  EXPECT_EQ(g_events, (std::vector<std::string>{"c.deactivate"}));
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_TRUE(child->activeSelf());
}

// A game component that, like the celebration particles, uses its node's engine parts from its
// own activation step: plays the node's sound and reads whether the others are live.
class PartsUser : public Component {
 public:
  static void Describe(TypeBuilder<PartsUser>&) {}
  std::vector<std::string> seen;

 protected:
  void OnCreate() override { Look("create"); }
  void OnActivate() override {
    Look("activate");
    if (auto* s = GetComponent<SoundSource>()) s->Play();
  }

 private:
  // Writes one line saying which of the node's engine parts are live at this step. A missing part
  // reads as false.
  void Look(const std::string& step) {
    auto* sound = GetComponent<SoundSource>();
    auto* particles = GetComponent<ParticleSystem>();
    auto* sprite = GetComponent<SpriteRenderer>();
    seen.push_back(fmt::format("{}: sound {} particles {} renderer {}", step, sound && sound->live(),
                               particles && particles->live(), sprite && sprite->live()));
  }
};
LIP_COMPONENT(PartsUser);

// The sound and the renderer are added after the game component, yet they must already be live
// when its own steps run. Otherwise Play in OnActivate would come too early.
TEST_F(EngineTest, EnginePartsOfANodeAreUsableFromTheFirstActivationStepOfItsComponents) {
  // The order of a celebration node of a level: particles, the game component, its sound, a renderer.
  Node* effect = engine.CreateNode("Celebration");
  effect->SetActive(false);
  effect->AddComponent<ParticleSystem>();
  auto* user = effect->AddComponent<PartsUser>();
  auto* sound = effect->AddComponent<SoundSource>();
  sound->clip = std::make_shared<SoundClip>();
  sound->clip->name = "sparkle";
  sound->clip->sampleRate = 1000;
  sound->clip->samples.resize(1000);
  effect->AddComponent<SpriteRenderer>();
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    // Cleared in each round, so the check after the loop sees the second round alone. That has no
    // create line, because a component is created only at its first activation.
    user->seen.clear();
    effect->SetActive(true);
    EXPECT_TRUE(sound->isPlaying());
    effect->SetActive(false);
  }
  EXPECT_EQ(user->seen, (std::vector<std::string>{"activate: sound true particles true renderer true"}));
  // A copy made at run time comes to life the same way, created and activated inside Instantiate.
  effect->SetActive(true);
  user->seen.clear();
  Node* copy = engine.Instantiate(*effect);
  auto* copied = copy->GetComponent<PartsUser>();
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->seen, (std::vector<std::string>{"create: sound true particles true renderer true",
                                                    "activate: sound true particles true renderer true"}));
  EXPECT_TRUE(copy->GetComponent<SoundSource>()->isPlaying());
}

TEST_F(EngineTest, ComponentBecomingLiveDuringAFrameRunsItsFirstRunBeforeRender) {
  struct Spawner : Component {
    Node* target = nullptr;
    void OnFrame() override {
      // The target is dropped after use, so the node is activated in one frame only.
      if (target) target->SetActive(true), target = nullptr;
    }
  };
  Node* late = engine.CreateNode("late");
  late->SetActive(false);
  Add(late, "late");
  Node* s = engine.CreateNode("spawner");
  s->AddComponent<Spawner>()->target = late;
  g_events.clear();
  engine.Frame(1 / 60.f);
  // Activated in the frame step, first run in the same frame, frame step only next frame.
  EXPECT_EQ(g_events, (std::vector<std::string>{"late.create", "late.activate", "late.first"}));
  g_events.clear();
  engine.Frame(1 / 60.f);
  EXPECT_EQ(g_events, (std::vector<std::string>{"late.frame"}));
}

// Time passes 0.01 s a frame. The first frame fires only the call with no delay. Twenty frames at
// scale 0 add nothing, five more reach 0.06 s and fire the 0.05 s call, and another five reach
// 0.11 s and fire the last. The checks stand clear of the exact due times, where rounding could
// tip them either way.
TEST_F(EngineTest, ScheduledCallsFireInDueOrderAndByScaledTime) {
  Node* n = engine.CreateNode("n");
  Recorder* r = Add(n, "n");
  engine.Frame(1 / 60.f);
  g_events.clear();
  r->Invoke("Hop", 0.1f);
  r->Invoke("Hop", 0.05f);
  r->Invoke("Hop", 0);  // next frame's pass
  engine.Frame(0.01f);
  EXPECT_EQ(Only(g_events, "Hop").size(), 1u);
  engine.SetTimeScale(0);
  engine.RunFrames(20, 0.01f);  // nothing fires at time scale 0
  EXPECT_EQ(r->hops, 1);
  engine.SetTimeScale(1);
  engine.RunFrames(5, 0.01f);  // past the 0.05 s call, not yet the 0.1 s one
  EXPECT_EQ(r->hops, 2);
  engine.RunFrames(5, 0.01f);
  EXPECT_EQ(r->hops, 3);
  EXPECT_FALSE(r->IsInvoking("Hop"));
}

TEST_F(EngineTest, RepeatingCallsCancelAndRejectBadRates) {
  Node* n = engine.CreateNode("n");
  Recorder* r = Add(n, "n");
  r->InvokeRepeating("Hop", 0.1f, 0.1f);
  engine.RunFrames(35, 0.01f);  // 0.35 s: at 0.1, 0.2, 0.3
  EXPECT_EQ(r->hops, 3);
  r->CancelInvoke("Hop");
  engine.RunFrames(30, 0.01f);
  EXPECT_EQ(r->hops, 3);

  // Each of the four calls below is refused with one log line: a rate too small, a negative rate,
  // an unknown name and an operation that needs an argument.
  LogCapture log;
  r->InvokeRepeating("Hop", 0, 0.000001f);
  r->InvokeRepeating("Hop", 0, -1);
  r->Invoke("Nope", 0);
  r->Invoke("HopBy", 0);  // takes an argument: not callable as a scheduled call
  EXPECT_FALSE(r->IsInvoking(""));
  EXPECT_EQ(log.lines().size(), 4u);
}

// Pending calls belong to the component, not to its enabled or active state, so the first Hop
// fires while both are off. Destroying the node drops the second.
TEST_F(EngineTest, CallsSurviveDisableAndInactivityButDieWithTheComponent) {
  Node* n = engine.CreateNode("n");
  Recorder* r = Add(n, "n");
  r->Invoke("Hop", 0.05f);
  r->SetEnabled(false);
  n->SetActive(false);
  engine.RunFrames(10, 0.01f);
  EXPECT_EQ(r->hops, 1);
  n->SetActive(true);
  r->Invoke("Hop", 0.05f);
  Handle<Recorder> h = r;
  engine.Destroy(n);
  EXPECT_FALSE(h);  // reads as none at once
  engine.RunFrames(10, 0.01f);
  // The component went with its node, so r may not be read any more. The engine's count of pending
  // calls shows that nothing was left behind.
  EXPECT_EQ(engine.pendingCallCount(), 0u);
}

// Receivers answer in component order. A disabled component still hears the message, but an
// inactive node hears nothing. A wrong argument type is not converted: 2.5 does not become 2, and
// hops stays 0.
TEST_F(EngineTest, NamedMessagesReachEveryComponentIncludingDisabledButNotInactiveNodes) {
  Node* n = engine.CreateNode("n");
  Recorder* a = n->AddComponent<Recorder>();
  a->tag = "a";
  Recorder* b = n->AddComponent<Recorder>();
  b->tag = "b";
  b->SetEnabled(false);
  g_events.clear();
  engine.SendMessage(n, "Say", std::string("hi"));
  EXPECT_EQ(g_events, (std::vector<std::string>{"a.Say:hi", "b.Say:hi"}));
  g_events.clear();
  n->SetActive(false);
  engine.SendMessage(n, "Say", std::string("hi"));
  EXPECT_TRUE(Only(g_events, "Say").empty());
  n->SetActive(true);
  LogCapture log;
  engine.SendMessage(n, "NobodyAnswers");
  EXPECT_EQ(log.Count("no receiver"), 1u);
  engine.SendMessage(n, "HopBy", 2.5f);  // a float for an integer operation: logged, skipped
  EXPECT_EQ(a->hops, 0);
}

class Waiter : public Component {
 public:
  std::vector<std::string> log;
  // Passes through each kind of wait once and logs a word after it, so the last word tells which
  // wait the routine is held by. The condition reads ready through this, so the component must
  // live as long as the routine does.
  Routine Steps() {
    log.push_back("start");
    co_await NextFrame();
    log.push_back("next");
    co_await WaitSeconds(0.05f);
    log.push_back("seconds");
    co_await WaitRealSeconds(0.05f);
    log.push_back("real");
    co_await WaitUntil([this] { return ready; });
    log.push_back("until");
    co_await EndOfFrame();
    log.push_back("end");
  }
  bool ready = false;
};

// The scaled wait of 0.05 s is still open after four frames of 0.01 s and over after six. The real
// wait then ends within six frames although the time scale is 0. Once ready is set, a single frame
// passes both the condition and the end-of-frame wait.
TEST_F(EngineTest, RoutinesWaitInEachWayAndStopWithTheNodeNotTheComponent) {
  Node* n = engine.CreateNode("n");
  Waiter* w = n->AddComponent<Waiter>();
  w->StartRoutine(w->Steps());
  EXPECT_EQ(w->log, (std::vector<std::string>{"start"}));  // runs up to the first wait
  engine.Frame(0.01f);
  EXPECT_EQ(w->log.back(), "next");
  engine.SetTimeScale(0);
  engine.RunFrames(10, 0.01f);  // scaled wait never ends at time scale 0
  EXPECT_EQ(w->log.back(), "next");
  engine.SetTimeScale(1);
  engine.RunFrames(4, 0.01f);
  EXPECT_EQ(w->log.back(), "next");
  engine.RunFrames(2, 0.01f);
  EXPECT_EQ(w->log.back(), "seconds");
  engine.SetTimeScale(0);
  engine.RunFrames(6, 0.01f);  // real seconds ignore the time scale
  EXPECT_EQ(w->log.back(), "real");
  w->SetEnabled(false);  // disabling does not stop routines
  w->ready = true;
  engine.Frame(0.01f);
  EXPECT_EQ(w->log.back(), "end");  // until, then end of the same frame

  // The second run is caught at its first wait. Turning the node off ends the routine for good, so
  // turning it on again does not resume it and the log keeps only "start".
  w->log.clear();
  w->StartRoutine(w->Steps());
  n->SetActive(false);
  n->SetActive(true);
  engine.RunFrames(5, 0.01f);
  EXPECT_EQ(w->log, (std::vector<std::string>{"start"}));
  EXPECT_EQ(engine.runningRoutineCount(), 0u);
}

TEST_F(EngineTest, RoutineOnInactiveNodeDoesNotStartAndRoutineMayStopItself) {
  struct SelfStop : Component {
    int steps = 0;
    Routine Run() {
      ++steps;
      // Stopping from inside does not cut the body short at this line. It runs on to the next
      // co_await and is never resumed, so steps stays at 1.
      StopAllRoutines();
      co_await NextFrame();
      ++steps;
    }
  };
  Node* n = engine.CreateNode("n");
  auto* s = n->AddComponent<SelfStop>();
  s->StartRoutine(s->Run());
  engine.RunFrames(3, 0.01f);
  EXPECT_EQ(s->steps, 1);
  n->SetActive(false);
  LogCapture log;
  // An id of 0 means that the routine was not started.
  EXPECT_EQ(s->StartRoutine(s->Run()), 0u);
  EXPECT_TRUE(log.Contains("inactive"));
}

// The copy's events carry the copied tag "p", so fields are in place before OnCreate runs. A
// reference to a node inside the copied tree is moved to the matching node of the copy, here child
// 0. First runs do not happen inside Instantiate but in the next frame.
TEST_F(EngineTest, InstantiatePointsReferencesIntoTheCopyAndRunsLifecycleInside) {
  Node proto("proto");
  Node* child = proto.AddChild("child");
  Recorder* r = proto.AddComponent<Recorder>();
  r->tag = "p";
  r->other = child;
  Recorder* outside = proto.AddComponent<Recorder>();
  Node keep("elsewhere");
  outside->other = &keep;         // a reference out of the copied tree stays as it is
  EXPECT_TRUE(g_events.empty());  // a detached template is never live

  Node* copy = engine.Instantiate(proto);
  EXPECT_EQ(g_events, (std::vector<std::string>{"p.create", "p.activate", "?.create", "?.activate"}));
  auto recorders = copy->GetComponents<Recorder>();
  ASSERT_EQ(recorders.size(), 2u);
  EXPECT_EQ(recorders[0]->other.get(), copy->child(0));
  EXPECT_NE(recorders[0]->other.get(), child);
  EXPECT_EQ(recorders[1]->other.get(), &keep);
  engine.Frame(0.01f);
  EXPECT_EQ(Only(g_events, "first").size(), 2u);
}

// Passing nullptr clears the field. An unknown field, or one that does not hold a node, gives
// false and one log line, and leaves the component as it was.
TEST_F(EngineTest, ANodeFieldIsSetFromCodeByItsNameOnAComponentOfAnyType) {
  Node* a = engine.CreateNode("A");
  Node* b = engine.CreateNode("B");
  Component* recorder = a->AddComponent("Recorder");
  ASSERT_NE(recorder, nullptr);
  EXPECT_TRUE(SetNodeField(*recorder, "other", b));
  EXPECT_EQ(static_cast<Recorder*>(recorder)->other.get(), b);
  EXPECT_TRUE(SetNodeField(*recorder, "other", nullptr));
  EXPECT_EQ(static_cast<Recorder*>(recorder)->other.get(), nullptr);
  LogCapture log;
  EXPECT_FALSE(SetNodeField(*recorder, "nothing", b));
  EXPECT_FALSE(SetNodeField(*recorder, "tag", b));  // a text, not a node
  EXPECT_EQ(static_cast<Recorder*>(recorder)->tag, "?");
  EXPECT_EQ(log.lines().size(), 2u);
}

// Deactivate and destroy steps run inside Destroy, and handles read as none from then on.
// Destroying "a" afterwards must not run the steps of "b" again, although "b" still hangs below it
// until the frame ends.
TEST_F(EngineTest, DestroyRunsNowAndNodeLeavesTreeAtEndOfFrame) {
  Node* root = engine.CreateNode("root");
  Node* a = root->AddChild("a");
  Add(a, "a");
  Node* b = a->AddChild("b");
  Add(b, "b");
  g_events.clear();
  Handle<Node> hb = b;
  engine.Destroy(b);
  engine.Destroy(a);  // an ancestor after a descendant: both go once
  EXPECT_EQ(g_events, (std::vector<std::string>{"b.deactivate", "b.destroy", "a.deactivate", "a.destroy"}));
  EXPECT_FALSE(hb);
  EXPECT_EQ(root->childCount(), 1u);  // still there until the end of the frame
  engine.Frame(0.01f);
  EXPECT_EQ(root->childCount(), 0u);
}

// GetComponent passes over a destroyed component at once, while the node's list still holds it.
// The second recorder on "b" is destroyed first by itself and then along with its node, so one
// frame end has to remove both without handling it twice.
TEST_F(EngineTest, ComponentDestroyedAloneLeavesItsNodeAtEndOfFrame) {
  Node* root = engine.CreateNode("root");
  Node* a = root->AddChild("a");
  Recorder* gone = Add(a, "a");
  Node* b = a->AddChild("b");
  Add(b, "b");
  Recorder* goneWithNode = Add(b, "b2");
  engine.Destroy(gone);
  engine.Destroy(goneWithNode);
  engine.Destroy(b);
  EXPECT_EQ(a->GetComponent<Recorder>(), nullptr);
  EXPECT_EQ(a->components().size(), 1u);  // still held until the end of the frame
  engine.Frame(0.01f);
  EXPECT_TRUE(a->components().empty());
  EXPECT_EQ(a->childCount(), 0u);
}

TEST_F(EngineTest, SceneLoadIsDeferredLastRequestWinsAndKeepAliveSurvives) {
  auto catalog = std::make_shared<TestCatalog>();
  for (const char* name : {"S0", "S1", "S2"}) {
    // The name is captured by value because the function runs long after the loop variable has
    // gone.
    catalog->scenes.push_back({name, [name] {
                                 std::vector<std::unique_ptr<Node>> roots;
                                 roots.push_back(std::make_unique<Node>(std::string(name) + "root"));
                                 return roots;
                               }});
  }
  engine.SetSceneCatalog(catalog);
  engine.LoadSceneNow("S0");
  Node* service = engine.CreateNode("service");
  Add(service, "service");
  engine.KeepAlive(service);
  g_events.clear();
  LogCapture log;
  // Both requests wait for the end of the frame, so S0 stays active until then. The second
  // replaces the first, and the log says that one was dropped. The index 2 stands for the third
  // scene in the catalog, S2.
  engine.LoadScene("S1");
  engine.LoadScene(2);
  EXPECT_EQ(engine.activeSceneName(), "S0");
  engine.Frame(0.01f);
  EXPECT_EQ(engine.activeSceneName(), "S2");
  EXPECT_TRUE(log.Contains("dropped"));
  EXPECT_NE(engine.FindNode("S2root"), nullptr);
  EXPECT_EQ(engine.FindNode("S0root"), nullptr);
  EXPECT_NE(engine.FindNode("service"), nullptr);
  // A kept node passes through the load without being activated a second time.
  EXPECT_TRUE(Only(g_events, "activate").empty() || Only(g_events, "service.activate").empty());
  // A load that fails leaves the current scene in place.
  EXPECT_FALSE(engine.LoadSceneNow("missing"));
  EXPECT_EQ(engine.activeSceneName(), "S2");
}

// Leaves a node behind when it goes, as a farewell effect would.
class Spawner : public Component {
 protected:
  // Runs while its own node is being destroyed, so node() and its engine must still be reachable
  // here.
  void OnDestroy() override { node()->engine()->CreateNode("echo"); }
};

// Each of the nine spawners adds a new root while the roots of the old scene are being taken down.
// Those late nodes have to go with the old scene, and no frame runs between the two loads to clear
// them up.
TEST_F(EngineTest, NodesMadeWhileTheSceneGoesAreNotCarriedIntoTheNextScene) {
  auto catalog = std::make_shared<TestCatalog>();
  catalog->scenes.push_back({"Busy", [] {
                               std::vector<std::unique_ptr<Node>> roots;
                               for (int i = 0; i < 9; ++i) {
                                 roots.push_back(std::make_unique<Node>("spawner"));
                                 roots.back()->AddComponent<Spawner>();
                               }
                               return roots;
                             }});
  catalog->scenes.push_back({"Calm", [] {
                               std::vector<std::unique_ptr<Node>> roots;
                               roots.push_back(std::make_unique<Node>("calm"));
                               return roots;
                             }});
  engine.SetSceneCatalog(catalog);
  ASSERT_TRUE(engine.LoadSceneNow("Busy"));
  ASSERT_TRUE(engine.LoadSceneNow("Calm"));
  EXPECT_EQ(engine.FindNode("echo"), nullptr);
  EXPECT_EQ(engine.FindNode("spawner"), nullptr);
  EXPECT_NE(engine.FindNode("calm"), nullptr);
}

// The child's (1, 0) is scaled to (2, 0), turned by 90 degrees to (0, 2) and moved by (1, 2),
// which gives (1, 4). SetPosition goes the other way and finds the local values that put the node
// at the world's origin. Moving "b" to index 0 pushes "a" to 1.
TEST_F(EngineTest, HierarchyPathsSiblingsAndWorldTransforms) {
  Node* root = engine.CreateNode("root");
  root->SetLocalPosition({1, 2, 0});
  root->SetLocalScale({2, 2, 1});
  root->SetLocalRotation(Quat::FromZ(90));
  Node* a = root->AddChild("a");
  Node* b = root->AddChild("b");
  a->SetLocalPosition({1, 0, 0});
  Vec3 p = a->position();
  EXPECT_NEAR(p.x, 1, 1e-5);
  EXPECT_NEAR(p.y, 4, 1e-5);
  a->SetPosition({0, 0, 0});
  EXPECT_NEAR(a->position().x, 0, 1e-5);
  EXPECT_NEAR(a->position().y, 0, 1e-5);
  b->SetSiblingIndex(0);
  EXPECT_EQ(root->child(0), b);
  EXPECT_EQ(a->siblingIndex(), 1);
  EXPECT_EQ(engine.FindNode("root/a"), a);
  EXPECT_EQ(a->Path(), "root/a");
  a->SetParent(nullptr);  // keeps its world placement
  EXPECT_NEAR(a->position().x, 0, 1e-5);
  EXPECT_EQ(engine.FindNode("a"), a);
  b->SetParent(a, false);
  EXPECT_EQ(engine.FindNode("a/b"), b);
}

// Uses a registry of its own, so the clash made here does not reach the shared one. The refused
// type leaves the first in place under the name, and Problems keeps the report.
TEST(ComponentRegistryTest, ASecondTypeUnderATakenNameIsRefusedAndReported) {
  ComponentRegistry registry;
  ComponentType first, second;
  first.name = second.name = "Brush";
  EXPECT_TRUE(registry.Add(&first));
  EXPECT_TRUE(registry.Add(&first));  // the same type again is no clash
  EXPECT_EQ(registry.Problems(), "");
  EXPECT_FALSE(registry.Add(&second));
  EXPECT_EQ(registry.Find("Brush"), &first);
  EXPECT_EQ(registry.Problems(), "two component types are registered as \"Brush\"");
}

// Looks at the shared registry, which also holds the types this file registers, so a test
// component may not take the name of a type of the game.
TEST(ComponentRegistryTest, TheGameRegistersEveryTypeUnderItsOwnName) {
  EXPECT_EQ(ComponentRegistry::Get().Problems(), "");
}

}  // namespace
}  // namespace lip
