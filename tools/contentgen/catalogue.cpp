#include "catalogue.h"

#include "geometry.h"
#include "palette.h"
#include "recipe.h"

namespace lip::content {

std::vector<Recipe> AllRecipes() {
  // Slow items first (full-screen faces, the music), so the workers end together.
  std::vector<Recipe> all;
  for (auto family : {FaceRecipes, SoundRecipes, InterfaceRecipes, PaletteRecipes, LevelRecipes}) {
    for (auto& r : family()) all.push_back(std::move(r));
  }
  return all;
}

nlohmann::json GeometryJson() {
  using namespace geometry;
  return {
      {"screen", {{"width", kScreenWidth}, {"height", kScreenHeight}}},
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
                      {"colour", c.hex},
                      {"texture", std::string("GamePlay/nail paints/simple/") + c.name},
                      {"icon", std::string("GamePlay/icons/simple/") + c.name}});
  }
  for (const auto& g : GlitterColours()) {
    glitter.push_back({{"name", g.name},
                       {"colour", g.base},
                       {"texture", std::string("GamePlay/nail paints/Glitter/") + g.name},
                       {"icon", std::string("GamePlay/icons/Glitter/") + g.name}});
  }
  for (const auto& p : PatternNames()) {
    patterns.push_back({{"name", p}, {"texture", "GamePlay/patterns/" + p}, {"icon", "GamePlay/icons/patterns/" + p}});
  }
  for (size_t i = 0; i < StickerNames().size(); ++i) {
    stickers.push_back({{"name", StickerNames()[i]}, {"picture", "GamePlay/stickers/" + std::to_string(i + 1)}});
  }
  for (size_t i = 0; i < DiamondNames().size(); ++i) {
    diamonds.push_back({{"name", DiamondNames()[i]}, {"picture", "GamePlay/diamonds/" + std::to_string(i + 1)}});
  }
  return {{"simple", simple}, {"glitter", glitter}, {"patterns", patterns}, {"stickers", stickers}, {"diamonds", diamonds}};
}

}  // namespace lip::content
