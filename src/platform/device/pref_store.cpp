#include "platform/device/pref_store.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <system_error>

#include "platform/core/log.h"

namespace lip {

// Keys come from content and scenes, so they only ever reach SQL as bound parameters. The value column
// has no declared type: SQLite keeps each value's own kind (INTEGER or TEXT), which is the key's kind,
// and a write of the other kind replaces the row.
struct PrefStatements {
  sqlite3_stmt* get = nullptr;
  sqlite3_stmt* set = nullptr;
  sqlite3_stmt* has = nullptr;
  sqlite3_stmt* remove = nullptr;
  sqlite3_stmt* removeAll = nullptr;
  sqlite3_stmt* all = nullptr;

  ~PrefStatements() {
    for (sqlite3_stmt* s : {get, set, has, remove, removeAll, all}) sqlite3_finalize(s);
  }
};

namespace {

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID";

// Rewinds a statement and drops its bindings however the call that used it ends.
class StatementUse {
 public:
  explicit StatementUse(sqlite3_stmt* s) : s_(s) {}
  ~StatementUse() {
    sqlite3_reset(s_);
    sqlite3_clear_bindings(s_);
  }
  StatementUse(const StatementUse&) = delete;
  StatementUse& operator=(const StatementUse&) = delete;

  StatementUse& Text(int index, std::string_view text) {
    sqlite3_bind_text(s_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    return *this;
  }
  StatementUse& Int(int index, int value) {
    sqlite3_bind_int(s_, index, value);
    return *this;
  }
  bool Row() { return sqlite3_step(s_) == SQLITE_ROW; }
  bool Done() { return sqlite3_step(s_) == SQLITE_DONE; }
  // Runs a write to its end; a failure (disk full, I/O) is logged and the game goes on.
  void Write(std::string_view what, std::string_view key) {
    if (sqlite3_step(s_) != SQLITE_DONE)
      LogWarning("Preference {} \"{}\" failed: {}", what, key, sqlite3_errmsg(sqlite3_db_handle(s_)));
  }

  int Kind(int column) { return sqlite3_column_type(s_, column); }
  int ColumnInt(int column) {
    // Only this store writes the file, but a hand-edited value must not wrap around.
    int64_t v = sqlite3_column_int64(s_, column);
    return static_cast<int>(
        std::clamp<int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
  }
  std::string ColumnText(int column) {
    const unsigned char* t = sqlite3_column_text(s_, column);
    return t ? std::string(reinterpret_cast<const char*>(t), sqlite3_column_bytes(s_, column))
             : std::string();
  }

 private:
  sqlite3_stmt* s_;
};

struct OpenFailure {
  int code = SQLITE_OK;
  std::string message;
};

struct Opened {
  sqlite3* db = nullptr;
  std::unique_ptr<PrefStatements> statements;
};

// The first row of a pragma as text (nullopt when it gives none); *code is its result.
std::optional<std::string> PragmaText(sqlite3* db, const char* sql, int* code) {
  sqlite3_stmt* s = nullptr;
  *code = sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
  if (*code != SQLITE_OK) return std::nullopt;
  std::optional<std::string> text;
  *code = sqlite3_step(s);
  if (*code == SQLITE_ROW) {
    const unsigned char* t = sqlite3_column_text(s, 0);
    text = t ? reinterpret_cast<const char*>(t) : "";
  }
  if (*code == SQLITE_ROW || *code == SQLITE_DONE) *code = SQLITE_OK;
  sqlite3_finalize(s);
  return text;
}

// Opens, checks and prepares one database. What failed is returned, so the caller can tell a damaged
// file (set it aside) from one that another process holds locked (leave it alone).
std::variant<Opened, OpenFailure> TryOpen(const std::string& name, bool inMemory) {
  sqlite3* db = nullptr;
  auto fail = [&db](int code, std::string message = {}) -> OpenFailure {
    if (message.empty()) message = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    sqlite3_close_v2(db);
    return OpenFailure{code, std::move(message)};
  };
  int code = sqlite3_open_v2(name.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (code != SQLITE_OK) return fail(code);
  sqlite3_busy_timeout(db, 2000);

  // Everything is checked before the journal mode is switched, which rewrites the file header: a file
  // that is set aside stays exactly as it was found.
  if (!inMemory) {
    // A file we may not write would silently drop every value the game stores.
    if (sqlite3_db_readonly(db, "main") == 1) return fail(SQLITE_READONLY, "the file is read-only");
    std::optional<std::string> check = PragmaText(db, "PRAGMA quick_check", &code);
    if (code != SQLITE_OK) return fail(code);
    if (check != "ok") return fail(SQLITE_CORRUPT, check.value_or("the integrity check gave nothing"));
  }
  if ((code = sqlite3_exec(db, kSchema, nullptr, nullptr, nullptr)) != SQLITE_OK) return fail(code);

  auto statements = std::make_unique<PrefStatements>();
  struct {
    sqlite3_stmt** target;
    const char* sql;
  } const prepare[] = {
      {&statements->get, "SELECT value FROM prefs WHERE key = ?1"},
      {&statements->set, "INSERT OR REPLACE INTO prefs(key, value) VALUES(?1, ?2)"},
      {&statements->has, "SELECT 1 FROM prefs WHERE key = ?1"},
      {&statements->remove, "DELETE FROM prefs WHERE key = ?1"},
      {&statements->removeAll, "DELETE FROM prefs"},
      {&statements->all, "SELECT key, value FROM prefs ORDER BY key"},
  };
  for (const auto& p : prepare) {
    code = sqlite3_prepare_v3(db, p.sql, -1, SQLITE_PREPARE_PERSISTENT, p.target, nullptr);
    // A readable database whose "prefs" table is not ours lands here.
    if (code != SQLITE_OK) return fail(code);
  }

  if (!inMemory) {
    std::optional<std::string> mode = PragmaText(db, "PRAGMA journal_mode=WAL", &code);
    if (code != SQLITE_OK) return fail(code);
    if (mode != "wal")
      LogWarning("Preference store {}: WAL journal refused, using {}", name, mode.value_or("?"));
    if ((code = sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr)) != SQLITE_OK)
      return fail(code);
  }
  return Opened{db, std::move(statements)};
}

// Moves the store and its journal files to the first free "<name>.damaged-N"; returns the new name.
std::optional<std::filesystem::path> SetAside(const std::filesystem::path& file) {
  std::error_code ec;
  for (int n = 1; n < 1000; ++n) {
    std::filesystem::path aside = file;
    aside += ".damaged-" + std::to_string(n);
    if (std::filesystem::exists(aside, ec)) continue;
    std::filesystem::rename(file, aside, ec);
    if (ec) return std::nullopt;
    for (const char* suffix : {"-wal", "-shm"}) {
      std::filesystem::path from = file, to = aside;
      from += suffix;
      to += suffix;
      // A journal left beside the fresh store would be replayed into it.
      if (std::filesystem::exists(from, ec)) std::filesystem::rename(from, to, ec);
      if (ec) std::filesystem::remove(from, ec);
    }
    return aside;
  }
  return std::nullopt;
}

}  // namespace

PrefStore::PrefStore(sqlite3* db, std::filesystem::path file, std::unique_ptr<PrefStatements> statements)
    : db_(db), file_(std::move(file)), statements_(std::move(statements)) {}

PrefStore::~PrefStore() {
  statements_.reset();
  sqlite3_close_v2(db_);
}

std::unique_ptr<PrefStore> PrefStore::OpenInMemory() {
  auto result = TryOpen(":memory:", true);
  if (auto* opened = std::get_if<Opened>(&result))
    return std::unique_ptr<PrefStore>(new PrefStore(opened->db, {}, std::move(opened->statements)));
  // Only a process out of memory gets here; there is nothing left to run the game on.
  LogError("Preference store in memory failed: {}", std::get<OpenFailure>(result).message);
  std::abort();
}

std::unique_ptr<PrefStore> PrefStore::Open(const std::filesystem::path& file) {
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);

