// The parts of a run around the drawing: screen captures on their worker, input scripts driving the
// engine's input frame by frame, and the application's background events.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "app/script.h"
#include "app/session_recorder.h"
#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/device/application_events.h"
#include "platform/device/screen_capture.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"
#include "platform/scene/png.h"
#include "platform/temp_folder.h"
#include "platform/ui/input.h"

namespace lip {
namespace {

using testing::TempFolder;

// A 3 x 2 frame, bottom row first: red green blue, then white black grey.
bool SmallFrame(CapturedFrame& f) {
  f.width = 3;
  f.height = 2;
  f.texels = {{255, 0, 0, 255},     {0, 255, 0, 255}, {0, 0, 255, 255},
              {255, 255, 255, 255}, {0, 0, 0, 255},   {128, 128, 128, 255}};
  return true;
}

TEST(ScreenCaptureTest, TheFrameIsWrittenAndReportedInALaterFrame) {
  TempFolder dir;
  Engine engine;
  ScreenCapture& capture = engine.Module<ScreenCapture>();
  capture.SetFrameReader(SmallFrame);
  capture.SetDeliverNextFrame(true);
  int calls = 0;
  bool written = false;
  capture.RequestCapture(dir.path() / "shot.png", [&](bool ok) {
    ++calls;
    written = ok;
  });
  engine.Frame(1.0f / 60);
  EXPECT_EQ(calls, 0);  // never inside the frame that asked
  engine.Frame(1.0f / 60);
  ASSERT_EQ(calls, 1);
  EXPECT_TRUE(written);
  auto shot = ReadPngFile(dir.path() / "shot.png");
  ASSERT_TRUE(shot);
  EXPECT_EQ(shot->width(), 3);
  EXPECT_EQ(shot->height(), 2);
  EXPECT_EQ(shot->GetPixel32(0, 0), (Rgba8{255, 0, 0, 255}));
  EXPECT_EQ(shot->GetPixel32(2, 1), (Rgba8{128, 128, 128, 255}));
  engine.Frame(1.0f / 60);
  EXPECT_EQ(calls, 1);
}

// A capture of a subject (a photo of the look) is read through the subject reader with that
// subject; every capture of the whole screen in the frame shares one read of the frame; without a
// subject reader a subject's capture reads the whole frame.
TEST(ScreenCaptureTest, ASubjectIsReadApartAndTheWholeScreenOnceForAll) {
  TempFolder dir;
  Engine engine;
  ScreenCapture& capture = engine.Module<ScreenCapture>();
  int wholeReads = 0;
  std::vector<bool> subjectKept;
  capture.SetFrameReader([&](CapturedFrame& f) {
    ++wholeReads;
    return SmallFrame(f);
  });
  capture.SetSubjectReader([&](const ScreenCapture::Subject& subject, CapturedFrame& f) {
    subjectKept.push_back(subject(*engine.CreateNode("probe")->AddComponent<SpriteRenderer>()));
    f.width = f.height = 1;
    f.texels = {{9, 9, 9, 255}};
    return true;
  });
  capture.SetDeliverNextFrame(true);
  std::vector<bool> results;
  const auto note = [&](bool ok) { results.push_back(ok); };
  capture.RequestCapture(dir.path() / "whole-1.png", note);
  capture.RequestCapture(dir.path() / "look.png", note, false, [](const Renderer&) { return true; });
  capture.RequestCapture(dir.path() / "whole-2.png", note);
  engine.Frame(1.0f / 60);
  capture.Finish();
  EXPECT_EQ(results, (std::vector<bool>{true, true, true}));
  EXPECT_EQ(wholeReads, 1);
  EXPECT_EQ(subjectKept, (std::vector<bool>{true}));
  for (const char* whole : {"whole-1.png", "whole-2.png"})
    EXPECT_EQ(ReadPngFile(dir.path() / whole)->width(), 3);
  EXPECT_EQ(ReadPngFile(dir.path() / "look.png")->GetPixel32(0, 0), (Rgba8{9, 9, 9, 255}));

  capture.SetSubjectReader({});
  capture.RequestCapture(dir.path() / "look.png", note, false, [](const Renderer&) { return false; });
  capture.Finish();
  EXPECT_EQ(wholeReads, 2);
  EXPECT_EQ(ReadPngFile(dir.path() / "look.png")->width(), 3);
}

TEST(ScreenCaptureTest, AFailedWriteIsOneLineAndAFalseCallback) {
  TempFolder dir;
  LogCapture log;
  Engine engine;
  ScreenCapture& capture = engine.Module<ScreenCapture>();
  capture.SetFrameReader(SmallFrame);
  std::vector<bool> results;
  // A folder where the file should be, and a frame reader with nothing to read.
  std::filesystem::create_directories(dir.path() / "taken.png");
  capture.RequestCapture(dir.path() / "taken.png", [&](bool ok) { results.push_back(ok); });
  engine.Frame(1.0f / 60);
  capture.SetFrameReader([](CapturedFrame&) { return false; });
  capture.RequestCapture(dir.path() / "empty.png", [&](bool ok) { results.push_back(ok); });
  engine.Frame(1.0f / 60);
  capture.Finish();
  EXPECT_EQ(results, (std::vector<bool>{false, false}));
  EXPECT_EQ(log.Count("taken.png"), 1u);
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "empty.png"));
  EXPECT_EQ(capture.pendingCount(), 0u);
}

