// The generated level templates load with every reference resolved and keep the places the play
// scene and the photo rely on.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "match_fixture.h"
#include "paint/color_appear.h"
#include "photo/camera_click.h"
#include "platform/core/log.h"
#include "platform/scene/content.h"
#include "select/layer_pictures.h"
#include "tools/matching.h"

namespace lip::test {
namespace {

// Loads two built level templates, instantiates each in the fixture's engine and walks the copy by
// child index, so the order of children is part of what is checked. Each child of the lips before
// the last is a painting layer: a layer hands over through nextDesign, and the last one through
// endDesign to the finale and from there to the result. The resource root is pointed at the built
// content first, because the templates load from it, and cleared after the loop.
const std::filesystem::path kContent = std::filesystem::path(LIP_BINARY_DIR) / "content";

using LevelTemplateTest = MatchTest;

TEST_F(LevelTemplateTest, EveryStepHandsOverAndTheLastEndsTheLevel) {
  if (!std::filesystem::exists(kContent / "03 Level/Special/Special 1 (21).json"))
    GTEST_SKIP() << "content not built";
  GetResources().SetRoot(kContent);
  for (const char* path : {"03 Level/galaxy/galaxy 1 (1)", "03 Level/Special/Special 1 (21)"}) {
    SCOPED_TRACE(path);
    const Node* prototype = GetTemplates().LoadTemplate(path);
    ASSERT_NE(prototype, nullptr);
    Node* level = engine().Instantiate(*prototype);
    Node* canvas = level->child(0);
    EXPECT_EQ(canvas->child(1)->name(), "FaceBackground");
    EXPECT_EQ(canvas->child(5)->name(), "FaceButton");
    Node* lips = level->child(1);
    EXPECT_EQ(lips->child(lips->childCount() - 1)->name(), "Face");
    // Face takes the last place, so it is left out of the count: four children give layers 0, 1
    // and 2, and layer 2 must carry endDesign.
    const size_t layers = lips->childCount() - 1;
    for (size_t k = 0; k < layers; ++k) {
      ColorAppear* painter = lips->child(k)->child(0)->GetComponent<ColorAppear>();
      ASSERT_NE(painter, nullptr);
      EXPECT_TRUE(painter->burshDrag && painter->barCompletion && painter->particles &&
                  painter->dummyTexture);
      if (k + 1 < layers) {
        EXPECT_TRUE(painter->nextDesign);
      } else {
        ASSERT_TRUE(painter->endDesign);
        // The last step ends the level through the finale's pause, which hands on to the result.
        const CelebrationPause* finale = painter->endDesign->GetComponent<CelebrationPause>();
        ASSERT_NE(finale, nullptr);
        ASSERT_TRUE(finale->result);
        EXPECT_NE(finale->result->GetComponent<MatchComplete>(), nullptr);
        EXPECT_LE(finale->seconds, 2.0f) << "the result must not keep the player waiting";
      }
    }
    Node* camera = level->FindDescendant("Camera");
    ASSERT_NE(camera, nullptr);
    // Comparing with this instance's own node shows that the reference was moved to the copy and
    // does not still point into the prototype.
    EXPECT_EQ(camera->GetComponent<CameraClick>()->lips.get(), lips);
    EXPECT_NE(level->FindDescendant("BlackPatii"), nullptr);
    EXPECT_NE(level->FindDescendant("no-thankx"), nullptr);
    engine().Destroy(level);
    engine().RunFrames(1);
  }
  GetResources().SetRoot({});
}

// The preview index built with the content lists every level template, each with the layer
// pictures its own file names.
TEST(PreviewIndex, ListsEveryTemplateWithItsOwnLayerPictures) {
  const std::filesystem::path index = kContent / (std::string(kPreviewIndexPath) + ".json");
  if (!std::filesystem::exists(index)) GTEST_SKIP() << "content not built";
  auto read = [](const std::filesystem::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
  };
  const nlohmann::json previews = read(index);
  ASSERT_TRUE(previews.is_object());
  size_t templates = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(kContent / "03 Level")) {
    if (entry.path().extension() != ".json") continue;
    ++templates;
    const std::string path =
        std::filesystem::relative(entry.path(), kContent).replace_extension().generic_string();
    SCOPED_TRACE(path);
    const auto listed = IndexedLayerPictures(previews, path);
    ASSERT_TRUE(listed.has_value());
    EXPECT_EQ(*listed, LayerPicturesOf(read(entry.path())).value_or(std::vector<std::string>{}));
  }
  EXPECT_EQ(previews.size(), templates);
  EXPECT_EQ(templates, 98u);
}

}  // namespace
}  // namespace lip::test
