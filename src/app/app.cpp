#include "app/app.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#else
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/draw_stage.h"
#include "app/frame_report.h"
#include "app/program_state.h"
#include "app/script.h"
#include "app/session_recorder.h"
#include "app/state_dump.h"
#include "platform/audio/audio.h"
#include "platform/core/clock.h"
#include "platform/core/component_type.h"
#include "platform/core/engine.h"
#include "platform/core/file_bytes.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/device/device.h"
#include "platform/device/folder_lock.h"
#include "platform/device/screen_capture.h"
#include "platform/render/draw_list_builder.h"
#include "platform/scene/content.h"
#include "platform/scene/resources.h"
#include "platform/sdl/sdl_front_end.h"
#include "platform/services/analytics.h"
#include "platform/services/remote_values.h"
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
constexpr const char* kWindowStateName = "window.json";
constexpr float kHeadlessStep = 1.0f / 60.0f;
constexpr int kHeadlessDefaultFrames = 60;
constexpr const char* kHeadlessClock = "2026-01-01T12:00:00+00:00";
// Without threads, the main thread's time for pictures decoded ahead, after each frame.
constexpr double kDecodeSliceSeconds = 0.004;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// A message for the person who started the run: an error, which the terminal always shows, once.
void Tell(const std::string& message) { LogError("{}", message); }

// The content folder: the one given, else the installed one beside the program, laid out as
// Debian lays out games (<prefix>/games/lipstudio finds <prefix>/share/games/lipstudio), else the
// build's own. A folder counts when it holds the build table. None: one message naming every
// folder tried.
std::optional<std::filesystem::path> FindContent(const std::filesystem::path& given) {
  std::vector<std::filesystem::path> tried;
  if (!given.empty()) {
    tried.push_back(given);
  } else {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) tried.push_back(self.parent_path().parent_path() / "share" / "games" / kProgramName);
    tried.push_back(LIP_DEFAULT_CONTENT_DIR);
  }
  for (const std::filesystem::path& folder : tried) {
    std::error_code ec;
    if (std::filesystem::is_regular_file(folder / "scenes.json", ec)) {
      LogInfo("content from {}", folder.string());
      return folder;
    }
  }
  std::string names;
  for (const std::filesystem::path& folder : tried) names += (names.empty() ? "" : ", ") + folder.string();
  Tell("no game content (a folder with scenes.json) in " + names + "; --content names the folder");
  return std::nullopt;
}

#if defined(__EMSCRIPTEN__)
// The page's own helpers (web/library_lipstudio.js).
extern "C" {
void lip_web_open_url(const char* url);
void lip_web_frame_end();
void lip_web_exit(int code);
int lip_web_later_ready();
}

void ReapOpeners() {}

// An address opens in a new tab of the browser; a folder has nothing to open it here.
void OpenWithDesktop(const std::string& what) {
  if (what.starts_with("http://") || what.starts_with("https://")) lip_web_open_url(what.c_str());
}
#else
// The desktop's opener with the address or folder as its one argument: no shell ever reads it.
// Finished openers are reaped when the next one starts and at exit (a file viewer that stays
// in the foreground is not waited for).
std::vector<pid_t>& Openers() { return ProgramShared().openers; }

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
#endif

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

// One run of the program, in its phases: the options applied (folders, log, store, content, clock,
// remote values, script), the front end started, the loop played, and what the run leaves behind
// written at the end.
class AppRun {
 public:
  explicit AppRun(const AppOptions& options) : o_(options), start_(Clock::now()) {}

  // The desktop's loop: start, every frame until one ends the run, the end.
  int Run() {
    std::optional<int> code = Start();
    while (!code) code = Frame();
    return End(*code);
  }

  // Options applied, front end and engine started, the first scene loaded: nullopt when the frames
  // can begin, else the exit code (End still follows).
  std::optional<int> Start() {
    if (std::optional<int> failed = ApplyOptions()) return failed;
    if (std::optional<int> failed = StartFrontEnd()) return failed;
    engine_ = std::make_unique<Engine>();
    AttachEngine(*engine_);
    return BeginLoop(*engine_);
  }

