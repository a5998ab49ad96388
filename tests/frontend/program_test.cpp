// The program end to end: a content folder of its own (build table, scene file, picture), run
// headless and in a real window under Xvfb, driven by scripts, checked through its screenshots,
// state dumps and frame reports.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/file_bytes.h"
#include "platform/render/texture.h"
#include "platform/scene/png.h"
#include "platform/temp_folder.h"

namespace lip {
namespace {

using nlohmann::json;
using testing::TempFolder;

// A scene of a dark blue background through the main camera and a canvas of 720 x 1280 holding
// the nodes given.
std::string CanvasScene(const std::string& children) {
  return R"({
  "nodes": [
    {"name": "Main Camera", "position": [0, 0, -10],
     "components": [{"type": "Camera", "orthographicSize": 6.4, "backgroundColor": "#102040ff", "isMain": true}]},
    {"name": "Canvas",
     "components": [{"type": "Canvas", "renderMode": "ScreenSpaceOverlay"},
                    {"type": "CanvasScaler", "referenceResolution": [720, 1280], "matchWidthOrHeight": 1}],
     "children": [)" +
         children + "]}\n  ]\n}";
}

// A board: on the canvas a white pad in the lower half that turns red while it is pressed.
const std::string kScene = CanvasScene(R"(
       {"name": "Pad", "position": [0, -320], "size": [400, 400],
        "components": [{"type": "Image", "sprite": "pad"},
                       {"type": "Button", "pressedColor": "#ff0000ff"}]})");

void WriteText(const std::filesystem::path& p, const std::string& text) {
  std::filesystem::create_directories(p.parent_path());
  std::ofstream(p) << text;
}

std::string Quote(const std::string& s) {
  std::string out = "'";
  for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto content = dir.path() / "content";
    WriteText(content / "scenes.json", R"([{"name": "Board", "index": 0}])");
    WriteText(content / "scenes" / "Board.json", kScene);
    auto pad = Texture::Create(16, 16, "pad");
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) pad->SetPixel32(x, y, {255, 255, 255, 255});
    ASSERT_TRUE(WritePngFile(content / "pad.png", *pad));
  }

  std::filesystem::path File(const std::string& name) const { return dir.path() / name; }
  // Runs take the game's built content instead of the test's own folder.
  bool gameContent = false;
  // The program run, and whether it is told where its content is (an installed one finds it itself).
  std::string program = LIP_PROGRAM;
  bool giveContent = true;

  // Runs the program with its folders in the test's own; the exit code, or -1 when it did not exit.
  int Run(const std::vector<std::string>& args, const std::string& prefix = "") {
    const std::string contentDir =
        gameContent ? std::string(LIP_BINARY_DIR) + "/content" : (dir.path() / "content").string();
    std::string cmd = prefix + Quote(program) + (giveContent ? " --content " + Quote(contentDir) : "") +
                      " --data-dir " + Quote(File("data").string()) + " --cache-dir " +
                      Quote(File("cache").string()) + " --state-dir " + Quote(File("state").string());
    for (const auto& a : args) cmd += " " + Quote(a);
    cmd += " >" + Quote(File("out.txt").string()) + " 2>&1";
    const int status = std::system(cmd.c_str());
    std::string output;
    std::vector<uint8_t> bytes;
    if (ReadFileBytes(File("out.txt"), bytes)) output.assign(bytes.begin(), bytes.end());
    lastOutput = output;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  json ReadJson(const std::string& name) const {
    std::ifstream in(File(name));
    return json::parse(in, nullptr, false);
  }

  void WriteScript(const std::string& name, const std::string& steps) const { WriteText(File(name), steps); }

  TempFolder dir;
  std::string lastOutput;
};

// The pixel at (u, v) across the picture, origin bottom-left.
Rgba8 At(const Texture& t, float u, float v) {
  return t.GetPixel32(static_cast<int>(u * (t.width() - 1)), static_cast<int>(v * (t.height() - 1)));
}

bool Near(Rgba8 a, Rgba8 b, int tolerance = 6) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
         std::abs(a.b - b.b) <= tolerance;
}

constexpr Rgba8 kBackground{0x10, 0x20, 0x40, 255}, kWhite{255, 255, 255, 255}, kRed{255, 0, 0, 255};

// Where the screenshots are looked at: the background above the pad, and the pad's middle.
struct Look {
  Rgba8 sky, pad;
};
Look LookAt(const Texture& t) { return {At(t, 0.5f, 0.8f), At(t, 0.5f, 0.25f)}; }

constexpr const char* kPressScript = R"([
  {"wait": 0.1},
  {"screenshot": "%DIR%/before.png"},
  {"down": {"node": "Canvas/Pad"}},
  {"wait": 0.3},
  {"screenshot": "%DIR%/pressed.png"},
  {"up": {}},
  {"dump": "%DIR%/after.json"}
])";