struct BadScript {
  const char* text;
  const char* message;
};

TEST(ScriptTest, ScriptsThatCannotRunSayWhereAndWhy) {
  const BadScript cases[] = {
      {"{", "not JSON"},
      {R"({"wait": 1})", "JSON array"},
      {R"([{"wait": 1}, {"jump": 2}])", "step 2"},
      {R"([{"wait": -1}])", "\"wait\" must be seconds"},
      {R"([{"tap": {"x": 1}}])", "\"x\" and \"y\""},
      {R"([{"move": {"x": 1, "y": 2}, "frames": 0}])", "\"frames\""},
      {R"([{"down": {"node": ""}}])", "node path"},
      {R"([{"screenshot": ""}])", "\"screenshot\""},
      {R"([{"tap": {"hint": 1}}])", "\"hint\" must be true"},
      {R"([{"dragHint": "twice"}])", "\"dragHint\""},
      {R"([{"wait": 0, "while": ""}])", "\"while\""},
      {R"([{"waitShown": "", "timeout": 1}])", "\"waitShown\""},
      // A key the step does not take, or a value of the wrong kind: a typo never runs as a default.
      {R"([{"wait": 1}, {"move": {"x": 1, "y": 2}, "fraems": 10}])", "step 2"},
      {R"([{"move": {"x": 1, "y": 2}, "fraems": 10}])", "unknown key \"fraems\""},
      {R"([{"waitScene": "03 ScreenSelection", "timout": 1}])", "unknown key \"timout\""},
      {R"([{"tap": {"x": 1, "y": 2}, "frames": 3}])", "unknown key \"frames\""},
      {R"([{"wait": 1, "tap": {"x": 1, "y": 2}}])", "not both"},
      {R"([{"tap": {"node": "Canvas/Play", "du": 1}}])", "unknown key \"du\""},
      {R"([{"tap": {"x": 1, "y": 2, "node": 3}}])", "\"node\" must be"},
      {R"([{"down": {"x": 1, "y": 2, "z": 3}}])", "unknown key \"z\""},
      {R"([{"tap": {"hint": true, "x": 1}}])", "unknown key \"x\""},
      {R"([{"move": {"x": 1, "y": 2}, "frames": 2.5}])", "\"frames\""},
      {R"([{"move": {"x": 1, "y": 2}, "frames": 4294967297}])", "\"frames\""},
      {R"([{"waitScene": "03 ScreenSelection", "timeout": "10"}])", "\"timeout\" must be seconds"},
      {R"([{"dragHint": true, "watch": -1}])", "\"watch\" must be seconds"},
      {R"([{"up": true}])", "\"up\" must be {}"},
      {R"([{"back": false}])", "\"back\" must be true"},
      {R"([{"focus": "no"}])", "\"focus\""},
      {R"([{"wait": "1"}])", "\"wait\" must be seconds"},
      {R"([{"pinch": {"x": 1, "y": 2}, "scale": 0}])", "\"scale\" must be a number above 0"},
      {R"([{"pinch": {"x": 1, "y": 2}, "notches": 1}])", "unknown key \"notches\""},
      {R"([{"wheel": {"x": 1, "y": 2}, "notches": "up"}])", "\"notches\" must be a number"},
      {R"([{"rightDrag": {"x": 1, "y": 2}, "frames": 3}])", "needs \"to\""},
  };
  for (const BadScript& c : cases) {
    std::string error;
    EXPECT_FALSE(Script::Parse(c.text, error)) << c.text;
    EXPECT_NE(error.find(c.message), std::string::npos) << c.text << " -> " << error;
  }
}

