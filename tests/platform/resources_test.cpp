/*
 * Loads pictures, sprites, sounds and text by extensionless path from real files in a temporary
 * folder, and checks the objects, their caching and the log lines. SetUp writes the files and then
 * gives their root to the shared Resources object, whose cache lasts through a test. A test that
 * changes a sidecar therefore clears the cache before it loads again. Failures are counted through
 * a LogCapture opened before the load, since a bad resource must give null or defaults and still
 * leave a log line.
 */
#include "platform/scene/resources.h"

#include <gtest/gtest.h>

#include <fstream>

#include <fmt/format.h>

#include "platform/core/file_bytes.h"
#include "platform/core/log.h"
#include "platform/scene/png.h"
#include "platform/temp_folder.h"

namespace lip {
namespace {

namespace fs = std::filesystem;

// A content root inside a temporary folder, with a sibling folder outside it to link to.
class ResourcesTest : public ::testing::Test {
 protected:
  // A failed ASSERT here makes gtest skip the test body, so no test runs on half a tree. The files
  // named secret are valid ones, so a load that fails on them fails because of the path and not
  // because of the content.
  void SetUp() override {
    root = folder.path() / "content";
    outside = folder.path() / "outside";
    fs::create_directories(root / "03 Level" / "sweet");
    fs::create_directories(root / "bg" / "Faces");
    fs::create_directories(outside);
    auto picture = Texture::Create(4, 2);
    picture->SetPixel32(3, 1, {9, 8, 7, 255});
    ASSERT_TRUE(WritePngFile(root / "bg" / "Faces" / "03.png", *picture));
    ASSERT_TRUE(WritePngFile(outside / "secret.png", *picture));
    ASSERT_TRUE(WriteWavFile(root / "Common Click.wav", SoundClip{.sampleRate = 8000, .samples = {1, 2, 3}}));
    Write(root / "03 Level" / "sweet" / "sweet 1 (3).json", R"({"nodes": []})");
    Write(outside / "secret.json", "{}");
    resources.SetRoot(root);
  }
  // Replaces what the file held. The stream is a temporary that closes at the end of the
  // statement, so a load on the next line sees the whole text.
  static void Write(const fs::path& file, const std::string& text) { std::ofstream(file) << text; }

  testing::TempFolder folder;
  fs::path root, outside;
  Resources resources;
};

TEST_F(ResourcesTest, LoadsByTheGamesPathsWithSpacesAndNoExtension) {
  auto texture = resources.LoadTexture("bg/Faces/03");
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->width(), 4);
  EXPECT_EQ(texture->GetPixel32(3, 1), (Rgba8{9, 8, 7, 255}));
  EXPECT_EQ(texture->name(), "03");

  auto clip = resources.LoadSoundClip("Common Click");
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->samples.size(), 3u);
  EXPECT_EQ(clip->name, "Common Click");

  EXPECT_EQ(resources.LoadText("03 Level/sweet/sweet 1 (3)", ".json"), R"({"nodes": []})");
  EXPECT_EQ(resources.LoadText("03 Level/sweet/sweet 1 (3)", "json"), R"({"nodes": []})");
  EXPECT_TRUE(resources.Exists("03 Level/sweet/sweet 1 (3)", ".json"));
  EXPECT_FALSE(resources.Exists("03 Level/sweet/sweet 1 (4)", ".json"));
}

TEST_F(ResourcesTest, SecondLoadIsTheSameObjectUntilTheCacheIsCleared) {
  auto texture = resources.LoadTexture("bg/Faces/03");
  auto sprite = resources.LoadSprite("bg/Faces/03");
  auto clip = resources.LoadSoundClip("Common Click");
  EXPECT_EQ(resources.LoadTexture("bg/Faces/03"), texture);
  EXPECT_EQ(resources.LoadSprite("bg/Faces/03"), sprite);
  EXPECT_EQ(sprite->texture, texture) << "a sprite shares its texture with texture loads";
  EXPECT_EQ(resources.LoadSoundClip("Common Click"), clip);
  resources.ClearCache();
  // Compared by address, not by content: the files have not changed, so only a new object tells a
  // fresh load from a cached one.
  EXPECT_NE(resources.LoadTexture("bg/Faces/03"), texture);
  EXPECT_NE(resources.LoadSoundClip("Common Click"), clip);
}

