// The remote values file and the design-preview test it steers.
#include <gtest/gtest.h>

#include <fstream>

#include "ads/custom_event_test.h"
#include "platform/temp_folder.h"
#include "services_fixture.h"
#include "state/pref_keys.h"

namespace lip::test {
namespace {

// The file tests pass JSON to ApplyRemoteValues or a path to LoadRemoteValuesFile, then read the
// shared settings, config, ad values and device. Those objects outlive a test, so each test clears
// the ones it reads first. The DesignPreviewTest cases set the remote values directly, let a
// CustomEventTest component run and watch the two preferences it stores.
TEST(RemoteValuesFile, ASoundFileSetsEveryService) {
  GetRemoteSettings().Clear();
  GetRemoteConfig().Clear();
  GetAdTestValues() = {};
  GetDevice() = Device();
  std::string error;
  ASSERT_TRUE(ApplyRemoteValues(R"({"settings": {"AdsTimerThreshold": 5, "ReviewMode": true},
      "config": {"MatchDesign": "b"}, "configReadyAfter": 3, "adFill": "slow", "adLoadSeconds": 6,
      "reachable": false})",
                                error))
      << error;
  EXPECT_EQ(GetRemoteSettings().GetInt("AdsTimerThreshold", 30), 5);
  EXPECT_TRUE(GetRemoteSettings().GetBool("ReviewMode"));
  EXPECT_EQ(GetRemoteConfig().GetString("MatchDesign", "a"), "b");
  EXPECT_EQ(GetAdTestValues().fill, AdFill::kSlow);
  EXPECT_EQ(GetAdTestValues().loadSeconds, 6);
  EXPECT_EQ(GetDevice().reachability(), Reachability::kNotReachable);
  // Readiness counts from the time given here: 10 plus the file's 3 seconds is 13, and 13 itself
  // already counts as ready.
  GetRemoteConfig().Initialise(10);
  EXPECT_FALSE(GetRemoteConfig().IsReady(12.9));
  EXPECT_TRUE(GetRemoteConfig().IsReady(13));
}

// A bad file changes nothing at all: not one value of it is taken.
TEST(RemoteValuesFile, ABadFileKeepsTheDefaults) {
  const char* bad[] = {
      "not json at all",
      "[1, 2]",
      R"({"settings": {"AdsTimerThreshold": "5"}})",
      R"({"settings": {"AdsTimerThreshold": 99999999999}})",
      R"({"settings": {"AdsTimerThreshold": 1.5}})",
      R"({"config": {"MatchDesign": 2}})",
      R"({"settings": {"MatchDesignABTest": 2}, "adFill": "sometimes"})",
      R"({"configReadyAfter": 1e12})",
      R"({"reachable": "no"})",
      R"({"setings": {}})",
  };
  for (const char* text : bad) {
    SCOPED_TRACE(text);
    // Cleared on each pass, so a value that leaked from one text cannot be blamed on the next.
    GetRemoteSettings().Clear();
    GetAdTestValues() = {};
    std::string error;
    EXPECT_FALSE(ApplyRemoteValues(text, error));
    EXPECT_FALSE(error.empty());
    // One text has a valid MatchDesignABTest beside a bad adFill. The key must still be absent, so
    // a good value may not stay behind when a later one is refused.
    EXPECT_FALSE(GetRemoteSettings().HasKey("MatchDesignABTest"));
    EXPECT_EQ(GetRemoteSettings().GetInt("AdsTimerThreshold", 30), 30);
    EXPECT_EQ(GetAdTestValues().fill, AdFill::kLoaded);
  }
  // The JSON is well formed and the value is a string, yet a text of 2000 characters is refused
  // too.
  std::string longText(2000, 'x');
  std::string error;
  EXPECT_FALSE(ApplyRemoteValues(R"({"config": {"FreeStyle": ")" + longText + R"("}})", error));
}

