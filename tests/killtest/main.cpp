// The store's kill harness: plays the game headless on one data folder and kills it (SIGKILL) at a
// random moment, again and again. After every kill it checks that the store opens and is whole, that no
// value the game had written went backwards, that every photo and shared picture is whole, and that the
// game starts again, sees every value and leaves no unfinished file. Most kills are aimed at a write (a
// store transaction, a photo written, copied into the gallery or shared); the summary says how many
// landed inside one.
//
//   killtest --program build/release/src/app/lipstudio --plays tests/killtest/plays [--kills 1000]
//            [--seed N] [--folder DIR]
//
// What is played and what is checked are the two lists below (kPlays, kChecks): a new play is a script
// in the plays folder and a line in kPlays; a new check is a function over the kill's Evidence.
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include <fmt/format.h>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using Value = std::variant<long long, std::string>;
using Values = std::map<std::string, Value>;

// One way of playing: the scene it starts in and the script it runs (a file of the plays folder).
struct Play {
  const char* name;
  const char* scene;
  const char* script;
};

const Play kPlays[] = {
    {"a galaxy level from the grid to the next level", "04 ScreenSelection 1", "galaxy_level.json"},
    {"the start, the main selection and its first-visit keys", "0 Loading", "start.json"},
    {"a galaxy level's coins collected", "04 ScreenSelection 1", "coins_level.json"},
    {"the main selection's video for 500 coins", "03 ScreenSelection", "coins_video.json"},
    {"four galaxy levels, each photo kept in the gallery, two of them shared", "04 ScreenSelection 1",
     "galaxy_photos_shares.json"},
};
// The long play of photos and shares is picked twice as often as all the others together.
constexpr size_t kLongPlay = std::size(kPlays) - 1;

// The writes a kill can land in, each between the log line its writer logs before it starts and one it
// logs once the write is done (or failed).
struct WriteKind {
  const char* name;
  const char* begins;             // the line before the write starts
  std::vector<const char*> ends;  // a line after it
};
const WriteKind kWrites[] = {
    {"store",
     "[debug] Preference store: writing ",
     {"[debug] Preference stored: ", "[debug] Preference deleted: ", "[debug] Preference store cleared",
      "[warning] Preference store "}},
    {"photo", "[debug] capture: writing ", {"[debug] capture: ", "[error] file '"}},
    {"gallery copy",
     "[debug] gallery: copying ",
     {"[info] gallery: photo ", "[warning] gallery: photo not kept"}},
    {"share",
     "[debug] share sheet: copying ",
     {"[info] share sheet: picture saved", "[warning] share sheet:"}},
};

// Which write a line begins (its index in kWrites), if any.
std::optional<size_t> BeginsWrite(const std::string& line) {
  for (size_t k = 0; k < std::size(kWrites); ++k)
    if (line.rfind(kWrites[k].begins, 0) == 0) return k;
  return std::nullopt;
}
bool EndsWrite(size_t kind, const std::string& line) {
  if (line.rfind(kWrites[kind].begins, 0) == 0) return false;
  for (const char* end : kWrites[kind].ends)
    if (line.rfind(end, 0) == 0) return true;
  return false;
}

// Keys whose values only ever grow while these plays run (progress, hints, one-way flags).
bool GrowsOnly(const std::string& key) {
  static const char* const kKeys[] = {"sweet/sweet",   "patterns/patterns", "nature/nature",
                                      "galaxy/galaxy", "Special/Special",   "hand",
                                      "privacy",       "showrateus"};
  for (const char* k : kKeys)
    if (key == k) return true;
  return false;
}

// Everything known about one kill.
struct Evidence {
  fs::path store;
  std::optional<std::string> storeFault;  // why the store did not open whole (nullopt: it did)
  Values before;                          // the store before the killed run
  Values after;                           // the store after the kill
  // Writes the killed run logged as on disk, in order (nullopt value: a delete).
  std::vector<std::pair<std::string, std::optional<Value>>> written;
  bool cleared = false;  // the run cleared the store
  int setAside = 0;      // damaged files beside the store
  int playExit = -1;     // the killed run's exit code (128 + SIGKILL when the kill came first)
  int startExit = -1;    // the exit code of the start after the kill
  std::string startOutput;
  Values seenAtStart;                       // the prefs of the started game's dump
  std::vector<std::string> brokenPictures;  // photos and shared pictures that are not whole PNGs
  std::vector<std::string> leftAfterStart;  // unfinished files the start did not remove
};