TEST_F(ResourcesTest, SpriteDefaultsAndSidecar) {
  auto plain = resources.LoadSprite("bg/Faces/03");
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->rect, (IntRect{0, 0, 4, 2}));
  EXPECT_EQ(plain->pivot, (Vec2{0.5f, 0.5f}));
  EXPECT_EQ(plain->pixelsPerUnit, 100);
  EXPECT_EQ(plain->name, "03");

  resources.ClearCache();
  Write(root / "bg" / "Faces" / "03.sprite.json",
        R"({"pivot": [0.5, 0], "pixelsPerUnit": 50, "rect": [1, 0, 2, 2]})");
  auto placed = resources.LoadSprite("bg/Faces/03");
  ASSERT_NE(placed, nullptr);
  EXPECT_EQ(placed->rect, (IntRect{1, 0, 2, 2}));
  EXPECT_EQ(placed->pivot, (Vec2{0.5f, 0}));
  EXPECT_EQ(placed->pixelsPerUnit, 50);
}

TEST_F(ResourcesTest, BadSidecarFieldsAreLoggedAndKeepTheDefaults) {
  struct Case {
    const char* json;
    size_t lines;
  };
  // Text that is no JSON object costs one line for the whole sidecar. Inside an object each bad
  // field costs its own line, so the last case gives 3. A rect with 1.5 in it falls back to the
  // default and is not rounded.
  for (Case c : {Case{"not json", 1},
                 {"[1, 2]", 1},
                 {R"({"pivot": "middle"})", 1},
                 {R"({"rect": [0, 0, 1.5, 2]})", 1},
                 {R"({"pivot": [1], "rect": [0, 0], "pixelsPerUnit": "many"})", 3}}) {
    resources.ClearCache();
    Write(root / "bg" / "Faces" / "03.sprite.json", c.json);
    LogCapture log;
    auto sprite = resources.LoadSprite("bg/Faces/03");
    ASSERT_NE(sprite, nullptr) << c.json;
    EXPECT_EQ(sprite->rect, (IntRect{0, 0, 4, 2})) << c.json;
    EXPECT_EQ(sprite->pivot, (Vec2{0.5f, 0.5f})) << c.json;
    EXPECT_EQ(sprite->pixelsPerUnit, 100) << c.json;
    EXPECT_EQ(log.lines().size(), c.lines) << c.json;
  }
}

TEST_F(ResourcesTest, MissingOrUndecodableResourcesAreNullWithOneLogLine) {
  Write(root / "broken.png", "not a picture");
  Write(root / "broken.wav", "not a sound");
  fs::create_directories(root / "folder.png");
  struct Case {
    const char* what;
    std::function<bool()> loadIsNull;
  };
  // The cases share one Resources object and a repeated failure is not reported again, so each
  // case needs a failure of its own: 99 and 98 for the missing pictures, broken2 for the sprite.
  // The name broken can serve both picture and sound because they read different files.
  const Case cases[] = {
      {"missing texture", [&] { return !resources.LoadTexture("bg/Faces/99"); }},
      {"missing sprite", [&] { return !resources.LoadSprite("bg/Faces/98"); }},
      {"missing clip", [&] { return !resources.LoadSoundClip("Nothing"); }},
      {"missing text", [&] { return !resources.LoadText("nothing", ".json"); }},
      {"broken picture", [&] { return !resources.LoadTexture("broken"); }},
      {"broken sprite",
       [&] {
         Write(root / "broken2.png", "not a picture either");
         return !resources.LoadSprite("broken2");
       }},
      {"broken sound", [&] { return !resources.LoadSoundClip("broken"); }},
      {"a folder", [&] { return !resources.LoadTexture("folder"); }},
  };
  for (const Case& c : cases) {
    LogCapture log;
    // A sound played on every tap is reported once, not on every tap.
    for (int use = 0; use < 3; ++use) EXPECT_TRUE(c.loadIsNull()) << c.what;
    EXPECT_EQ(log.lines().size(), 1u) << c.what;
  }
}

