#include "platform/core/row_bands.h"

#include <algorithm>

#if !LIP_NO_THREADS
#include <sched.h>

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>
#endif

namespace lip {

#if LIP_NO_THREADS
int BandsFor(long long, long long) { return 1; }

void RunBands(int count, const std::function<void(int)>& band) {
  for (int i = 0; i < count; ++i) band(i);
}
#else
namespace {

constexpr int kMostBands = 4;

int Cores() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof(set), &set) == 0) return CPU_COUNT(&set);
  return static_cast<int>(std::thread::hardware_concurrency());
}

// One call of RunBands: its bands not yet taken, and those still running.
struct Job {
  const std::function<void(int)>* band = nullptr;
  int next = 0, count = 0, running = 0;
  std::condition_variable done;
};

// The helpers, made at the first call that splits its work and kept for the program's life; they
// sleep while there is nothing to do.
class Helpers {
 public:
  explicit Helpers(int count) {
    for (int i = 0; i < count; ++i) threads_.emplace_back([this] { Work(); });
  }
  ~Helpers() {
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : threads_) t.join();
  }

  void Run(int count, const std::function<void(int)>& band) {
    auto job = std::make_shared<Job>();
    job->band = &band;
    job->count = count;
    std::unique_lock lock(mutex_);
    jobs_.push_back(job);
    wake_.notify_all();
    // The caller takes bands of its own job until none is left, then waits for the helpers'.
    while (job->next < job->count) RunOne(lock, *job);
    job->done.wait(lock, [&] { return job->running == 0; });
  }

 private:
  // Runs the next band of `job` with the lock let go meanwhile.
  void RunOne(std::unique_lock<std::mutex>& lock, Job& job) {
    const int i = job.next++;
    if (job.next == job.count) std::erase_if(jobs_, [&](const auto& j) { return j.get() == &job; });
    ++job.running;
    lock.unlock();
    (*job.band)(i);
    lock.lock();
    if (--job.running == 0 && job.next == job.count) job.done.notify_all();
  }

  void Work() {
    std::unique_lock lock(mutex_);
    for (;;) {
      wake_.wait(lock, [&] { return stop_ || !jobs_.empty(); });
      if (stop_) return;
      std::shared_ptr<Job> job = jobs_.front();
      RunOne(lock, *job);
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::shared_ptr<Job> > jobs_;
  std::vector<std::thread> threads_;
  bool stop_ = false;
};

Helpers& TheHelpers() {
  static Helpers helpers(std::clamp(Cores(), 1, kMostBands) - 1);
  return helpers;
}

}  // namespace

int BandsFor(long long units, long long perBand) {
  static const int most = std::clamp(Cores(), 1, kMostBands);
  if (perBand <= 0 || units < 2 * perBand) return 1;
  return static_cast<int>(std::min<long long>(most, units / perBand));
}

void RunBands(int count, const std::function<void(int)>& band) {
  if (count <= 0) return;
  if (count == 1 || BandsFor(2, 1) == 1) {
    for (int i = 0; i < count; ++i) band(i);
    return;
  }
  TheHelpers().Run(count, band);
}
#endif

}  // namespace lip