  auto result = TryOpen(file.string(), false);
  if (auto* opened = std::get_if<Opened>(&result))
    return std::unique_ptr<PrefStore>(new PrefStore(opened->db, file, std::move(opened->statements)));

  const OpenFailure failure = std::get<OpenFailure>(result);
  const int primary = failure.code & 0xff;
  if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) {
    // Another process holds the store: its values are fine and must not be moved away.
    LogError("Preference store {} is locked by another process ({}); values stay in memory this run",
             file.string(), failure.message);
    return OpenInMemory();
  }
  std::optional<std::filesystem::path> aside;
  if (std::filesystem::exists(file, ec)) {
    aside = SetAside(file);
    if (aside) result = TryOpen(file.string(), false);
  }
  if (auto* opened = std::get_if<Opened>(&result)) {
    LogWarning("Preference store {} could not be read ({}); set aside as {}, starting a fresh store",
               file.string(), failure.message, aside->string());
    return std::unique_ptr<PrefStore>(new PrefStore(opened->db, file, std::move(opened->statements)));
  }
  LogError("Preference store {} cannot be used ({}); values stay in memory this run", file.string(),
           std::get<OpenFailure>(result).message);
  return OpenInMemory();
}

int PrefStore::GetInt(std::string_view key, int fallback) const {
  StatementUse use(statements_->get);
  if (!use.Text(1, key).Row() || use.Kind(0) != SQLITE_INTEGER) return fallback;
  return use.ColumnInt(0);
}

void PrefStore::SetInt(std::string_view key, int value) {
  StatementUse(statements_->set).Text(1, key).Int(2, value).Write("write of", key);
}

std::string PrefStore::GetString(std::string_view key, std::string_view fallback) const {
  StatementUse use(statements_->get);
  if (!use.Text(1, key).Row() || use.Kind(0) != SQLITE_TEXT) return std::string(fallback);
  return use.ColumnText(0);
}

void PrefStore::SetString(std::string_view key, std::string_view value) {
  StatementUse(statements_->set).Text(1, key).Text(2, value).Write("write of", key);
}

bool PrefStore::SetAll(const std::vector<PrefEntry>& entries) {
  if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
    LogWarning("Preference write of {} values could not start: {}", entries.size(), sqlite3_errmsg(db_));
    return false;
  }
  for (const PrefEntry& e : entries) {
    StatementUse use(statements_->set);
    use.Text(1, e.key);
    if (const int* i = std::get_if<int>(&e.value))
      use.Int(2, *i);
    else
      use.Text(2, std::get<std::string>(e.value));
    if (!use.Done()) {
      LogWarning("Preference write of \"{}\" failed: {}; none of its {} values written", e.key, sqlite3_errmsg(db_),
                 entries.size());
      sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
      return false;
    }
  }
  if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
    LogWarning("Preference write of {} values failed at commit: {}", entries.size(), sqlite3_errmsg(db_));
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
  }
  return true;
}

bool PrefStore::HasKey(std::string_view key) const {
  return StatementUse(statements_->has).Text(1, key).Row();
}

void PrefStore::DeleteKey(std::string_view key) {
  StatementUse(statements_->remove).Text(1, key).Write("delete of", key);
}

void PrefStore::DeleteAll() {
  StatementUse(statements_->removeAll).Write("delete of", "every key");
}

std::vector<PrefEntry> PrefStore::Entries() const {
  std::vector<PrefEntry> entries;
  StatementUse use(statements_->all);
  while (use.Row()) {
    PrefEntry e{use.ColumnText(0), 0};
    if (use.Kind(1) == SQLITE_INTEGER)
      e.value = use.ColumnInt(1);
    else
      e.value = use.ColumnText(1);
    entries.push_back(std::move(e));
  }
  return entries;
}

}  // namespace lip