  // What the run leaves behind written, the engine and the front end stopped.
  int End(int code) {
    if (engine_) code = Finish(*engine_, code);
    engine_.reset();
    frontEnd_.reset();
    ReapOpeners();
    return code;
  }

  // One frame: nullopt while the run goes on, else its exit code.
  std::optional<int> Frame() {
    Engine& engine = *engine_;
#if defined(__EMSCRIPTEN__)
    // The first screen comes with its own content; the level folders follow in the background,
    // and a scene after the first screen waits for them, the last frame shown meanwhile.
    if (engine.sceneLoadPending() && engine.activeSceneName() != o_.scene && !lip_web_later_ready())
      return std::nullopt;
#endif
    const Clock::time_point frameStart = Clock::now();
    if (!frontEnd_->PumpEvents(engine)) return kExitOk;
    ShowScreenTitle(engine);
    if (runner_) runner_->BeforeFrame();
    const Clock::time_point now = Clock::now();
    // A measured step in a window, capped so a stall (a dragged window) is not a jump in time.
    const float dt = headless_ ? kHeadlessStep : static_cast<float>(std::min(0.1, Seconds(now - last_)));
    last_ = now;
    DrawStage& stage = engine.Module<DrawStage>();
    const ScreenCapture& capture = engine.Module<ScreenCapture>();
    const Clock::time_point before = Clock::now();
    const uint64_t loadsBefore = engine.scenesLoaded();
    const DrawStats statsBefore = frontEnd_->stats();
    const double drawnOnReadBefore = frontEnd_->secondsDrawnOnRead();
    const double waitedBefore = capture.secondsWaited();
    engine.Frame(dt);
    // Changes the store could not write yet (a full or locked disk) are tried again. A level counted
    // or a reward credited in this frame is on disk before the frame shows it: its write ran beside
    // the frame's drawing, and what is left of it is waited for here (as logic time).
    GetPrefs().Poll();
    GetPrefs().Settle();
    const double total = Seconds(Clock::now() - before);
    if (frame_ == 0) report_.SetStartup(Seconds(Clock::now() - start_));
    // A frame drawn only when the game read it (a capture) was drawn inside the logic's time.
    // Headless, a frame also waits for a capture's write to repeat frame for frame: not logic either.
    const double drawnOnRead = frontEnd_->secondsDrawnOnRead() - drawnOnReadBefore;
    const double waited = capture.secondsWaited() - waitedBefore;
    const DrawStats& stats = frontEnd_->stats();
    FrameSample sample;
    sample.logic = total - stage.buildSeconds() - stage.drawSeconds() - drawnOnRead - waited;
    sample.build = stage.buildSeconds();
    sample.draw = stage.drawSeconds() + drawnOnRead;
    sample.sceneLoad = engine.scenesLoaded() != loadsBefore;
    sample.tintsBaked = stats.tintsBaked - statsBefore.tintsBaked;
    sample.mostTintsOfOnePicture = sample.tintsBaked ? stats.mostTintsOfOnePictureInFrame : 0;
    sample.captureWait = waited;
    sample.blursMade = stats.blursMade - statsBefore.blursMade;
    sample.blursReadBack = stats.blursReadBack - statsBefore.blursReadBack;
    sample.texelsUploaded = stats.texelsUploaded - statsBefore.texelsUploaded;
    sample.dialog = stats.blursInFrame > 0 && stats.framesDrawn != statsBefore.framesDrawn;
    frontEnd_->Present();
    // Built without threads, the pictures the scene asked for ahead are decoded now, a slice a frame.
    GetResources().RunQueuedDecodes(kDecodeSliceSeconds);
    const PresentTimes presented = frontEnd_->presentTimes();
    sample.gpuWait = presented.gpuWait;
    sample.present = presented.present;
    // The whole frame as the player waits for it, but for the cap's sleep and a capture's write.
    sample.frame = Seconds(Clock::now() - frameStart) - presented.paced - waited;
    sample.window = !headless_;
    report_.Add(sample);
#if defined(__EMSCRIPTEN__)
    // What the frame wrote to the data folder goes to the browser's storage.
    lip_web_frame_end();
#endif
    const int frame = frame_++;
    if (runner_) {
      runner_->AfterFrame();
      if (runner_->failed()) {
        Tell(runner_->error());
        return kExitScript;
      }
      if (runner_->finished() && !o_.frames) return kExitOk;
    }
    if (frameLimit_ > 0 && frame + 1 >= frameLimit_) return kExitOk;
    if (GetDevice().quitRequested()) return kExitOk;
    return std::nullopt;
  }