std::string Show(const Value& v) {
  return std::holds_alternative<long long>(v) ? std::to_string(std::get<long long>(v))
                                              : "\"" + std::get<std::string>(v) + "\"";
}

using Check = std::function<std::optional<std::string>(const Evidence&)>;

const std::pair<const char*, Check> kChecks[] = {
    {"the play runs until the kill or to its end",
     [](const Evidence& e) -> std::optional<std::string> {
       if (e.playExit == 0 || e.playExit == 128 + SIGKILL) return std::nullopt;
       return fmt::format("it failed by itself with exit {}", e.playExit);
     }},
    {"the store opens whole",
     [](const Evidence& e) -> std::optional<std::string> {
       if (e.storeFault) return *e.storeFault;
       if (e.setAside > 0) return fmt::format("{} damaged file(s) set aside", e.setAside);
       return std::nullopt;
     }},
    {"no written value went backwards",
     [](const Evidence& e) -> std::optional<std::string> {
       // The last logged write of each key is on disk, or a later write that had no time to be logged.
       std::map<std::string, std::vector<std::optional<Value>>> history;
       for (const auto& [key, value] : e.written) history[key].push_back(value);
       for (const auto& [key, values] : history) {
         auto now = e.after.find(key);
         const std::optional<Value> last = values.back();
         if (last && now == e.after.end())
           return fmt::format("\"{}\" = {} was written, the store lost it", key, Show(*last));
         if (!last || now->second == *last) continue;
         for (size_t i = 0; i + 1 < values.size(); ++i)
           if (values[i] && *values[i] == now->second)
             return fmt::format("\"{}\" holds {}, an older write than {}", key, Show(now->second),
                                Show(*last));
         if (GrowsOnly(key) && std::holds_alternative<long long>(*last) &&
             std::holds_alternative<long long>(now->second) &&
             std::get<long long>(now->second) < std::get<long long>(*last))
           return fmt::format("\"{}\" holds {}, below the written {}", key, Show(now->second), Show(*last));
       }
       return std::nullopt;
     }},
    {"progress never shrinks and no key vanishes",
     [](const Evidence& e) -> std::optional<std::string> {
       if (e.cleared) return std::nullopt;
       for (const auto& [key, was] : e.before) {
         auto now = e.after.find(key);
         bool deleted = false;
         for (const auto& w : e.written) deleted = deleted || (w.first == key && !w.second);
         if (now == e.after.end()) {
           if (!deleted) return fmt::format("\"{}\" = {} vanished", key, Show(was));
           continue;
         }
         if (GrowsOnly(key) && std::holds_alternative<long long>(was) &&
             std::holds_alternative<long long>(now->second) &&
             std::get<long long>(now->second) < std::get<long long>(was))
           return fmt::format("\"{}\" went from {} to {}", key, Show(was), Show(now->second));
       }
       return std::nullopt;
     }},
    {"coins come whole, with the level they pay for",
     [](const Evidence& e) -> std::optional<std::string> {
       // One play earns one reward at most: the level's 150 with its progress, or a video's 500.
       auto number = [](const Values& v, const std::string& key) {
         auto it = v.find(key);
         return it != v.end() && std::holds_alternative<long long>(it->second)
                    ? std::get<long long>(it->second)
                    : 0LL;
       };
       if (e.cleared) return std::nullopt;
       const long long paid = number(e.after, "totalCoin") - number(e.before, "totalCoin");
       if (paid == 0 || paid == 500) return std::nullopt;
       if (paid != 150) return fmt::format("the coin total moved by {}: not a whole reward", paid);
       long long levels = 0;
       for (const char* key :
            {"sweet/sweet", "patterns/patterns", "nature/nature", "galaxy/galaxy", "Special/Special"})
         levels += number(e.after, key) - number(e.before, key);
       if (levels < 1) return "150 coins were stored without the level they pay for";
       return std::nullopt;
     }},
    {"every photo and shared picture is whole",
     [](const Evidence& e) -> std::optional<std::string> {
       if (e.brokenPictures.empty()) return std::nullopt;
       std::string names;
       for (const std::string& n : e.brokenPictures) names += " " + n;
       return fmt::format("{} cut picture(s):{}", e.brokenPictures.size(), names);
     }},
    {"the start leaves no unfinished file",
     [](const Evidence& e) -> std::optional<std::string> {
       if (e.leftAfterStart.empty()) return std::nullopt;
       std::string names;
       for (const std::string& n : e.leftAfterStart) names += " " + n;
       return "left:" + names;
     }},
    {"the game starts and sees every value",
     [](const Evidence& e) -> std::optional<std::string> {
       if (e.startExit != 0)
         return fmt::format("the start exited with {}: {}", e.startExit, e.startOutput.substr(0, 400));
       if (e.startOutput.find("Preference store") != std::string::npos)
         return "the store was not found healthy at the start: " +
                e.startOutput.substr(e.startOutput.find("Preference store"), 300);
       for (const auto& [key, value] : e.after) {
         auto seen = e.seenAtStart.find(key);
         if (seen == e.seenAtStart.end()) return fmt::format("the started game does not see \"{}\"", key);
         if (GrowsOnly(key) && seen->second != value && std::holds_alternative<long long>(value) &&
             std::holds_alternative<long long>(seen->second) &&
             std::get<long long>(seen->second) < std::get<long long>(value))
           return fmt::format("the started game sees \"{}\" = {}, the store held {}", key, Show(seen->second),
                              Show(value));
       }
       return std::nullopt;
     }},
};

