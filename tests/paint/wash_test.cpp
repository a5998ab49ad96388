// Washing a flat 2 x 2 unit mesh named "1" (uv (0, 0) at its lower left) with a 512 x 512 working
// texture: a dirty grey look, a clean white look, and a nozzle in front of the mesh pointing at it.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include "paint/wash.h"
#include "paint_scene.h"
#include "platform/core/engine.h"
#include "platform/physics/physics3d.h"
#include "platform/render/camera.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/text.h"

namespace lip {
namespace {

constexpr int kSize = 512;
const Rgba8 kDirty{120, 110, 100, 255}, kClean{250, 240, 245, 255}, kSoap{230, 230, 255, 255};

std::shared_ptr<Texture> Filled(Rgba8 c, int size = kSize) {
  return Texture::FromTexels(size, size, std::vector<Rgba8>(static_cast<size_t>(size) * size, c));
}

class Wash : public ::testing::Test {
 protected:
  void SetUp() override {
    test::ResetGameState();
    test::AddReferenceCamera(engine);
    sponge = engine.CreateNode("1");
    sponge->AddComponent<MeshFilter>()->mesh = Mesh::Grid({2, 2}, 4, 4);
    renderer = sponge->AddComponent<MeshRenderer>();
    sponge->AddComponent<MeshCollider>();
    // The nozzle hangs at x 0 of a carriage that the tests move; its forward axis (+z) points at
    // the mesh. It starts aside, off the mesh.
    carriage = engine.CreateNode("Carriage");
    carriage->SetPosition({5, 5, -5});
    pipe = carriage->AddChild("Pipe");
    label = engine.CreateNode("Label")->AddComponent<Text>();
    washer = engine.CreateNode("Washer")->AddComponent<TextureReplacerScript>();
    washer->OriginalTexture = Filled(kDirty);
    washer->OriginalTextureCopy = Filled({0, 0, 0, 0});
    washer->CleanTexture = Filled(kClean);
    washer->mappingTexture = washer->CleanTexture;
    washer->MeshRenderers = {renderer};
    washer->Pipe = pipe;
    washer->PercentageText = label;
  }
  // Aims the nozzle at a texture coordinate of the mesh.
  void Aim(float u, float v) { carriage->SetPosition({(u - 0.5f) * 2, (v - 0.5f) * 2, -5}); }
  const Texture& work() const { return *washer->OriginalTextureCopy; }
  float Measured() const {
    return TextureReplacerScript::CalculateWashingPercentage(work(), *washer->CleanTexture);
  }
  // The share of clean texels among those the reference screen's pixels show, counted afresh:
  // one ray per pixel centre (0.01 units apart) along the view, the texel where it meets the mesh.
  float SeenClean() const {
    std::vector<uint8_t> seen(static_cast<size_t>(kSize) * kSize);
    for (int j = -110; j < 110; ++j)
      for (int i = -110; i < 110; ++i) {
        const Vec3 from{(static_cast<float>(i) + 0.5f) * 0.01f, (static_cast<float>(j) + 0.5f) * 0.01f, -5};
        std::optional<RaycastHit> hit = Physics3D::Raycast({from, {0, 0, 1}}, 100);
        if (!hit || !hit->textureCoord) continue;
        seen[static_cast<size_t>(hit->textureCoord->y * kSize) * kSize +
             static_cast<size_t>(hit->textureCoord->x * kSize)] = 1;
      }
    int shown = 0, clean = 0;
    for (size_t k = 0; k < seen.size(); ++k)
      if (seen[k]) ++shown, clean += work().texels()[k] == washer->CleanTexture->texels()[k];
    return static_cast<float>(clean) / static_cast<float>(shown) * 100;
  }