 private:
  std::optional<int> ApplyOptions() {
    if (std::string clash = ComponentRegistry::Get().Problems(); !clash.empty()) {
      Tell(clash);
      return kExitSetup;
    }
    Device::SetProgramName(kProgramName);
    Device& device = GetDevice();
    device.SetDataFolder(o_.dataDir.empty() ? Device::DefaultDataFolder() : o_.dataDir);
    device.SetCacheFolder(o_.cacheDir.empty() ? Device::DefaultCacheFolder() : o_.cacheDir);
    device.SetStateFolder(o_.stateDir.empty() ? Device::DefaultStateFolder() : o_.stateDir);
    // Before anything is read or written (the log of the run too): one copy per data folder.
    std::string why;
    switch (LockFolderForLife(device.DataFolder(), std::string(kProgramName) + ".lock", why)) {
      case FolderLock::kHeld: break;
      case FolderLock::kInUse:
        // One plain line, and not in the log: that file is the running copy's.
        std::fprintf(stderr, "%s: the game is already running with the data folder %s\n", kProgramName,
                     device.DataFolder().c_str());
        return kExitRunning;
      case FolderLock::kNoLock:
        LogWarning("the data folder {} cannot be locked ({}); another copy of the game could use it too",
                   device.DataFolder().string(), why);
        break;
    }

    // The log is state: kept in the state folder, begun afresh every run. The terminal hears of
    // problems only, unless --verbose.
    const std::string logName = std::string(kProgramName) + ".log";
    LogConfig log;
    log.filePath = (device.StateFolder() / logName).string();
    if (o_.verbose) log.minStderrLevel = LogLevel::kDebug;
    ConfigureLog(log);
    MoveOldState(device, logName);

    // Only this run uses the folder: what a write cut short by a kill left is of no one's.
    if (const int removed = RemoveLeftTemporaryFilesBelow(device.DataFolder()))
      LogInfo("{} unfinished file(s) an earlier run left in {} removed", removed,
              device.DataFolder().string());
    // Written on a thread of the store's own, so no frame waits for the disk (see Frame).
    SetPrefs(PrefStore::Open(device.DataFolder() / "prefs.db", {.writer = PrefWriter::kThread}));
    std::optional<std::filesystem::path> content = FindContent(o_.content);
    if (!content) return kExitSetup;
    GetResources().SetRoot(*content);
    if (o_.seed) GameRandom().Seed(*o_.seed);
    if (!SetUpClock(o_)) return kExitUsage;
    if (o_.offline) device.SetReachability(Reachability::kNotReachable);
    // The data folder's values first, then those given on the command line over them.
    {
      std::error_code ec;
      const std::filesystem::path stored = device.DataFolder() / "remote.json";
      if (std::filesystem::exists(stored, ec)) LoadRemoteValuesFile(stored);
    }
    if (!o_.remote.empty()) LoadRemoteValuesFile(o_.remote);
    // Addresses and folders go to the desktop's opener in a window; a headless run only records them.
    if (!o_.headless) {
      device.SetOpenUrlHook([](const std::string& url) { OpenWithDesktop(url); });
      device.SetOpenFolderHook([](const std::filesystem::path& folder) { OpenWithDesktop(folder.string()); });
    }
    GetAnalytics().SetLogFile(device.DataFolder() / "analytics.log");

    if (!o_.script.empty()) {
      std::string error;
      script_ = Script::Load(o_.script, error);
      if (!script_) {
        Tell(error);
        return kExitUsage;
      }
    }
    return std::nullopt;
  }

