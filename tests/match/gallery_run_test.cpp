// The gallery's acceptance run: three levels played from the game's start on a fresh data folder,
// then the gallery lists their three photos (scripts/gallery-acceptance, at the phone shape).
#include <gtest/gtest.h>

#include "common/program_run.h"

namespace lip {
namespace {

using testing::ShellQuote;

TEST(GalleryRun, ThreeLevelsFromAFreshStartLeaveThreePhotosInTheGallery) {
  testing::TempFolder dir;
  const testing::ProgramRun run =
      testing::RunCommand(dir, "LIPSTUDIO=" + ShellQuote(LIP_PROGRAM) + " " +
                                   ShellQuote(LIP_SOURCE_DIR "/scripts/gallery-acceptance") + " " +
                                   ShellQuote(dir.path().string()) + " 720x1280");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("three photos in the gallery"), std::string::npos) << run.output;
  const nlohmann::json gallery = testing::ReadDump(dir.path() / "720x1280" / "gallery.json");
  ASSERT_TRUE(gallery.is_object());
  EXPECT_EQ(gallery["prefs"]["galaxy/galaxy"], 4) << "three levels counted as done";
}

}  // namespace
}  // namespace lip
