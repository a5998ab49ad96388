// The template cache, the scene catalog built from the build table, and the build settings, against
// small content roots and against the repository's own content folder.
#include "platform/scene/content.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/scene_probe.h"
#include "platform/services/services.h"
#include "platform/temp_folder.h"

namespace lip::testing {
namespace {

namespace fs = std::filesystem;

// Only the two tests of the repository's build table and settings switch to this root; the others
// write the files they need.
const fs::path kRepoContent = fs::path(LIP_SOURCE_DIR) / "content";

// Resources and templates are reached through global accessors, so what one test caches would be
// visible to the next. Each test therefore gets a fresh temporary root, and the template cache is
// emptied both before and after it.
class ContentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = folder.path() / "content";
    fs::create_directories(root);
    GetResources().SetRoot(root);
    GetTemplates().Clear();
  }
  void TearDown() override { GetTemplates().Clear(); }

  // Built with the fixture, before SetUp runs, so it also holds messages logged while the root is
  // being set.
  LogCapture log;
  TempFolder folder;
  fs::path root;
};

// A level shape: the interface canvas first, then the design layers, the face sprite last.
const char* kLevel = R"j({"nodes": [{"name": "sweet 1 (3)", "children": [
    {"name": "Canvas", "children": [{"name": "Face button"}]},
    {"name": "Design", "children": [
        {"name": "Layer 1", "components": [{"type": "SceneProbe", "target": "../../Canvas/Face button"}]},
        {"name": "Face"}]}]}]})j";

TEST_F(ContentTest, ATemplateIsParsedOnceAndEachInstanceIsItsOwnCopy) {
  WriteText(root / "03 Level" / "sweet" / "sweet 1 (3).json", kLevel);
  // A template's key is its path below the root without ".json"; spaces and brackets in names are
  // kept as they are.
  const Node* prototype = GetTemplates().LoadTemplate("03 Level/sweet/sweet 1 (3)");
  ASSERT_NE(prototype, nullptr);
  // The prototype belongs to no engine. It is only a pattern to copy, and its copies come alive
  // through Instantiate.
  EXPECT_EQ(prototype->engine(), nullptr);
  EXPECT_EQ(prototype->sourcePath(), "03 Level/sweet/sweet 1 (3)");

  // Changing the file afterwards changes nothing: the prototype is cached.
  WriteText(root / "03 Level" / "sweet" / "sweet 1 (3).json", R"({"nodes": [{"name": "changed"}]})");
  // Comparing pointers shows that the very same prototype comes back, not an equal one parsed
  // again.
  EXPECT_EQ(GetTemplates().LoadTemplate("03 Level/sweet/sweet 1 (3)"), prototype);

  Engine engine;
  Node* a = engine.Instantiate(*prototype);
  Node* b = engine.Instantiate(*prototype);
  ASSERT_NE(a, b);
  auto* layerA = a->Find("Design/Layer 1")->GetComponent<SceneProbe>();
  auto* layerB = b->Find("Design/Layer 1")->GetComponent<SceneProbe>();
  EXPECT_TRUE(layerA->live());
  // The path in the file starts at "Layer 1": two steps up reach the root, then it goes down
  // through Canvas. Each copy must resolve it inside its own tree, since a link into the prototype
  // or the other copy would change the wrong node.
  EXPECT_EQ(layerA->target.get(), a->Find("Canvas/Face button"));
  EXPECT_EQ(layerB->target.get(), b->Find("Canvas/Face button"));
  // Child 1 is "Design", after "Canvas". Its last child being "Face" shows that sibling order in
  // the file survives loading and copying.
  EXPECT_EQ(a->child(1)->child(a->child(1)->childCount() - 1)->name(), "Face");

  // A new content root is new content.
  fs::path other = folder.path() / "other";
  WriteText(other / "03 Level" / "sweet" / "sweet 1 (3).json", R"({"nodes": [{"name": "elsewhere"}]})");
  // The cache is not cleared by hand here; changing the root alone must be enough to stop the old
  // prototype being returned.
  GetResources().SetRoot(other);
  ASSERT_NE(GetTemplates().LoadTemplate("03 Level/sweet/sweet 1 (3)"), nullptr);
  EXPECT_EQ(GetTemplates().LoadTemplate("03 Level/sweet/sweet 1 (3)")->name(), "elsewhere");
}

