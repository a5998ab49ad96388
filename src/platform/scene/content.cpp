#include "platform/scene/content.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/core/log.h"
#include "platform/scene/scene_file.h"
#include "platform/scene/scene_state.h"
#include "platform/scene/shared_resources.h"

namespace lip {

using nlohmann::json;

// Templates -------------------------------------------------------------------------------------

void Templates::FollowRoot() {
  // Cached prototypes belong to the root they were loaded from; under another root the same path
  // may name a different file.
  const std::filesystem::path& root = GetResources().root();
  if (root != root_) {
    Clear();
    root_ = root;
  }
}

// The cache owns the prototype, so the returned pointer lasts only until Clear, which FollowRoot
// also calls when the root changes. Null means the template failed to load or is being loaded
// further up the call chain.
const Node* Templates::LoadTemplate(std::string_view path) {
  FollowRoot();
  std::string key(path);
  if (auto it = cache_.find(key); it != cache_.end()) return it->second.get();
  // A template enters the cache only after its load ends, so this set is what stops endless
  // recursion. If A holds B and B holds A, the inner request for A finds its key here and gets
  // null, and the outer load of A carries on.
  if (loading_.contains(key)) {
    LogError("template \"{}\" contains itself; left out", key);
    return nullptr;
  }
  loading_.insert(key);
  SceneFileOptions options;
  options.templates = [this](std::string_view inner) { return LoadTemplate(inner); };
  std::vector<std::unique_ptr<Node>> roots = LoadSceneFile(path, options);
  loading_.erase(key);
  std::unique_ptr<Node> prototype;
  if (roots.empty()) {
    LogError("template \"{}\": no node loaded", key);
  } else {
    if (roots.size() > 1)
      LogError("template \"{}\" holds {} root nodes; the first is used", key, roots.size());
    prototype = std::move(roots.front());
  }
  // A failure is remembered too: a missing template asked for every frame logs once.
  auto [it, _] = cache_.emplace(std::move(key), std::move(prototype));
  return it->second.get();
}

void Templates::Clear() {
  cache_.clear();
  loading_.clear();
}

Templates& GetTemplates() { return SceneShared().templates; }

// Scene catalog ---------------------------------------------------------------------------------

ContentSceneCatalog::ContentSceneCatalog(std::vector<SceneEntry> entries, Templates& templates)
    : entries_(std::move(entries)), templates_(templates) {}

// An unreadable table still gives a catalog, just one without scenes, so the result is never null.
std::shared_ptr<ContentSceneCatalog> ContentSceneCatalog::Load(std::string_view path, Templates& templates) {
  std::vector<SceneEntry> entries;
  if (std::optional<std::string> text = GetResources().LoadText(path, ".json")) {
    entries = ParseBuildTable(*text, path);
  } else {
    LogError("build table \"{}\" could not be read; no scenes", path);
  }
  return std::make_shared<ContentSceneCatalog>(std::move(entries), templates);
}

// Each entry is checked by itself, so a bad one is dropped and the rest still load. The file
// argument only names the table in messages.
std::vector<SceneEntry> ContentSceneCatalog::ParseBuildTable(std::string_view text, std::string_view file) {
  json doc =
      json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false, /*ignore_comments=*/true);
  if (doc.is_discarded() || !doc.is_array()) {
    LogError("build table \"{}\": expected a list of scenes; no scenes", file);
    return {};
  }
  std::vector<SceneEntry> entries;
  for (size_t i = 0; i < doc.size(); ++i) {
    const json& e = doc[i];
    auto bad = [&](std::string_view why) {
      LogError("build table \"{}\": entry {}: {}; left out", file, i, why);
    };
    if (!e.is_object()) {
      bad("expected an object");
      continue;
    }
    SceneEntry entry;
    auto name = e.find("name");
    auto index = e.find("index");
    auto path = e.find("file");
    if (name == e.end() || !name->is_string() || name->get_ref<const std::string&>().empty()) {
      bad("\"name\" must be a non-empty text");
      continue;
    }
    entry.name = name->get<std::string>();
    // Compared as 64 bits before narrowing to int, so 4294967296 is refused rather than cut down
    // to 0.
    if (index == e.end() || !index->is_number_integer() || index->get<int64_t>() < 0 ||
        index->get<int64_t>() > INT_MAX) {
      bad("\"index\" must be a whole number from 0");
      continue;
    }
    entry.index = index->get<int>();
    if (path == e.end()) {
      // Without "file" the path follows the name: "menu" gives "scenes/menu", and the ".json"
      // ending is added on lookup.
      entry.file = "scenes/" + entry.name;
    } else if (path->is_string() && !path->get_ref<const std::string&>().empty()) {
      entry.file = path->get<std::string>();
    } else {
      bad("\"file\" must be a non-empty text");
      continue;
    }
    // The title is optional, so one of the wrong type costs only the title and not the scene.
    if (auto title = e.find("title"); title != e.end()) {
      if (title->is_string())
        entry.title = title->get<std::string>();
      else
        LogError("build table \"{}\": entry {}: \"title\" must be a text; none taken", file, i);
    }
    for (const auto& [key, value] : e.items())
      if (key != "name" && key != "index" && key != "file" && key != "title")
        LogError("build table \"{}\": entry {}: unknown key \"{}\" ignored", file, i, key);
    bool clash = false;
    // Keeps names and indexes unique, so lookups either way have one answer. The earlier entry
    // wins: after "menu" with index 0, a "shop" with index 0 is left out.
    for (const SceneEntry& other : entries) {
      if (other.name == entry.name || other.index == entry.index) {
        bad(fmt::format("name or index already used by \"{}\" ({})", other.name, other.index));
        clash = true;
        break;
      }
    }
    if (!clash) entries.push_back(std::move(entry));
  }
  return entries;
}

