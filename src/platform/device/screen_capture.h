// Pictures of the screen as the player sees it. The game asks for a capture during a frame; at the
// end of that frame, after drawing (phase kAfterFrame), the front end's pixels are read and handed
// to a worker thread that encodes and writes the PNG, so taking a photo never stalls a frame. The
// callback runs on the main thread in a later frame, with whether the file was written.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/math.h"

namespace lip {

class Renderer;

// One drawn frame: texels bottom row first, or the words a screen reads back fastest.
struct CapturedFrame {
  int width = 0;
  int height = 0;
  std::vector<Rgba8> texels;
  // 0xAARRGGBB words, top row first, as the front end reads the screen; turned into texels away
  // from the main thread (a 720 x 1280 turn takes several milliseconds).
  std::vector<uint32_t> packedTopDown;

  // Texels from the packed words (opaque: the screen has no holes), when only those were read.
  void UnpackTexels();
  // Either form holds the whole frame.
  bool complete() const;
};

class ScreenCapture : public EngineModule {
 public:
  using Callback = std::function<void(bool written)>;
  using FrameReader = std::function<bool(CapturedFrame&)>;
  // What a capture shows: the renderers it keeps, drawn as in the frame (none given: the whole
  // screen).
  using Subject = std::function<bool(const Renderer&)>;
  using SubjectReader = std::function<bool(const Subject&, CapturedFrame&)>;

  explicit ScreenCapture(Engine&) {}
  ~ScreenCapture() override;

  // The picture of this frame, written to `path` (replacing the file as a whole); `opaque`: RGB
  // without an alpha channel, as pictures handed to other apps are.
  void RequestCapture(std::filesystem::path path, Callback callback = {}, bool opaque = false,
                      Subject subject = {});

  // Front end side: reads the frame just drawn; false when there is nothing to read.
  void SetFrameReader(FrameReader reader) { reader_ = std::move(reader); }
  // Front end side: draws the frame just drawn again with only the renderers a subject keeps and
  // reads that, leaving the screen with the whole frame. Without one, a capture of a subject
  // reads the whole frame.
  void SetSubjectReader(SubjectReader reader) { subjectReader_ = std::move(reader); }
  // Headless runs must repeat frame for frame: the callback then always runs in the next frame,
  // which waits for the write if it is not done yet. Otherwise it runs in the first frame after
  // the write finished.
  void SetDeliverNextFrame(bool on) { deliverNextFrame_ = on; }
  // Seconds the main thread has waited so far for writes in that mode (not the game's own work).
  double secondsWaited() const { return secondsWaited_; }
  // zlib level of the written pictures (fast by default).
  void SetPngLevel(int level) { pngLevel_ = level; }

  // Blocks until every queued picture is written, then runs the callbacks (the end of a run).
  void Finish();
  // Requests not yet read, and pictures read but not yet reported.
  size_t pendingCount() const;

  ModuleSlot slot() const override { return ModuleSlot::kDevice; }
  void Step(FramePhase phase) override;

  static ScreenCapture& Get() { return Engine::Current().Module<ScreenCapture>(); }

 private:
  struct Request {
    std::filesystem::path path;
    Callback callback;
    bool opaque = false;
    Subject subject;
  };
  struct Job {
    uint64_t id;
    std::filesystem::path path;
    CapturedFrame frame;
    bool opaque = false;
  };
  struct Done {
    uint64_t id;
    bool written;
  };

  void Fulfil();
  void Deliver(bool waitForAll);
  void Work();
  // Encodes and writes one picture; false when it could not (logged).
  bool Write(Job& job) const;

  FrameReader reader_;
  SubjectReader subjectReader_;
  bool deliverNextFrame_ = false;
  double secondsWaited_ = 0;
  int pngLevel_ = 1;
  std::vector<Request> requests_;
  // Written or not, by job id; callbacks stay on the main thread.
  std::vector<std::pair<uint64_t, Callback>> waiting_;
  uint64_t nextId_ = 1;

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable doneChanged_;
  std::deque<Job> jobs_;
  std::vector<Done> done_;
  bool stopping_ = false;
  std::thread worker_;
};

}  // namespace lip