struct Options {
  fs::path program, plays, folder;
  // Where the game's shares go (its $XDG_PICTURES_DIR).
  fs::path pictures() const { return folder / "pictures"; }
  int kills = 1000;
  unsigned seed = std::random_device{}();
};

// Starts the game headless on the harness's folders; returns its process id. Its output goes to `out`.
pid_t Start(const Options& o, const std::vector<std::string>& extra, const fs::path& out) {
  std::vector<std::string> args = {o.program.string(),
                                   "--headless",
                                   "--no-sound",
                                   "--screen",
                                   "180x320",
                                   "--data-dir",
                                   (o.folder / "data").string(),
                                   "--cache-dir",
                                   (o.folder / "cache").string(),
                                   "--state-dir",
                                   (o.folder / "state").string()};
  args.insert(args.end(), extra.begin(), extra.end());
  std::fflush(stdout);
  const pid_t pid = fork();
  if (pid == 0) {
    setenv("XDG_PICTURES_DIR", o.pictures().c_str(), 1);
    std::FILE* f = std::freopen(out.c_str(), "w", stdout);
    if (!f || dup2(fileno(stdout), STDERR_FILENO) < 0) _exit(127);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  return pid;
}

// The exit code, or 128 + the signal that ended it.
int Wait(pid_t pid) {
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Where kills aim: `delay` after the `occurrence`-th log line of the shape `marker` (its numbers taken out)
// a store write followed it; or (`inside`) into the first write of kind `kind` that begins after about
// `at` seconds of the play (the one the calibration saw begin at its marker), which lasted `delay` there.
struct Target {
  std::string marker;
  int occurrence = 1;
  double delay = 0;
  bool inside = false;
  size_t kind = 0;
  double at = 0;
  bool again = false;  // seen again in a later run of the play (a first visit's writes are not)
};

// Adds a target unless the same moment of the play is aimed at already.
void AddTarget(std::vector<Target>& targets, Target target) {
  for (Target& other : targets)
    if (other.marker == target.marker && other.occurrence == target.occurrence &&
        other.inside == target.inside) {
      other.again = true;
      return;
    }
  targets.push_back(std::move(target));
}
constexpr const char* kStoredLine = "[debug] Preference stored: ";
constexpr double kLead = 0;  // a marker shows at least this long before its write (the line just before)

// A log line with its numbers taken out: a step of a play logs it whatever the level or the value.
std::string ShapeOf(std::string line) {
  std::erase_if(line, [](char c) { return c >= '0' && c <= '9'; });
  return line;
}

std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  size_t from = 0;
  // Only whole lines: the last one may still be being written.
  for (size_t end; (end = text.find('\n', from)) != std::string::npos; from = end + 1)
    lines.push_back(text.substr(from, end - from));
  return lines;
}

std::string ReadText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The lines a running game adds to its log, read as they come (only what is new each time, so it can be
// watched closely: a write lasts about a millisecond).
class LogReader {
 public:
  explicit LogReader(fs::path file) : file_(std::move(file)) {}
  // The whole lines added since the last call.
  std::vector<std::string> NewLines() {
    std::ifstream in(file_, std::ios::binary);
    std::vector<std::string> lines;
    if (!in) return lines;
    in.seekg(static_cast<std::streamoff>(offset_));
    std::string more{std::istreambuf_iterator<char>(in), {}};
    offset_ += more.size();
    partial_ += more;
    size_t from = 0;
    for (size_t end; (end = partial_.find('\n', from)) != std::string::npos; from = end + 1)
      lines.push_back(partial_.substr(from, end - from));
    partial_.erase(0, from);
    return lines;
  }

 private:
  fs::path file_;
  size_t offset_ = 0;
  std::string partial_;
};

constexpr auto kWatchStep = std::chrono::microseconds(100);

// Whether a thread of the process is inside a call that writes to the disk now (writing, syncing,
// truncating, renaming or linking a file, the log of the run aside), from what the system shows of each
// thread's current call.
bool InWriteCall(pid_t pid) {
  static const long kOnDescriptor[] = {1, 18, 20, 74, 75, 77};
  static const long kCalls[] = {1 /* write */,      18 /* pwrite64 */,
                                20 /* writev */,    74 /* fsync */,
                                75 /* fdatasync */, 76 /* truncate */,
                                77 /* ftruncate */, 82 /* rename */,
                                86 /* link */,      264 /* renameat */,
                                265 /* linkat */,   316 /* renameat2 */,
                                40 /* sendfile */,  326 /* copy_file_range */};
  std::error_code ec;
  for (const auto& task : fs::directory_iterator(fmt::format("/proc/{}/task", pid), ec)) {
    std::ifstream in(task.path() / "syscall");
    long call = -1;
    std::string firstArgument;
    if (!(in >> call >> firstArgument)) continue;  // "running": in no call
    if (std::find(std::begin(kCalls), std::end(kCalls), call) == std::end(kCalls)) continue;
    if (std::find(std::begin(kOnDescriptor), std::end(kOnDescriptor), call) != std::end(kOnDescriptor)) {
      const fs::path file =
          fs::read_symlink(fmt::format("/proc/{}/fd/{}", pid, std::stol(firstArgument, nullptr, 16)), ec);
      if (ec || file.filename() == "lipstudio.log") continue;
    }
    return true;
  }
  return false;
}

// Opens the store as the game would find it, checks it whole and of our shape, and reads its values.
std::optional<std::string> ReadStore(const fs::path& file, Values& values) {
  values.clear();
  std::error_code ec;
  if (!fs::exists(file, ec)) return std::nullopt;  // killed before the store was made
  sqlite3* db = nullptr;
  std::optional<std::string> fault;
  auto failed = [&](const std::string& what) {
    fault = what + ": " + sqlite3_errmsg(db);
    return fault;
  };
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    failed("open");
  } else {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &s, nullptr) != SQLITE_OK) {
      failed("integrity check");
    } else {
      const bool ok = sqlite3_step(s) == SQLITE_ROW &&
                      std::string(reinterpret_cast<const char*>(sqlite3_column_text(s, 0))) == "ok";
      sqlite3_finalize(s);
      if (!ok) fault = "the integrity check failed";
    }
    // A store killed before its table was made is empty, not damaged.
    const bool hasTable = sqlite3_prepare_v2(db, "SELECT 1 FROM sqlite_schema WHERE name = 'prefs'", -1, &s,
                                             nullptr) == SQLITE_OK &&
                          sqlite3_step(s) == SQLITE_ROW;
    sqlite3_finalize(s);
    if (!fault && hasTable) {
      if (sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &s, nullptr) != SQLITE_OK) {
        failed("read");
      } else {
        while (sqlite3_step(s) == SQLITE_ROW) {
          std::string key(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
          if (sqlite3_column_type(s, 1) == SQLITE_INTEGER)
            values[key] = static_cast<long long>(sqlite3_column_int64(s, 1));
          else
            values[key] = std::string(reinterpret_cast<const char*>(sqlite3_column_text(s, 1)));
        }
        sqlite3_finalize(s);
      }
    }
  }
  sqlite3_close(db);
  return fault;
}