TEST_F(ContentTest, AMissingOrEmptyTemplateIsNoneAndLoggedOnce) {
  WriteText(root / "empty.json", R"({"nodes": []})");
  WriteText(root / "two.json", R"({"nodes": [{"name": "first"}, {"name": "second"}]})");
  // Three rounds with unchanged log counts show that a failed load is remembered too, and does not
  // log again on each request.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(GetTemplates().LoadTemplate("03 Level/sweet/sweet 1 (99)"), nullptr);
    EXPECT_EQ(GetTemplates().LoadTemplate("empty"), nullptr);
  }
  EXPECT_EQ(log.Count("sweet 1 (99)"), 2u);  // not found, and no node loaded
  EXPECT_EQ(log.Count("template \"empty\": no node loaded"), 1u);
  // With several root nodes the first one is used and the surplus is reported, so the load still
  // succeeds.
  ASSERT_NE(GetTemplates().LoadTemplate("two"), nullptr);
  EXPECT_EQ(GetTemplates().LoadTemplate("two")->name(), "first");
  EXPECT_TRUE(log.Contains("template \"two\" holds 2 root nodes"));
}

TEST_F(ContentTest, TemplatesUsedInsideTemplatesComeFromTheCacheAndCyclesStop) {
  WriteText(root / "coin.json",
            R"({"nodes": [{"name": "Coin", "components": [{"type": "SceneProbe", "count": 5}]}]})");
  WriteText(root / "row.json",
            R"({"nodes": [{"name": "Row", "children": [{"template": "coin"}, {"template": "coin"}]}]})");
  WriteText(root / "ping.json", R"({"nodes": [{"name": "Ping", "children": [{"template": "pong"}]}]})");
  WriteText(root / "pong.json", R"({"nodes": [{"name": "Pong", "children": [{"template": "ping"}]}]})");
  const Node* row = GetTemplates().LoadTemplate("row");
  ASSERT_NE(row, nullptr);
  ASSERT_EQ(row->childCount(), 2u);
  EXPECT_EQ(row->child(1)->GetComponent<SceneProbe>()->count, 5);
  // Only "row" was asked for, but "coin" was cached on the way, once, although it is used twice.
  EXPECT_EQ(GetTemplates().cachedCount(), 2u);

  const Node* ping = GetTemplates().LoadTemplate("ping");
  ASSERT_NE(ping, nullptr);
  // Loading goes from ping to pong and then meets ping again. The repeated use is left as an empty
  // node with the default name "Node", which ends the recursion.
  EXPECT_EQ(ping->Find("Pong")->Find("Node")->childCount(), 0u);
  EXPECT_TRUE(log.Contains("template \"ping\" contains itself"));
}

TEST_F(ContentTest, TheCatalogBuildsScenesFromTheirFilesAndAMissingFileIsAnEmptyScene) {
  // The entry for scene 3 has no "file", so its path is made from the scene folder and its name.
  // Scene 5 names a file that is not written, on purpose.
  WriteText(root / "scenes.json", R"([
      {"name": "0 Loading", "index": 0, "file": "scenes/0 Loading"},
      {"name": "03 ScreenSelection", "index": 3},
      {"name": "05 MatchingPlay", "index": 5, "file": "scenes/05 MatchingPlay"}])");
  WriteText(root / "scenes" / "0 Loading.json",
            R"({"nodes": [{"name": "Logo", "components": [{"type": "SceneProbe"}]}]})");
  WriteText(root / "scenes" / "03 ScreenSelection.json",
            R"({"nodes": [{"name": "Menu"}, {"template": "coin"}]})");
  WriteText(root / "coin.json", R"({"nodes": [{"name": "Coin"}]})");
  auto catalog = ContentSceneCatalog::Load();
  EXPECT_EQ(catalog->firstScene(), "0 Loading");

  Engine engine;
  engine.SetSceneCatalog(catalog);
  ASSERT_TRUE(engine.LoadSceneNow("0 Loading"));
  ASSERT_NE(engine.FindNode("Logo"), nullptr);
  EXPECT_TRUE(engine.FindNode("Logo")->GetComponent<SceneProbe>()->live());

  // Unlike LoadSceneNow, this call is followed by a frame before the new scene is checked.
  engine.LoadScene(3);
  engine.Frame(1.0f / 60);
  EXPECT_EQ(engine.activeSceneName(), "03 ScreenSelection");
  EXPECT_EQ(engine.activeSceneIndex(), 3);
  EXPECT_EQ(engine.FindNode("Logo"), nullptr);
  EXPECT_NE(engine.FindNode("Menu"), nullptr);
  EXPECT_NE(engine.FindNode("Coin"), nullptr);
  // The count is 1 for "coin" alone: scene files are read without being put in the template cache.
  EXPECT_EQ(GetTemplates().cachedCount(), 1u);

  // A scene whose file is missing still loads and becomes the active one, with no nodes and a log
  // message.
  ASSERT_TRUE(engine.LoadSceneNow("05 MatchingPlay"));
  EXPECT_EQ(engine.activeSceneIndex(), 5);
  EXPECT_TRUE(engine.Roots().empty());
  EXPECT_TRUE(log.Contains("scene \"05 MatchingPlay\": no file \"scenes/05 MatchingPlay.json\""));
}

