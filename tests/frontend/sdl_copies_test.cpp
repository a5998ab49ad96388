// The drawer's pieces on their own: the copies it keeps of pictures (tinted, stretched) and the
// rule they are released by, the one stretch, and the packed rows pictures are uploaded as.
#include <gtest/gtest.h>

#include <cstring>
#include <utility>
#include <vector>

#include "platform/render/texture.h"
#include "platform/sdl/sdl_copies.h"
#include "platform/sdl/sdl_fast_paths.h"

namespace lip {
namespace {

// A software renderer on a surface of its own, as the headless screen is.
struct SoftwareTarget {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 256, 256, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  ~SoftwareTarget() {
    if (renderer) SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
  // A w x h streaming picture of changing texels, all opaque.
  SDL_Texture* Picture(SdlPictures& pictures, int w, int h, uint32_t seed = 1) {
    SDL_Texture* t = pictures.Make(w, h);
    pictures.WriteRows(t, {0, 0, w, h}, [&](int, uint32_t* row) {
      for (int x = 0; x < w; ++x) row[x] = (seed = seed * 1664525u + 1013904223u) | 0xff000000u;
    });
    return t;
  }
};

// The pieces that keep copies work on the pictures of a software target, counted in its stats.
class OnASoftwareTarget : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(target.renderer); }
  SoftwareTarget target;
  SdlPictures pictures{target.renderer, true};
  DrawStats stats;
};
using StretchedCopiesTest = OnASoftwareTarget;
using TintedCopiesTest = OnASoftwareTarget;
using StretchPictureTest = OnASoftwareTarget;

std::vector<uint32_t> TexelsOf(SDL_Texture* t) {
  int w = 0, h = 0, pitch = 0;
  void* pixels = nullptr;
  SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
  std::vector<uint32_t> out;
  if (SDL_LockTexture(t, nullptr, &pixels, &pitch) != 0) return out;
  for (int y = 0; y < h; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(pixels) + y * pitch);
    out.insert(out.end(), row, row + w);
  }
  SDL_UnlockTexture(t);
  return out;
}

TEST(KeepRuleTest, StaleAfterItsFramesAndTheLongestUnusedGoesFirst) {
  const KeepRule rule{60, 100};
  EXPECT_FALSE(rule.Stale(160, 100));
  EXPECT_TRUE(rule.Stale(161, 100));

  // Entries (name, last frame drawn) asked in frame 10: the first of the oldest, never one of frame 10.
  struct Case {
    std::vector<std::pair<char, uint64_t>> entries;
    char gives;  // 0: none
  };
  const Case cases[] = {
      {{}, 0},
      {{{'a', 10}, {'b', 10}}, 0},
      {{{'a', 10}, {'b', 4}, {'c', 7}}, 'b'},
      {{{'a', 7}, {'b', 3}, {'c', 3}}, 'b'},
      {{{'a', 9}, {'b', 10}}, 'a'},
  };
  for (const Case& c : cases) {
    auto it = LongestUnused(c.entries.begin(), c.entries.end(), 10, [](const auto& e) { return e.second; });
    EXPECT_EQ(it == c.entries.end() ? 0 : it->first, c.gives) << "with " << c.entries.size() << " entries";
  }
}

TEST_F(StretchedCopiesTest, KeptFromTheSecondFrameAskedOrAtOnceAndReleasedUnused) {
  StretchedCopies copies(pictures, stats);
  SDL_Texture* source = target.Picture(pictures, 16, 8);
  const SDL_Rect all{0, 0, 16, 8};

  // Drawn once at a size (a step of a scale tween): nothing kept; asked again the next frame: kept.
  EXPECT_EQ(copies.Get(source, 1, all, 40, 20, false, 1).texture, nullptr);
  EXPECT_EQ(copies.Get(source, 1, all, 40, 20, false, 1).texture, nullptr);
  SDL_Texture* kept = copies.Get(source, 1, all, 40, 20, false, 2).texture;
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(copies.Get(source, 1, all, 40, 20, false, 3).texture, kept);
  EXPECT_EQ(stats.scaledCopies, 1u);
  // A picture's first stretch is kept at once.
  EXPECT_NE(copies.Get(source, 1, all, 24, 12, true, 3).texture, nullptr);
  EXPECT_EQ(stats.scaledCopies, 2u);

  // New texels of the picture: a new copy, the old one is no use any more and goes.
  SDL_Texture* fresh = copies.Get(source, 2, all, 40, 20, true, 4).texture;
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(copies.Get(source, 1, all, 40, 20, false, 4).texture, nullptr);

  // A second unused (60 frames) it stays; past that it goes, and is asked for anew.
  copies.Trim(64);
  EXPECT_EQ(copies.Get(source, 2, all, 40, 20, false, 64).texture, fresh);
  copies.Trim(125);
  EXPECT_EQ(copies.Get(source, 2, all, 40, 20, false, 125).texture, nullptr);
  SDL_DestroyTexture(source);
}

TEST_F(StretchedCopiesTest, OverTheBudgetTheLongestUnusedGoesButNotOneDrawnThisFrame) {
  StretchedCopies copies(pictures, stats);
  SDL_Texture* source = target.Picture(pictures, 64, 64);
  const SDL_Rect all{0, 0, 64, 64};
  // Five copies of 4M texels each hold 20M, over the 16M kept: one must go.
  std::vector<SDL_Texture*> made;
  for (int i = 0; i < 5; ++i)
    made.push_back(copies.Get(source, 1, all, 2048, 2048 - i, true, 10 + i).texture);
  for (SDL_Texture* m : made) ASSERT_NE(m, nullptr);
  // The first is drawn again in the last frame: the second (the longest unused) goes.
  EXPECT_EQ(copies.Get(source, 1, all, 2048, 2048, false, 14).texture, made[0]);
  copies.Trim(14);
  EXPECT_EQ(copies.Get(source, 1, all, 2048, 2048, false, 14).texture, made[0]);
  EXPECT_EQ(copies.Get(source, 1, all, 2048, 2047, false, 14).texture, nullptr);
  for (int i = 2; i < 5; ++i)
    EXPECT_EQ(copies.Get(source, 1, all, 2048, 2048 - i, false, 14).texture, made[i]);
  SDL_DestroyTexture(source);
}

