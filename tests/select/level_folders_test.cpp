// The folder table and the paths built from it: other parts find templates and faces by these
// texts, so a changed space or a padded number loses a picture without any error.
#include "state/level_folders.h"

#include <gtest/gtest.h>

namespace lip {
namespace {

TEST(LevelFolders, PathsAreTheResourceNamesLetterForLetter) {
  EXPECT_EQ(LevelTemplatePath("sweet/sweet", 3), "03 Level/sweet/sweet 1 (3)");
  EXPECT_EQ(LevelTemplatePath("Special/Special", 21), "03 Level/Special/Special 1 (21)");
  EXPECT_EQ(FaceBackgroundPath("3"), "bg/Faces/3");
  EXPECT_EQ(FaceSpritePath("3"), "bg/Faces/03");
  EXPECT_EQ(FaceSpritePath("12"), "bg/Faces/012");
  // No face chosen: the path ends at the folder.
  EXPECT_EQ(FaceSpritePath(""), "bg/Faces/0");
}

TEST(LevelFolders, EveryCategoryHasItsCountAndHighlightPlace) {
  struct Case {
    const char* folder;
    int levels;
    const char* id;
    int child;
  };
  const Case cases[] = {{"galaxy/galaxy", 17, "04 zGalaxy", 0},
                        {"nature/nature", 19, "04 zNature", 1},
                        {"patterns/patterns", 22, "04 zPatterns", 2},
                        {"sweet/sweet", 19, "04 zSweet", 3},
                        {"Special/Special", 21, "", -1}};
  for (const Case& c : cases) {
    const LevelFolder* f = FindLevelFolder(c.folder);
    ASSERT_NE(f, nullptr) << c.folder;
    EXPECT_EQ(f->levels, c.levels) << c.folder;
    EXPECT_EQ(f->categoryId, c.id) << c.folder;
    EXPECT_EQ(f->highlightChild, c.child) << c.folder;
  }
  EXPECT_EQ(FindLevelFolder("sweet"), nullptr);
  EXPECT_EQ(FindLevelFolder("Sweet/Sweet"), nullptr);
}

}  // namespace
}  // namespace lip
