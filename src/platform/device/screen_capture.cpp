#include "platform/device/screen_capture.h"

#include <algorithm>
#include <chrono>

#include "platform/core/file_bytes.h"
#include "platform/core/log.h"
#include "platform/scene/png.h"

namespace lip {

ScreenCapture::~ScreenCapture() {
  {
    // The flag changes under the lock so that the worker cannot test it, miss the notify and then
    // sleep forever, which would hang the join.
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  if (worker_.joinable()) worker_.join();
}

void ScreenCapture::RequestCapture(std::filesystem::path path, Callback callback, bool opaque,
                                   Subject subject) {
  requests_.push_back({std::move(path), std::move(callback), opaque, std::move(subject)});
}

size_t ScreenCapture::pendingCount() const { return requests_.size() + waiting_.size(); }

void CapturedFrame::UnpackTexels() {
  const size_t count = static_cast<size_t>(width) * height;
  if (texels.size() == count || packedTopDown.size() != count) return;
  texels.resize(count);
  for (int row = 0; row < height; ++row) {
    // Flips the rows: with a height of 1280, texel row 0 comes from packed row 1279.
    const uint32_t* src = &packedTopDown[static_cast<size_t>(height - 1 - row) * width];
    Rgba8* dst = &texels[static_cast<size_t>(row) * width];
    for (int x = 0; x < width; ++x)
      dst[x] = {static_cast<uint8_t>(src[x] >> 16), static_cast<uint8_t>(src[x] >> 8),
                static_cast<uint8_t>(src[x]), 255};
  }
  packedTopDown = {};
}

bool CapturedFrame::complete() const {
  const size_t count = static_cast<size_t>(width) * height;
  return width > 0 && height > 0 && (texels.size() == count || packedTopDown.size() == count);
}

void ScreenCapture::Step(FramePhase phase) {
  if (phase == FramePhase::kInput) Deliver(deliverNextFrame_);
  if (phase == FramePhase::kAfterFrame) Fulfil();
}

void ScreenCapture::Fulfil() {
  if (requests_.empty()) return;
  std::vector<Request> requests;
  requests.swap(requests_);
  const auto ofSubject = [this](const Request& r) { return r.subject && subjectReader_; };
  // The whole frame is read first, once, while the screen still holds it; its last taker has it.
  size_t wholeTakers = 0;
  for (const Request& r : requests) wholeTakers += !ofSubject(r);
  CapturedFrame whole;
  const bool wholeRead = wholeTakers > 0 && reader_ && reader_(whole) && whole.complete();
  for (Request& r : requests) {
    CapturedFrame frame;
    bool read = false;
    if (ofSubject(r)) {
      read = subjectReader_(r.subject, frame) && frame.complete();
    } else {
      read = wholeRead;
      if (read) frame = --wholeTakers == 0 ? std::move(whole) : whole;
    }
    const uint64_t id = nextId_++;
    waiting_.emplace_back(id, std::move(r.callback));
    std::lock_guard lock(mutex_);
    if (!read) {
      LogWarning("Screen capture to {} failed: no drawn frame to read", r.path.string());
      done_.push_back({id, false});
      continue;
    }
    jobs_.push_back({id, std::move(r.path), std::move(frame), r.opaque});
  }
#if LIP_NO_THREADS
  // Built without threads, the pictures are written here, at the end of the frame that read them.
  std::lock_guard lock(mutex_);
  for (; !jobs_.empty(); jobs_.pop_front()) done_.push_back({jobs_.front().id, Write(jobs_.front())});
#else
  {
    std::lock_guard lock(mutex_);
    if (!worker_.joinable() && !jobs_.empty()) worker_ = std::thread([this] { Work(); });
  }
  wake_.notify_one();
#endif
}

bool ScreenCapture::Write(Job& job) const {
  job.frame.UnpackTexels();
  PngOptions options;
  options.level = pngLevel_;
  options.opaque = job.opaque;
  std::vector<uint8_t> bytes = EncodePng(job.frame.texels, job.frame.width, job.frame.height, options);
  // A failed encode or write has said why in one line. The lines around the write show in the log
  // whether the process ended inside it.
  if (bytes.empty()) return false;
  LogDebug("capture: writing a picture of {} x {}", job.frame.width, job.frame.height);
  const bool written = WriteFileBytes(job.path, bytes);
  if (written) LogDebug("capture: picture written");
  return written;
}

void ScreenCapture::Work() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
    if (jobs_.empty()) return;  // stopping, with nothing left to write
    Job job = std::move(jobs_.front());
    jobs_.pop_front();
    lock.unlock();
    const bool written = Write(job);
    lock.lock();
    done_.push_back({job.id, written});
    doneChanged_.notify_all();
  }
}

void ScreenCapture::Deliver(bool waitForAll) {
  if (waiting_.empty()) return;
  std::vector<Done> done;
  {
    std::unique_lock lock(mutex_);
    if (waitForAll && done_.size() < waiting_.size()) {
      const auto start = std::chrono::steady_clock::now();
      doneChanged_.wait(lock, [this] { return done_.size() >= waiting_.size(); });
      secondsWaited_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    done.swap(done_);
  }
  // Callbacks run in request order; each may ask for another capture.
  std::sort(done.begin(), done.end(), [](const Done& a, const Done& b) { return a.id < b.id; });
  for (const Done& d : done) {
    auto it = std::find_if(waiting_.begin(), waiting_.end(), [&](const auto& w) { return w.first == d.id; });
    if (it == waiting_.end()) continue;
    Callback cb = std::move(it->second);
    // The entry goes before the callback runs, so pendingCount called from inside it no longer
    // counts this picture.
    waiting_.erase(it);
    if (cb) cb(d.written);
  }
}

void ScreenCapture::Finish() {
  if (!requests_.empty()) Fulfil();
  Deliver(true);
}

}  // namespace lip
