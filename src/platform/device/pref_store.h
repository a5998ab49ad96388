// The persistent preference store: integer and text values by key, on SQLite.
//
// Every write is its own autocommit transaction in a WAL journal with synchronous FULL, so a value is on
// disk when the setter returns: a crash or a kill of the process loses nothing that was written. Reads go
// to the database each time (the game reads keys fresh and never caches them across scenes).
//
// A store file that cannot be opened or read as our store never stops the game: it is renamed beside
// itself ("prefs.db.damaged-1", with its journal files), one line is logged, and a fresh store is used.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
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

class PrefStore {
 public:
  // Never returns null: a damaged file is set aside, and if no file can be used at all (an unwritable
  // folder) the store lives in memory for this run, with a log line.
  static std::unique_ptr<PrefStore> Open(const std::filesystem::path& file);
  static std::unique_ptr<PrefStore> OpenInMemory();

  ~PrefStore();
  PrefStore(const PrefStore&) = delete;
  PrefStore& operator=(const PrefStore&) = delete;

  // A key holds one kind of value; reading the other kind (or a missing key) gives the fallback.
  int GetInt(std::string_view key, int fallback = 0) const;
  void SetInt(std::string_view key, int value);
  std::string GetString(std::string_view key, std::string_view fallback = "") const;
  void SetString(std::string_view key, std::string_view value);

  // Several values in one transaction: after a crash or a kill either all of them are on disk or none
  // is, so a reward and the key that records it as earned never part. False (with a log line, and
  // nothing written) when the transaction fails.
  bool SetAll(const std::vector<PrefEntry>& entries);

  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // Every key with its value, in byte order of the keys (for state dumps).
  std::vector<PrefEntry> Entries() const;

  // The file in use; empty for a store in memory.
  const std::filesystem::path& file() const { return file_; }

 private:
  PrefStore(sqlite3* db, std::filesystem::path file, std::unique_ptr<PrefStatements> statements);

  sqlite3* db_;
  std::filesystem::path file_;
  std::unique_ptr<PrefStatements> statements_;
};

}  // namespace lip