// Every script the project keeps (a JSON array of steps under scripts/, tests/ or bench/) reads
// with the same reader the program uses.
TEST(ScriptTest, EveryCommittedScriptReads) {
  int scripts = 0;
  for (const char* folder : {"scripts", "tests", "bench"}) {
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(std::string(LIP_SOURCE_DIR "/") + folder)) {
      if (entry.path().extension() != ".json") continue;
      std::ifstream in(entry.path());
      const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      if (text.find_first_not_of(" \t\r\n") == std::string::npos ||
          text[text.find_first_not_of(" \t\r\n")] != '[')
        continue;  // a scene or a data file, not steps
      ++scripts;
      std::string error;
      EXPECT_TRUE(Script::Parse(text, error)) << entry.path() << ": " << error;
    }
  }
  EXPECT_GT(scripts, 20);
}

// A file of 50,000 nested brackets, or a step that is a huge text: refused with a message of a line.
TEST(ScriptTest, DeepOrHugeStepsGetAShortMessage) {
  const std::string deep = std::string(50000, '[') + std::string(50000, ']');
  const std::string deepStep = "[" + std::string(50000, '[') + std::string(50000, ']') + "]";
  const std::string huge = "[{\"tap\": \"" + std::string(100000, 'x') + "\"}]";
  const BadScript cases[] = {
      {deep.c_str(), "deeper than"},
      {deepStep.c_str(), "deeper than"},
      {huge.c_str(), "step 1"},
  };
  for (const BadScript& c : cases) {
    std::string error;
    EXPECT_FALSE(Script::Parse(c.text, error));
    EXPECT_NE(error.find(c.message), std::string::npos) << error.substr(0, 200);
    EXPECT_LT(error.size(), 200u) << error.substr(0, 200);
  }
}

// Runs the script one frame at a time and notes the finger after every frame.
struct Trace {
  std::vector<Vec2> positions;
  std::vector<bool> held;
};

// `scene` changes the scene before frame i (a hand that moves, a node that goes).
Trace RunScript(Engine& engine, const std::string& text, int frames,
                const std::function<void(int)>& scene = nullptr) {
  std::string error;
  auto script = Script::Parse(text, error);
  EXPECT_TRUE(script) << error;
  ScriptRunner runner(std::move(*script), engine);
  Trace t;
  for (int i = 0; i < frames && !runner.finished(); ++i) {
    if (scene) scene(i);
    runner.BeforeFrame();
    engine.Frame(1.0f / 60);
    const Input& input = engine.Module<Input>();
    t.positions.push_back(input.mousePosition());
    t.held.push_back(input.mouseHeld());
    runner.AfterFrame();
  }
  EXPECT_FALSE(runner.failed()) << runner.error();
  return t;
}

TEST(ScriptTest, AMoveIsSpreadOverItsFramesAndATapLastsOneFrame) {
  Engine engine;
  Trace t = RunScript(engine, R"([{"down": {"x": 0, "y": 10}}, {"move": {"x": 100, "y": 50}, "frames": 4},
                                  {"up": {}}, {"tap": {"x": 7, "y": 8}}, {"wait": 0}])",
                      20);
  ASSERT_GE(t.positions.size(), 8u);
  const std::vector<Vec2> expected = {{0, 10}, {25, 20}, {50, 30}, {75, 40}, {100, 50}};
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_NEAR(t.positions[i].x, expected[i].x, 1e-3) << i;
    EXPECT_NEAR(t.positions[i].y, expected[i].y, 1e-3) << i;
    EXPECT_TRUE(t.held[i]) << i;
  }
  EXPECT_FALSE(t.held[5]);  // up
  EXPECT_EQ(t.positions[6], (Vec2{7, 8}));
  EXPECT_TRUE(t.held[6]);
  EXPECT_FALSE(t.held[7]);
}

