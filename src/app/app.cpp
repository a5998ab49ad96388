#include "app/app.h"

#include <chrono>
#include <cstdio>

#include "app/draw_stage.h"
#include "app/frame_report.h"
#include "app/probe_scenes.h"
#include "app/script.h"
#include "app/session_recorder.h"
#include "app/state_dump.h"
#include "platform/services/analytics.h"
#include "platform/audio/audio.h"
#include "platform/core/clock.h"
#include "platform/core/component_type.h"
#include "platform/scene/content.h"
#include "platform/device/device.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/services/remote_values_file.h"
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
  if (std::string clash = ComponentRegistry::Get().Problems(); !clash.empty()) {
    Tell(clash);
    return kExitSetup;
  }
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
  if (!o.remote.empty()) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(o.remote, ec)) LogWarning("--remote: {} is not a file", o.remote.string());
    SetRemoteValuesFile(o.remote);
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
  return code;
}

}  // namespace lip
