// The content generator's promises that the game relies on: every lip-shaped picture stays inside
// the shared lips outline, colour steps match their palette textures, runs are byte-identical, the
// manifest rebuilds exactly what changed, and the level table has the game's folders and counts.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "contentgen/generator.h"
#include "contentgen/geometry.h"
#include "contentgen/levels.h"
#include "contentgen/lips.h"
#include "contentgen/palette.h"
#include "contentgen/recipe.h"

namespace lip::content {
namespace {

namespace fs = std::filesystem;

bool StartsWith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }

// Free style's blush and eye shadow share the plain colours' folder but take the cheeks' and lids'
// shapes.
bool IsCheekOrLidPaint(const std::string& path) {
  return StartsWith(path, "GamePlay/nail paints/simple/blush ") ||
         StartsWith(path, "GamePlay/nail paints/simple/shadow ");
}

bool IsLipShaped(const std::string& path) {
  if (IsCheekOrLidPaint(path)) return false;
  return StartsWith(path, "GamePlay/nail paints/") || StartsWith(path, "GamePlay/patterns/") ||
         StartsWith(path, "bg/Faces/0") ||
         (StartsWith(path, "03 Level/") && path.find("/layer") != std::string::npos);
}

std::vector<uint8_t> ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

fs::path FreshDir(const std::string& name) {
  // The process id keeps runs of the tests side by side (several builds at once) apart.
  const fs::path dir =
      fs::temp_directory_path() / ("contentgen_test_" + name + "_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  return dir;
}

// A few recipes of every family, sounds included: enough to catch order or thread dependence.
std::vector<Recipe> Sample() {
  std::vector<Recipe> out;
  std::set<std::string> families;
  for (auto& r : AllRecipes()) {
    const std::string family = r.path.substr(0, r.path.find_first_of("/ "));
    if (families.count(family) && r.path != "bg/Faces/1" && r.path != "music/calm") continue;
    families.insert(family);
    out.push_back(std::move(r));
  }
  return out;
}

TEST(ContentGenerator, LipShapedPicturesStayInsideTheSharedOutline) {
  const auto mask = LipsMask().StraightRgba();
  int checked = 0;
  for (const Recipe& r : AllRecipes()) {
    if (!r.is_picture() || !IsLipShaped(r.path)) continue;
    const Canvas c = r.picture();
    ASSERT_EQ(c.width(), geometry::kLipsWidth) << r.path;
    ASSERT_EQ(c.height(), geometry::kLipsHeight) << r.path;
    const auto px = c.StraightRgba();
    int outside = 0;
    for (size_t i = 3; i < px.size(); i += 4) {
      if (px[i] > mask[i] + 1) ++outside;  // one step of rounding allowed
    }
    EXPECT_EQ(outside, 0) << r.path << " paints outside the lips";
    ++checked;
  }
  // Layers of 98 levels, the palette textures and the eight face sprites.
  EXPECT_GT(checked, 98 + 12 + 8 + 8 + 8);
}

TEST(ContentGenerator, BlushAndEyeShadowStayInsideTheCheeksAndLids) {
  const auto cheeks = CheeksShape().StraightRgba();
  const auto lids = LidsShape().StraightRgba();
  int checked = 0;
  for (const Recipe& r : AllRecipes()) {
    if (!r.is_picture() || !IsCheekOrLidPaint(r.path)) continue;
    const bool lid = r.path.find("/shadow ") != std::string::npos;
    const Canvas c = r.picture();
    ASSERT_EQ(c.width(), lid ? geometry::kLidsWidth : geometry::kCheeksWidth) << r.path;
    ASSERT_EQ(c.height(), lid ? geometry::kLidsHeight : geometry::kCheeksHeight) << r.path;
    const auto& shape = lid ? lids : cheeks;
    const auto px = c.StraightRgba();
    int outside = 0, inside = 0;
    for (size_t i = 3; i < px.size(); i += 4) {
      outside += px[i] > shape[i] + 1;
      inside += shape[i] == 255 && px[i] == 255;
    }
    EXPECT_EQ(outside, 0) << r.path << " paints outside its shape";
    EXPECT_GT(inside, 2000) << r.path << " is nearly empty";
    ++checked;
  }
  EXPECT_GE(checked, 6);
}

// A design layer is opaque paint with antialiased rims: faint texels (a glow, a halo, a wash
// of low alpha) count towards the completion bar like any other but barely show, so the bar could
// stall short of done while the layer looks finished; revealed, they turn into opaque blobs.
TEST(ContentGenerator, DesignLayersHaveCleanAlpha) {
  for (const LevelDesign& level : LevelDesigns()) {
    for (size_t k = 0; k < level.layers.size(); ++k) {
      const std::string path = level.LayerPath(k);
      const auto px = LayerPicture(level.layers[k], path).StraightRgba();
      int shown = 0, faint = 0;
      for (size_t i = 3; i < px.size(); i += 4) {
        if (px[i] == 0) continue;
        ++shown;
        if (px[i] < 64) ++faint;
      }
      ASSERT_GT(shown, 0) << path;
      const double share = static_cast<double>(faint) / shown;
      EXPECT_LE(share, 0.01) << path << " (" << level.layers[k].part << "): " << faint << " of " << shown
                             << " texels below alpha 64";
    }
  }
}

// Glitter sparkles only the paint under it: its glints and their halos never add coverage, so
// none turns into a white speck where the design has no paint.
TEST(ContentGenerator, GlitterKeepsThePaintsCoverage) {
  Canvas c(geometry::kLipsWidth, geometry::kLipsHeight);
  cairo_rectangle(c.cr(), 100, 40, 120, 60);
  SetColor(c.cr(), Hex("#c03060"));
  cairo_fill(c.cr());
  const auto before = c.StraightRgba();
  SprinkleGlitter(c, {1, 1, 1}, "glitter test", 1.0);
  const auto after = c.StraightRgba();
  int changed = 0;
  for (size_t i = 3; i < before.size(); i += 4) changed += before[i] != after[i];
  EXPECT_EQ(changed, 0);
  EXPECT_NE(before, after) << "the glitter shows on the paint";
}

TEST(ContentGenerator, ColourStepsAreExactlyTheirPaletteTextures) {
  for (const LevelDesign& level : LevelDesigns()) {
    const LayerDesign& base = level.layers.front();
    ASSERT_NE(base.kind, "pattern") << level.Path();
    const Canvas layer = LayerPicture(base, level.Path() + "/layer1");
    const Canvas paint = base.kind == "colour" ? PlainPaint(*FindPlainColour(base.paint))
                                               : GlitterPaint(*FindGlitterColour(base.paint));
    EXPECT_EQ(layer.StraightRgba(), paint.StraightRgba()) << level.Path();
  }
}

TEST(ContentGenerator, TwoRunsWriteIdenticalBytes) {
  const fs::path a = FreshDir("run_a"), b = FreshDir("run_b");
  GenerateOptions one_thread;
  one_thread.threads = 1;
  one_thread.contact_sheet = true;
  GenerateOptions two_threads = one_thread;
  two_threads.threads = 2;
  ASSERT_TRUE(Generate(a.string(), Sample(), one_thread).ok());
  ASSERT_TRUE(Generate(b.string(), Sample(), two_threads).ok());
  int files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(a)) {
    if (!entry.is_regular_file()) continue;
    const fs::path rel = fs::relative(entry.path(), a);
    EXPECT_EQ(ReadBytes(entry.path()), ReadBytes(b / rel)) << rel;
    ++files;
  }
  EXPECT_GT(files, 10);
  fs::remove_all(a);
  fs::remove_all(b);
}

TEST(ContentGenerator, ManifestRebuildsOnlyWhatChanged) {
  const fs::path dir = FreshDir("manifest");
  GenerateOptions options;
  options.contact_sheet = false;
  std::vector<Recipe> recipes = Sample();
  const auto first = Generate(dir.string(), recipes, options);
  ASSERT_TRUE(first.ok());
  EXPECT_EQ(first.built, static_cast<int>(recipes.size()));

  const auto again = Generate(dir.string(), recipes, options);
  EXPECT_EQ(again.built, 0);
  EXPECT_EQ(again.skipped, static_cast<int>(recipes.size()));

  // A changed recipe and a deleted file are rebuilt; nothing else is.
  recipes[0].key += "-changed";
  fs::remove(dir / (recipes[1].path + recipes[1].extension()));
  const auto third = Generate(dir.string(), recipes, options);
  EXPECT_EQ(third.built, 2);
  EXPECT_TRUE(fs::exists(dir / (recipes[1].path + recipes[1].extension())));
  fs::remove_all(dir);
}

TEST(ContentGenerator, LevelTableHasTheGameFoldersAndLayerCounts) {
  const std::vector<std::pair<std::string, int>> expected = {{"galaxy/galaxy", 17},
                                                             {"nature/nature", 19},
                                                             {"patterns/patterns", 22},
                                                             {"sweet/sweet", 19},
                                                             {"Special/Special", 21}};
  const auto designs = LevelDesigns();
  for (const auto& [folder, count] : expected) {
    int n = 0;
    for (const LevelDesign& level : designs) {
      if (level.folder != folder) continue;
      ++n;
      EXPECT_EQ(level.number, n) << folder;
      const int layers = static_cast<int>(level.layers.size());
      if (folder == "Special/Special") {
        EXPECT_GE(layers, 3) << level.Path();
      } else if (level.number == 1) {
        // The category's showpiece, and still quick: a colour picked, then one pattern.
        ASSERT_EQ(layers, 2) << level.Path();
        EXPECT_NE(level.layers[0].kind, "pattern") << level.Path();
        EXPECT_EQ(level.layers[1].kind, "pattern") << level.Path();
        EXPECT_GE(level.layers[1].colours.size(), 3u) << level.Path();
      } else if (level.number <= 2) {
        EXPECT_LE(layers, 2) << level.Path();
      }
      EXPECT_GE(layers, 1) << level.Path();
      EXPECT_LE(layers, 7) << level.Path();
      for (const LayerDesign& l : level.layers) {
        if (l.kind == "pattern") continue;
        ASSERT_EQ(l.choices.size(), 3u) << level.Path();
        EXPECT_EQ(std::set<std::string>(l.choices.begin(), l.choices.end()).size(), 3u) << level.Path();
        EXPECT_EQ(std::count(l.choices.begin(), l.choices.end(), l.paint), 1) << level.Path();
        for (const auto& name : l.choices) {
          EXPECT_TRUE(l.kind == "colour" ? FindPlainColour(name) != nullptr
                                         : FindGlitterColour(name) != nullptr)
              << level.Path() << " " << name;
        }
      }
    }
    EXPECT_EQ(n, count) << folder;
  }
  EXPECT_EQ(designs.back().layers.size(), 7u);  // the last special level is the longest
}

TEST(ContentGenerator, WavIsMono16BitAt44100) {
  const Sound s(441, 0.5f);
  const auto bytes = WavBytes(s);
  ASSERT_EQ(bytes.size(), 44u + 441 * 2);
  auto u16 = [&](size_t at) { return bytes[at] | (bytes[at + 1] << 8); };
  auto u32 = [&](size_t at) { return static_cast<uint32_t>(u16(at) | (u16(at + 2) << 16)); };
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "RIFF");
  EXPECT_EQ(u16(20), 1);  // PCM
  EXPECT_EQ(u16(22), 1);  // mono
  EXPECT_EQ(u32(24), 44100u);
  EXPECT_EQ(u16(34), 16);  // bits
  EXPECT_EQ(u32(40), 441u * 2);
  EXPECT_EQ(u16(44), static_cast<int>(std::lround(0.5 * 32767)));
}