TEST(RemoteValuesFile, MissingAndHugeFilesAreSetAside) {
  lip::testing::TempFolder folder;
  GetRemoteSettings().Clear();
  EXPECT_FALSE(LoadRemoteValuesFile(folder.path() / "none.json"));
  const auto huge = folder.path() / "huge.json";
  // JSON allows leading spaces, so this would parse and set 5; the 204800 bytes of padding are
  // what make it too big. The temporary stream closes at the end of the statement, so the file is
  // complete before it is loaded.
  std::ofstream(huge) << std::string(200 * 1024, ' ') << R"({"settings": {"AdsTimerThreshold": 5}})";
  EXPECT_FALSE(LoadRemoteValuesFile(huge));
  EXPECT_FALSE(GetRemoteSettings().HasKey("AdsTimerThreshold"));
  const auto good = folder.path() / "remote.json";
  std::ofstream(good) << R"({"settings": {"AdsTimerThreshold": 7}})";
  EXPECT_TRUE(LoadRemoteValuesFile(good));
  EXPECT_EQ(GetRemoteSettings().GetInt("AdsTimerThreshold"), 7);
}

class DesignPreviewTest : public FlowTest {
 protected:
  // Set readyAfter and config before calling this, as the component gets its first frame here. A
  // second call replaces the config values but keeps the preferences, the remote settings and the
  // earlier node.
  void Start() {
    GetRemoteConfig().Clear();
    GetRemoteConfig().SetReadyAfter(readyAfter);
    for (auto& [k, v] : config) GetRemoteConfig().SetString(k, v);
    Node* n = engine.CreateNode("Services");
    n->AddComponent<CustomEventTest>();
    Frames(1);
  }
  int Allowed() { return GetPrefs().GetInt(keys::kAllowMatchDesign); }
  int Decided() { return GetPrefs().GetInt(keys::kMatchDesignABTesting); }

  double readyAfter = 3;
  std::vector<std::pair<std::string, std::string>> config;
};

TEST_F(DesignPreviewTest, RemoteSettingsGroupTwoDecidesBeforeTheServiceIsAsked) {
  GetRemoteSettings().SetInt("MatchDesignABTest", 2);
  Start();
  // Only one frame has run and the service needs 3 seconds, so this answer can only come from the
  // remote settings.
  EXPECT_EQ(Allowed(), 1);
  EXPECT_EQ(Decided(), 1);
  EXPECT_EQ(GetRemoteConfig().refreshCount(), 1) << "only the free-style value was asked for";
}

TEST_F(DesignPreviewTest, TheTextValueDecidesOnceTheServiceIsReady) {
  for (auto [value, allowed] : {std::pair{"b", 1}, {"a", 0}, {"", 0}}) {
    SCOPED_TRACE(value);
    // A new store for each value: a decision left from the pass before would break the "not ready
    // yet" check.
    SetPrefs(PrefStore::OpenInMemory());
    config = {{"MatchDesign", value}};
    Start();
    EXPECT_EQ(Decided(), 0) << "not ready yet";
    // Tries fall at about 0, 2 and 4 seconds. The service is ready after 3, so the try at 4 is the
    // first that can decide.
    Seconds(4.1f);  // retries every 2 s
    EXPECT_EQ(Allowed(), allowed);
    EXPECT_EQ(Decided(), std::string(value).empty() ? 0 : 1);
  }
}

TEST_F(DesignPreviewTest, AMissingValueDecidesOutAndADecidedPlayerIsNeverRegrouped) {
  readyAfter = 0;
  Start();
  Frames(1);
  EXPECT_EQ(Decided(), 1);
  EXPECT_EQ(Allowed(), 0);
  // The remote values change later: the stored group stays.
  GetRemoteSettings().SetInt("MatchDesignABTest", 2);
  // Both sources now say "b" or group two, which would let an undecided player in, so the 0 below
  // can only be the stored decision.
  config = {{"MatchDesign", "b"}};
  Start();
  Seconds(3);
  EXPECT_EQ(Allowed(), 0);
}

}  // namespace
}  // namespace lip::test