// Pictures asked for ahead are decoded on the loader's workers; the load then gives the same
// texels and name as a load without it, joins the cache, and the failures still say so once.
TEST_F(ResourcesTest, PrefetchedPicturesLoadAsWithoutPrefetch) {
  Write(root / "broken.png", "not a picture");
  for (int i = 0; i < 12; ++i) {
    // Widths run from 64 to 75 and the marked texel moves with i, so a picture delivered under
    // another one's path would not compare equal.
    auto picture = Texture::Create(64 + i, 32);
    picture->SetPixel32(i, 3, {static_cast<uint8_t>(i), 1, 2, 255});
    ASSERT_TRUE(WritePngFile(root / fmt::format("p{}.png", i), *picture));
  }
  Resources plain;
  plain.SetRoot(root);
  for (int i = 0; i < 12; ++i) resources.Prefetch(fmt::format("p{}", i));
  resources.Prefetch("p3");  // asked twice: decoded once
  // Taken in the reverse of the order asked for, so a result has to be found by its path and not
  // by its turn.
  for (int i = 11; i >= 0; --i) {
    const std::string path = fmt::format("p{}", i);
    auto fetched = resources.LoadTexture(path), loaded = plain.LoadTexture(path);
    ASSERT_TRUE(fetched && loaded) << path;
    EXPECT_EQ(fetched->GetPixels32(), loaded->GetPixels32()) << path;
    EXPECT_EQ(fetched->name(), loaded->name());
    EXPECT_EQ(resources.LoadTexture(path), fetched) << "cached";
  }
  {
    LogCapture log;
    resources.Prefetch("nothing here");
    EXPECT_EQ(log.lines().size(), 0u) << "a prefetch leaves the report to the load";
    EXPECT_EQ(resources.LoadTexture("nothing here"), nullptr);
    EXPECT_EQ(log.lines().size(), 1u);
  }
  {
    LogCapture log;
    resources.Prefetch("broken");
    EXPECT_EQ(resources.LoadTexture("broken"), nullptr);
    EXPECT_EQ(log.lines().size(), 1u);
  }
  // Pictures still being decoded when the cache goes are dropped with it.
  resources.ClearCache();
  // The first clear dropped the pictures loaded above, so these requests need new decoding, and
  // the second clear follows at once. A load must still work then, whether or not a worker had
  // finished.
  for (int i = 0; i < 12; ++i) resources.Prefetch(fmt::format("p{}", i));
  resources.ClearCache();
  EXPECT_NE(resources.LoadTexture("p5"), nullptr);
}

