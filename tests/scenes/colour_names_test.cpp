// Colour names on the game's own content: a swatch held down shows its colour's name above it and
// picks nothing, a picked colour names itself in the step's title, every swatch wears a mark of
// its own and the target card names the step's colour; with the setting off a held swatch is an
// ordinary press and nothing of it shows.
#include <set>

#include "paint/color_appear.h"
#include "platform/ui/text.h"
#include "selection_scene.h"
#include "state/settings.h"

namespace lip::test {
namespace {

constexpr const char* kSwatches = "Level/Canvas/Steps/Step 1/Swatches/";

class ColourNames : public SelectionContentScene {
 protected:
  // Holds the finger on a node for `seconds`, then lifts it.
  void Hold(const std::string& path, float seconds, bool lift = true) {
    const Rect r = ScreenRectOf(*Find(path));
    DownAt({r.x + r.w / 2, r.y + r.h / 2});
    Wait(seconds);
    if (lift) Up();
  }
  std::string Title() { return Find("Level/Canvas/Steps/Step 1/Title")->GetComponent<Text>()->text; }
  bool Ringed(const std::string& swatch) { return Find(kSwatches + swatch + "/Ring")->activeSelf(); }
};

TEST_F(ColourNames, AHeldSwatchShowsItsNameAndAPickNamesTheStep) {
  SetOn(GetPrefs(), Setting::kColourNames, true);
  EnterFirstGalaxyLevel();
  const std::string before = Title();
  EXPECT_EQ(before, "Step 1 of 2: Pick a colour and paint");
  Hold(std::string(kSwatches) + "emerald", 0.3f, false);
  EXPECT_FALSE(Shown(std::string(kSwatches) + "emerald/Name")) << "not yet a long press";
  Wait(0.3f);
  ASSERT_TRUE(Shown(std::string(kSwatches) + "emerald/Name"));
  EXPECT_EQ(Find(std::string(kSwatches) + "emerald/Name/Text")->GetComponent<Text>()->text, "Emerald");
  {
    const Rect tag = ScreenRectOf(*Find(std::string(kSwatches) + "emerald/Name"));
    const Rect plate = ScreenRectOf(*Find("Level/Canvas/Steps/Step 1/TitlePlate"));
    const bool apart =
        tag.y >= plate.yMax() || tag.yMax() <= plate.y || tag.x >= plate.xMax() || tag.xMax() <= plate.x;
    EXPECT_TRUE(apart) << "the name hides the step's title";
  }
  Up();
  EXPECT_FALSE(Shown(std::string(kSwatches) + "emerald/Name"));
  EXPECT_FALSE(Ringed("emerald")) << "reading the name picks nothing";
  EXPECT_EQ(Title(), before);

  Tap(std::string(kSwatches) + "ruby");
  EXPECT_TRUE(Ringed("ruby"));
  EXPECT_EQ(Title(), "Step 1 of 2: Ruby");
}

// Each swatch's mark differs from the row's others, and the target's name goes with its step: the
// pattern step that follows names no colour.
TEST_F(ColourNames, TheSwatchesWearMarksAndTheTargetCardNamesTheStepsColour) {
  for (const bool on : {true, false}) {
    SCOPED_TRACE(on ? "on" : "off");
    SetOn(GetPrefs(), Setting::kColourNames, on);
    EnterFirstGalaxyLevel();
    std::vector<std::string> marks;
    for (const char* swatch : {"galaxy", "emerald", "ruby"}) {
      EXPECT_EQ(Shown(std::string(kSwatches) + swatch + "/Mark"), on) << swatch;
      marks.push_back(Find(std::string(kSwatches) + swatch + "/Mark/Text")->GetComponent<Text>()->text);
    }
    EXPECT_EQ(marks, (std::vector<std::string>{"G", "E", "R"}));
    const std::string name = "Level/Canvas/Target/Name";
    ASSERT_EQ(Shown(name), on);
    if (!on) continue;
    EXPECT_EQ(Find(name + "/Text")->GetComponent<Text>()->text, "Galaxy");
    const Rect tag = ScreenRectOf(*Find(name));
    const Rect plate = ScreenRectOf(*Find("Level/Canvas/Steps/Step 1/TitlePlate"));
    EXPECT_TRUE(tag.y >= plate.yMax() || tag.yMax() <= plate.y) << "the target's name hides the step's title";
    // The step is painted: the pattern step comes and the name goes.
    Find("Level/Canvas/Steps/Step 1")->SetActive(false);
    Find("Level/Canvas/Steps/Step 2")->SetActive(true);
    Frames(1);
    EXPECT_FALSE(Shown(name));
  }
}

TEST_F(ColourNames, WithTheSettingOffAHeldSwatchIsAPress) {
  EnterFirstGalaxyLevel();
  Hold(std::string(kSwatches) + "emerald", 0.8f);
  EXPECT_FALSE(Shown(std::string(kSwatches) + "emerald/Name"));
  EXPECT_TRUE(Ringed("emerald"));
  EXPECT_EQ(Title(), "Step 1 of 2: Pick a colour and paint");
}

TEST_F(ColourNames, FreeStylesColoursShowTheirNamesToo) {
  SetOn(GetPrefs(), Setting::kColourNames, true);
  Load("06 FreeHand");
  Wait(3.0f);
  const std::string row = "Canvas/Bars/Bottom/Tools/Panels/LipsPanel/Colours/";
  ColorAppear* lips = Find("Look/Painters/LipsColour")->GetComponent<ColorAppear>();
  const auto source = lips->glitter;
  Hold(row + "coral", 0.6f, false);
  ASSERT_TRUE(Shown(row + "coral/Name"));
  EXPECT_EQ(Find(row + "coral/Name/Text")->GetComponent<Text>()->text, "Coral");
  Up();
  EXPECT_EQ(lips->glitter, source) << "the held colour was not picked";
  Tap(row + "coral");
  ASSERT_NE(lips->glitter, nullptr);
  EXPECT_EQ(lips->glitter->name(), "coral");
  // Rose and mauve, alike to some eyes, and every colour of the row wear marks of their own,
  // inside their swatches.
  std::set<std::string> marks;
  for (const auto& swatch : Find(row)->children()) {
    const std::string mark = row + swatch->name() + "/Mark";
    ASSERT_TRUE(Shown(mark)) << swatch->name();
    EXPECT_TRUE(marks.insert(Find(mark + "/Text")->GetComponent<Text>()->text).second) << swatch->name();
    const Rect m = ScreenRectOf(*Find(mark)), own = ScreenRectOf(*swatch);
    EXPECT_TRUE(m.x >= own.x && m.xMax() <= own.xMax() && m.y >= own.y && m.yMax() <= own.yMax())
        << swatch->name() << ": the mark spills onto its neighbours";
  }
  EXPECT_EQ(Find(row + "rose/Mark/Text")->GetComponent<Text>()->text, "Ro");
  SetOn(GetPrefs(), Setting::kColourNames, false);
  Load("06 FreeHand");
  Wait(3.0f);
  EXPECT_FALSE(Shown(row + "rose/Mark"));
}

}  // namespace
}  // namespace lip::test
