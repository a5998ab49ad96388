#include "app/app.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>

#include "app/draw_stage.h"
#include "app/frame_report.h"
#include "app/probe_scenes.h"
#include "app/script.h"
#include "app/session_recorder.h"
#include "app/state_dump.h"
#include "platform/services/analytics.h"
#include "platform/audio/audio.h"
#include "platform/core/clock.h"
#include "platform/scene/content.h"
#include "platform/device/device.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/services/remote_values.h"
#include "platform/device/screen_capture.h"
#include "platform/sdl/sdl_front_end.h"
#include "platform/services/services.h"

#ifndef LIP_DEFAULT_CONTENT_DIR
#define LIP_DEFAULT_CONTENT_DIR "content"
#endif

namespace lip {
namespace {

using Clock = std::chrono::steady_clock;

// The program's names: its folders and log are named after the short one, its window after the title.
constexpr const char* kProgramName = "lipstudio";
constexpr const char* kProgramTitle = "Lip Studio";
constexpr float kHeadlessStep = 1.0f / 60.0f;
constexpr int kHeadlessDefaultFrames = 60;
constexpr const char* kHeadlessClock = "2026-01-01T12:00:00+00:00";

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// A message for the person who started the run, on stderr whatever the log settings.
void Tell(const std::string& message) {
  LogError("{}", message);
  std::fprintf(stderr, "%s: %s\n", kProgramName, message.c_str());
}

// The desktop's opener with the address or folder as its one argument: no shell ever reads it.
// Finished openers are reaped when the next one starts and at exit (a file viewer that stays
// in the foreground is not waited for).
std::vector<pid_t>& Openers() {
  static std::vector<pid_t> pids;
  return pids;
}

void ReapOpeners() {
  std::erase_if(Openers(), [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}

void OpenWithDesktop(const std::string& what) {
  ReapOpeners();
  // The device has checked the text: an http(s) address or an absolute folder path, so it can
  // never be read as an option of the opener.
  std::string program = "xdg-open", argument = what;
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  if (int rc = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ); rc != 0) {
    LogWarning("cannot start xdg-open for {:?}: {}", what, std::strerror(rc));
    return;
  }
  Openers().push_back(pid);
}

bool SetUpClock(const AppOptions& o) {
  std::string text = o.clock.empty() && o.headless ? kHeadlessClock : o.clock;
  if (text.empty()) return true;  // the system clock
  auto t = ParseRoundTrip(text);
  if (!t) {
    Tell(fmt::format("--clock: \"{}\" is not a date like 2026-12-23T06:41:28+00:00", text));
    return false;
  }
  InstallDeviceClock(std::make_shared<FixedClock>(*t));
  return true;
}

}  // namespace

int RunApp(const AppOptions& o) {
  const Clock::time_point start = Clock::now();
  Device::SetProgramName(kProgramName);
  Device& device = GetDevice();
  device.SetDataFolder(o.dataDir.empty() ? Device::DefaultDataFolder() : o.dataDir);
  device.SetCacheFolder(o.cacheDir.empty() ? Device::DefaultCacheFolder() : o.cacheDir);

  LogConfig log;
  log.filePath = (device.CacheFolder() / (std::string(kProgramName) + ".log")).string();
  std::remove(log.filePath.c_str());
  ConfigureLog(log);

  SetPrefs(PrefStore::Open(device.DataFolder() / "prefs.db"));
  const std::filesystem::path content = o.content.empty() ? LIP_DEFAULT_CONTENT_DIR : o.content;
  GetResources().SetRoot(content);
  if (o.seed) GameRandom().Seed(*o.seed);
  if (!SetUpClock(o)) return kExitUsage;
  if (o.offline) device.SetReachability(Reachability::kNotReachable);
  // The data folder's values first, then those given on the command line over them.
  {
    std::error_code ec;
    const std::filesystem::path stored = device.DataFolder() / "remote.json";
    if (std::filesystem::exists(stored, ec)) LoadRemoteValuesFile(stored);
  }
  if (!o.remote.empty()) LoadRemoteValuesFile(o.remote);
  // Addresses and folders go to the desktop's opener in a window; a headless run only records them.
  if (!o.headless) {
    device.SetOpenUrlHook([](const std::string& url) { OpenWithDesktop(url); });
    device.SetOpenFolderHook([](const std::filesystem::path& folder) { OpenWithDesktop(folder.string()); });
  }
  GetAnalytics().SetLogFile(device.DataFolder() / "analytics.log");

  std::optional<Script> script;
  if (!o.script.empty()) {
    std::string error;
    script = Script::Load(o.script, error);
    if (!script) {
      Tell(error);
      return kExitUsage;
    }
  }

  FrontEndConfig fc;
  fc.headless = o.headless;
  fc.width = o.width;
  fc.height = o.height;
  fc.vsync = o.vsync;
  fc.maxFps = o.maxFps;
  fc.sound = o.sound;
  fc.title = kProgramTitle;
  std::unique_ptr<FrontEnd> frontEnd = CreateSdlFrontEnd(fc);
  if (!frontEnd && !o.headless) {
    LogWarning("No window can be opened here: running headless");
    fc.headless = true;
    frontEnd = CreateSdlFrontEnd(fc);
  }
  if (!frontEnd) {
    Tell("cannot start the front end");
    return kExitSetup;
  }
  const bool headless = frontEnd->headless();

  int code = kExitOk;
  {
    Engine engine;
    // The content's build table, then the front end's own probe scenes.
    engine.SetSceneCatalog(std::make_shared<ChainedCatalog>(ContentSceneCatalog::Load(), std::make_shared<ProbeCatalog>()));
    DrawStage& stage = engine.Module<DrawStage>();
    stage.Attach();
    if (auto audio = frontEnd->audio()) engine.Module<Audio>().SetBackend(audio);
    ScreenCapture& capture = engine.Module<ScreenCapture>();
    capture.SetFrameReader([&](CapturedFrame& f) { return frontEnd->ReadFrame(f); });
    capture.SetDeliverNextFrame(headless);
    stage.presenter = [&](const DrawList& list) { frontEnd->Draw(list); };

    SessionRecorder recorder;
    if (!o.record.empty()) {
      if (headless) LogWarning("--record: a headless run has no player to record");
      frontEnd->SetInputObserver([&](const InputEvent& e) { recorder.Record(e, engine.time().realtime); });
    }

    if (!engine.LoadSceneNow(o.scene)) {
      Tell(fmt::format("scene \"{}\" cannot be loaded", o.scene));
      return kExitScene;
    }
    LogInfo("Started in \"{}\" at {}x{}{}", o.scene, frontEnd->width(), frontEnd->height(),
            headless ? " headless" : "");

    std::optional<ScriptRunner> runner;
    if (script) {
      runner.emplace(std::move(*script), engine);
      runner->dump = [&](const std::filesystem::path& p) { return WriteStateDump(engine, p); };
    }
    // 0: no limit.
    const int frameLimit = o.frames ? *o.frames : (headless && !runner ? kHeadlessDefaultFrames : 0);

    FrameReport report;
    Clock::time_point last = Clock::now();
    for (int frame = 0;; ++frame) {
      if (!frontEnd->PumpEvents(engine)) break;
      if (runner) runner->BeforeFrame();
      const Clock::time_point now = Clock::now();
      // A measured step in a window, capped so a stall (a dragged window) is not a jump in time.
      const float dt = headless ? kHeadlessStep : static_cast<float>(std::min(0.1, Seconds(now - last)));
      last = now;
      const Clock::time_point before = Clock::now();
      engine.Frame(dt);
      const double total = Seconds(Clock::now() - before);
      if (frame == 0) report.SetStartup(Seconds(Clock::now() - start));
      report.Add({total - stage.buildSeconds() - stage.drawSeconds(), stage.buildSeconds(), stage.drawSeconds()});
      frontEnd->Present();
      if (runner) {
        runner->AfterFrame();
        if (runner->failed()) {
          Tell(runner->error());
          code = kExitScript;
          break;
        }
        if (runner->finished() && !o.frames) break;
      }
      if (frameLimit > 0 && frame + 1 >= frameLimit) break;
      if (device.quitRequested()) break;
    }

    if (!o.screenshot.empty())
      capture.RequestCapture(o.screenshot, [&](bool ok) {
        if (!ok) code = kExitScript;
      });
    capture.Finish();
    if (runner && runner->failedScreenshots() > 0 && code == kExitOk) {
      Tell(fmt::format("{} screenshot(s) of the script were not written", runner->failedScreenshots()));
      code = kExitScript;
    }
    if (!o.dump.empty() && !WriteStateDump(engine, o.dump) && code == kExitOk) code = kExitSetup;
    if (!o.frameReport.empty()) report.Write(o.frameReport);
    if (!o.record.empty()) recorder.Save(o.record);
  }
  frontEnd.reset();
  ReapOpeners();
  return code;
}

}  // namespace lip