// A place that shows a picture far smaller than its size holds a reduced copy only, of the same
// world size; a picture already loaded in full is reduced from that one, and one no larger than
// the place, or a sidecar's part of one, is the plain sprite.
TEST_F(ResourcesTest, APictureShownSmallIsHeldAsAReducedCopy) {
  auto big = Texture::Create(40, 20);
  // 40 * 20 = 800 texels of one colour, so the expected texel of the reduced copy does not depend
  // on how texels are combined.
  big->SetPixels32(std::vector<Rgba8>(800, {10, 200, 30, 255}));
  ASSERT_TRUE(WritePngFile(root / "big.png", *big));
  ASSERT_TRUE(WritePngFile(root / "part.png", *big));
  Write(root / "part.sprite.json", R"({"rect": [0, 0, 20, 20]})");
  // The full sprite for comparison comes from a loader of its own; loading it through resources
  // would put the full picture into the cache under test.
  Resources plain;
  plain.SetRoot(root);

  for (bool prefetched : {false, true}) {
    resources.ClearCache();
    if (prefetched) resources.PrefetchShownAt("big", 10, 5);
    auto small = resources.LoadSpriteShownAt("big", 10, 5);
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(small->texture->width(), 10);
    EXPECT_EQ(small->texture->height(), 5);
    EXPECT_EQ(small->texture->GetPixel32(4, 2), (Rgba8{10, 200, 30, 255}));
    EXPECT_EQ(small->worldSize(), plain.LoadSprite("big")->worldSize());
    EXPECT_EQ(resources.LoadSpriteShownAt("big", 10, 5), small) << "cached";
    EXPECT_NE(resources.LoadTexture("big"), small->texture) << "the full picture is not what it holds";
  }
  // Already cached by the last pass of the loop. Asking for 20 by 10 after 10 by 5 must give
  // another copy, so the size belongs to what identifies a cached sprite.
  auto full = resources.LoadTexture("big");
  auto fromFull = resources.LoadSpriteShownAt("big", 20, 10);
  EXPECT_EQ(fromFull->texture->width(), 20);
  // A place of 40 by 30 is at least as large as the 40 by 20 picture in both directions, so
  // nothing is reduced and the full texture is shared.
  EXPECT_EQ(resources.LoadSpriteShownAt("big", 40, 30)->texture, full);
  EXPECT_EQ(resources.LoadSpriteShownAt("part", 5, 5)->texture->width(), 40);
  EXPECT_EQ(resources.LoadSpriteShownAt("nothing here", 5, 5), nullptr);
}

TEST_F(ResourcesTest, PathsThatWouldLeaveTheRootAreRefused) {
  fs::create_symlink(outside / "secret.json", root / "link out.json");
  fs::create_directory_symlink(outside, root / "bg" / "elsewhere");
  fs::create_directory_symlink(root / "bg", root / "link in");
  // Gives the paths that lead to bg/Faces/03 a real target, so a refusal there is not just a
  // missing file, and the link inside the root has something to read.
  Write(root / "bg" / "Faces" / "03.json", "{}");
  const std::string absolute = (outside / "secret").string();
  // Each outcome has its own log pattern: kRead leaves no line, kRefused one line containing
  // "refused", kMissing one line without that word.
  enum Outcome { kRead, kRefused, kMissing };
  struct Case {
    std::string path;
    Outcome outcome;
  };
  // The 17 bytes of the nul case are 11 of path, the nul itself and 5 of extension; without the
  // explicit length the string would end at the nul and name a readable file.
  const Case cases[] = {
      {"../outside/secret", kRefused},
      {"bg/../../outside/secret", kRefused},
      {"bg/Faces/../Faces/03", kRefused},  // '..' is refused even where it would stay inside
      {"..", kRefused},
      {absolute, kRefused},
      {"/etc/hostname", kRefused},
      {"bg\\Faces\\03", kRefused},
      {std::string("bg/Faces/03\0.json", 17), kRefused},
      {"", kRefused},
      {"link out", kRefused},             // a file linking out
      {"bg/elsewhere/secret", kRefused},  // a folder linking out
      {"link in/Faces/03", kRead},        // links that stay inside the root are content like any other
      {"link in/Faces/04", kMissing},
      {"03 Level/sweet/sweet 1 (3)", kRead},
      {"./03 Level/sweet//sweet 1 (3)", kRead},
  };
  for (const Case& c : cases) {
    LogCapture log;
    EXPECT_EQ(resources.LoadText(c.path, ".json").has_value(), c.outcome == kRead) << c.path;
    EXPECT_EQ(log.Count("refused"), c.outcome == kRefused ? 1u : 0u) << c.path;
    EXPECT_EQ(log.lines().size(), c.outcome == kRead ? 0u : 1u) << c.path;
  }
  LogCapture log;
  EXPECT_EQ(resources.LoadTexture("bg/elsewhere/secret"), nullptr);
  EXPECT_FALSE(resources.Exists("bg/elsewhere/secret", ".png"));
  // The path x is harmless and the extension carries the way out, so the check has to cover the
  // two joined together.
  EXPECT_FALSE(resources.Exists("x", "/../../outside/secret.json"));
  EXPECT_EQ(log.Count("refused"), 3u);
}

}  // namespace
}  // namespace lip