std::string WithDir(std::string text, const std::filesystem::path& dir) {
  for (size_t at; (at = text.find("%DIR%")) != std::string::npos;) text.replace(at, 5, dir.string());
  return text;
}

TEST_F(ProgramTest, HeadlessRunOfAContentSceneDrawsItAndFollowsTheScript) {
  WriteScript("press.json", WithDir(kPressScript, dir.path()));
  ASSERT_EQ(Run({"--headless", "--scene", "Board", "--script", File("press.json").string(), "--dump",
                 File("exit.json").string(), "--frame-report", File("frames.json").string(), "--screenshot",
                 File("last.png").string()}),
            0)
      << lastOutput;

  for (const char* name : {"before.png", "pressed.png", "last.png"}) {
    auto shot = ReadPngFile(File(name));
    ASSERT_TRUE(shot) << name;
    EXPECT_EQ(shot->width(), 720) << name;
    EXPECT_EQ(shot->height(), 1280) << name;
  }
  const Look before = LookAt(*ReadPngFile(File("before.png")));
  const Look pressed = LookAt(*ReadPngFile(File("pressed.png")));
  const Look last = LookAt(*ReadPngFile(File("last.png")));
  EXPECT_TRUE(Near(before.sky, kBackground));
  EXPECT_TRUE(Near(before.pad, kWhite));
  EXPECT_TRUE(Near(pressed.pad, kRed));
  EXPECT_TRUE(Near(pressed.sky, kBackground));
  EXPECT_FALSE(Near(last.pad, kRed));  // released again

  const json after = ReadJson("after.json");
  ASSERT_TRUE(after.is_object());
  EXPECT_EQ(after["scene"]["name"], "Board");
  EXPECT_EQ(after["scene"]["buildIndex"], 0);
  bool foundPad = false;
  for (const json& n : after["nodes"]) {
    if (n["path"] != "Canvas/Pad") continue;
    foundPad = true;
    EXPECT_EQ(n["screenRect"], json::array({160.0, 120.0, 400.0, 400.0}));
    EXPECT_EQ(n["activeInHierarchy"], true);
  }
  EXPECT_TRUE(foundPad);

  const json exit = ReadJson("exit.json");
  ASSERT_TRUE(exit.is_object());
  EXPECT_GT(exit["frame"].get<int>(), after["frame"].get<int>() - 1);
  EXPECT_TRUE(exit.contains("prefs") && exit.contains("analytics") && exit.contains("log"));

  const json frames = ReadJson("frames.json");
  ASSERT_TRUE(frames.is_object());
  EXPECT_GT(frames["frames"].get<int>(), 20);
  EXPECT_GT(frames["startupToFirstFrameMs"].get<double>(), 0);
  for (const char* part : {"logic", "build", "draw"}) {
    ASSERT_TRUE(frames[part].is_object()) << part;
    EXPECT_GE(frames[part]["p99Ms"].get<double>(), frames[part]["medianMs"].get<double>()) << part;
  }
  // Every frame is listed, in order, so a slow one can be found; the slowest is the maximum.
  const json& perFrame = frames["perFrame"];
  ASSERT_TRUE(perFrame.is_array());
  ASSERT_EQ(perFrame.size(), frames["frames"].get<size_t>());
  double slowestDraw = 0;
  for (const json& f : perFrame) slowestDraw = std::max(slowestDraw, f["drawMs"].get<double>());
  EXPECT_DOUBLE_EQ(slowestDraw, frames["draw"]["maxMs"].get<double>());
}

