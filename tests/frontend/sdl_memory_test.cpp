// SDL's memory: large blocks mapped whole, small ones from malloc, every call SDL makes of them.
#include "platform/sdl/sdl_memory.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

namespace lip {
namespace {

TEST(SdlMemoryTest, LargeAndSmallBlocksKeepTheirBytesThroughEveryCall) {
  // Under ctest each test runs in a process of its own, where nothing has asked SDL for memory yet.
  if (!UseSdlLargeBlockMemory()) GTEST_SKIP() << "SDL held memory before the allocator could be set";
  const int held = SDL_GetNumAllocations();
  const size_t large = kSdlLargeBlock * 3 + 5, small = 100;
  auto* block = static_cast<uint8_t*>(SDL_malloc(large));
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % 16, 0u);
  for (size_t i = 0; i < large; ++i) block[i] = static_cast<uint8_t>(i * 7);
  // Grown large, shrunk small, grown large again: the bytes that fit come along every time.
  block = static_cast<uint8_t*>(SDL_realloc(block, large * 2));
  ASSERT_NE(block, nullptr);
  for (size_t i = 0; i < large; i += 4093) ASSERT_EQ(block[i], static_cast<uint8_t>(i * 7)) << i;
  block = static_cast<uint8_t*>(SDL_realloc(block, small));
  ASSERT_NE(block, nullptr);
  for (size_t i = 0; i < small; ++i) ASSERT_EQ(block[i], static_cast<uint8_t>(i * 7)) << i;
  block = static_cast<uint8_t*>(SDL_realloc(block, large));
  ASSERT_NE(block, nullptr);
  for (size_t i = 0; i < small; ++i) ASSERT_EQ(block[i], static_cast<uint8_t>(i * 7)) << i;
  SDL_free(block);

  auto* zeroes = static_cast<uint8_t*>(SDL_calloc(large / 8, 8));
  ASSERT_NE(zeroes, nullptr);
  for (size_t i = 0; i < large / 8 * 8; i += 511) ASSERT_EQ(zeroes[i], 0) << i;
  SDL_free(zeroes);
  auto* few = static_cast<uint8_t*>(SDL_calloc(3, 5));
  ASSERT_NE(few, nullptr);
  EXPECT_EQ(std::memcmp(few, "\0\0\0\0\0\0\0\0\0\0\0\0\0\0", 15), 0);
  SDL_free(few);
  EXPECT_EQ(SDL_calloc(SIZE_MAX / 2, 4), nullptr);

  // A screen-sized surface, as the headless screen and a stretched backdrop are.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 1080, 2400, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_NE(s, nullptr);
  SDL_FillRect(s, nullptr, 0xff336699u);
  EXPECT_EQ(static_cast<uint32_t*>(s->pixels)[1080 * 2400 - 1], 0xff336699u);
  SDL_FreeSurface(s);
  EXPECT_EQ(SDL_GetNumAllocations(), held);
}

}  // namespace
}  // namespace lip
