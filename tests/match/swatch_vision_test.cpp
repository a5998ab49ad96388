// Every colour step of every level offers swatches each eye can tell apart: under the simulated
// sight of players without red, green or blue cones (Machado, Oliveira and Fernandes 2009, full
// severity) each pair of a step's colours lies at least 10 apart (CIEDE2000), or the two carry
// different marks, which the "Colour names" setting shows on the swatches.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "match_fixture.h"
#include "platform/scene/content.h"
#include "platform/ui/text.h"

namespace lip::test {
namespace {

const std::filesystem::path kContent = std::filesystem::path(LIP_BINARY_DIR) / "content";

using Rgb = std::array<double, 3>;  // linear light, 0..1
using Mat = std::array<Rgb, 3>;

// ---- Colour ------------------------------------------------------------------------------------

double ToLinear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }

// What a player sees of a linear colour: as it is, or through the three kinds of dichromacy.
struct Sight {
  const char* name;
  Mat m;
};
constexpr Sight kSights[] = {
    {"normal", {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}},
    {"protanopia",
     {{{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}}},
    {"deuteranopia",
     {{{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}}},
    {"tritanopia",
     {{{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}}},
};

Rgb Seen(const Sight& s, const Rgb& c) {
  Rgb out;
  for (int i = 0; i < 3; ++i)
    out[i] = std::clamp(s.m[i][0] * c[0] + s.m[i][1] * c[1] + s.m[i][2] * c[2], 0.0, 1.0);
  return out;
}

// CIE L*a*b* of a linear sRGB colour (D65 white).
Rgb Lab(const Rgb& c) {
  const double x = (0.4124 * c[0] + 0.3576 * c[1] + 0.1805 * c[2]) / 0.95047;
  const double y = 0.2126 * c[0] + 0.7152 * c[1] + 0.0722 * c[2];
  const double z = (0.0193 * c[0] + 0.1192 * c[1] + 0.9505 * c[2]) / 1.08883;
  const auto f = [](double t) { return t > 216.0 / 24389 ? std::cbrt(t) : (24389.0 / 27 * t + 16) / 116; };
  return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

// The CIEDE2000 difference of two L*a*b* colours (Sharma, Wu and Dalal's formulation).
double DeltaE2000(const Rgb& p, const Rgb& q) {
  constexpr double kPi = 3.14159265358979323846;
  const auto deg = [](double r) { return r * 180 / kPi; };
  const auto rad = [](double d) { return d * kPi / 180; };
  const double c1 = std::hypot(p[1], p[2]), c2 = std::hypot(q[1], q[2]);
  const double cm7 = std::pow((c1 + c2) / 2, 7);
  const double g = 0.5 * (1 - std::sqrt(cm7 / (cm7 + std::pow(25.0, 7))));
  const double a1 = (1 + g) * p[1], a2 = (1 + g) * q[1];
  const double cp1 = std::hypot(a1, p[2]), cp2 = std::hypot(a2, q[2]);
  const auto hue = [&](double b, double a) {
    if (a == 0 && b == 0) return 0.0;
    const double h = deg(std::atan2(b, a));
    return h < 0 ? h + 360 : h;
  };
  const double h1 = hue(p[2], a1), h2 = hue(q[2], a2);
  const double dl = q[0] - p[0], dc = cp2 - cp1;
  double dh = 0;
  if (cp1 * cp2 != 0)
    dh = std::abs(h2 - h1) <= 180 ? h2 - h1 : (h2 - h1 > 180 ? h2 - h1 - 360 : h2 - h1 + 360);
  const double dH = 2 * std::sqrt(cp1 * cp2) * std::sin(rad(dh / 2));
  const double lm = (p[0] + q[0]) / 2, cm = (cp1 + cp2) / 2;
  double hm = h1 + h2;
  if (cp1 * cp2 != 0) hm = std::abs(h1 - h2) <= 180 ? hm / 2 : (hm < 360 ? (hm + 360) / 2 : (hm - 360) / 2);
  const double t = 1 - 0.17 * std::cos(rad(hm - 30)) + 0.24 * std::cos(rad(2 * hm)) +
                   0.32 * std::cos(rad(3 * hm + 6)) - 0.20 * std::cos(rad(4 * hm - 63));
  const double sl = 1 + 0.015 * (lm - 50) * (lm - 50) / std::sqrt(20 + (lm - 50) * (lm - 50));
  const double sc = 1 + 0.045 * cm, sh = 1 + 0.015 * cm * t;
  const double cm7p = std::pow(cm, 7);
  const double rt = -2 * std::sqrt(cm7p / (cm7p + std::pow(25.0, 7))) *
                    std::sin(rad(60 * std::exp(-((hm - 275) / 25) * ((hm - 275) / 25))));
  return std::sqrt((dl / sl) * (dl / sl) + (dc / sc) * (dc / sc) + (dH / sh) * (dH / sh) +
                   rt * (dc / sc) * (dH / sh));
}

// The mean opaque colour of a swatch's paint, in linear light.
Rgb MeanColour(const Texture& t) {
  double r = 0, g = 0, b = 0;
  size_t n = 0;
  for (const Rgba8& c : t.texels()) {
    if (c.a < 128) continue;
    r += c.r, g += c.g, b += c.b;
    ++n;
  }
  if (n == 0) return {0, 0, 0};
  return {ToLinear(r / n / 255), ToLinear(g / n / 255), ToLinear(b / n / 255)};
}

// The formula against the published pairs of Sharma, Wu and Dalal (2005), as a check of the check.
TEST(DeltaE2000, MatchesThePublishedPairs) {
  const struct {
    Rgb p, q;
    double dE;
  } pairs[] = {{{50, 2.6772, -79.7751}, {50, 0, -82.7485}, 2.0425},
               {{50, -1.3802, -84.2814}, {50, 0, -82.7485}, 1.0},
               {{50, 2.5, 0}, {73, 25, -18}, 27.1492},
               {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
               {{90.8027, -2.0831, 1.441}, {91.1528, -1.6435, 0.0447}, 1.4441}};
  for (const auto& pair : pairs) EXPECT_NEAR(DeltaE2000(pair.p, pair.q), pair.dE, 1e-4);
}

// ---- The steps ---------------------------------------------------------------------------------

using SwatchVision = MatchTest;

TEST_F(SwatchVision, EveryPairOfAStepsSwatchesIsFarApartForEveryEyeOrMarkedApart) {
  std::ifstream file(kContent / "levels.json");
  if (!file) GTEST_SKIP() << "content not built";
  GetResources().SetRoot(kContent);
  const nlohmann::json table = nlohmann::json::parse(file);
  int steps = 0, marked = 0;
  for (const auto& category : table.at("categories"))
    for (const auto& level : category.at("levels")) {
      const std::string path = level.at("path");
      const auto& layers = level.at("layers");
      const Node* prototype = nullptr;
      for (size_t k = 0; k < layers.size(); ++k) {
        const auto& layer = layers[k];
        if (!layer.contains("choices")) continue;  // a pattern step offers no colour
        ++steps;
        std::vector<std::string> names;
        std::vector<Rgb> colours;
        for (const auto& choice : layer.at("choices")) {
          names.push_back(choice);
          const std::string paint = "GamePlay/nail paints/" + layer.at("palette").get<std::string>() + "/" +
                                    choice.get<std::string>();
          const auto texture = GetResources().LoadTexture(paint);
          ASSERT_NE(texture, nullptr) << paint;
          colours.push_back(MeanColour(*texture));
        }
        bool close = false;
        std::string why;
        for (size_t i = 0; i < colours.size(); ++i)
          for (size_t j = i + 1; j < colours.size(); ++j)
            for (const Sight& sight : kSights) {
              const double d = DeltaE2000(Lab(Seen(sight, colours[i])), Lab(Seen(sight, colours[j])));
              if (d >= 10) continue;
              close = true;
              why += " " + names[i] + "/" + names[j] + " " + sight.name + " " + std::to_string(d);
            }
        if (!close) continue;
        ++marked;
        // Close for some eye: the swatches' marks tell them apart.
        if (!prototype) prototype = GetTemplates().LoadTemplate(path);
        ASSERT_NE(prototype, nullptr) << path;
        const std::string row = "Canvas/Steps/Step " + std::to_string(k + 1) + "/Swatches/";
        std::vector<std::string> marks;
        for (const std::string& name : names) {
          const Node* mark = prototype->Find(row + name + "/Mark/Text");
          const Text* text = mark ? mark->GetComponent<Text>() : nullptr;
          EXPECT_TRUE(text && !text->text.empty())
              << path << " step " << k + 1 << ": " << name << " has no mark";
          marks.push_back(text ? text->text : "");
        }
        for (size_t i = 0; i < marks.size(); ++i)
          for (size_t j = i + 1; j < marks.size(); ++j)
            EXPECT_NE(marks[i], marks[j]) << path << " step " << k + 1 << ":" << why;
      }
    }
  EXPECT_GT(steps, 0);
  RecordProperty("colourStepsNeedingMarks", marked);
}

}  // namespace
}  // namespace lip::test