// The store's own log lines of what reached the disk.
void ReadWrites(const fs::path& log, Evidence& e) {
  std::ifstream in(log);
  const std::string stored = kStoredLine, deleted = "[debug] Preference deleted: ";
  for (std::string line; std::getline(in, line);) {
    if (line.rfind(stored, 0) == 0) {
      const std::string rest = line.substr(stored.size());
      const size_t eq = rest.rfind(" = ");
      if (eq == std::string::npos) continue;
      const std::string key = rest.substr(0, eq), value = rest.substr(eq + 3);
      if (!value.empty() && value.front() == '"')
        e.written.emplace_back(key, Value(value.substr(1, value.size() - 2)));
      else
        e.written.emplace_back(key, Value(std::stoll(value)));
    } else if (line.rfind(deleted, 0) == 0) {
      e.written.emplace_back(line.substr(deleted.size()), std::nullopt);
    } else if (line == "[debug] Preference store cleared") {
      e.cleared = true;
    }
  }
}

// Which kinds of write the log shows begun and not ended: where the kill landed.
std::vector<size_t> OpenWrites(const std::vector<std::string>& lines) {
  std::vector<int> open(std::size(kWrites), 0);
  for (const std::string& line : lines) {
    if (auto kind = BeginsWrite(line)) {
      open[*kind] = 1;
      continue;
    }
    for (size_t k = 0; k < std::size(kWrites); ++k)
      if (open[k] && EndsWrite(k, line)) open[k] = 0;
  }
  std::vector<size_t> kinds;
  for (size_t k = 0; k < open.size(); ++k)
    if (open[k]) kinds.push_back(k);
  return kinds;
}