// A pinch puts two fingers 200 px apart across its point and spreads them by its scale while their
// middle moves to "to", then lifts both; a wheel step turns the wheel over its point; a right drag
// hands its moves out over its frames.
TEST(ScriptTest, APinchSpreadsTwoFingersAndTheWheelAndRightDragReachTheInput) {
  Engine engine;
  std::vector<std::vector<Vec2>> fingers;
  std::vector<float> wheel;
  Vec2 dragged{};
  std::string error;
  auto script =
      Script::Parse(R"([{"pinch": {"x": 300, "y": 400}, "scale": 2, "to": {"x": 340, "y": 400}, "frames": 4},
                                  {"wheel": {"x": 50, "y": 60}, "notches": -2},
                                  {"rightDrag": {"x": 0, "y": 0}, "to": {"x": 30, "y": -60}, "frames": 3}])",
                    error);
  ASSERT_TRUE(script) << error;
  ScriptRunner runner(std::move(*script), engine);
  for (int i = 0; i < 20 && !runner.finished(); ++i) {
    runner.BeforeFrame();
    engine.Frame(1.0f / 60);
    const Input& input = engine.Module<Input>();
    std::vector<Vec2> down;
    for (const Touch& t : input.touches()) down.push_back(t.position);
    fingers.push_back(down);
    wheel.push_back(input.wheel());
    dragged = dragged + input.rightDrag();
    runner.AfterFrame();
  }
  ASSERT_FALSE(runner.failed()) << runner.error();
  ASSERT_GE(fingers.size(), 5u);
  EXPECT_EQ(fingers[0], (std::vector<Vec2>{{200, 400}, {400, 400}}));
  EXPECT_EQ(fingers[2], (std::vector<Vec2>{{170, 400}, {470, 400}})) << "halfway: 1.5 times apart, 20 px on";
  EXPECT_EQ(fingers[4], (std::vector<Vec2>{{140, 400}, {540, 400}})) << "lifted where they ended";
  EXPECT_EQ(fingers[5].size(), 0u);
  EXPECT_EQ(wheel[5], -2);
  EXPECT_NEAR(dragged.x, 30, 1e-3);
  EXPECT_NEAR(dragged.y, -60, 1e-3);
}

// The pointing hand as a player sees it: a 96-texel hand picture drawn 96 px wide (its fingertip
// 15 px left of and 37 px above its middle), a little smaller while it presses. Each period of 40
// frames it rests at (100, 100) for 10 frames, presses and moves 10 px a frame to the right for 10,
// then waits lifted at (300, 300).
struct PointingHand {
  Node* node;
  explicit PointingHand(Engine& engine) : node(engine.CreateNode("Hand")) {
    auto* r = node->AddComponent<SpriteRenderer>();
    r->sprite = Sprite::Create(Texture::Create(96, 96, "icon_hand"));
    r->sprite->name = "icon_hand";
  }
  void Pose(int frame) {
    const int f = frame % 40;
    const bool pressed = f >= 10 && f < 20;
    const float x = f < 10 ? 100.0f : f < 20 ? 100.0f + 10 * (f - 10) : 300.0f;
    node->SetPosition({x, f < 20 ? 100.0f : 300.0f, 0});
    const float scale = pressed ? 86 : 100;
    node->SetLocalScale({scale, scale, 1});
  }
  static Vec2 Tip(float x, float y, float scale) { return {x - 15 * scale, y + 37 * scale}; }
};

TEST(ScriptTest, TheFingerDoesWhatThePointingHandDidWhilePressedAndAgainOnceItIsGone) {
  Engine engine;
  PointingHand hand(engine);
  // The hand goes away once the finger is down, as the game's hint does.
  Trace t = RunScript(engine, R"([{"dragHint": true, "watch": 2}, {"wait": 0.1},
                                  {"dragHint": "again"}, {"wait": 0.1}])",
                      200, [&](int i) {
                        hand.Pose(i);
                        if (i == 22) hand.node->SetActive(false);
                      });
  std::vector<std::vector<Vec2>> strokes;
  for (size_t i = 0; i < t.held.size(); ++i) {
    if (!t.held[i]) continue;
    if (i == 0 || !t.held[i - 1]) strokes.emplace_back();
    strokes.back().push_back(t.positions[i]);
  }
  ASSERT_EQ(strokes.size(), 2u) << "the gesture, then the same once more";
  for (const auto& stroke : strokes) {
    ASSERT_EQ(stroke.size(), 10u);
    for (int k = 0; k < 10; ++k) {
      const Vec2 tip = PointingHand::Tip(100.0f + 10 * k, 100, 0.86f);
      EXPECT_NEAR(stroke[k].x, tip.x, 0.01) << k;
      EXPECT_NEAR(stroke[k].y, tip.y, 0.01) << k;
    }
  }
}

