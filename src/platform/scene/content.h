// What the game loads from its content root besides pictures and sounds: templates (prototype
// trees copied into scenes), the build table of scenes, and the build settings (link addresses, ad
// unit ids, the daily calendar). All of it is files under the root, never code.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/node.h"

namespace lip {

// Template files parsed once and kept as detached prototypes; copies are made with
// Engine::Instantiate. The cache follows the content root: a new root starts it afresh.
class Templates {
 public:
  // The prototype of `<path>.json` (its single root node), or nullptr when the file is missing,
  // broken or holds no node; a failure is logged once and remembered until Clear.
  const Node* LoadTemplate(std::string_view path);
  void Clear();
  size_t cachedCount() const { return cache_.size(); }

 private:
  void FollowRoot();

  std::filesystem::path root_;
  std::unordered_map<std::string, std::unique_ptr<Node>> cache_;
  std::unordered_set<std::string> loading_;  // files being parsed now, to catch a template naming itself
};

// The process-wide template cache the game and the scene catalog share.
Templates& GetTemplates();

struct SceneEntry {
  std::string name;
  int index = -1;
  std::string file;   // resource path of the scene file, without ".json"
  std::string title;  // what the player would call the screen ("" when the table gives none)
};

// Scenes by name and build index from the build table `<root>/scenes.json`:
//   [{"name": "0 Loading", "index": 0, "file": "scenes/0 Loading", "title": "Loading"}, ...]
class ContentSceneCatalog final : public SceneCatalog {
 public:
  ContentSceneCatalog(std::vector<SceneEntry> entries, Templates& templates);
  // From `<path>.json` under the content root; a missing or broken table gives an empty catalog.
  static std::shared_ptr<ContentSceneCatalog> Load(std::string_view path = "scenes",
                                                   Templates& templates = GetTemplates());
  // Entries of a build table's text; bad entries are logged and left out.
  static std::vector<SceneEntry> ParseBuildTable(std::string_view text, std::string_view file);

  int IndexOf(std::string_view name) const override;
  std::string NameOf(int index) const override;
  // A missing scene file is an empty scene with a log line, so navigation still works.
  std::vector<std::unique_ptr<Node>> Build(std::string_view name) override;

  const std::vector<SceneEntry>& entries() const { return entries_; }
  // The screen's title of a scene ("" for a scene with none or not in the table).
  std::string TitleOf(std::string_view name) const;
  // The scene of the lowest build index, where the game starts ("" for an empty table).
  std::string firstScene() const;

 private:
  const SceneEntry* Find(std::string_view name) const;
  std::vector<SceneEntry> entries_;
  Templates& templates_;
};

struct DailyPrize {
  int reward = 0;      // coins
  std::string unit;    // text shown with the amount
  std::string sprite;  // picture path
};

// The settings the game reads by name, with the file's keys in comments.
struct GameSettings {
  std::string privacyPolicy;              // links.privacyPolicy
  std::string termsOfUse;                 // links.termsOfUse
  std::string moreGames;                  // links.moreGames
  std::string storePage;                  // links.storePage: rate-us and the text of a share
  std::string developerPage;              // links.developerPage
  std::string packageId;                  // app.packageId
  std::string rewardedAdUnit;             // ads.rewarded
  std::string interstitialAdUnit;         // ads.interstitial
  std::string bannerAdUnit;               // ads.banner
  std::vector<DailyPrize> dailyCalendar;  // dailyCalendar: day 1 first
};

// The build settings from `<root>/settings.json`. Keys are dotted paths into the file's objects
// ("links.privacyPolicy"); a missing key gives the default, a value of the wrong kind gives the
// default with a log line.
class Settings {
 public:
  Settings();
  static Settings Load(std::string_view path = "settings");
  static Settings Parse(std::string_view text, std::string_view file);

  bool Has(std::string_view key) const;
  std::string Text(std::string_view key, std::string_view fallback = "") const;
  int Int(std::string_view key, int fallback = 0) const;
  float Float(std::string_view key, float fallback = 0) const;
  bool Bool(std::string_view key, bool fallback = false) const;
  // The raw value, or nullptr when the key is missing.
  const nlohmann::json* Find(std::string_view key) const;

  const GameSettings& game() const { return game_; }
  const std::string& file() const { return file_; }

 private:
  void BuildGameView();
  template <typename T>
  T Read(std::string_view key, T fallback, bool (*is)(const nlohmann::json&), const char* kind) const;

  std::shared_ptr<const nlohmann::json> values_;
  std::string file_;
  GameSettings game_;
};

// The settings of the current content root, read on first use and again after the root changes.
const Settings& GetSettings();

}  // namespace lip