// A sound that plays once ends in silence rather than being cut off; the music of the levels and of
// free style runs over a minute with no stretch of it coming round again within that minute.
TEST(ContentGenerator, SoundsEndFadedAndTheLongMusicDoesNotRepeatWithinAMinute) {
  const std::set<std::string> loops = {"music/calm", "music/play", "music/free", "sfx/brush",
                                       "sfx/brush_air"};
  int pieces = 0;
  for (const Recipe& r : SoundRecipes()) {
    if (loops.count(r.path)) continue;
    const Sound s = r.sound();
    ASSERT_GT(s.size(), 441u) << r.path;
    float tail = 0;  // the last 10 ms
    for (size_t i = s.size() - 441; i < s.size(); ++i) tail = std::max(tail, std::abs(s[i]));
    EXPECT_LT(tail, 0.003f) << r.path << " is cut off";  // -50 dBFS
  }
  for (const Recipe& r : SoundRecipes()) {
    if (r.path != "music/play" && r.path != "music/free") continue;
    ++pieces;
    const Sound s = r.sound();
    ASSERT_GE(s.size(), 60u * kSampleRate) << r.path;
    // Five seconds from the start against the same length at every half second later on.
    const size_t window = 5 * kSampleRate, step = kSampleRate / 2;
    double own = 0;
    for (size_t i = 0; i < window; ++i) own += double{s[i]} * s[i];
    for (size_t lag = step; lag + window <= 60u * kSampleRate && lag + window <= s.size(); lag += step) {
      double cross = 0, other = 0;
      for (size_t i = 0; i < window; ++i) {
        cross += double{s[i]} * s[i + lag];
        other += double{s[i + lag]} * s[i + lag];
      }
      EXPECT_LT(cross / std::sqrt(own * other), 0.9)
          << r.path << " comes round after " << lag / kSampleRate << " s";
    }
  }
  EXPECT_EQ(pieces, 2);
}

}  // namespace
}  // namespace lip::content
