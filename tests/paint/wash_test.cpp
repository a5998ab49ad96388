// Washing a flat 2 x 2 unit mesh named "1" (uv (0, 0) at its lower left) with a 512 x 512 working
// texture: a dirty grey look, a clean white look, and a nozzle in front of the mesh pointing at it.
#include <gtest/gtest.h>

#include <memory>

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
  EXPECT_FLOAT_EQ(washer->tally().percentage(), Measured());
  EXPECT_GT(Measured(), 0);
  EXPECT_EQ(label->text, "Washed " + std::to_string(static_cast<int>(Measured())) + "%");

  // Soap over part of it takes those texels back out of the count.
  washer->mappingTexture = Filled(kSoap);
  Aim(0.52f, 0.5f);
  engine.RunFrames(1);
  EXPECT_FLOAT_EQ(washer->tally().percentage(), Measured());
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