// A logic-only report (long random runs) times every frame but draws only what is read: the
// script's screenshots still show the scene, and every frame is listed.
TEST_F(ProgramTest, LogicOnlyFrameReportDrawsOnlyTheFramesThatAreRead) {
  WriteScript("press.json", WithDir(kPressScript, dir.path()));
  ASSERT_EQ(Run({"--headless", "--scene", "Board", "--script", File("press.json").string(), "--frame-report",
                 File("frames.json").string(), "--no-draw-times"}),
            0)
      << lastOutput;
  EXPECT_TRUE(Near(LookAt(*ReadPngFile(File("pressed.png"))).pad, kRed));
  const json frames = ReadJson("frames.json");
  EXPECT_GT(frames["frames"].get<int>(), 20);
  EXPECT_EQ(frames["perFrame"].size(), frames["frames"].get<size_t>());
}

TEST_F(ProgramTest, HeadlessRunsGiveTheSamePixels) {
  gameContent = true;
  ASSERT_EQ(Run({"--headless", "--scene", "21 Probe Synthetic", "--screen", "180x320", "--frames", "3",
                 "--screenshot", File("a.png").string()}),
            0)
      << lastOutput;
  ASSERT_EQ(Run({"--headless", "--scene", "21 Probe Synthetic", "--screen", "180x320", "--frames", "3",
                 "--screenshot", File("b.png").string()}),
            0)
      << lastOutput;
  auto a = ReadPngFile(File("a.png")), b = ReadPngFile(File("b.png"));
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->width(), 180);
  EXPECT_EQ(a->height(), 320);
  EXPECT_EQ(a->GetPixels32(), b->GetPixels32());
  // The backdrop shows between the quads (a run that drew nothing would pass the comparison).
  EXPECT_GT(At(*a, 0.995f, 0.5f).b, 150) << "nothing drawn";
}

TEST_F(ProgramTest, FailuresAreClearAndNotZero) {
  WriteScript("lost.json", R"([{"tap": {"node": "Canvas/Nowhere"}}])");
  EXPECT_NE(Run({"--headless", "--scene", "Board", "--script", File("lost.json").string()}), 0);
  EXPECT_NE(lastOutput.find("node \"Canvas/Nowhere\" not found"), std::string::npos) << lastOutput;

  WriteScript("late.json", R"([{"waitScene": "Elsewhere", "timeout": 0.2}])");
  EXPECT_NE(Run({"--headless", "--scene", "Board", "--script", File("late.json").string()}), 0);
  EXPECT_NE(lastOutput.find("Elsewhere"), std::string::npos) << lastOutput;

  EXPECT_NE(Run({"--headless", "--scene", "No Such Scene"}), 0);
  EXPECT_NE(lastOutput.find("No Such Scene"), std::string::npos) << lastOutput;

  EXPECT_NE(Run({"--headless", "--scene", "Board", "--frames", "2", "--frame-report",
                 File("no/such/folder/f.json").string()}),
            0);
  EXPECT_NE(lastOutput.find("not written"), std::string::npos) << lastOutput;
}

// A desktop program is quiet on a good start: the log file in the state folder keeps the detail,
// the state dump carries it with the debug lines, and --verbose shows it on the terminal. A
// problem is one line, once.
TEST_F(ProgramTest, AGoodStartIsQuietAndAProblemIsOneLine) {
  gameContent = true;
  ASSERT_EQ(Run({"--headless", "--frames", "3", "--dump", File("d.json").string()}), 0);
  EXPECT_EQ(lastOutput, "");
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(ReadFileBytes(File("state") / "lipstudio.log", bytes));
  const std::string log(bytes.begin(), bytes.end());
  EXPECT_NE(log.find("[info] content from "), std::string::npos) << log;
  EXPECT_NE(log.find("[info] Started in \"0 Loading\""), std::string::npos) << log;
  const json dump = ReadJson("d.json");
  ASSERT_TRUE(dump["log"].is_array());
  EXPECT_TRUE(std::any_of(dump["log"].begin(), dump["log"].end(), [](const json& l) {
    return l.get<std::string>().starts_with("[debug] ");
  })) << dump["log"];
  EXPECT_FALSE(std::filesystem::exists(File("cache") / "lipstudio.log"));

  ASSERT_EQ(Run({"--headless", "--frames", "3", "--verbose"}), 0);
  EXPECT_NE(lastOutput.find("[info] Started in \"0 Loading\""), std::string::npos) << lastOutput;
  EXPECT_NE(lastOutput.find("[debug] "), std::string::npos) << lastOutput;

  EXPECT_EQ(Run({"--headless", "--scene", "No Such Scene"}), 3);
  EXPECT_EQ(std::count(lastOutput.begin(), lastOutput.end(), '\n'), 1) << lastOutput;
  EXPECT_NE(lastOutput.find("[error] "), std::string::npos) << lastOutput;
}