  // Older versions kept the window's place in the data folder and the log in the cache folder. The
  // window's place moves to the state folder on the first start that finds it there; the old log,
  // the last run's before this one, is simply removed (every run begins its own).
  static void MoveOldState(Device& device, const std::string& logName) {
    if (device.DataFolder() != device.StateFolder())
      Device::MoveOldFile(device.DataFolder() / kWindowStateName, device.StateFolder() / kWindowStateName);
    if (device.CacheFolder() != device.StateFolder()) {
      std::error_code ec;
      std::filesystem::remove(device.CacheFolder() / logName, ec);
    }
  }

  std::optional<int> StartFrontEnd() {
    FrontEndConfig fc;
    fc.headless = o_.headless;
    fc.width = o_.width;
    fc.height = o_.height;
    fc.vsync = o_.vsync;
    fc.maxFps = o_.maxFps;
    fc.sound = o_.sound;
    // Headless, a frame is drawn only when it is read (a screenshot, a capture the game asks for),
    // unless the frame report wants every frame's drawing time.
    fc.drawOnlyWhenRead = o_.frameReport.empty() || !o_.drawTimes;
    fc.timePresent = !o_.frameReport.empty();
    fc.title = kProgramTitle;
    fc.windowStateFile = GetDevice().StateFolder() / kWindowStateName;
    frontEnd_ = CreateSdlFrontEnd(fc);
    if (!frontEnd_ && !o_.headless) {
      LogWarning("No window can be opened here: running headless");
      fc.headless = true;
      frontEnd_ = CreateSdlFrontEnd(fc);
    }
    if (!frontEnd_) {
      Tell("cannot start the front end");
      return kExitSetup;
    }
    headless_ = frontEnd_->headless();
    report_.SetScreen(frontEnd_->rendererName(), frontEnd_->width(), frontEnd_->height(), headless_);
    return std::nullopt;
  }

  // The engine draws through the front end, hears through its sound device, reads its screen, and
  // records what the window's input did when asked.
  void AttachEngine(Engine& engine) {
    catalog_ = ContentSceneCatalog::Load();
    engine.SetSceneCatalog(catalog_);
    DrawStage& stage = engine.Module<DrawStage>();
    stage.Attach();
    stage.presenter = [this](const DrawList& list) { frontEnd_->Draw(list); };
    if (auto audio = frontEnd_->audio()) engine.Module<Audio>().SetBackend(audio);
    ScreenCapture& capture = engine.Module<ScreenCapture>();
    capture.SetFrameReader([this](CapturedFrame& f) { return frontEnd_->ReadFrame(f); });
    // A photo of part of the screen: that part of the frame drawn alone and read, then the whole
    // frame drawn again, which is what the screen shows.
    capture.SetSubjectReader([this, &engine](const ScreenCapture::Subject& subject, CapturedFrame& f) {
      const DrawListBuilder& builder = engine.Module<DrawListBuilder>();
      DrawList part;
      builder.BuildOf(subject, part);
      frontEnd_->Draw(part);
      const bool read = frontEnd_->ReadFrame(f);
      frontEnd_->Draw(builder.lastList());
      return read;
    });
    capture.SetDeliverNextFrame(headless_);
    if (!o_.record.empty()) {
      if (headless_) LogWarning("--record: a headless run has no player to record");
      frontEnd_->SetInputObserver(
          [this, &engine](const InputEvent& e) { recorder_.Record(e, engine.time().realtime); });
    }
  }

