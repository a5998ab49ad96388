// The settings panel of the main selection, played through the finger: each row switches its
// setting in the preference store, the panel closes beside its window, and what was chosen is
// there again after a restart (a new store on the same data folder).
#include "platform/device/pref_store.h"
#include "platform/services/remote_values.h"
#include "platform/services/services.h"
#include "platform/temp_folder.h"
#include "platform/ui/text.h"
#include "selection_scene.h"
#include "state/pref_keys.h"
#include "state/settings.h"

namespace lip::test {
namespace {

class SettingsPanelScene : public SelectionContentScene {
 protected:
  void SetUp() override {
    SelectionContentScene::SetUp();
    SetPrefs(PrefStore::Open(folder_.path() / "prefs.db"));
  }

  // The switch of a row shows the check while its setting is on.
  bool Checked(std::string_view key) {
    return Shows(Find("Settings/Window/" + std::string(key) + "/Switch"), "ui/icon_check");
  }

  testing::TempFolder folder_;
};

TEST_F(SettingsPanelScene, RowsSwitchTheirSettingsAndTheChoiceSurvivesARestart) {
  Load("03 ScreenSelection");
  Frames(2);
  EXPECT_FALSE(Shown("Settings"));
  Tap("Canvas/Settings");
  ASSERT_TRUE(Shown("Settings"));
  EXPECT_TRUE(AppController::IsDialog) << "the menu behind ignores the back key";
  // A fresh install: only the gallery is on.
  for (const SettingInfo& s : kSettings) EXPECT_EQ(Checked(s.key), s.byDefault) << s.key;
  // Each row says in one line, inside the row, what its setting does.
  for (const SettingInfo& s : kSettings) {
    Node* what = Find("Settings/Window/" + std::string(s.key) + "/What");
    ASSERT_NE(what, nullptr) << s.key;
    const Text* line = what->GetComponent<Text>();
    EXPECT_EQ(line->text, s.what) << s.key;
    EXPECT_FALSE(line->text.empty()) << s.key;
    EXPECT_TRUE(line->oneLine) << s.key;
    const Rect r = ScreenRectOf(*what), row = ScreenRectOf(*Find("Settings/Window/" + std::string(s.key)));
    EXPECT_TRUE(r.x >= row.x && r.xMax() <= row.xMax() && r.y >= row.y && r.yMax() <= row.yMax()) << s.key;
  }

  Tap("Settings/Window/settingLeftHanded");
  Tap("Settings/Window/settingMatchScore");
  Tap("Settings/Window/settingGallery");
  EXPECT_TRUE(Checked(keys::kSettingLeftHanded));
  EXPECT_TRUE(Checked(keys::kSettingMatchScore));
  EXPECT_FALSE(Checked(keys::kSettingGallery));
  EXPECT_FALSE(Checked(keys::kSettingColourNames));
  EXPECT_EQ(GetPrefs().GetInt(keys::kSettingGallery, 1), 0) << "the gallery reads the key itself";

  Tap("Settings/Window/Title");
  EXPECT_TRUE(Shown("Settings")) << "the window itself takes its taps";
  // A tap on the dim above the window closes the panel.
  DownAt({360, 1250});
  Up();
  EXPECT_FALSE(Shown("Settings"));
  EXPECT_FALSE(AppController::IsDialog);

  // The process ends; the next one opens the same folder.
  SetPrefs(PrefStore::OpenInMemory());
  SetPrefs(PrefStore::Open(folder_.path() / "prefs.db"));
  EXPECT_TRUE(IsOn(Setting::kLeftHanded));
  EXPECT_TRUE(IsOn(Setting::kMatchScore));
  EXPECT_FALSE(IsOn(Setting::kGallery));
  EXPECT_FALSE(IsOn(Setting::kColourNames));
  GetPrefs().SetInt(keys::kShowRateUs, 2);  // the second visit's rate-us offer, already seen
  Load("03 ScreenSelection");
  Frames(2);
  Tap("Canvas/Settings");
  EXPECT_TRUE(Checked(keys::kSettingLeftHanded));
  EXPECT_FALSE(Checked(keys::kSettingGallery));
  Tap("Settings/Window/settingGallery");
  EXPECT_TRUE(IsOn(Setting::kGallery));
}

TEST_F(SettingsPanelScene, TheCloseButtonAndTheBackKeyCloseThePanelAndLeaveTheExitPanelShut) {
  Load("03 ScreenSelection");
  Frames(2);
  Tap("Canvas/Settings");
  Tap("Settings/Window/Close");
  EXPECT_FALSE(Shown("Settings"));
  Tap("Canvas/Settings");
  ASSERT_TRUE(Shown("Settings"));
  input().PressBack();
  Frames(2);
  EXPECT_FALSE(Shown("Settings"));
  EXPECT_FALSE(Shown("Dialogs/ExitPanel")) << "one back key closes one panel";
}

// The panel's foot says how often a full-screen ad may come, from the threshold the ad timer reads
// (30 s until a remote value says otherwise), inside the window.
TEST_F(SettingsPanelScene, TheFootSaysHowOftenAnAdMayComeFromTheRemoteThreshold) {
  const struct {
    int remote;  // 0: no remote value
    const char* line;
  } cases[] = {{0, "At most one ad every 30 seconds"},
               {45, "At most one ad every 45 seconds"},
               {1, "At most one ad every second"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    GetRemoteSettings().Clear();
    if (c.remote) GetRemoteSettings().SetInt("AdsTimerThreshold", c.remote);
    GetPrefs().SetInt(keys::kShowRateUs, 2);  // no rate-us offer over the menu on a later visit
    Load("03 ScreenSelection");
    Frames(2);
    Tap("Canvas/Settings");
    Node* pace = Find("Settings/Window/AdPace");
    ASSERT_NE(pace, nullptr);
    EXPECT_EQ(pace->GetComponent<Text>()->text, c.line);
    const Rect r = ScreenRectOf(*pace), window = ScreenRectOf(*Find("Settings/Window"));
    EXPECT_TRUE(r.x >= window.x && r.xMax() <= window.xMax() && r.y >= window.y) << "inside the window";
  }
  GetRemoteSettings().Clear();
}

}  // namespace
}  // namespace lip::test