// In a window, with sound, on a machine that may have no sound card: SDL looks for one through ALSA,
// which would print its own lines for every card it misses; the game runs silent and says nothing.
TEST_F(ProgramTest, AWindowStartWithSoundIsQuiet) {
  if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
  const std::string xvfb =
      "env -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 xvfb-run -a -s '-screen 0 1280x1024x24' ";
  ASSERT_EQ(Run({"--scene", "Board", "--frames", "10"}, xvfb), 0) << lastOutput;
  EXPECT_EQ(lastOutput, "");
}

// Installed as Debian lays out games, the program finds its content beside itself:
// <prefix>/games/lipstudio takes <prefix>/share/games/lipstudio.
TEST_F(ProgramTest, AnInstalledProgramFindsItsContentBesideIt) {
  const std::filesystem::path prefix = File("prefix");
  std::filesystem::create_directories(prefix / "games");
  std::filesystem::create_directories(prefix / "share" / "games");
  std::filesystem::copy_file(LIP_PROGRAM, prefix / "games" / "lipstudio");
  std::filesystem::create_directory_symlink(File("content"), prefix / "share" / "games" / "lipstudio");
  program = (prefix / "games" / "lipstudio").string();
  giveContent = false;
  ASSERT_EQ(Run({"--headless", "--scene", "Board", "--frames", "2", "--verbose"}), 0) << lastOutput;
  EXPECT_NE(lastOutput.find("content from " + (prefix / "share" / "games" / "lipstudio").string()),
            std::string::npos)
      << lastOutput;
}

// Older versions kept the window's place in the data folder and the log in the cache folder: the
// first start moves the window's place into the state folder (a place already there stays) and
// drops the stale log.
TEST_F(ProgramTest, TheFirstStartMovesTheOldStateIntoTheStateFolder) {
  const std::string place = R"({"x": 100, "y": 60, "w": 360, "h": 640, "fullscreen": false})";
  WriteText(File("data") / "window.json", place);
  WriteText(File("cache") / "lipstudio.log", "[info] an older run\n");
  ASSERT_EQ(Run({"--headless", "--scene", "Board", "--frames", "2"}), 0) << lastOutput;
  EXPECT_FALSE(std::filesystem::exists(File("data") / "window.json"));
  EXPECT_FALSE(std::filesystem::exists(File("cache") / "lipstudio.log"));
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(ReadFileBytes(File("state") / "window.json", bytes));
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), place);

  WriteText(File("data") / "window.json", R"({"x": 1, "y": 1, "w": 90, "h": 160, "fullscreen": true})");
  ASSERT_EQ(Run({"--headless", "--scene", "Board", "--frames", "2"}), 0) << lastOutput;
  ASSERT_TRUE(ReadFileBytes(File("state") / "window.json", bytes));
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), place) << "the state folder's own place is kept";
}