  std::optional<int> BeginLoop(Engine& engine) {
    // The engine has said why, in one line on the terminal.
    if (!engine.LoadSceneNow(o_.scene)) return kExitScene;
    LogInfo("Started in \"{}\" at {}x{}{}", o_.scene, frontEnd_->width(), frontEnd_->height(),
            headless_ ? " headless" : "");
    if (script_) {
      runner_.emplace(std::move(*script_), engine);
      runner_->dump = [&engine](const std::filesystem::path& p) { return WriteStateDump(engine, p); };
      runner_->key = [this](const std::string& key) { return frontEnd_->PressKey(key); };
    }
    // 0: no limit.
    frameLimit_ = o_.frames ? *o_.frames : (headless_ && !runner_ ? kHeadlessDefaultFrames : 0);
    last_ = Clock::now();
    return std::nullopt;
  }

  // The window's title names the screen the player is on.
  void ShowScreenTitle(const Engine& engine) {
    const std::string& scene = engine.activeSceneName();
    if (scene == titledScene_) return;
    titledScene_ = scene;
    const std::string screen = catalog_ ? catalog_->TitleOf(scene) : "";
    frontEnd_->SetTitle(screen.empty() ? kProgramTitle : std::string(kProgramTitle) + " \u2014 " + screen);
  }

  // The last screenshot, the captures still being written, the dump, the frame report and the
  // recorded session.
  int Finish(Engine& engine, int code) {
    if (code == kExitScene) return code;
    ScreenCapture& capture = engine.Module<ScreenCapture>();
    if (!o_.screenshot.empty())
      capture.RequestCapture(o_.screenshot, [&code](bool ok) {
        if (!ok) code = kExitScript;
      });
    capture.Finish();
    if (runner_ && runner_->failedScreenshots() > 0 && code == kExitOk) {
      Tell(fmt::format("{} screenshot(s) of the script were not written", runner_->failedScreenshots()));
      code = kExitScript;
    }
    if (!o_.dump.empty() && !WriteStateDump(engine, o_.dump) && code == kExitOk) code = kExitSetup;
    if (!o_.frameReport.empty() && !report_.Write(o_.frameReport) && code == kExitOk) code = kExitSetup;
    if (!o_.record.empty()) recorder_.Save(o_.record);
    return code;
  }

  // A copy: in the browser the run outlives main(), which only starts it.
  const AppOptions o_;
  const Clock::time_point start_;
  std::optional<Script> script_;
  std::unique_ptr<FrontEnd> frontEnd_;
  std::unique_ptr<Engine> engine_;
  int frameLimit_ = 0;
  int frame_ = 0;
  Clock::time_point last_;
  std::shared_ptr<ContentSceneCatalog> catalog_;
  std::string titledScene_;
  bool headless_ = false;
  SessionRecorder recorder_;
  std::optional<ScriptRunner> runner_;
  FrameReport report_;
};

}  // namespace

#if defined(__EMSCRIPTEN__)
// The share sheet of the browser (web_bridge.cpp).
void InstallWebShareSheet();

// The browser drives the frames (one per display refresh); main() only starts the run, which then
// lives as long as the page.
int RunApp(const AppOptions& o) {
  InstallWebShareSheet();
  auto* run = new AppRun(o);
  if (std::optional<int> code = run->Start()) {
    const int c = run->End(*code);
    lip_web_exit(c);
    return c;
  }
  emscripten_set_main_loop_arg(
      [](void* arg) {
        auto* r = static_cast<AppRun*>(arg);
        if (std::optional<int> code = r->Frame()) {
          emscripten_cancel_main_loop();
          lip_web_exit(r->End(*code));
        }
      },
      run, 0, false);
  return kExitOk;
}
#else
int RunApp(const AppOptions& o) { return AppRun(o).Run(); }
#endif

}  // namespace lip