std::string ContentSceneCatalog::TitleOf(std::string_view name) const {
  const SceneEntry* e = Find(name);
  return e ? e->title : "";
}

const SceneEntry* ContentSceneCatalog::Find(std::string_view name) const {
  for (const SceneEntry& e : entries_)
    if (e.name == name) return &e;
  return nullptr;
}

// -1 stands for an unknown name; ParseBuildTable accepts no negative index, so the two cannot be
// mixed up.
int ContentSceneCatalog::IndexOf(std::string_view name) const {
  const SceneEntry* e = Find(name);
  return e ? e->index : -1;
}

std::string ContentSceneCatalog::NameOf(int index) const {
  for (const SceneEntry& e : entries_)
    if (e.index == index) return e.name;
  return "";
}

// An empty result does not tell its cause: an unknown name returns silently, a missing file gives
// a warning, and the loader may itself return no nodes.
std::vector<std::unique_ptr<Node>> ContentSceneCatalog::Build(std::string_view name) {
  const SceneEntry* e = Find(name);
  if (!e) return {};
  if (!GetResources().Exists(e->file, ".json")) {
    LogWarning("scene \"{}\": no file \"{}.json\"; loaded as an empty scene", e->name, e->file);
    return {};
  }
  SceneFileOptions options;
  options.templates = [this](std::string_view path) { return templates_.LoadTemplate(path); };
  return LoadSceneFile(e->file, options);
}

// Picks the lowest index, wherever it stands in the list and whether or not it is 0: indexes 3, 1,
// 7 give the scene with 1. Without entries the name is empty.
std::string ContentSceneCatalog::firstScene() const {
  const SceneEntry* first = nullptr;
  for (const SceneEntry& e : entries_)
    if (!first || e.index < first->index) first = &e;
  return first ? first->name : "";
}

// Settings --------------------------------------------------------------------------------------

namespace {

bool IsText(const json& j) { return j.is_string(); }
// A number written as 2.0 is not an integer here, and 3000000000 is out of range, so both lead to
// the default.
bool IsInt(const json& j) {
  return j.is_number_integer() && j.get<int64_t>() >= INT_MIN && j.get<int64_t>() <= INT_MAX;
}
// Whole numbers pass too, so a float setting may be written as 2.
bool IsFloat(const json& j) { return j.is_number() && std::isfinite(j.get<double>()); }
bool IsBool(const json& j) { return j.is_boolean(); }

}  // namespace

// Starts as an empty object, so Find has something to walk even when loading fails.
Settings::Settings() : values_(std::make_shared<json>(json::object())) {}

Settings Settings::Load(std::string_view path) {
  std::optional<std::string> text = GetResources().LoadText(path, ".json");
  if (!text) {
    LogError("settings \"{}\" could not be read; every setting has its default", path);
    Settings s;
    // Set before BuildGameView, whose messages name the file.
    s.file_ = std::string(path);
    s.BuildGameView();
    return s;
  }
  return Parse(*text, path);
}

Settings Settings::Parse(std::string_view text, std::string_view file) {
  Settings s;
  s.file_ = std::string(file);
  json doc =
      json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false, /*ignore_comments=*/true);
  if (doc.is_discarded() || !doc.is_object()) {
    LogError("settings \"{}\": expected a JSON object; every setting has its default", file);
  } else {
    s.values_ = std::make_shared<json>(std::move(doc));
  }
  s.BuildGameView();
  return s;
}