// Bad numbers on the command line: a short message naming the option, and the usage exit code.
TEST_F(ProgramTest, BadNumbersAreRefusedWithAPlainMessage) {
  const struct {
    std::vector<std::string> args;
    const char* says;
  } cases[] = {
      {{"--frames", "-1"}, "from 1 to"},
      {{"--frames", "0"}, "from 1 to"},
      {{"--frames", "abc"}, "expected a whole number, got \"abc\""},
      {{"--frames", "99999999999"}, "from 1 to"},
      {{"--seed", "-5"}, "expected a whole number, got \"-5\""},
      {{"--seed", "99999999999999999999999"}, "from 0 to"},
      {{"--max-fps", "-3"}, "from 0 to"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = {"--headless", "--scene", "Board"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    EXPECT_EQ(Run(args), 64) << c.args[0] << " " << c.args[1];
    EXPECT_NE(lastOutput.find(c.args[0] + ": "), std::string::npos) << lastOutput;
    EXPECT_NE(lastOutput.find(c.says), std::string::npos) << lastOutput;
    EXPECT_LT(lastOutput.size(), 300u) << lastOutput;
  }
}

// A script with a step the reader refuses never starts: the usage exit code and the step's number.
TEST_F(ProgramTest, AScriptWithAnUnknownKeyIsRefusedBeforeItRuns) {
  for (const char* step : {R"({"move": {"x": 10, "y": 10}, "fraems": 10})",
                           R"({"waitScene": "Board", "timout": 1})", R"({"tap": {"x": "10", "y": 10}})"}) {
    WriteScript("typo.json", std::string(R"([{"wait": 0.1}, )") + step + "]");
    EXPECT_EQ(Run({"--headless", "--scene", "Board", "--script", File("typo.json").string()}), 64) << step;
    EXPECT_NE(lastOutput.find("step 2"), std::string::npos) << lastOutput;
  }
}

// The real window: SDL on an X server of its own, the same script, and the same look as headless.
TEST_F(ProgramTest, WindowUnderXvfbFollowsTheScriptLikeHeadless) {
  if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
  WriteScript("press.json", WithDir(kPressScript, dir.path()));
  ASSERT_EQ(Run({"--scene", "Board", "--no-sound", "--script", File("press.json").string()},
                "env -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 xvfb-run -a -s '-screen 0 1280x1024x24' "),
            0)
      << lastOutput;
  auto before = ReadPngFile(File("before.png")), pressed = ReadPngFile(File("pressed.png"));
  ASSERT_TRUE(before && pressed) << lastOutput;
  // The game area keeps its 9:16 shape inside whatever window the desktop allows.
  EXPECT_NEAR(static_cast<double>(before->width()) / before->height(), 9.0 / 16.0, 0.01);
  const Look b = LookAt(*before), p = LookAt(*pressed);
  EXPECT_TRUE(Near(b.sky, kBackground));
  EXPECT_TRUE(Near(b.pad, kWhite));
  EXPECT_TRUE(Near(p.pad, kRed));
  EXPECT_EQ(ReadJson("after.json")["scene"]["name"], "Board");
}

// The frame report of a window is the headless one with the wait for the drawing to be finished
// and the present timed apart, and each frame's whole time holding both.
TEST_F(ProgramTest, AWindowsFrameReportTimesTheDrawingsFinishAndThePresentApart) {
  if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
  ASSERT_EQ(Run({"--scene", "Board", "--no-sound", "--frames", "30", "--no-vsync", "--max-fps", "0",
                 "--frame-report", File("window.json").string()},
                "env -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 xvfb-run -a -s '-screen 0 1280x1024x24' "),
            0)
      << lastOutput;
  ASSERT_EQ(Run({"--headless", "--scene", "Board", "--frames", "30", "--frame-report",
                 File("headless.json").string()}),
            0)
      << lastOutput;
  const json window = ReadJson("window.json"), headless = ReadJson("headless.json");
  for (const json* report : {&window, &headless})
    for (const char* part :
         {"logic", "build", "draw", "total", "gpuWait", "present", "frame", "dialogFrames"})
      EXPECT_TRUE((*report)[part].contains("p99Ms")) << part;
  EXPECT_EQ(window["window"], true);
  EXPECT_FALSE(window["renderer"].get<std::string>().empty());
  EXPECT_EQ(headless["window"], false);
  EXPECT_EQ(headless["renderer"], "software");
  EXPECT_EQ(headless["screen"], json::array({720, 1280}));
  ASSERT_EQ(window["perFrame"].size(), 30u);
  int presented = 0;
  for (const json& f : window["perFrame"]) {
    const double parts = f["logicMs"].get<double>() + f["buildMs"].get<double>() + f["drawMs"].get<double>() +
                         f["gpuWaitMs"].get<double>() + f["presentMs"].get<double>();
    EXPECT_GE(f["frameMs"].get<double>(), parts * 0.999);
    presented += f["presentMs"].get<double>() > 0;
  }
  EXPECT_GT(presented, 25);
  for (const json& f : headless["perFrame"]) EXPECT_FALSE(f.contains("presentMs"));
}

// A dialog's blur in a window with a GPU renderer: a white left half beside the dark background,
// the upper half under a blur. The blur is made on the GPU once and kept, never read back from the
// screen; the edge is soft above and sharp below.
TEST_F(ProgramTest, AWindowsRendererBlursADialogsBackgroundWithoutReadingItBack) {
  if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
  WriteText(dir.path() / "content" / "scenes.json", R"([{"name": "Dialog", "index": 0}])");
  WriteText(dir.path() / "content" / "scenes" / "Dialog.json", CanvasScene(R"(
    {"name": "Half", "position": [-180, 0], "size": [360, 1280], "components": [{"type": "Image", "sprite": "pad"}]},
    {"name": "Shade", "position": [0, 320], "size": [720, 640], "components": [{"type": "BlurEffect", "strength": 12}]})"));
  ASSERT_EQ(Run({"--scene", "Dialog", "--no-sound", "--frames", "20", "--screen", "720x1280",
                 "--frame-report", File("frames.json").string(), "--screenshot", File("blur.png").string()},
                "env -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 SDL_RENDER_DRIVER=opengl "
                "xvfb-run -a -s '-screen 0 900x1500x24 -dpi 96' "),
            0)
      << lastOutput;
  const json frames = ReadJson("frames.json");
  if (frames["renderer"] != "opengl") GTEST_SKIP() << "no OpenGL renderer here: " << frames["renderer"];
  EXPECT_EQ(frames["blursMade"], 1);
  EXPECT_EQ(frames["blursReadBack"], 0);
  EXPECT_EQ(frames["dialogFrames"]["frames"], 20);
  auto shot = ReadPngFile(File("blur.png"));
  ASSERT_TRUE(shot);
  ASSERT_EQ(shot->width(), 720);
  const int h = shot->height();
  EXPECT_TRUE(Near(shot->GetPixel32(356, h / 4), kWhite));
  EXPECT_TRUE(Near(shot->GetPixel32(364, h / 4), kBackground));
  for (int x : {356, 364}) {
    const Rgba8 soft = shot->GetPixel32(x, h * 3 / 4);
    EXPECT_FALSE(Near(soft, kWhite, 20) || Near(soft, kBackground, 20)) << x;
  }
}

// Desktop habits of the window: F11 and Alt+Enter switch full screen with the game's shape kept, and
// the window opens where it was when the game last closed.
TEST_F(ProgramTest, WindowGoesFullScreenAndReopensWhereItWas) {
  if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
  const std::string xvfb =
      "env -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 xvfb-run -a -s '-screen 0 1280x1024x24' ";
  WriteText(File("state") / "window.json", R"({"x": 100, "y": 60, "w": 360, "h": 640, "fullscreen": false})");
  WriteScript("full.json", WithDir(R"([
    {"wait": 0.2}, {"screenshot": "%DIR%/windowed.png"},
    {"key": "F11"}, {"wait": 0.5}, {"screenshot": "%DIR%/full.png"},
    {"key": "Alt+Enter"}, {"wait": 0.5}, {"screenshot": "%DIR%/back.png"}
  ])",
                                   dir.path()));
  ASSERT_EQ(Run({"--scene", "Board", "--no-sound", "--script", File("full.json").string()}, xvfb), 0)
      << lastOutput;
  auto windowed = ReadPngFile(File("windowed.png")), full = ReadPngFile(File("full.png")),
       back = ReadPngFile(File("back.png"));
  ASSERT_TRUE(windowed && full && back) << lastOutput;
  // The kept size, then the whole screen's height at the game's 9:16 shape, then the window again.
  EXPECT_EQ(windowed->height(), 640);
  EXPECT_EQ(full->height(), 1024);
  EXPECT_NEAR(static_cast<double>(full->width()) / full->height(), 9.0 / 16.0, 0.01);
  EXPECT_EQ(back->height(), 640);
  const json kept = ReadJson("state/window.json");
  EXPECT_EQ(kept["x"], 100);
  EXPECT_EQ(kept["y"], 60);
  EXPECT_EQ(kept["w"], 360);
  EXPECT_EQ(kept["h"], 640);
  EXPECT_EQ(kept["fullscreen"], false);
}

}  // namespace
}  // namespace lip
