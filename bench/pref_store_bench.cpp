// One durable preference write: the goal is at most 1 ms, since the game writes keys in the middle of
// frames (coin runs write "totalCoin" every 0.1 s). A write while another program holds the store locked
// must not hold the frame either: it is kept for later within a few milliseconds (the busy timeout).
#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <filesystem>

#include "platform/device/pref_store.h"

namespace lip {
namespace {

std::filesystem::path BenchStoreFile() {
  // The build folder, not a RAM disk: the figure must include the real flush to storage.
  std::filesystem::path dir = std::filesystem::path(LIP_BINARY_DIR) / "bench-prefs";
  std::filesystem::remove_all(dir);
  return dir / "prefs.db";
}

void BM_PrefStoreDurableWrite(benchmark::State& state) {
  auto store = PrefStore::Open(BenchStoreFile());
  for (int i = 0; i < 200; ++i) store->SetInt("key " + std::to_string(i), i);
  int coins = 0;
  for (auto _ : state) store->SetInt("totalCoin", ++coins);
  benchmark::DoNotOptimize(store->GetInt("totalCoin"));
}
BENCHMARK(BM_PrefStoreDurableWrite)->UseRealTime()->Unit(benchmark::kMicrosecond);

// The game's store: the main thread's part of a write, with the writer thread committing it beside.
void BM_PrefStoreWriteOnWriterThread(benchmark::State& state) {
  auto store = PrefStore::Open(BenchStoreFile(), {.writer = PrefWriter::kThread});
  for (int i = 0; i < 200; ++i) store->SetInt("key " + std::to_string(i), i);
  store->Flush();
  int coins = 0;
  for (auto _ : state) store->SetInt("totalCoin", ++coins);
  benchmark::DoNotOptimize(store->GetInt("totalCoin"));
}
BENCHMARK(BM_PrefStoreWriteOnWriterThread)->UseRealTime()->Unit(benchmark::kMicrosecond);

// A level counted and waited for, as the frame that shows it does: a durable write and the hand-over.
void BM_PrefStoreSettledWrite(benchmark::State& state) {
  auto store = PrefStore::Open(BenchStoreFile(), {.writer = PrefWriter::kThread});
  for (int i = 0; i < 200; ++i) store->SetInt("key " + std::to_string(i), i);
  int coins = 0;
  for (auto _ : state) {
    ++coins;
    store->SetAll({{"totalCoin", coins}, {"galaxy/galaxy", coins}});
    store->Settle();
  }
}
BENCHMARK(BM_PrefStoreSettledWrite)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_PrefStoreWriteWhileLocked(benchmark::State& state) {
  const std::filesystem::path file = BenchStoreFile();
  PrefStore::Open(file)->SetInt("totalCoin", 1);
  // Every call tries the file (no pause between retries), so each iteration is the worst case.
  auto store = PrefStore::Open(file, {.retryInterval = std::chrono::milliseconds(0)});
  sqlite3* other = nullptr;
  sqlite3_open(file.c_str(), &other);
  sqlite3_exec(other, "BEGIN IMMEDIATE; UPDATE prefs SET value = 0", nullptr, nullptr, nullptr);
  int coins = 0;
  for (auto _ : state) benchmark::DoNotOptimize(store->SetInt("totalCoin", ++coins));
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
}
BENCHMARK(BM_PrefStoreWriteWhileLocked)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_PrefStoreRead(benchmark::State& state) {
  auto store = PrefStore::Open(BenchStoreFile());
  for (int i = 0; i < 200; ++i) store->SetInt("key " + std::to_string(i), i);
  for (auto _ : state) benchmark::DoNotOptimize(store->GetInt("key 117"));
}
BENCHMARK(BM_PrefStoreRead)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace lip