// A whole PNG ends with its IEND chunk; a copy or write cut short does not.
bool WholePng(const fs::path& file) {
  static const std::string kEnd("\0\0\0\0IEND\xae\x42\x60\x82", 12);
  const std::string bytes = ReadText(file);
  return bytes.size() > 8 + kEnd.size() && bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0 &&
         bytes.compare(bytes.size() - kEnd.size(), kEnd.size(), kEnd) == 0;
}

// The pictures a player sees: the level's photo, the gallery's photos, the shared copies.
void CheckPictures(const Options& o, Evidence& e) {
  std::vector<fs::path> pictures;
  std::error_code ec;
  for (const fs::path& folder :
       {o.folder / "data", o.folder / "data" / "photos", o.pictures() / "Lip Studio"})
    for (const auto& entry : fs::directory_iterator(folder, ec))
      if (entry.path().extension() == ".png" && entry.path().filename().string()[0] != '.')
        pictures.push_back(entry.path());
  for (const fs::path& p : pictures)
    if (fs::exists(p, ec) && !WholePng(p))
      e.brokenPictures.push_back(p.lexically_relative(o.folder).string());
}

// After the start: no unfinished file in the data folder, and in the shared pictures folder at most the
// one of the killed run (the next share removes it).
void CheckLeftFiles(const Options& o, Evidence& e) {
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(o.folder / "data", ec); !ec && it != fs::end(it);
       it.increment(ec))
    if (it->path().extension() == ".part")
      e.leftAfterStart.push_back(it->path().lexically_relative(o.folder).string());
  int shared = 0;
  for (const auto& entry : fs::directory_iterator(o.pictures() / "Lip Studio", ec))
    if (entry.path().extension() == ".part") ++shared;
  if (shared > 1) e.leftAfterStart.push_back(fmt::format("{} unfinished shared copies", shared));
}