TEST_F(TintedCopiesTest, OneNewTintAFrameGreyAlwaysAndNewTexelsBakeAgain) {
  uint64_t stamps = 0;
  TintedCopies tinted(pictures, stats, stamps);
  auto picture = Texture::FromTexels(2, 1, {{200, 100, 50, 255}, {10, 20, 30, 128}}, "tinted");
  const Rgba8 half{255, 128, 255, 255}, red{255, 0, 0, 255}, white{255, 255, 255, 255};

  uint64_t stamp = 0;
  SDL_Texture* a = tinted.Get(picture, half, false, 1, stamp);
  ASSERT_NE(a, nullptr);
  // The tint multiplies every channel; the rows are packed ARGB, top row first.
  const std::vector<uint32_t> texels = TexelsOf(a);
  ASSERT_EQ(texels.size(), 2u);
  EXPECT_EQ(texels[0], 0xffc83232u);
  EXPECT_EQ(texels[1], 0x800a0a1eu);
  // A second new tint in the frame is left to the renderer; a greyscale look is baked all the same.
  EXPECT_EQ(tinted.Get(picture, red, false, 1, stamp), nullptr);
  EXPECT_NE(tinted.Get(picture, white, true, 1, stamp), nullptr);
  EXPECT_EQ(tinted.Get(picture, half, false, 1, stamp), a);
  EXPECT_NE(tinted.Get(picture, red, false, 2, stamp), nullptr);
  EXPECT_EQ(stats.tintsBaked, 3u);

  // New texels: the kept copies are of the old ones, and the tint is baked again.
  picture->SetPixel32(0, 0, {0, 0, 0, 255});
  picture->Apply();
  const uint64_t before = stamp;
  ASSERT_NE(tinted.Get(picture, half, false, 3, stamp), nullptr);
  EXPECT_EQ(stats.tintsBaked, 4u);
  EXPECT_NE(stamp, before);
  // Ten seconds unused and the copy goes.
  tinted.Trim(603);
  EXPECT_NE(tinted.Get(picture, half, false, 3, stamp), nullptr);
  EXPECT_EQ(stats.tintsBaked, 4u);
  tinted.Trim(604);
  ASSERT_NE(tinted.Get(picture, half, false, 604, stamp), nullptr);
  EXPECT_EQ(stats.tintsBaked, 5u);
}

// The kept copy is drawn 1:1 in place of the picture drawn stretched: the same pixels as SDL's own
// stretch onto the screen, for the small pictures SDL stretches.
TEST_F(StretchPictureTest, GivesWhatSdlDrawsAtThatSize) {
  SDL_Texture* source = target.Picture(pictures, 37, 23, 9);
  SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
  SDL_SetTextureScaleMode(source, SDL_ScaleModeLinear);
  const struct {
    SDL_Rect src;
    int dw, dh;
  } cases[] = {{{0, 0, 37, 23}, 200, 130}, {{0, 0, 37, 23}, 20, 11}, {{5, 3, 20, 15}, 256, 171}};
  for (const auto& c : cases) {
    SDL_RenderClear(target.renderer);
    const SDL_Rect d{0, 0, c.dw, c.dh};
    SDL_RenderCopy(target.renderer, source, &c.src, &d);
    SDL_RenderFlush(target.renderer);
    void* from = nullptr;
    int fromPitch = 0;
    ASSERT_EQ(SDL_LockTexture(source, nullptr, &from, &fromPitch), 0);
    std::vector<uint32_t> mine(static_cast<size_t>(c.dw) * c.dh);
    EXPECT_TRUE(StretchPicture(from, 37, 23, fromPitch, c.src, mine.data(), c.dw, c.dh, c.dw * 4));
    SDL_UnlockTexture(source);
    for (int y = 0; y < c.dh; ++y)
      ASSERT_EQ(std::memcmp(&mine[static_cast<size_t>(y) * c.dw],
                            static_cast<uint8_t*>(target.surface->pixels) + y * target.surface->pitch,
                            static_cast<size_t>(c.dw) * 4),
                0)
          << c.dw << "x" << c.dh << " row " << y;
  }
  SDL_DestroyTexture(source);
}

TEST(PackArgbRowTest, SwapsRedAndBlueAndTellsWhetherAllAreOpaque) {
  const struct {
    std::vector<Rgba8> row;
    std::vector<uint32_t> packed;
    bool opaque;
  } cases[] = {
      {{{1, 2, 3, 255}, {255, 0, 128, 255}}, {0xff010203u, 0xffff0080u}, true},
      {{{1, 2, 3, 255}, {0, 0, 0, 254}, {9, 9, 9, 255}}, {0xff010203u, 0xfe000000u, 0xff090909u}, false},
      {{}, {}, true},
  };
  for (const auto& c : cases) {
    std::vector<uint32_t> out(c.row.size());
    const uint32_t all = PackArgbRow(c.row.data(), out.data(), static_cast<int>(c.row.size()));
    EXPECT_EQ(out, c.packed);
    EXPECT_EQ((all >> 24) == 255, c.opaque);
  }
}

}  // namespace
}  // namespace lip
