// The persistent preference store: integer and text values by key, on SQLite.
//
// The store keeps every value in memory and writes each change through to its file at once: one small
// transaction in a WAL journal with synchronous FULL, so a value that a setter reported as written is on
// disk, and a crash or a kill of the process loses nothing of it. Reads come from memory, so they never
// wait for the disk or for another process.
//
// A file that cannot be written now (a full disk, a read-only file or folder, an I/O error, a lock held by
// another process, a folder that vanished) never loses a value and never holds a frame: the change stays
// in memory, one line is logged, and every value is written back as soon as the file can take it again
// (the next change, Poll, or the end of the run). Only a file that is damaged or is not this game's store
// is set aside ("prefs.db.damaged-N" beside it, the three newest kept) and replaced by a fresh store.
//
// The game's store writes on a thread of its own (PrefWriter::kThread), so no frame waits for the
// disk: a change is in memory at once, every read sees it, and the writer commits the changes in the
// order they were made (what the file holds after a kill is always a state the game passed through,
// and changes made together stay together). What must be on disk before the player sees it (a level
// counted, coins credited, a purchase: the changes made with SetAll) is waited for by Settle, which
// the game calls once a frame after drawing and before showing it, so the write runs beside the
// frame's drawing instead of before it. A build without threads writes in the call, as kCaller does.
#pragma once

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <variant>
#include <vector>

struct sqlite3;

namespace lip {

struct PrefStatements;

struct PrefEntry {
  std::string key;
  std::variant<int, std::string> value;

  bool operator==(const PrefEntry&) const = default;
};

enum class PrefWriter {
  kCaller,  // each change is written in the call that makes it
  kThread,  // a writer thread of the store's own (in a build without threads: kCaller)
};

struct PrefStoreSettings {
  // How long one call waits for another process's lock before it keeps the change for later.
  std::chrono::milliseconds busyTimeout{4};
  // How long after a failed write the file is tried again.
  std::chrono::milliseconds retryInterval{1000};
  PrefWriter writer = PrefWriter::kCaller;
};

class PrefStore {
 public:
  using Value = std::variant<int, std::string>;

  // Never returns null and never stops the game (see above).
  static std::unique_ptr<PrefStore> Open(const std::filesystem::path& file, PrefStoreSettings settings = {});
  // A store of this run only, with no file.
  static std::unique_ptr<PrefStore> OpenInMemory();

  // Writes back what is still unwritten, if it can (the writer thread's last changes too).
  ~PrefStore();
  PrefStore(const PrefStore&) = delete;
  PrefStore& operator=(const PrefStore&) = delete;

  // A key holds one kind of value; reading the other kind (or a missing key) gives the fallback.
  int GetInt(std::string_view key, int fallback = 0) const;
  std::string GetString(std::string_view key, std::string_view fallback = "") const;
  bool HasKey(std::string_view key) const;

  // Every change is in the store at once. True when it is also on disk (with the writer thread: when the
  // file took the writes before it, so it is on its way); false when the file cannot take it now: it is
  // kept and written back later, so a caller that must know (a claim, a purchase) can tell.
  bool SetInt(std::string_view key, int value);
  bool SetString(std::string_view key, std::string_view value);
  bool DeleteKey(std::string_view key);
  bool DeleteAll();
  // Several changes that belong together (a reward and the key that records it as had) go to the file
  // in one transaction: after a crash or a kill either all of them are on disk or none is. True when
  // they are on disk (with the writer thread: on their way, and on disk once Settle returns); when the
  // file cannot take them now they wait together, as any change does.
  bool SetAll(const std::vector<PrefEntry>& entries);

  // Every key with its value, in byte order of the keys (for state dumps).
  std::vector<PrefEntry> Entries() const;

  // Once per frame: tries the file again when changes wait and the retry interval has passed (the
  // writer thread does so by itself).
  void Poll();
  // Tries the file now, waiting for the writer thread; true when every value is on disk.
  bool Flush();
  // With the writer thread: waits until the changes made with SetAll so far have been written (or
  // tried, when the file cannot take writes now: they wait for the retry, and nothing waits for
  // them). SettleAll waits so for every change. Nothing to wait for with kCaller.
  void Settle();
  void SettleAll();
  // Changes not on disk yet, the writer's batch in hand included (0 for a healthy store at rest and
  // for a store in memory).
  size_t unsaved() const;

  // The file the store belongs to, whether or not it can be written now; empty for a store in memory.
  const std::filesystem::path& file() const { return file_; }

 private:
  PrefStore(std::filesystem::path file, PrefStoreSettings settings);

  bool Set(std::string_view key, std::optional<Value> value);
  // After a change: written now (kCaller), or handed to the writer; `promised`: Settle waits for it.
  bool Written(bool promised);
  void WriterLoop();
  void WaitTried(uint64_t change);
  bool WriteBack(bool now);
  bool Reconnect();
  void Disconnect();
  using Changes = std::map<std::string, std::optional<Value>, std::less<>>;
  bool WriteChanges(const Changes& changes, bool clear, std::string& error, int& code);
  void Fault(const std::string& why);

  std::filesystem::path file_;
  PrefStoreSettings settings_;

  // Shared by the game's thread and the writer, under mutex_.
  mutable std::mutex mutex_;
  std::map<std::string, Value, std::less<>> values_;
  // Changes the file has not taken yet: a value, or nullopt for a deleted key.
  Changes unsaved_;
  bool clearFile_ = false;  // every row of the file goes before the unsaved changes (DeleteAll)
  size_t inFlight_ = 0;     // changes of the batch being written now
  bool healthy_ = true;     // the last write reached the disk
  // Changes are numbered as they are made; the writer has written (or tried) every one up to tried_.
  uint64_t changes_ = 0, promised_ = 0, tried_ = 0;
  uint64_t flushAsked_ = 0, flushDone_ = 0;
  bool stop_ = false;
  std::condition_variable wake_, done_;
  std::thread writer_;

  // Only the writing side (the caller with kCaller, the writer thread) touches these.
  // False while the file's values could not be read at all (another process holds it locked): when it
  // opens, its values join the ones of this run, and for a key both have, the file's value stays.
  bool baseKnown_ = true;
  bool faultReported_ = false;
  std::chrono::steady_clock::time_point nextTry_{};
  sqlite3* db_ = nullptr;
  std::unique_ptr<PrefStatements> statements_;
};

}  // namespace lip