  Engine engine;
  Node *sponge = nullptr, *carriage = nullptr, *pipe = nullptr;
  MeshRenderer* renderer = nullptr;
  Text* label = nullptr;
  TextureReplacerScript* washer = nullptr;
};

TEST_F(Wash, StartUpPutsTheDirtyLookOnTheMeshWithoutGloss) {
  renderer->smoothness = 0.8f;
  engine.RunFrames(1);
  EXPECT_EQ(renderer->texture, washer->OriginalTextureCopy);
  EXPECT_EQ(work().GetPixels32(), washer->OriginalTexture->GetPixels32());
  EXPECT_EQ(renderer->smoothness, 0);
}

TEST_F(Wash, TheDiscAroundTheHitTakesTheCleanLookAndThePercentageFollows) {
  engine.RunFrames(1);
  Aim(0.5f, 0.5f);
  engine.RunFrames(1);
  EXPECT_EQ(work().GetPixel32(256, 256), kClean);
  EXPECT_EQ(work().GetPixel32(280, 256), kClean);
  EXPECT_EQ(work().GetPixel32(281, 256), kDirty) << "distance 25 is outside the disc";
  EXPECT_EQ(work().GetPixel32(256, 231), kDirty);
  EXPECT_EQ(washer->tally().total(), 200 * 200) << "one texel under each pixel of the 2 x 2 mesh";
  EXPECT_FLOAT_EQ(washer->tally().percentage(), SeenClean());
  EXPECT_GT(Measured(), 0);
  EXPECT_EQ(label->text, "Washed " + std::to_string(static_cast<int>(SeenClean())) + "%");

  // Soap over part of it takes those texels back out of the count.
  washer->mappingTexture = Filled(kSoap);
  Aim(0.52f, 0.5f);
  engine.RunFrames(1);
  EXPECT_FLOAT_EQ(washer->tally().percentage(), SeenClean());
}

// The texels that count are those the screen shows. A mesh folded over itself shows only its
// nearer half, a mesh seen edge on shows none, and a texture finer than the pixels shows one
// texel per pixel.
TEST(WashSeen, OnlyTheTexelsUnderTheReferencePixelsCount) {
  Engine engine;
  Node* flat = engine.CreateNode("flat");
  // Two 1 x 1 squares over the same place, the left half of the texture at z 0 and the right
  // half behind it at z 1.
  std::string error;
  auto folded = Mesh::Make({{-0.5f, -0.5f, 0},
                            {0.5f, -0.5f, 0},
                            {0.5f, 0.5f, 0},
                            {-0.5f, 0.5f, 0},
                            {-0.5f, -0.5f, 1},
                            {0.5f, -0.5f, 1},
                            {0.5f, 0.5f, 1},
                            {-0.5f, 0.5f, 1}},
                           {{0, 0}, {0.5f, 0}, {0.5f, 1}, {0, 1}, {0.5f, 0}, {1, 0}, {1, 1}, {0.5f, 1}},
                           {0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7}, &error);
  ASSERT_TRUE(folded) << error;
  auto count = [](const std::vector<uint8_t>& v) { return std::count(v.begin(), v.end(), 1); };
  std::vector<uint8_t> seen = SeenTexels(*folded, *flat, 200, 100, 0.01f);
  EXPECT_EQ(count(seen), 100 * 100) << "the front half, one texel per pixel";
  for (int x : {0, 50, 99}) EXPECT_EQ(seen[50 * 200 + x], 1) << x;
  for (int x : {100, 150, 199}) EXPECT_EQ(seen[50 * 200 + x], 0) << x << " lies behind";
  // A finer texture: 1000 texels over 100 pixels, every tenth one shows.
  EXPECT_EQ(count(SeenTexels(*folded, *flat, 2000, 1000, 0.01f)), 100 * 100);
  // Squeezed: a square holding the texture's middle three quarters between two strips two
  // pixels wide holding an eighth each: only the texels under the square count.
  auto squeezed =
      Mesh::Make({{-0.52f, 0, 0},
                  {-0.5f, 0, 0},
                  {0.5f, 0, 0},
                  {0.52f, 0, 0},
                  {-0.52f, 1, 0},
                  {-0.5f, 1, 0},
                  {0.5f, 1, 0},
                  {0.52f, 1, 0}},
                 {{0, 0}, {0.125f, 0}, {0.875f, 0}, {1, 0}, {0, 1}, {0.125f, 1}, {0.875f, 1}, {1, 1}},
                 {0, 1, 5, 0, 5, 4, 1, 2, 6, 1, 6, 5, 2, 3, 7, 2, 7, 6}, &error);
  ASSERT_TRUE(squeezed) << error;
  std::vector<uint8_t> middle = SeenTexels(*squeezed, *flat, 80, 10, 0.01f);
  EXPECT_EQ(count(middle), 60 * 10) << "the squeezed eighths are a blur of five texels a pixel";
  for (int x : {10, 40, 69}) EXPECT_EQ(middle[5 * 80 + x], 1) << x;
  for (int x : {0, 9, 70, 79}) EXPECT_EQ(middle[5 * 80 + x], 0) << x;
  // Turned edge on to the view (a quarter turn about y), it covers no pixel.
  flat->SetLocalEulerAngles({0, 90, 0});
  EXPECT_EQ(count(SeenTexels(*folded, *flat, 200, 100, 0.01f)), 0);
  // Moved by a quarter of a pixel, the same number of pixels lie on it.
  flat->SetLocalEulerAngles({0, 0, 0});
  flat->SetPosition({0.0025f, 0.0025f, 0});
  EXPECT_EQ(count(SeenTexels(*folded, *flat, 200, 100, 0.01f)), 100 * 100);
}

TEST_F(Wash, RaysThatMissOrMeetAnotherNodePaintNothing) {
  engine.RunFrames(1);
  const std::vector<Rgba8> before = work().GetPixels32();
  Aim(1.8f, 0.5f);  // past the mesh
  engine.RunFrames(1);
  EXPECT_EQ(work().GetPixels32(), before);
  sponge->set_name("2");
  Aim(0.5f, 0.5f);
  engine.RunFrames(1);
  EXPECT_EQ(work().GetPixels32(), before);
  EXPECT_EQ(washer->tally().percentage(), 0);
}

// Discs over every edge and corner write only inside the texture, exactly the texels of the
// disc that lie on it.
TEST(WashDisc, EdgesAreSkippedAndTheTallyMatchesAFullCount) {
  for (auto [x, y] : {std::pair{0, 0}, std::pair{-10, 40}, std::pair{63, 63}, std::pair{70, -3},
                      std::pair{30, 64}, std::pair{-40, -40}}) {
    auto tex = Filled(kDirty, 64);
    auto clean = Filled(kClean, 64);
    WashTally tally;
    tally.Reset(*tex, clean.get());
    TextureReplacerScript::DrawCircle(*tex, *clean, x, y, 25, &tally);
    for (int j = 0; j < 64; ++j)
      for (int i = 0; i < 64; ++i) {
        const bool inside = static_cast<float>((x - i) * (x - i) + (y - j) * (y - j)) < 625.0f;
        ASSERT_EQ(tex->GetPixel32(i, j), inside ? kClean : kDirty)
            << x << "," << y << " at " << i << "," << j;
      }
    EXPECT_FLOAT_EQ(tally.percentage(), TextureReplacerScript::CalculateWashingPercentage(*tex, *clean));
  }
}

TEST(WashDisc, PercentageOfDifferentSizesIsZeroAndOfTheCleanLookHundred) {
  auto a = Filled(kClean, 16), b = Filled(kClean, 8);
  EXPECT_EQ(TextureReplacerScript::CalculateWashingPercentage(*a, *b), 0);
  EXPECT_EQ(TextureReplacerScript::CalculateWashingPercentage(*a, *Filled(kClean, 16)), 100);
  WashTally tally;
  tally.Reset(*a, b.get());
  EXPECT_EQ(tally.percentage(), 0);
  tally.Reset(*a, a.get());
  EXPECT_EQ(tally.percentage(), 100);
}

}  // namespace
}  // namespace lip