// Walks one object level per dot: "ads.banner" finds "ads", then "banner" inside it. A missing
// part, or a step into something that is not an object, gives null. A JSON key that itself
// contains a dot cannot be reached. The pointer refers into values_ and is not a copy.
const json* Settings::Find(std::string_view key) const {
  const json* at = values_.get();
  while (true) {
    size_t dot = key.find('.');
    std::string part(key.substr(0, dot));
    if (!at->is_object()) return nullptr;
    auto it = at->find(part);
    if (it == at->end()) return nullptr;
    at = &*it;
    if (dot == std::string_view::npos) return at;
    key.remove_prefix(dot + 1);
  }
}

bool Settings::Has(std::string_view key) const { return Find(key) != nullptr; }

template <typename T>
T Settings::Read(std::string_view key, T fallback, bool (*is)(const json&), const char* kind) const {
  const json* j = Find(key);
  if (!j) return fallback;
  if (!is(*j)) {
    LogError("settings \"{}\": \"{}\" should be {}; default used", file_, key, kind);
    return fallback;
  }
  return j->get<T>();
}

std::string Settings::Text(std::string_view key, std::string_view fallback) const {
  return Read<std::string>(key, std::string(fallback), IsText, "a text");
}
int Settings::Int(std::string_view key, int fallback) const {
  return Read<int>(key, fallback, IsInt, "a whole number");
}
float Settings::Float(std::string_view key, float fallback) const {
  return static_cast<float>(Read<double>(key, fallback, IsFloat, "a number"));
}
bool Settings::Bool(std::string_view key, bool fallback) const {
  return Read<bool>(key, fallback, IsBool, "true or false");
}

// Copies the known settings into game_ once, so it has to run after values_ is in place.
void Settings::BuildGameView() {
  struct TextKey {
    const char* key;
    std::string GameSettings::*member;
  };
  static const TextKey kTexts[] = {
      {"links.privacyPolicy", &GameSettings::privacyPolicy},
      {"links.termsOfUse", &GameSettings::termsOfUse},
      {"links.moreGames", &GameSettings::moreGames},
      {"links.storePage", &GameSettings::storePage},
      {"links.developerPage", &GameSettings::developerPage},
      {"app.packageId", &GameSettings::packageId},
      {"ads.rewarded", &GameSettings::rewardedAdUnit},
      {"ads.interstitial", &GameSettings::interstitialAdUnit},
      {"ads.banner", &GameSettings::bannerAdUnit},
  };
  game_ = {};
  for (const TextKey& t : kTexts) {
    // Only absence is reported here; a value of the wrong kind is reported by Text, so each
    // problem gets one message.
    if (!Has(t.key)) LogWarning("settings \"{}\": no \"{}\"; left empty", file_, t.key);
    game_.*t.member = Text(t.key);
  }
  const json* days = Find("dailyCalendar");
  // The texts above are already filled in, so a bad calendar leaves only the calendar empty.
  if (!days || !days->is_array() || days->empty()) {
    LogError("settings \"{}\": \"dailyCalendar\" should be a list of days; the calendar is empty", file_);
    return;
  }
  for (size_t i = 0; i < days->size(); ++i) {
    const json& d = (*days)[i];
    auto reward = d.is_object() ? d.find("reward") : d.end();
    // The order matters: reward is dereferenced only once it is known to have been found.
    if (!d.is_object() || reward == d.end() || !IsInt(*reward) || reward->get<int>() < 0) {
      // Leaving a day out would shift every later prize to the wrong day; an empty prize keeps the order.
      LogError("settings \"{}\": day {} of \"dailyCalendar\" needs a \"reward\" of 0 or more coins; pays 0",
               file_, i + 1);
      game_.dailyCalendar.push_back({});
      continue;
    }
    DailyPrize prize;
    prize.reward = reward->get<int>();
    // Unit and sprite are optional; a value that is not a text is skipped without a message.
    if (auto unit = d.find("unit"); unit != d.end() && unit->is_string())
      prize.unit = unit->get<std::string>();
    if (auto sprite = d.find("sprite"); sprite != d.end() && sprite->is_string())
      prize.sprite = sprite->get<std::string>();
    game_.dailyCalendar.push_back(std::move(prize));
  }
}

const Settings& GetSettings() {
  SceneState& shared = SceneShared();
  if (!shared.settingsLoaded || shared.settingsRoot != GetResources().root()) {
    shared.settingsRoot = GetResources().root();
    shared.settings = Settings::Load();
    shared.settingsLoaded = true;
  }
  return shared.settings;
}

}  // namespace lip