TEST_F(ContentTest, BadBuildTableEntriesAreLeftOutOneByOne) {
  // Nine entries are bad: an empty name, no name, a negative, fractional or too large index, a
  // repeated index, a repeated name, a file that is not text, and a bare string. 4294967296 is
  // 2^32, which would wrap to index 0 if it were cut to 32 bits.
  auto entries = ContentSceneCatalog::ParseBuildTable(R"([
      {"name": "0 Loading", "index": 0},
      {"name": "", "index": 1},
      {"index": 2},
      {"name": "Minus", "index": -1},
      {"name": "Half", "index": 1.5},
      {"name": "Huge", "index": 4294967296},
      {"name": "Again", "index": 0},
      {"name": "0 Loading", "index": 7},
      {"name": "Odd file", "index": 8, "file": 3},
      "x",
      {"name": "02 Wash", "index": 2, "file": "scenes/wash", "note": 1}])",
                                                      "scenes");
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].file, "scenes/0 Loading");
  // This entry may use index 2 because the nameless entry with the same index was dropped and did
  // not claim it.
  EXPECT_EQ(entries[1].name, "02 Wash");
  EXPECT_EQ(entries[1].file, "scenes/wash");
  EXPECT_EQ(log.Count("left out"), 9u);
  // An unknown key is only reported; the entry that holds it is kept.
  EXPECT_TRUE(log.Contains("unknown key \"note\""));

  // Empty text, a cut-off object, an object and a number are not arrays, so each gives an empty
  // table.
  for (const char* bad : {"", "{", "{}", "3"}) {
    EXPECT_TRUE(ContentSceneCatalog::ParseBuildTable(bad, "scenes").empty()) << bad;
  }
  // A missing table still gives a catalog that can be queried, with no entries and empty names.
  auto none = ContentSceneCatalog::Load("nowhere");
  EXPECT_TRUE(none->entries().empty());
  EXPECT_EQ(none->NameOf(0), "");
}

TEST_F(ContentTest, TheRepositoryBuildTableHoldsEveryScene) {
  GetResources().SetRoot(kRepoContent);
  auto catalog = ContentSceneCatalog::Load();
  // Indices are fixed numbers rather than positions in the list, and they have gaps, such as 10
  // and 13 to 19.
  const std::pair<const char*, int> expected[] = {
      {"0 Loading", 0},          {"01 DailyReward", 1},       {"02 Wash", 2},
      {"03 ScreenSelection", 3}, {"04 ScreenSelection 1", 4}, {"05 MatchingPlay", 5},
      {"06 FreeHand", 6},        {"07 WipeOff", 7},           {"08 Doodle", 8},
      {"09 Practice", 9},        {"11 SpecialSelection", 11}, {"12 Gallery", 12},
      {"20 DesignPractice", 20}, {"21 Probe Synthetic", 21},
  };
  // Comparing the size first catches extra scenes, which the loop over expected names could not
  // notice.
  ASSERT_EQ(catalog->entries().size(), std::size(expected));
  for (const auto& [name, index] : expected) {
    EXPECT_EQ(catalog->IndexOf(name), index) << name;
    EXPECT_EQ(catalog->NameOf(index), name);
  }
  EXPECT_EQ(catalog->NameOf(10), "");
  EXPECT_EQ(catalog->IndexOf("04 zGalaxy"), -1);
  EXPECT_EQ(catalog->firstScene(), "0 Loading");
  // Parsing logs a message for a bad entry, so silence here means the table was read without
  // complaint.
  EXPECT_FALSE(log.Contains("build table"));
}

