#include "platform/device/pref_store.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <limits>
#include <system_error>
#include <utility>

#include "platform/core/log.h"

namespace lip {

// Keys come from content and scenes, so they only ever reach SQL as bound parameters. The value column
// has no declared type: SQLite keeps each value's own kind (INTEGER or TEXT), which is the key's kind,
// and a write of the other kind replaces the row.
struct PrefStatements {
  sqlite3_stmt* set = nullptr;
  sqlite3_stmt* remove = nullptr;
  sqlite3_stmt* removeAll = nullptr;

  ~PrefStatements() {
    for (sqlite3_stmt* s : {set, remove, removeAll}) sqlite3_finalize(s);
  }
};

namespace {

namespace fs = std::filesystem;
using Values = std::map<std::string, PrefStore::Value, std::less<>>;

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID";
constexpr const char* kDamagedSuffix = ".damaged-";
constexpr int kSetAsideKept = 3;

// Only this store writes the file, but a hand-edited value must not wrap around.
int ClampedInt(sqlite3_stmt* s, int column) {
  const int64_t v = sqlite3_column_int64(s, column);
  return static_cast<int>(
      std::clamp<int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

std::string ColumnText(sqlite3_stmt* s, int column) {
  const unsigned char* t = sqlite3_column_text(s, column);
  return t ? std::string(reinterpret_cast<const char*>(t),
                         static_cast<size_t>(sqlite3_column_bytes(s, column)))
           : std::string();
}

// Runs one prepared statement to its end with its bindings, then rewinds it.
int Run(sqlite3_stmt* s) {
  const int code = sqlite3_step(s);
  sqlite3_reset(s);
  sqlite3_clear_bindings(s);
  return code == SQLITE_DONE ? SQLITE_OK : code;
}

void BindText(sqlite3_stmt* s, int index, std::string_view text) {
  sqlite3_bind_text(s, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

// Every row of the prefs table whose value is an integer or a text; nullopt when it cannot be read.
std::optional<Values> ReadValues(sqlite3* db, int& code) {
  sqlite3_stmt* s = nullptr;
  code = sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &s, nullptr);
  if (code != SQLITE_OK) return std::nullopt;
  Values values;
  while ((code = sqlite3_step(s)) == SQLITE_ROW) {
    const int kind = sqlite3_column_type(s, 1);
    if (kind == SQLITE_INTEGER)
      values.emplace(ColumnText(s, 0), ClampedInt(s, 1));
    else if (kind == SQLITE_TEXT)
      values.emplace(ColumnText(s, 0), ColumnText(s, 1));
  }
  sqlite3_finalize(s);
  if (code != SQLITE_DONE) return std::nullopt;
  code = SQLITE_OK;
  return values;
}

// The first row of a query as text (nullopt when it gives none); `code` is its result.
std::optional<std::string> FirstText(sqlite3* db, const char* sql, int& code) {
  sqlite3_stmt* s = nullptr;
  code = sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
  if (code != SQLITE_OK) return std::nullopt;
  std::optional<std::string> text;
  code = sqlite3_step(s);
  if (code == SQLITE_ROW) text = ColumnText(s, 0);
  if (code == SQLITE_ROW || code == SQLITE_DONE) code = SQLITE_OK;
  sqlite3_finalize(s);
  return text;
}

struct OpenFailure {
  int code = SQLITE_OK;
  std::string message;
  bool damaged = false;  // the file is corrupt or not our store: set it aside
};

struct Opened {
  sqlite3* db = nullptr;
  std::unique_ptr<PrefStatements> statements;
};

// Why a readable database is not our store, or nullopt when it is ours (or still empty). Our store holds
// the one table prefs(key TEXT PRIMARY KEY NOT NULL, value) and nothing else.
std::optional<std::string> NotOurs(sqlite3* db, int& code) {
  std::optional<std::string> others = FirstText(
      db,
      "SELECT type || ' ' || name FROM sqlite_schema WHERE name NOT LIKE 'sqlite_%' AND tbl_name <> 'prefs'",
      code);
  if (code != SQLITE_OK) return std::nullopt;
  if (others) return "it is another program's database (it holds " + *others + ")";
  sqlite3_stmt* s = nullptr;
  code = sqlite3_prepare_v2(
      db, "SELECT name, type, \"notnull\", pk FROM pragma_table_info('prefs') ORDER BY cid", -1, &s, nullptr);
  if (code != SQLITE_OK) return std::nullopt;
  std::string shape;
  while ((code = sqlite3_step(s)) == SQLITE_ROW)
    shape +=
        ColumnText(s, 0) + ":" + ColumnText(s, 1) + ":" + ColumnText(s, 2) + ":" + ColumnText(s, 3) + ";";
  sqlite3_finalize(s);
  if (code != SQLITE_DONE) return std::nullopt;
  code = SQLITE_OK;
  if (shape.empty() || shape == "key:TEXT:1:1;value::0:0;") return std::nullopt;
  return "its prefs table is not this game's (" + shape + ")";
}

// Why the file in the store's place is not one it can use now: a FIFO would hold the game in its
// open for good, a device or a folder is no database. Nullopt for a regular file (or a link to
// one) and for no file at all.
std::optional<std::string> NotARegularFile(const fs::path& file) {
  std::error_code ec;
  const fs::file_status status = fs::status(file, ec);
  if (status.type() == fs::file_type::not_found || status.type() == fs::file_type::regular)
    return std::nullopt;
  if (ec) return ec.message();
  switch (status.type()) {
    case fs::file_type::fifo: return "it is a FIFO, not a regular file";
    case fs::file_type::directory: return "it is a folder, not a regular file";
    case fs::file_type::socket: return "it is a socket, not a regular file";
    default: return "it is a device, not a regular file";
  }
}

// Opens, checks and prepares the store file. What failed is returned, so the caller can tell a damaged
// file (set it aside) from one that cannot be written now (leave it alone).
std::variant<Opened, OpenFailure> TryOpen(const fs::path& file, const PrefStoreSettings& settings) {
  if (std::optional<std::string> why = NotARegularFile(file))
    return OpenFailure{SQLITE_CANTOPEN, *why, false};
  sqlite3* db = nullptr;
  auto fail = [&db](int code, std::string message = {}, bool damaged = false) -> OpenFailure {
    if (message.empty()) message = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    const int primary = code & 0xff;
    damaged = damaged || primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
    sqlite3_close_v2(db);
    return OpenFailure{code, std::move(message), damaged};
  };
  int code = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (code != SQLITE_OK) return fail(code);
  sqlite3_busy_timeout(db, static_cast<int>(settings.busyTimeout.count()));

  // Everything is checked before the journal mode is switched, which rewrites the file header: a file
  // that is set aside stays exactly as it was found.
  if (sqlite3_db_readonly(db, "main") == 1) return fail(SQLITE_READONLY, "the file is read-only");
  std::optional<std::string> check = FirstText(db, "PRAGMA quick_check", code);
  if (code != SQLITE_OK) return fail(code);
  if (check != "ok") return fail(SQLITE_CORRUPT, check.value_or("the integrity check gave nothing"), true);
  std::optional<std::string> foreign = NotOurs(db, code);
  if (code != SQLITE_OK) return fail(code);
  if (foreign) return fail(SQLITE_MISMATCH, *foreign, true);
  if ((code = sqlite3_exec(db, kSchema, nullptr, nullptr, nullptr)) != SQLITE_OK) return fail(code);

  auto statements = std::make_unique<PrefStatements>();
  struct {
    sqlite3_stmt** target;
    const char* sql;
  } const prepare[] = {
      {&statements->set, "INSERT OR REPLACE INTO prefs(key, value) VALUES(?1, ?2)"},
      {&statements->remove, "DELETE FROM prefs WHERE key = ?1"},
      {&statements->removeAll, "DELETE FROM prefs"},
  };
  for (const auto& p : prepare) {
    code = sqlite3_prepare_v3(db, p.sql, -1, SQLITE_PREPARE_PERSISTENT, p.target, nullptr);
    if (code != SQLITE_OK) return fail(code);
  }

  std::optional<std::string> mode = FirstText(db, "PRAGMA journal_mode=WAL", code);
  if (code != SQLITE_OK) return fail(code);
  if (mode != "wal")
    LogWarning("Preference store {}: WAL journal refused, using {}", file.string(), mode.value_or("?"));
  if ((code = sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr)) != SQLITE_OK)
    return fail(code);
  return Opened{db, std::move(statements)};
}

// The values of a file that cannot be opened for writing (read-only, full disk): read-only, or as an
// unchanging file when even that needs a write. Nullopt when they cannot be read.
std::optional<Values> ReadOnly(const fs::path& file, const PrefStoreSettings& settings) {
  std::error_code ec;
  if (!fs::exists(file, ec)) return ec ? std::nullopt : std::optional<Values>(Values{});
  if (NotARegularFile(file)) return std::nullopt;
  // A reader may create the journal files, with the modes of a read-only store file: once the file is
  // writable again they would keep it read-only. Those it made are removed after it.
  std::vector<fs::path> made;
  for (const char* suffix : {"-wal", "-shm"}) {
    fs::path journal = file.string() + suffix;
    if (!fs::exists(journal, ec)) made.push_back(std::move(journal));
  }
  struct RemoveMade {
    std::vector<fs::path>& files;
    ~RemoveMade() {
      std::error_code ec;
      for (const fs::path& f : files) fs::remove(f, ec);
    }
  } removeMade{made};
  auto read = [&](const std::string& name, int flags) -> std::optional<Values> {
    sqlite3* db = nullptr;
    std::optional<Values> values;
    int code = sqlite3_open_v2(name.c_str(), &db, flags, nullptr);
    if (code == SQLITE_OK) {
      sqlite3_busy_timeout(db, static_cast<int>(settings.busyTimeout.count()));
      // A file with no prefs table yet holds no values.
      if (!FirstText(db, "SELECT 1 FROM sqlite_schema WHERE name = 'prefs'", code) && code == SQLITE_OK)
        values = Values{};
      else if (code == SQLITE_OK)
        values = ReadValues(db, code);
    }
    sqlite3_close_v2(db);
    return values;
  };
  if (auto values = read(file.string(), SQLITE_OPEN_READONLY)) return values;
  // An unchanging file skips the journal, so it is only right when no journal holds newer values.
  fs::path wal = file;
  wal += "-wal";
  if (fs::file_size(wal, ec) > 0 && !ec) return std::nullopt;
  std::string uri = "file:";
  for (unsigned char c : fs::absolute(file, ec).string()) {
    if (std::isalnum(c) || c == '/' || c == '.' || c == '_' || c == '-')
      uri += static_cast<char>(c);
    else
      uri += fmt::format("%{:02X}", c);
  }
  return read(uri + "?immutable=1", SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
}

// The number N of "<file>.damaged-N", or 0 for any other name.
int SetAsideNumber(const fs::path& entry, const fs::path& file) {
  const std::string name = entry.filename().string(), prefix = file.filename().string() + kDamagedSuffix;
  if (name.rfind(prefix, 0) != 0 || name.size() == prefix.size()) return 0;
  int n = 0;
  for (char c : name.substr(prefix.size())) {
    if (c < '0' || c > '9' || n > 100000000) return 0;
    n = n * 10 + (c - '0');
  }
  return n;
}

fs::path SetAsideName(const fs::path& file, int n) {
  fs::path aside = file;
  aside += kDamagedSuffix + std::to_string(n);
  return aside;
}

// Moves the store and its journal files to "<file>.damaged-N" after the newest one there is, and keeps
// only the three newest; returns the new name.
std::optional<fs::path> SetAside(const fs::path& file) {
  std::error_code ec;
  std::vector<int> numbers;
  const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
  for (const fs::directory_entry& e : fs::directory_iterator(folder, ec))
    if (int n = SetAsideNumber(e.path(), file)) numbers.push_back(n);
  std::sort(numbers.begin(), numbers.end());
  const int next = numbers.empty() ? 1 : numbers.back() + 1;
  const fs::path aside = SetAsideName(file, next);
  fs::rename(file, aside, ec);
  if (ec) return std::nullopt;
  for (const char* suffix : {"-wal", "-shm"}) {
    fs::path from = file, to = aside;
    from += suffix;
    to += suffix;
    // A journal left beside the fresh store would be replayed into it.
    if (fs::exists(from, ec)) fs::rename(from, to, ec);
    if (ec) fs::remove(from, ec);
  }
  numbers.push_back(next);
  for (size_t i = 0; i + kSetAsideKept < numbers.size(); ++i) {
    const fs::path old = SetAsideName(file, numbers[i]);
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(fs::path(old.string() + suffix), ec);
  }
  return aside;
}

}  // namespace

PrefStore::PrefStore(fs::path file, PrefStoreSettings settings)
    : file_(std::move(file)), settings_(settings) {
#if LIP_NO_THREADS
  settings_.writer = PrefWriter::kCaller;
#endif
  if (file_.empty()) settings_.writer = PrefWriter::kCaller;
}

PrefStore::~PrefStore() {
  if (writer_.joinable()) {
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    wake_.notify_all();
    writer_.join();
  } else if (unsaved() > 0) {
    WriteBack(true);
  }
  if (unsaved() > 0)
    LogError("Preference store {}: {} change(s) could not be written before the end", file_.string(),
             unsaved());
  Disconnect();
}

std::unique_ptr<PrefStore> PrefStore::OpenInMemory() {
  return std::unique_ptr<PrefStore>(new PrefStore({}, {}));
}

std::unique_ptr<PrefStore> PrefStore::Open(const fs::path& file, PrefStoreSettings settings) {
  std::unique_ptr<PrefStore> store(new PrefStore(file, settings));
  std::error_code ec;
  if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
  if (fs::is_regular_file(file, ec) && fs::file_size(file, ec) == 0 && !ec)
    LogWarning(
        "Preference store {} is an empty file (it lost what it held, or was never written); starting with no "
        "values",
        file.string());

  auto result = TryOpen(file, settings);
  if (auto* failure = std::get_if<OpenFailure>(&result); failure && failure->damaged) {
    const OpenFailure damage = *failure;
    std::optional<fs::path> aside = SetAside(file);
    if (aside) {
      LogWarning("Preference store {} could not be read ({}); set aside as {}, starting a fresh store",
                 file.string(), damage.message, aside->string());
      result = TryOpen(file, settings);
    }
  }
  if (auto* opened = std::get_if<Opened>(&result)) {
    int code = SQLITE_OK;
    if (std::optional<Values> values = ReadValues(opened->db, code)) {
      store->db_ = opened->db;
      store->statements_ = std::move(opened->statements);
      store->values_ = std::move(*values);
      if (store->settings_.writer == PrefWriter::kThread)
        store->writer_ = std::thread([s = store.get()] { s->WriterLoop(); });
      return store;
    }
    opened->statements.reset();
    result = OpenFailure{code, sqlite3_errmsg(opened->db)};
    sqlite3_close_v2(opened->db);
  }
  // The file stays as it is; the game goes on with its values in memory.
  std::optional<Values> values = ReadOnly(file, settings);
  store->baseKnown_ = values.has_value();
  store->healthy_ = false;
  if (values) store->values_ = std::move(*values);
  const OpenFailure& failure = std::get<OpenFailure>(result);
  store->Fault(failure.damaged ? "it is damaged and could not be set aside: " + failure.message
                               : failure.message);
  if (store->settings_.writer == PrefWriter::kThread)
    store->writer_ = std::thread([s = store.get()] { s->WriterLoop(); });
  return store;
}

int PrefStore::GetInt(std::string_view key, int fallback) const {
  std::lock_guard lock(mutex_);
  auto it = values_.find(key);
  const int* v = it == values_.end() ? nullptr : std::get_if<int>(&it->second);
  return v ? *v : fallback;
}

std::string PrefStore::GetString(std::string_view key, std::string_view fallback) const {
  std::lock_guard lock(mutex_);
  auto it = values_.find(key);
  const std::string* v = it == values_.end() ? nullptr : std::get_if<std::string>(&it->second);
  return v ? *v : std::string(fallback);
}

bool PrefStore::HasKey(std::string_view key) const {
  std::lock_guard lock(mutex_);
  return values_.find(key) != values_.end();
}

bool PrefStore::SetInt(std::string_view key, int value) { return Set(key, Value(value)); }

bool PrefStore::SetString(std::string_view key, std::string_view value) {
  return Set(key, Value(std::string(value)));
}

bool PrefStore::DeleteKey(std::string_view key) { return Set(key, std::nullopt); }

bool PrefStore::DeleteAll() {
  {
    std::lock_guard lock(mutex_);
    values_.clear();
    unsaved_.clear();
    clearFile_ = true;
    ++changes_;
  }
  return Written(false);
}

bool PrefStore::Set(std::string_view key, std::optional<Value> value) {
  {
    std::lock_guard lock(mutex_);
    std::string k(key);
    if (value)
      values_.insert_or_assign(k, *value);
    else
      values_.erase(k);
    unsaved_.insert_or_assign(std::move(k), std::move(value));
    ++changes_;
  }
  return Written(false);
}

bool PrefStore::SetAll(const std::vector<PrefEntry>& entries) {
  // The file takes every waiting change in one transaction, so changes made together stay together.
  {
    std::lock_guard lock(mutex_);
    for (const PrefEntry& e : entries) {
      values_.insert_or_assign(e.key, e.value);
      unsaved_.insert_or_assign(e.key, e.value);
    }
    ++changes_;
  }
  return Written(true);
}

bool PrefStore::Written(bool promised) {
  if (!writer_.joinable()) return WriteBack(false);
  std::lock_guard lock(mutex_);
  if (promised) promised_ = changes_;
  wake_.notify_one();
  return healthy_;
}

std::vector<PrefEntry> PrefStore::Entries() const {
  std::lock_guard lock(mutex_);
  std::vector<PrefEntry> entries;
  entries.reserve(values_.size());
  for (const auto& [key, value] : values_) entries.push_back({key, value});
  return entries;
}

size_t PrefStore::unsaved() const {
  std::lock_guard lock(mutex_);
  return unsaved_.size() + (clearFile_ ? 1 : 0) + inFlight_;
}

void PrefStore::Poll() {
  if (!writer_.joinable() && unsaved() > 0) WriteBack(false);
}

bool PrefStore::Flush() {
  if (!writer_.joinable()) return unsaved() == 0 || WriteBack(true);
  std::unique_lock lock(mutex_);
  const uint64_t ticket = ++flushAsked_;
  wake_.notify_one();
  done_.wait(lock, [&] { return flushDone_ >= ticket; });
  return unsaved_.empty() && !clearFile_ && inFlight_ == 0;
}

void PrefStore::WaitTried(uint64_t change) {
  if (!writer_.joinable()) return;
  std::unique_lock lock(mutex_);
  done_.wait(lock, [&] { return tried_ >= change; });
}

void PrefStore::Settle() {
  uint64_t promised;
  {
    std::lock_guard lock(mutex_);
    promised = promised_;
  }
  WaitTried(promised);
}

void PrefStore::SettleAll() {
  uint64_t made;
  {
    std::lock_guard lock(mutex_);
    made = changes_;
  }
  WaitTried(made);
}

// The writer thread: each turn takes every change made so far and writes them in one transaction,
// so the file goes from one state the game passed through to a later one. While the file fails,
// the changes wait for the retry interval (or a Flush), and the waits of Settle end at once.
void PrefStore::WriterLoop() {
  std::unique_lock lock(mutex_);
  for (;;) {
    const bool pending = !unsaved_.empty() || clearFile_;
    if (stop_) break;
    if (!pending) {
      tried_ = changes_;
      flushDone_ = flushAsked_;
      done_.notify_all();
      wake_.wait(lock);
      continue;
    }
    const bool flush = flushAsked_ > flushDone_;
    if (!flush && std::chrono::steady_clock::now() < nextTry_) {
      tried_ = changes_;
      done_.notify_all();
      wake_.wait_until(lock, nextTry_);
      continue;
    }
    const uint64_t through = changes_, ticket = flushAsked_;
    lock.unlock();
    WriteBack(flush);
    lock.lock();
    tried_ = std::max(tried_, through);
    if (flush) flushDone_ = std::max(flushDone_, ticket);
    done_.notify_all();
  }
  // The end of the run: one last try of whatever waits.
  const bool pending = !unsaved_.empty() || clearFile_;
  lock.unlock();
  if (pending) WriteBack(true);
  lock.lock();
  tried_ = changes_;
  flushDone_ = flushAsked_;
  done_.notify_all();
}

void PrefStore::Fault(const std::string& why) {
  nextTry_ = std::chrono::steady_clock::now() + settings_.retryInterval;
  if (faultReported_) return;
  faultReported_ = true;
  LogWarning(
      "Preference store {} cannot be {} now ({}); the game goes on with its values in memory and writes them "
      "back when it can",
      file_.string(), baseKnown_ ? "written" : "read", why);
}

void PrefStore::Disconnect() {
  statements_.reset();
  sqlite3_close_v2(db_);
  db_ = nullptr;
}

bool PrefStore::Reconnect() {
  std::error_code ec;
  if (file_.has_parent_path()) fs::create_directories(file_.parent_path(), ec);
  auto result = TryOpen(file_, settings_);
  if (auto* failure = std::get_if<OpenFailure>(&result); failure && failure->damaged) {
    // Damaged while we could not write it: our values are the ones to keep.
    if (std::optional<fs::path> aside = SetAside(file_)) {
      LogWarning("Preference store {} was found damaged ({}); set aside as {}", file_.string(),
                 failure->message, aside->string());
      baseKnown_ = true;
      result = TryOpen(file_, settings_);
    }
  }
  auto* opened = std::get_if<Opened>(&result);
  if (!opened) {
    Fault(std::get<OpenFailure>(result).message);
    return false;
  }
  if (!baseKnown_) {
    int code = SQLITE_OK;
    std::optional<Values> stored = ReadValues(opened->db, code);
    if (!stored) {
      Fault(sqlite3_errmsg(opened->db));
      opened->statements.reset();
      sqlite3_close_v2(opened->db);
      return false;
    }
    // Changes of this run were made without the file's values; for a key both have, the file's stays
    // (a progress key set to 1 by a first visit must not replace the progress the file holds).
    std::lock_guard lock(mutex_);
    size_t kept = 0;
    for (auto& [key, value] : *stored) {
      if (unsaved_.erase(key) > 0) ++kept;
      values_.insert_or_assign(key, std::move(value));
    }
    if (kept > 0)
      LogWarning("Preference store {}: {} key(s) written while it was locked keep the value the file holds",
                 file_.string(), kept);
    baseKnown_ = true;
  }
  db_ = opened->db;
  statements_ = std::move(opened->statements);
  // Whatever the file went through meanwhile (replaced, emptied, a folder made anew), it gets every value.
  std::lock_guard lock(mutex_);
  for (const auto& [key, value] : values_) unsaved_.try_emplace(key, value);
  return true;
}

bool PrefStore::WriteChanges(const Changes& changes, bool clear, std::string& error, int& code) {
  auto failed = [&] {
    error = sqlite3_errmsg(db_);
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
  };
  // With the lines after the commit, the log shows whether the process ended inside a write.
  LogDebug("Preference store: writing {} change(s)", changes.size() + (clear ? 1 : 0));
  if ((code = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr)) != SQLITE_OK) return failed();
  if (clear && (code = Run(statements_->removeAll)) != SQLITE_OK) return failed();
  for (const auto& [key, value] : changes) {
    sqlite3_stmt* s = value ? statements_->set : statements_->remove;
    BindText(s, 1, key);
    if (value) {
      if (const int* i = std::get_if<int>(&*value))
        sqlite3_bind_int(s, 2, *i);
      else
        BindText(s, 2, std::get<std::string>(*value));
    }
    if ((code = Run(s)) != SQLITE_OK) return failed();
  }
  if ((code = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr)) != SQLITE_OK) return failed();
  // What is on disk now, for the kill harness and anyone reading the log after a crash.
  if (clear) LogDebug("Preference store cleared");
  for (const auto& [key, value] : changes) {
    if (!value)
      LogDebug("Preference deleted: {}", key);
    else if (const int* i = std::get_if<int>(&*value))
      LogDebug("Preference stored: {} = {}", key, *i);
    else
      LogDebug("Preference stored: {} = \"{}\"", key, std::get<std::string>(*value));
  }
  return true;
}

bool PrefStore::WriteBack(bool now) {
  if (file_.empty()) {
    std::lock_guard lock(mutex_);
    unsaved_.clear();
    clearFile_ = false;
    return true;
  }
  if (!now && std::chrono::steady_clock::now() < nextTry_) return false;
  if (db_) {
    // A file deleted or moved away (its folder removed) still takes writes, which would be lost with it.
    int moved = 0;
    if (sqlite3_file_control(db_, "main", SQLITE_FCNTL_HAS_MOVED, &moved) == SQLITE_OK && moved) {
      LogWarning("Preference store {} was moved or deleted while in use; writing every value to it anew",
                 file_.string());
      Disconnect();
    }
  }
  if (!db_ && !Reconnect()) {
    std::lock_guard lock(mutex_);
    healthy_ = false;
    return false;
  }
  // The batch: every change made so far, taken whole, so changes made together stay together.
  Changes batch;
  bool clear = false;
  {
    std::lock_guard lock(mutex_);
    batch.swap(unsaved_);
    clear = std::exchange(clearFile_, false);
    inFlight_ = batch.size() + (clear ? 1 : 0);
  }
  std::string error;
  int code = SQLITE_OK;
  if (!WriteChanges(batch, clear, error, code)) {
    {
      // Back with the changes made since, which are newer; a clear made since drops the batch.
      std::lock_guard lock(mutex_);
      inFlight_ = 0;
      healthy_ = false;
      if (!clearFile_) {
        for (auto& [key, value] : batch) unsaved_.try_emplace(key, std::move(value));
        clearFile_ = clear;
      }
    }
    Fault(error);
    // A lock passes by itself; after any other failure the file is opened afresh.
    if ((code & 0xff) != SQLITE_BUSY && (code & 0xff) != SQLITE_LOCKED) Disconnect();
    return false;
  }
  {
    std::lock_guard lock(mutex_);
    inFlight_ = 0;
    healthy_ = true;
  }
  if (faultReported_) {
    faultReported_ = false;
    LogInfo("Preference store {}: every value is on disk again", file_.string());
  }
  return true;
}

}  // namespace lip