TEST(ScriptTest, AStepWithWhileRunsOnlyWhileItsNodeShowsAndAHintTapLandsOnTheFingertip) {
  Engine engine;
  PointingHand hand(engine);
  Node* dialog = engine.CreateNode("Dialog");
  dialog->SetActive(false);
  Trace t = RunScript(engine, R"([{"tap": {"x": 5, "y": 5}, "while": "Dialog"},
                                  {"tap": {"x": 6, "y": 6}, "unless": "Hand"},
                                  {"tap": {"hint": true}}, {"wait": 0}])",
                      10, [&](int i) { hand.Pose(i); });
  ASSERT_GE(t.positions.size(), 2u);
  // The skipped steps take one frame each and touch nothing; the tap presses at the fingertip.
  EXPECT_FALSE(t.held[0]);
  EXPECT_FALSE(t.held[1]);
  EXPECT_TRUE(t.held[2]);
  EXPECT_EQ(t.positions[2], PointingHand::Tip(100, 100, 1));
}

TEST(ScriptTest, WaitingForASceneThatNeverComesFailsAfterItsTimeout) {
  Engine engine;
  std::string error;
  auto script = Script::Parse(R"([{"waitScene": "Later", "timeout": 0.5}])", error);
  ASSERT_TRUE(script);
  ScriptRunner runner(std::move(*script), engine);
  int frames = 0;
  while (!runner.finished() && frames < 600) {
    runner.BeforeFrame();
    engine.Frame(1.0f / 60);
    runner.AfterFrame();
    ++frames;
  }
  ASSERT_TRUE(runner.failed());
  EXPECT_NE(runner.error().find("Later"), std::string::npos) << runner.error();
  EXPECT_NEAR(frames, 30, 2);
}

// A window session, event by event at its real times, becomes a script whose replay puts the
// finger where the player had it, frame for frame.
TEST(SessionRecorderTest, ARecordedSessionReplaysTheSameFingerPath) {
  SessionRecorder recorder;
  const double f = 1.0 / 60;
  recorder.Record({InputEvent::kDown, {100, 200}}, 0.5);
  recorder.Record({InputEvent::kMove, {110, 205}}, 0.5 + f);
  recorder.Record({InputEvent::kMove, {120, 210}}, 0.5 + 2 * f);
  recorder.Record({InputEvent::kMove, {125, 212}}, 0.5 + 2 * f);  // same frame: one move
  recorder.Record({InputEvent::kUp, {125, 212}}, 1.0);
  recorder.Record({InputEvent::kBack, {}}, 1.0 + f);
  Engine engine;
  Trace t = RunScript(engine, recorder.steps().dump(), 200);
  // The wait before the first touch, then down, two moves, a pause, up and back.
  std::vector<size_t> down;
  for (size_t i = 0; i < t.held.size(); ++i)
    if (t.held[i]) down.push_back(i);
  ASSERT_EQ(down.size(), 30u) << "held from the down to the up, 0.5 s later";
  EXPECT_NEAR(static_cast<double>(down.front()), 0.5 * 60, 2);
  EXPECT_EQ(t.positions[down[0]], (Vec2{100, 200}));
  EXPECT_EQ(t.positions[down[1]], (Vec2{110, 205}));
  EXPECT_EQ(t.positions[down[2]], (Vec2{125, 212}));
  EXPECT_FALSE(t.held.back());
}

class PauseListener : public Component, public ApplicationEvents {
 public:
  std::vector<std::string> heard;
  void OnApplicationPause(bool paused) override { heard.push_back(paused ? "pause" : "resume"); }
  void OnApplicationFocus(bool focused) override { heard.push_back(focused ? "focus" : "blur"); }
};

TEST(ApplicationEventsTest, ListenersHearEachChangeOnce) {
  Engine engine;
  Node* node = engine.CreateNode("listener");
  auto* listener = node->AddComponent<PauseListener>();
  Node* off = engine.CreateNode("asleep");
  auto* asleep = off->AddComponent<PauseListener>();
  off->SetActive(false);
  engine.Frame(1.0f / 60);
  Application& app = engine.Module<Application>();
  app.SetFocused(false);
  app.SetPaused(true);
  app.SetPaused(true);
  app.SetPaused(false);
  app.SetFocused(true);
  EXPECT_EQ(listener->heard, (std::vector<std::string>{"blur", "pause", "resume", "focus"}));
  EXPECT_TRUE(asleep->heard.empty());
}

}  // namespace
}  // namespace lip