TEST_F(ContentTest, TheRepositorySettingsGiveLinksAdIdsAndTheCalendar) {
  GetResources().SetRoot(kRepoContent);
  const GameSettings& g = GetSettings().game();
  for (const std::string* link :
       {&g.privacyPolicy, &g.termsOfUse, &g.moreGames, &g.storePage, &g.developerPage}) {
    EXPECT_TRUE(link->starts_with("https://lipstudio.example/")) << *link;
  }
  // Only the presence of these ids is checked, so they can be changed without touching the test.
  EXPECT_FALSE(g.rewardedAdUnit.empty());
  EXPECT_FALSE(g.interstitialAdUnit.empty());
  EXPECT_FALSE(g.bannerAdUnit.empty());
  EXPECT_FALSE(g.packageId.empty());
  std::vector<int> rewards;
  for (const DailyPrize& d : g.dailyCalendar) {
    rewards.push_back(d.reward);
    EXPECT_FALSE(d.unit.empty());
  }
  // The vector keeps calendar order, so swapped days fail as well as wrong amounts.
  EXPECT_EQ(rewards, (std::vector<int>{100, 150, 200, 250, 300, 400, 500}));
  EXPECT_FALSE(log.Contains("settings"));
}

TEST_F(ContentTest, SettingsByKeyGiveDefaultsForMissingKeysAndWrongKinds) {
  // A dot in a key steps into a nested object: "links.retries" is "retries" inside "links".
  Settings s = Settings::Parse(R"({
      "links": {"storePage": "https://lipstudio.example/store", "retries": 3},
      "ads": {"rewarded": 12},
      "timer": 30.5, "sound": true, "big": 99999999999,
      "dailyCalendar": [{"reward": 100, "unit": "Coins"}, {"reward": "many"}, 5, {"reward": 500}]})",
                               "settings");
  EXPECT_EQ(s.Text("links.storePage"), "https://lipstudio.example/store");
  EXPECT_EQ(s.Int("links.retries", 1), 3);
  EXPECT_EQ(s.Float("timer"), 30.5f);
  // A whole number is accepted where a float is asked for. The reverse fails below, where 30.5 is
  // asked for as an int.
  EXPECT_EQ(s.Float("links.retries"), 3.0f);
  EXPECT_TRUE(s.Bool("sound"));
  EXPECT_TRUE(s.Has("links"));
  EXPECT_FALSE(s.Has("links.nothing"));

  // A second capture starts here so that messages from parsing and the earlier reads are not
  // counted.
  LogCapture quiet;
  EXPECT_EQ(s.Text("links.missing", "fallback"), "fallback");
  // "sound" is a bool with nothing below it, so a deeper key counts as missing and not as a wrong
  // kind.
  EXPECT_EQ(s.Int("sound.deeper", 4), 4);
  EXPECT_EQ(quiet.lines().size(), 0u);  // a missing key is not a mistake
  EXPECT_EQ(s.Text("ads.rewarded", "none"), "none");
  EXPECT_EQ(s.Int("timer", 2), 2);
  EXPECT_EQ(s.Int("big", 2), 2);
  EXPECT_FALSE(s.Bool("timer"));
  // The four messages come from a number read as text, 30.5 read as an int, 99999999999, which
  // does not fit in an int, and a number read as a bool.
  EXPECT_EQ(quiet.Count("default used"), 4u);

  // The typed view: a wrong id is empty, a broken day keeps its place in the calendar and pays 0.
  EXPECT_EQ(s.game().storePage, "https://lipstudio.example/store");
  EXPECT_EQ(s.game().rewardedAdUnit, "");
  ASSERT_EQ(s.game().dailyCalendar.size(), 4u);
  EXPECT_EQ(s.game().dailyCalendar[0].unit, "Coins");
  EXPECT_EQ(s.game().dailyCalendar[1].reward, 0);
  EXPECT_EQ(s.game().dailyCalendar[2].reward, 0);
  EXPECT_EQ(s.game().dailyCalendar[3].reward, 500);
  // Messages count days from 1, so day 2 is element 1 of the vector.
  EXPECT_TRUE(log.Contains("day 2 of \"dailyCalendar\""));
  EXPECT_TRUE(log.Contains("day 3 of \"dailyCalendar\""));

  // Text that is empty, cut off or not an object gives settings in which every lookup here falls
  // back to its default.
  for (const char* bad : {"", "[1]", "{"}) {
    Settings broken = Settings::Parse(bad, "settings");
    EXPECT_EQ(broken.Text("links.storePage", "d"), "d");
    EXPECT_TRUE(broken.game().dailyCalendar.empty());
  }
  Settings missing = Settings::Load("nowhere");
  EXPECT_EQ(missing.Int("anything", 6), 6);
}

}  // namespace
}  // namespace lip::testing