int SetAsideCount(const fs::path& folder) {
  int n = 0;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec))
    if (entry.path().filename().string().find(".damaged-") != std::string::npos) ++n;
  return n;
}

// Starts the game briefly, as a player would after the kill, and reads what it sees.
void StartAgain(const Options& o, Evidence& e) {
  const fs::path dump = o.folder / "start.json", out = o.folder / "start.txt";
  fs::remove(dump);
  e.startExit =
      Wait(Start(o, {"--scene", "03 ScreenSelection", "--frames", "2", "--dump", dump.string()}, out));
  e.startOutput = ReadText(out);
  nlohmann::json j = nlohmann::json::parse(ReadText(dump), nullptr, false);
  if (j.is_discarded() || !j.contains("prefs")) {
    if (e.startExit == 0) e.startExit = -1;
    return;
  }
  for (const auto& [key, value] : j["prefs"].items()) {
    if (value.is_number_integer())
      e.seenAtStart[key] = value.get<long long>();
    else if (value.is_string())
      e.seenAtStart[key] = value.get<std::string>();
  }
}

bool ParseArguments(int argc, char** argv, Options& o) {
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string a = argv[i], v = argv[i + 1];
    if (a == "--program")
      o.program = v;
    else if (a == "--plays")
      o.plays = v;
    else if (a == "--folder")
      o.folder = v;
    else if (a == "--kills")
      o.kills = std::atoi(v.c_str());
    else if (a == "--seed")
      o.seed = static_cast<unsigned>(std::stoul(v));
    else
      return false;
  }
  return argc % 2 == 1 && !o.program.empty() && !o.plays.empty() && o.kills > 0;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!ParseArguments(argc, argv, o)) {
    std::fprintf(stderr,
                 "usage: killtest --program FILE --plays DIR [--kills N] [--seed N] [--folder DIR]\n");
    return 64;
  }
  if (o.folder.empty()) o.folder = fs::temp_directory_path() / fmt::format("killtest-{}", getpid());
  fs::remove_all(o.folder);
  fs::create_directories(o.folder / "data");
  std::printf("killtest: %d kills, seed %u, folder %s\n", o.kills, o.seed, o.folder.c_str());

  // Each play once, whole: it must pass; its length bounds the kill moments, and most kills aim at the
  // moment of one of its writes, timed from the line that begins it or a log line shortly before it (see
  // Target).
  const fs::path log = o.folder / "state" / "lipstudio.log";
  std::vector<double> lengths;
  std::vector<std::vector<Target>> targets(std::size(kPlays));
  // Twice: the first time a play also makes what later runs find made (first-visit keys, the gallery), so
  // the kills aim at the writes of both.
  for (size_t round = 0; round < 2 * std::size(kPlays); ++round) {
    const size_t i = round % std::size(kPlays);
    const bool last = round >= std::size(kPlays);
    const Play& p = kPlays[i];
    std::error_code ec;
    fs::remove(log, ec);
    const Clock::time_point t = Clock::now();
    const pid_t pid =
        Start(o, {"--scene", p.scene, "--script", (o.plays / p.script).string()}, o.folder / "run.txt");
    int code = -1;
    std::vector<std::pair<std::string, double>> lines;  // every line of the log, and when it showed
    std::vector<int> occurrence;                        // each line's number among the lines of its shape
    std::map<std::string, int> shapes;
    std::vector<std::optional<size_t>> begun(std::size(kWrites));  // the line each open write began at
    LogReader reader(log);
    for (;;) {
      int status = 0;
      const pid_t done = waitpid(pid, &status, WNOHANG);
      const double now = std::chrono::duration<double>(Clock::now() - t).count();
      for (const std::string& text : reader.NewLines()) {
        const size_t n = lines.size();
        lines.emplace_back(text, now);
        occurrence.push_back(++shapes[ShapeOf(text)]);
        // Every write is aimed at from the line that begins it, to land inside it.
        for (size_t k = 0; k < std::size(kWrites); ++k) {
          if (begun[k] && EndsWrite(k, text)) {
            const size_t b = *begun[k];
            AddTarget(targets[i], {ShapeOf(lines[b].first), occurrence[b], now - lines[b].second, true, k,
                                   lines[b].second});
            begun[k].reset();
          }
          if (BeginsWrite(text) == k) begun[k] = n;
        }
        if (text.rfind(kStoredLine, 0) != 0) continue;
        // And each store write from the nearest earlier line of another kind (or the first line), to land
        // just before, in or after it.
        size_t m = n;
        while (m > 0 && (lines[m].first.rfind(kStoredLine, 0) == 0 || BeginsWrite(lines[m].first) == 0 ||
                         lines[m].second > now - kLead))
          --m;
        AddTarget(targets[i], {ShapeOf(lines[m].first), occurrence[m], now - lines[m].second, false});
      }
      if (done == pid) {
        code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        break;
      }
      std::this_thread::sleep_for(kWatchStep);
    }
    if (last) lengths.push_back(std::chrono::duration<double>(Clock::now() - t).count());
    if (code != 0) {
      std::fprintf(stderr, "killtest: the play \"%s\" fails without a kill (exit %d):\n%s\n", p.name, code,
                   ReadText(o.folder / "run.txt").c_str());
      return 1;
    }
    if (!last) continue;
    int insideTargets = 0;
    for (const Target& target : targets[i]) insideTargets += target.inside ? 1 : 0;
    std::printf("killtest: \"%s\" takes %.2f s; kills aim inside %d writes and near %zu\n", p.name,
                lengths[i], insideTargets, targets[i].size() - insideTargets);
    if (getenv("KILLTEST_TRACE"))
      for (const Target& target : targets[i])
        std::printf("  %s \"%s\" #%d at %.3f s (+%.4f s)\n", target.inside ? "inside" : "after",
                    target.marker.c_str(), target.occurrence, target.at, target.delay);
  }

  std::mt19937 rng(o.seed);
  const fs::path store = o.folder / "data" / "prefs.db";
  Values current;
  if (auto fault = ReadStore(store, current)) {
    std::fprintf(stderr, "killtest: the store of the whole plays is not whole: %s\n", fault->c_str());
    return 1;
  }
  int failures = 0, withWrites = 0, finishedFirst = 0, aimed = 0, insideAny = 0;
  std::vector<int> inside(std::size(kWrites), 0);
  size_t writesSeen = 0;
  const Clock::time_point begin = Clock::now();
  for (int k = 1; k <= o.kills; ++k) {
    const size_t which =
        rng() % 3 != 0 ? kLongPlay : std::uniform_int_distribution<size_t>(0, std::size(kPlays) - 2)(rng);
    const Play& p = kPlays[which];
    // Seven kills in eight are aimed: seven in eight of them inside a write, the others near a store write.
    std::optional<Target> aim;
    if (rng() % 8 != 0) {
      const bool insideOne = rng() % 8 != 0;
      std::vector<const Target*> choice;
      // A write a play makes only once is aimed at from near it, not waited for inside.
      for (const Target& target : targets[which])
        if (target.inside == insideOne && (target.again || !insideOne)) choice.push_back(&target);
      if (!choice.empty()) aim = *choice[std::uniform_int_distribution<size_t>(0, choice.size() - 1)(rng)];
    }
    aimed += aim ? 1 : 0;
    // Kills near a store write fall just before, during or after it (a durable write takes milliseconds),
    // the others anywhere (and those inside a write when they see it, below).
    double after = !aim ? std::uniform_real_distribution<double>(0, lengths[which])(rng)
                        : std::uniform_real_distribution<double>(0, aim->delay * 2 + 0.01)(rng);
    std::error_code ec;
    fs::remove(log, ec);
    const pid_t pid =
        Start(o, {"--scene", p.scene, "--script", (o.plays / p.script).string()}, o.folder / "run.txt");
    if (aim && aim->inside) {
      // From a little before the calibrated moment, the next write of the kind: the kill comes as soon as
      // a thread is seen in a writing call, or when the write should long be over.
      const Clock::time_point t = Clock::now();
      const auto elapsed = [&t] { return std::chrono::duration<double>(Clock::now() - t).count(); };
      LogReader reader(log);
      bool begun = false;
      while (!begun && elapsed() < lengths[which] * 3) {
        const bool late = elapsed() >= aim->at * 0.8;
        for (const std::string& line : reader.NewLines())
          begun = begun || (late && BeginsWrite(line) == aim->kind);
        if (!begun) std::this_thread::sleep_for(kWatchStep);
      }
      const Clock::time_point begin = Clock::now();
      const auto deadline = std::chrono::duration<double>(std::max(aim->delay * 2, 0.003));
      while (begun && Clock::now() - begin < deadline && !InWriteCall(pid)) {
      }
      after = 0;
    } else if (aim) {
      // Until the marker shows for the aimed time (or the play should long be over).
      const Clock::time_point t = Clock::now();
      LogReader reader(log);
      for (int seen = 0;
           seen < aim->occurrence && Clock::now() - t < std::chrono::duration<double>(lengths[which] * 3);) {
        for (const std::string& line : reader.NewLines()) seen += ShapeOf(line) == aim->marker ? 1 : 0;
        if (seen < aim->occurrence) std::this_thread::sleep_for(kWatchStep);
      }
    }
    std::this_thread::sleep_for(std::chrono::duration<double>(after));
    kill(pid, SIGKILL);
    const int exit = Wait(pid);
    if (exit != 128 + SIGKILL) ++finishedFirst;
    Evidence e;
    e.playExit = exit;
    e.store = store;
    e.before = current;
    ReadWrites(log, e);
    const std::vector<size_t> open = OpenWrites(LinesOf(ReadText(log)));
    for (size_t kind : open) ++inside[kind];
    insideAny += open.empty() ? 0 : 1;
    e.storeFault = ReadStore(store, e.after);
    e.setAside = SetAsideCount(o.folder / "data");
    CheckPictures(o, e);
    if (!e.storeFault) {
      StartAgain(o, e);
      CheckLeftFiles(o, e);
    }
    if (getenv("KILLTEST_TRACE"))
      std::printf("kill %d: %s, %.3f s after %s%s, %zu writes%s%s\n", k, p.name, after,
                  aim ? ("\"" + aim->marker + "\"").c_str() : "the start",
                  exit == 128 + SIGKILL ? "" : " (it ended first)", e.written.size(),
                  open.empty() ? "" : ", inside a write: ", open.empty() ? "" : kWrites[open.front()].name);
    if (!e.written.empty()) ++withWrites;
    writesSeen += e.written.size();

    bool failed = false;
    for (const auto& [name, check] : kChecks) {
      if (auto why = check(e)) {
        std::printf("kill %d (%s, %.3f s after %s): %s: %s\n", k, p.name, after,
                    aim ? aim->marker.c_str() : "the start", name, why->c_str());
        failed = true;
      }
    }
    if (failed) {
      ++failures;
      fs::copy(o.folder / "data", o.folder / fmt::format("failed-{}", k), fs::copy_options::recursive);
    }
    // The start may write too (a second visit of the main selection): the next kill starts from here.
    if (e.storeFault || ReadStore(store, current)) current = {};
    if (k % 100 == 0) std::printf("killtest: %d kills, %d failed\n", k, failures);
    std::fflush(stdout);
  }
  const double seconds = std::chrono::duration<double>(Clock::now() - begin).count();
  std::string values;
  for (const auto& [key, value] : current) values += fmt::format(" {}={}", key, Show(value));
  std::string landed;
  for (size_t k = 0; k < std::size(kWrites); ++k)
    landed += fmt::format("{}{} {}", k ? ", " : "", kWrites[k].name, inside[k]);
  std::printf(
      "killtest: %d kills in %.0f s, %d failed; %d aimed at a write, %d landed inside one (%s); %d killed "
      "runs "
      "had written to the store (%zu writes logged), %d ended before their kill; the store holds%s\n",
      o.kills, seconds, failures, aimed, insideAny, landed.c_str(), withWrites, writesSeen, finishedFirst,
      values.c_str());
  if (failures == 0) fs::remove_all(o.folder);
  return failures == 0 ? 0 : 1;
}
