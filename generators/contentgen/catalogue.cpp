#include "catalogue.h"

#include "geometry.h"
#include "palette.h"
#include "recipe.h"

namespace lip::content {

std::vector<Recipe> AllRecipes() {
  // Slow items first (full-screen faces, the music), so the workers end together.
  std::vector<Recipe> all;
  for (auto family : {FaceRecipes, SoundRecipes, InterfaceRecipes, PaletteRecipes, LevelRecipes, IconRecipes,
                      MiniGameRecipes}) {
    for (auto& r : family()) all.push_back(std::move(r));
  }
  return all;
}

nlohmann::json GeometryJson() {
  using namespace geometry;
  return {
      {"screen", {{"width", kScreenWidth}, {"height", kScreenHeight}}},
      {"facePicture", {{"width", kScreenWidth}, {"height", kFacePictureHeight}}},
      {"world",
       {{"texelsPerUnit", kTexelsPerUnit},
        {"origin", "screen centre"},
        {"xMin", -kWorldHalfWidth},
        {"xMax", kWorldHalfWidth},
        {"yMin", -kWorldHalfHeight},
        {"yMax", kWorldHalfHeight}}},
      {"lips",
       {{"world", {kLipsWorldX, kLipsWorldY}},
        {"pixelFromBottomLeft", {kLipsPixelX, kLipsPixelY}},
        {"topLeftOnScreen", {kLipsLeftOnScreen, kLipsTopOnScreen}},
        {"width", kLipsWidth},
        {"height", kLipsHeight}}},
      {"brushRest", {kBrushRestX, kBrushRestY}},
      {"preview", {{"width", kPreviewWidth}, {"height", kPreviewHeight}}},
      {"photoCard",
       {{"width", kCardWidth},
        {"height", kCardHeight},
        {"lipsCentreFromTopLeft", {kCardLipsX, kCardLipsYFromTop}},
        {"lipsCentreFromBottomLeft", {kCardLipsX, kCardLipsYFromBottom}},
        {"lipsScale", kCardFaceScale},
        {"faceWindow", {kCardWindowLeft, kCardWindowTop, kCardWindowWidth, kCardWindowHeight}}}},
      {"iconSize", kIconSize},
      {"stickerSize", kStickerSize},
  };
}

nlohmann::json PaletteJson() {
  nlohmann::json simple = nlohmann::json::array(), glitter = nlohmann::json::array();
  nlohmann::json patterns = nlohmann::json::array(), stickers = nlohmann::json::array();
  nlohmann::json diamonds = nlohmann::json::array();
  for (const auto& c : PlainColours()) {
    simple.push_back({{"name", c.name},
                      {"label", c.label},
                      {"colour", c.hex},
                      {"texture", kPlainFolders.texture + std::string(c.name)},
                      {"icon", kPlainFolders.icon + std::string(c.name)}});
  }
  for (const auto& g : GlitterColours()) {
    glitter.push_back({{"name", g.name},
                       {"label", g.label},
                       {"colour", g.base},
                       {"texture", kGlitterFolders.texture + std::string(g.name)},
                       {"icon", kGlitterFolders.icon + std::string(g.name)}});
  }
  for (const auto& p : PatternNames()) {
    patterns.push_back(
        {{"name", p}, {"texture", kPatternFolders.texture + p}, {"icon", kPatternFolders.icon + p}});
  }
  nlohmann::json blush = nlohmann::json::array(), shadows = nlohmann::json::array();
  auto shaped = [](const PlainColour& c, const char* shape) {
    return nlohmann::json{{"name", c.name},
                          {"label", c.label},
                          {"colour", c.hex},
                          {"texture", kPlainFolders.texture + std::string(c.name)},
                          {"icon", kPlainFolders.icon + std::string(c.name)},
                          {"shape", kShapesFolder + std::string(shape)}};
  };
  for (const auto& c : BlushColours()) blush.push_back(shaped(c, "cheeks"));
  for (const auto& c : ShadowColours()) shadows.push_back(shaped(c, "lids"));
  for (size_t i = 0; i < StickerNames().size(); ++i) {
    stickers.push_back({{"name", StickerNames()[i]}, {"picture", StickerPath(i)}});
  }
  for (size_t i = 0; i < DiamondNames().size(); ++i) {
    diamonds.push_back({{"name", DiamondNames()[i]}, {"picture", DiamondPath(i)}});
  }
  return {{"simple", simple},     {"glitter", glitter}, {"patterns", patterns}, {"stickers", stickers},
          {"diamonds", diamonds}, {"blush", blush},     {"shadows", shadows}};
}

}  // namespace lip::content
