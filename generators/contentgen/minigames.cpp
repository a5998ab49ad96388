// The mini-games' art: the practice board, the clay mask wiped off a face, the make-up sponge
// to wash (its mesh and its three looks, drawn in the mesh's own texture space), the doodle
// board's scratch card and candies, and the icons of their controls.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include <nlohmann/json.hpp>

#include "canvas.h"
#include "faces.h"
#include "geometry.h"
#include "interface.h"
#include "lips.h"
#include "random.h"
#include "recipe.h"

namespace lip::content {

namespace {

constexpr const char* kMiniVersion = "mini-3/";
const Rgb kInk = {0.36, 0.2, 0.33};

// Writes every pixel from a function of its centre (x right, y down, pixels), straight RGBA.
struct Straight {
  double r, g, b, a;
};
Canvas PerPixel(int w, int h, const std::function<Straight(double, double)>& colour) {
  Canvas c(w, h);
  cairo_surface_flush(c.surface());
  uint8_t* data = cairo_image_surface_get_data(c.surface());
  const int stride = cairo_image_surface_get_stride(c.surface());
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride);
    for (int x = 0; x < w; ++x) {
      Straight s = colour(x + 0.5, y + 0.5);
      const double a = std::clamp(s.a, 0.0, 1.0);
      auto ch = [&](double v) {
        return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0, 1.0) * a * 255));
      };
      row[x] =
          (static_cast<uint32_t>(std::lround(a * 255)) << 24) | (ch(s.r) << 16) | (ch(s.g) << 8) | ch(s.b);
    }
  }
  cairo_surface_mark_dirty(c.surface());
  return c;
}

// Smooth value noise from the generator's own hash, 0..1.
double Hash2(int x, int y, uint64_t seed) {
  Random r(seed * 0x9e3779b97f4a7c15ull ^ (static_cast<uint64_t>(static_cast<uint32_t>(x)) << 32) ^
           static_cast<uint32_t>(y));
  return r.Unit();
}
double Noise(double x, double y, uint64_t seed) {
  const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  const double fx = x - x0, fy = y - y0;
  const double sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
  const double a = Hash2(x0, y0, seed), b = Hash2(x0 + 1, y0, seed);
  const double c = Hash2(x0, y0 + 1, seed), d = Hash2(x0 + 1, y0 + 1, seed);
  return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
}
double Fractal(double x, double y, uint64_t seed) {
  return 0.55 * Noise(x, y, seed) + 0.3 * Noise(x * 2.1, y * 2.1, seed + 1) +
         0.15 * Noise(x * 4.3, y * 4.3, seed + 2);
}

Rgb MixRgb(Rgb a, Rgb b, double t) { return Mix(a, b, std::clamp(t, 0.0, 1.0)); }

// ---------------------------------------------------------------------------------------------
// The sponge: a soft egg-shaped dome. Texture coordinates cover the whole square: the square is
// folded onto a disc (each edge onto a quarter of the rim), the disc stretched into the egg's
// outline and lifted towards the camera, so every texel of its looks lies on the visible face.

constexpr int kSpongeTexels = 256;
constexpr int kSpongeCells = 24;
constexpr double kSpongeHalfWidth = 1.7, kSpongeHalfHeight = 2.05, kSpongeDepth = 1.1;

struct SpongePoint {
  double dx, dy;  // on the unit disc
};
SpongePoint FoldToDisc(double u, double v) {
  const double s = 2 * u - 1, t = 2 * v - 1;
  return {s * std::sqrt(std::max(0.0, 1 - t * t / 2)), t * std::sqrt(std::max(0.0, 1 - s * s / 2))};
}

std::string SpongeMeshJson() {
  nlohmann::json positions = nlohmann::json::array(), uvs = nlohmann::json::array();
  nlohmann::json triangles = nlohmann::json::array();
  const int n = kSpongeCells;
  for (int j = 0; j <= n; ++j)
    for (int i = 0; i <= n; ++i) {
      const double u = static_cast<double>(i) / n, v = static_cast<double>(j) / n;
      const SpongePoint p = FoldToDisc(u, v);
      const double narrow = 1 - 0.16 * p.dy;  // the top is a little narrower: an egg
      const double x = p.dx * kSpongeHalfWidth * narrow, y = p.dy * kSpongeHalfHeight;
      const double z = -kSpongeDepth * std::sqrt(std::max(0.0, 1 - p.dx * p.dx - p.dy * p.dy));
      auto r4 = [](double a) { return std::round(a * 10000) / 10000; };
      positions.push_back({r4(x), r4(y), r4(z)});
      uvs.push_back({r4(u), r4(v)});
    }
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) {
      const int a = j * (n + 1) + i, b = a + 1, c = a + n + 1, d = c + 1;
      for (int k : {a, c, b, b, c, d}) triangles.push_back(k);
    }
  // A template of one node: the washable object is found by its name "1".
  nlohmann::json node = {
      {"name", "1"},
      {"components",
       {{{"type", "MeshFilter"},
         {"mesh", {{"positions", positions}, {"uvs", uvs}, {"triangles", triangles}}}},
        {{"type", "MeshRenderer"}, {"texture", "02 Wash/sponge_dirty"}, {"sortingOrder", 2}},
        {{"type", "MeshCollider"}}}}};
  return nlohmann::json{{"nodes", {node}}}.dump(1) + "\n";
}

enum class SpongeLook { kClean, kDirty, kSoap };

// One look of the sponge in texture space: the same pores and the same light on the dome for
// every look, so washing changes only the surface.
Canvas SpongeLookPicture(SpongeLook look) {
  const int n = kSpongeTexels;
  const Rgb base = Hex("#ff9fc6"), deep = Hex("#e2679c"), stain = Hex("#b8865f"), foam = Hex("#ffffff");
  return PerPixel(n, n, [=](double px, double py) {
    const double u = px / n, v = 1 - py / n;  // texel rows run from the bottom
    const SpongePoint p = FoldToDisc(u, v);
    const double r2 = std::min(1.0, p.dx * p.dx + p.dy * p.dy);
    const double nz = std::sqrt(1 - r2);
    // Light from the upper left, a soft rim shadow.
    const double light = std::clamp(0.55 + 0.45 * (-0.45 * p.dx + 0.55 * p.dy + 0.7 * nz), 0.0, 1.0);
    Rgb c = MixRgb(deep, base, light);
    c = MixRgb(c, Lighter(base, 0.5), std::pow(std::max(0.0, -0.5 * p.dx + 0.6 * p.dy + 0.6 * nz), 12) * 0.8);
    // Pores: small dark specks.
    const double pore = Noise(px * 0.55, py * 0.55, 11);
    if (pore > 0.78) c = Darker(c, (pore - 0.78) * 1.6);
    if (look == SpongeLook::kDirty) {
      // Foundation smudges over a dull film everywhere.
      const double smudge = Fractal(px / 38.0, py / 38.0, 21);
      c = MixRgb(c, Hex("#c9a98e"), 0.28);
      c = MixRgb(c, stain, std::clamp((smudge - 0.42) * 3.2, 0.0, 0.75));
      const double dots = Noise(px / 9.0, py / 9.0, 23);
      if (dots > 0.8) c = MixRgb(c, Hex("#8a5a3c"), (dots - 0.8) * 3);
    } else if (look == SpongeLook::kSoap) {
      // Foam: white suds with round bubbles.
      const double suds = Fractal(px / 22.0, py / 22.0, 31);
      c = MixRgb(c, foam, 0.45 + 0.45 * std::clamp((suds - 0.35) * 2.5, 0.0, 1.0));
      const double bubble = Noise(px / 7.0, py / 7.0, 33);
      if (bubble > 0.72) c = MixRgb(c, Hex("#dff3ff"), (bubble - 0.72) * 2.5);
    }
    return Straight{c.r, c.g, c.b, 1.0};
  });
}

// A bathroom wall of pastel tiles with a shelf line.
Canvas WashBackground() {
  using namespace geometry;
  Canvas c(kScreenWidth, kScreenHeight);
  cairo_t* cr = c.cr();
  cairo_rectangle(cr, 0, 0, kScreenWidth, kScreenHeight);
  FillVertical(cr, 0, kScreenHeight, Hex("#d9f1f7"), Hex("#bfe3ee"));
  for (int y = 0; y < kScreenHeight; y += 90)
    for (int x = (y / 90) % 2 ? -45 : 0; x < kScreenWidth; x += 90) {
      RoundedRect(cr, x + 4, y + 4, 82, 82, 10);
      SetColor(cr, {1, 1, 1}, 0.35);
      cairo_fill(cr);
    }
  cairo_rectangle(cr, 0, 1060, kScreenWidth, 220);
  FillVertical(cr, 1060, 1280, Hex("#f7d3e4"), Hex("#eab3cc"));
  cairo_rectangle(cr, 0, 1052, kScreenWidth, 14);
  SetColor(cr, Hex("#ffffff"), 0.8);
  cairo_fill(cr);
  Random rng("wash/bubbles");
  for (int k = 0; k < 26; ++k) {
    const double x = rng.Range(20, 700), y = rng.Range(60, 1000), r = rng.Range(6, 22);
    Circle(cr, x, y, r);
    SetColor(cr, {1, 1, 1}, 0.35);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    Circle(cr, x - r * 0.35, y - r * 0.35, r * 0.2);
    SetColor(cr, {1, 1, 1}, 0.6);
    cairo_fill(cr);
  }
  return c;
}

// The spray nozzle seen from the front, its outlet at the bottom centre.
Canvas Nozzle() {
  Canvas c(160, 220);
  cairo_t* cr = c.cr();
  RoundedRect(cr, 52, 0, 56, 120, 16);
  FillWith(cr, LinearGradient(52, 0, 108, 0, Hex("#9fd8ff"), Hex("#4a90d9")));
  RoundedRect(cr, 22, 110, 116, 60, 26);
  FillWith(cr, LinearGradient(22, 0, 138, 0, Hex("#dfe4ee"), Hex("#8e96a8")));
  cairo_move_to(cr, 50, 168);
  cairo_line_to(cr, 110, 168);
  cairo_line_to(cr, 94, 214);
  cairo_line_to(cr, 66, 214);
  cairo_close_path(cr);
  FillWith(cr, LinearGradient(50, 0, 110, 0, Hex("#c7ccd8"), Hex("#6f7789")));
  RoundedRect(cr, 60, 14, 12, 90, 6);
  SetColor(cr, {1, 1, 1}, 0.45);
  cairo_fill(cr);
  return c;
}

Canvas Droplet(bool soap) {
  Canvas c(48, 48);
  cairo_t* cr = c.cr();
  if (soap) {
    Circle(cr, 24, 24, 20);
    cairo_pattern_t* p = cairo_pattern_create_radial(18, 18, 2, 24, 24, 20);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0.9);
    cairo_pattern_add_color_stop_rgba(p, 0.7, 0.85, 0.92, 1, 0.35);
    cairo_pattern_add_color_stop_rgba(p, 1, 0.7, 0.8, 1, 0.8);
    FillWith(cr, p);
  } else {
    cairo_move_to(cr, 24, 4);
    cairo_curve_to(cr, 34, 20, 40, 28, 40, 34);
    cairo_curve_to(cr, 40, 43, 32, 46, 24, 46);
    cairo_curve_to(cr, 16, 46, 8, 43, 8, 34);
    cairo_curve_to(cr, 8, 28, 14, 20, 24, 4);
    FillVertical(cr, 4, 46, Hex("#bfe8ff"), Hex("#4aa8f0"));
    Circle(cr, 18, 32, 4);
    SetColor(cr, {1, 1, 1}, 0.7);
    cairo_fill(cr);
  }
  return c;
}

// ---------------------------------------------------------------------------------------------
// The wipe-off: face 3 under a spa morning's steam and a green clay mask, fully opaque, so the
// finished wipe leaves nothing of it.

void ClayOnFace(cairo_t* cr) {
  // The face outline of the portraits, a little inside the hairline.
  cairo_new_sub_path(cr);
  cairo_move_to(cr, 360, 250);
  cairo_curve_to(cr, 510, 250, 612, 340, 616, 520);
  cairo_curve_to(cr, 622, 690, 596, 810, 530, 890);
  cairo_curve_to(cr, 472, 956, 416, 996, 360, 998);
  cairo_curve_to(cr, 304, 996, 248, 956, 190, 890);
  cairo_curve_to(cr, 124, 810, 98, 690, 104, 520);
  cairo_curve_to(cr, 108, 340, 210, 250, 360, 250);
  cairo_close_path(cr);
}

Canvas ClayMask() {
  using namespace geometry;
  Canvas c = FacePortrait(3);
  cairo_t* cr = c.cr();
  // Steam over everything: a milky veil with soft swirls.
  cairo_rectangle(cr, 0, 0, kScreenWidth, kScreenHeight);
  FillVertical(cr, 0, kScreenHeight, Hex("#eef6f4"), Hex("#dcebe8"));
  Canvas veil = PerPixel(kScreenWidth, kScreenHeight, [](double x, double y) {
    const double n = Fractal(x / 140.0, y / 140.0, 71);
    return Straight{1, 1, 1, 0.12 + 0.4 * n};
  });
  (void)veil;
  // The face shows faintly through the steam, then the clay lies on it.
  Canvas face = FacePortrait(3);
  c.Blit(face, 0, 0, kScreenWidth, kScreenHeight, 0.8);
  c.Blit(veil, 0, 0, kScreenWidth, kScreenHeight);
  cairo_save(cr);
  ClayOnFace(cr);
  cairo_clip(cr);
  Canvas clay = PerPixel(kScreenWidth, kScreenHeight, [](double x, double y) {
    const double n = Fractal(x / 30.0, y / 30.0, 81);
    const Rgb c = MixRgb(Hex("#9cc39a"), Hex("#c3ddb5"), n);
    return Straight{c.r, c.g, c.b, 1};
  });
  c.Blit(clay, 0, 0, kScreenWidth, kScreenHeight);
  // Cucumber slices over the eyes.
  for (double x : {228.0, 492.0}) {
    Circle(cr, x, 500, 62);
    SetColor(cr, Hex("#4f9a4a"));
    cairo_fill(cr);
    Circle(cr, x, 500, 54);
    SetColor(cr, Hex("#c9ecaa"));
    cairo_fill(cr);
    Random rng("cucumber/" + std::to_string(static_cast<int>(x)));
    for (int k = 0; k < 9; ++k) {
      const double a = k * 2 * M_PI / 9 + rng.Range(-0.1, 0.1);
      Ellipse(cr, x + std::cos(a) * 30, 500 + std::sin(a) * 30, 5, 8);
      SetColor(cr, Hex("#f2ffe6"));
      cairo_fill(cr);
    }
  }
  // Clay cracks and a soft shine.
  Random rng("clay/cracks");
  SetColor(cr, Hex("#7ea67c"), 0.7);
  cairo_set_line_width(cr, 2);
  for (int k = 0; k < 40; ++k) {
    double x = rng.Range(130, 590), y = rng.Range(290, 960);
    cairo_move_to(cr, x, y);
    for (int s = 0; s < 3; ++s) {
      x += rng.Range(-18, 18);
      y += rng.Range(-14, 14);
      cairo_line_to(cr, x, y);
    }
    cairo_stroke(cr);
  }
  SoftGlow(cr, 300, 380, 140, {1, 1, 1}, 0.25);
  cairo_restore(cr);
  // The mouth shows through the clay.
  cairo_save(cr);
  Ellipse(cr, 360, 800, 60, 22);
  SetColor(cr, Hex("#c8706f"));
  cairo_fill(cr);
  cairo_restore(cr);
  // A towel band over the hair.
  cairo_move_to(cr, 60, 300);
  cairo_curve_to(cr, 150, 140, 570, 140, 660, 300);
  cairo_curve_to(cr, 600, 250, 120, 250, 60, 300);
  cairo_close_path(cr);
  FillVertical(cr, 160, 300, Hex("#fff4fa"), Hex("#f8c9de"));
  return c;
}

// The finger's stamp: a round pad, every texel inside it wipes.
Canvas WipeStamp() {
  constexpr int n = 84;
  return PerPixel(n, n, [](double x, double y) {
    const double d = std::hypot(x - n / 2.0, y - n / 2.0);
    return Straight{1, 1, 1, d <= n / 2.0 - 1 ? 1.0 : 0.0};
  });
}

// ---------------------------------------------------------------------------------------------
// The doodle board.

Canvas PaperBackground(const char* top, const char* bottom, const std::string& seed) {
  using namespace geometry;
  Canvas c(kScreenWidth, kScreenHeight);
  cairo_t* cr = c.cr();
  cairo_rectangle(cr, 0, 0, kScreenWidth, kScreenHeight);
  FillVertical(cr, 0, kScreenHeight, Hex(top), Hex(bottom));
  Random rng(seed);
  for (int k = 0; k < 140; ++k) {
    Circle(cr, rng.Range(0, kScreenWidth), rng.Range(0, kScreenHeight), rng.Range(2, 6));
    SetColor(cr, {1, 1, 1}, rng.Range(0.25, 0.6));
    cairo_fill(cr);
  }
  return c;
}

constexpr int kCardW = 500, kCardH = 560;

// What the scratching uncovers: a lipstick and hearts on a sunny card.
Canvas HiddenPicture() {
  Canvas c(kCardW, kCardH);
  cairo_t* cr = c.cr();
  RoundedRect(cr, 0, 0, kCardW, kCardH, 40);
  FillVertical(cr, 0, kCardH, Hex("#fff0a8"), Hex("#ffb8d2"));
  for (int k = 0; k < 12; ++k) {
    cairo_save(cr);
    cairo_translate(cr, 250, 280);
    cairo_rotate(cr, k * M_PI / 6);
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, -40, -400);
    cairo_line_to(cr, 40, -400);
    cairo_close_path(cr);
    SetColor(cr, {1, 1, 1}, 0.22);
    cairo_fill(cr);
    cairo_restore(cr);
  }
  Random rng("doodle/hearts");
  for (int k = 0; k < 9; ++k) {
    HeartPath(cr, rng.Range(40, 460), rng.Range(40, 520), rng.Range(30, 60));
    SetColor(cr, Hex("#ff5f95"), 0.85);
    cairo_fill(cr);
  }
  // A big lipstick in the middle.
  cairo_save(cr);
  cairo_translate(cr, 250, 300);
  cairo_rotate(cr, 0.3);
  RoundedRect(cr, -60, 20, 120, 190, 16);
  FillWith(cr, LinearGradient(-60, 0, 60, 0, Hex("#ffd1e3"), Hex("#e0609a")));
  cairo_rectangle(cr, -48, -30, 96, 50);
  FillWith(cr, LinearGradient(-48, 0, 48, 0, Hex("#fff1b8"), Hex("#d4a017")));
  cairo_move_to(cr, -40, -30);
  cairo_line_to(cr, -40, -120);
  cairo_curve_to(cr, -40, -170, 10, -200, 40, -210);
  cairo_line_to(cr, 40, -30);
  cairo_close_path(cr);
  FillWith(cr, LinearGradient(-40, 0, 40, 0, Hex("#ff4f8b"), Hex("#b0124f")));
  cairo_restore(cr);
  RoundedRect(cr, 0, 0, kCardW, kCardH, 40);
  SetColor(cr, Hex("#ffffff"));
  cairo_set_line_width(cr, 10);
  cairo_stroke(cr);
  return c;
}

// The silver cover over it, with a hint to scratch.
Canvas ScratchCover() {
  Canvas c = PerPixel(kCardW, kCardH, [](double x, double y) {
    const double n = Fractal(x / 18.0, y / 18.0, 91);
    const double sheen = 0.5 + 0.5 * std::sin((x + y) / 60.0);
    const Rgb col = MixRgb(Hex("#b9bfcc"), Hex("#eef0f6"), 0.35 * n + 0.45 * sheen);
    // Rounded corners like the picture below.
    const double rx = std::max({40 - x, x - (kCardW - 40), 0.0}),
                 ry = std::max({40 - y, y - (kCardH - 40), 0.0});
    return Straight{col.r, col.g, col.b, std::hypot(rx, ry) <= 40 ? 1.0 : 0.0};
  });
  cairo_t* cr = c.cr();
  Random rng("doodle/glints");
  for (int k = 0; k < 30; ++k) {
    GlintPath(cr, rng.Range(40, 460), rng.Range(40, 520), rng.Range(8, 18));
    SetColor(cr, {1, 1, 1}, 0.8);
    cairo_fill(cr);
  }
  SetColor(cr, kInk, 0.75);
  CenteredText(cr, "Scratch me!", kCardW / 2.0, kCardH / 2.0, 58, true);
  cairo_fill(cr);
  return c;
}

struct CandyStyle {
  const char* name;
  const char* a;
  const char* b;
};
const CandyStyle kCandies[] = {
    {"candy_pink", "#ff8fb8", "#ffffff"},
    {"candy_mint", "#6fd3b0", "#ffffff"},
    {"candy_lemon", "#ffd25c", "#ff9f40"},
    {"candy_grape", "#b98bd6", "#ffe6f7"},
};

// A round swirl candy, 64 x 64.
Canvas Candy(const CandyStyle& s) {
  Canvas c(64, 64);
  cairo_t* cr = c.cr();
  Circle(cr, 32, 32, 29);
  SetColor(cr, Hex(s.b));
  cairo_fill(cr);
  cairo_save(cr);
  Circle(cr, 32, 32, 29);
  cairo_clip(cr);
  for (int k = 0; k < 6; ++k) {
    cairo_save(cr);
    cairo_translate(cr, 32, 32);
    cairo_rotate(cr, k * M_PI / 3);
    cairo_move_to(cr, 0, 0);
    cairo_curve_to(cr, 18, -4, 26, -18, 20, -34);
    cairo_line_to(cr, 0, -34);
    cairo_curve_to(cr, 8, -20, 6, -8, 0, 0);
    SetColor(cr, Hex(s.a));
    cairo_fill(cr);
    cairo_restore(cr);
  }
  cairo_restore(cr);
  Circle(cr, 32, 32, 29);
  SetColor(cr, Darker(Hex(s.a), 0.25));
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  Ellipse(cr, 22, 20, 8, 5);
  SetColor(cr, {1, 1, 1}, 0.7);
  cairo_fill(cr);
  return c;
}

// ---------------------------------------------------------------------------------------------
// The practice board: a soft board, and a paper card for each pair of lips.

Canvas PracticeBoard() {
  using namespace geometry;
  Canvas c(kScreenWidth, kScreenHeight);
  cairo_t* cr = c.cr();
  cairo_rectangle(cr, 0, 0, kScreenWidth, kScreenHeight);
  FillVertical(cr, 0, kScreenHeight, Hex("#ffe9d6"), Hex("#ffd3e2"));
  return c;
}

// A card 480 x 280: its title on a strip along the top (40 pixels), the lips' place in the middle
// of the 240 below it, so the card sits 0.2 units above the lips it holds.
Canvas PracticeCard(const char* title) {
  constexpr double kW = 480, kH = 280, kStrip = 40;
  Canvas c(static_cast<int>(kW), static_cast<int>(kH));
  cairo_t* cr = c.cr();
  SoftShadow(cr, 8, kStrip + 4, kW - 16, kH - kStrip - 12, 30, 8, 0.22);
  RoundedRect(cr, 8, kStrip, kW - 16, kH - kStrip - 8, 30);
  FillVertical(cr, kStrip, kH, Hex("#ffffff"), Hex("#fff6fa"));
  RoundedRect(cr, 8, kStrip, kW - 16, kH - kStrip - 8, 30);
  SetColor(cr, Hex("#ffc6da"));
  cairo_set_line_width(cr, 5);
  cairo_stroke(cr);
  // Dotted guide round the lips' place.
  const double dash[] = {10, 10};
  cairo_set_dash(cr, dash, 2, 0);
  RoundedRect(cr, 50, kStrip + 20, kW - 100, kH - kStrip - 40, 56);
  SetColor(cr, Hex("#f3b3cc"), 0.8);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  cairo_set_dash(cr, nullptr, 0, 0);
  SetColor(cr, Hex("#9b4f7e"));
  CenteredText(cr, title, kW / 2, kStrip / 2, 26, true);
  cairo_fill(cr);
  return c;
}

// The practice pattern: hearts on pink inside the lips; the clear texels around them store a soft
// pink, so showing the whole rectangle gives a pattern swatch, not a black box.
Canvas PracticePattern() {
  Canvas c(geometry::kLipsWidth, geometry::kLipsHeight);
  cairo_t* cr = c.cr();
  LipsOutlinePath(cr);
  FillVertical(cr, 0, geometry::kLipsHeight, Hex("#ffd6e6"), Hex("#ffb3cf"));
  for (int row = 0; row < 6; ++row)
    for (int col = 0; col < 12; ++col) {
      HeartPath(cr, 16 + col * 30 + (row % 2) * 15, 16 + row * 30, 18);
      SetColor(cr, Hex("#e8457f"));
      cairo_fill(cr);
    }
  LipsRelief(cr, Hex("#d0607f"), 0.8);
  KeepInsideLips(c);
  c.SetTransparentColour(Hex("#fff0f6"));
  return c;
}

// ---------------------------------------------------------------------------------------------
// Icons of the mini-games' controls, on the interface's round badge.

Canvas IconWith(const std::function<void(cairo_t*)>& glyph) {
  Canvas c(96, 96);
  IconBadge(c.cr());
  glyph(c.cr());
  return c;
}

const std::vector<std::pair<const char*, std::function<void(cairo_t*)>>>& MiniIcons() {
  static const std::vector<std::pair<const char*, std::function<void(cairo_t*)>>> kIcons = {
      {"soap",
       [](cairo_t* cr) {
         RoundedRect(cr, 22, 44, 52, 30, 12);
         SetColor(cr, Hex("#ff9fc6"));
         cairo_fill(cr);
         for (auto [x, y, r] :
              {std::tuple{36.0, 34.0, 9.0}, std::tuple{56.0, 28.0, 7.0}, std::tuple{66.0, 40.0, 5.0}}) {
           Circle(cr, x, y, r);
           SetColor(cr, Hex("#9fd8ff"));
           cairo_set_line_width(cr, 3);
           cairo_stroke(cr);
         }
       }},
      {"water",
       [](cairo_t* cr) {
         cairo_move_to(cr, 48, 18);
         cairo_curve_to(cr, 64, 40, 70, 52, 70, 60);
         cairo_curve_to(cr, 70, 72, 60, 78, 48, 78);
         cairo_curve_to(cr, 36, 78, 26, 72, 26, 60);
         cairo_curve_to(cr, 26, 52, 32, 40, 48, 18);
         FillVertical(cr, 18, 78, Hex("#9fd8ff"), Hex("#3f8fe0"));
       }},
      {"scratch",
       [](cairo_t* cr) {
         RoundedRect(cr, 22, 26, 52, 44, 8);
         SetColor(cr, Hex("#c3c8d4"));
         cairo_fill(cr);
         cairo_move_to(cr, 30, 60);
         cairo_curve_to(cr, 40, 40, 52, 62, 66, 36);
         SetColor(cr, Hex("#ff6f9f"));
         cairo_set_line_width(cr, 8);
         cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
         cairo_stroke(cr);
       }},
      {"lines",
       [](cairo_t* cr) {
         cairo_move_to(cr, 22, 62);
         cairo_line_to(cr, 74, 44);
         SetColor(cr, kInk);
         cairo_set_line_width(cr, 6);
         cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
         cairo_stroke(cr);
         Circle(cr, 40, 40, 10);
         SetColor(cr, Hex("#ff8fb8"));
         cairo_fill(cr);
       }},
      {"practice",
       [](cairo_t* cr) {
         cairo_save(cr);
         cairo_translate(cr, 48, 48);
         cairo_rotate(cr, 0.7);
         RoundedRect(cr, -6, -34, 12, 34, 6);
         SetColor(cr, Hex("#ff8fb8"));
         cairo_fill(cr);
         cairo_rectangle(cr, -6, 0, 12, 10);
         SetColor(cr, Hex("#b8bdc9"));
         cairo_fill(cr);
         cairo_move_to(cr, -6, 10);
         cairo_curve_to(cr, -6, 22, 0, 32, 0, 34);
         cairo_curve_to(cr, 0, 32, 6, 22, 6, 10);
         SetColor(cr, Hex("#e0338f"));
         cairo_fill(cr);
         cairo_restore(cr);
       }},
      {"candy",
       [](cairo_t* cr) {
         for (int side : {-1, 1}) {
           PolygonPath(cr, {{48 + side * 18, 48}, {48 + side * 36, 36}, {48 + side * 36, 60}});
           SetColor(cr, Hex("#ffd25c"));
           cairo_fill(cr);
         }
         Circle(cr, 48, 48, 20);
         SetColor(cr, Hex("#ff8fb8"));
         cairo_fill(cr);
         cairo_arc(cr, 48, 48, 11, 0, 4.5);
         SetColor(cr, {1, 1, 1});
         cairo_set_line_width(cr, 4);
         cairo_stroke(cr);
       }},
      {"games",
       [](cairo_t* cr) {
         RoundedRect(cr, 16, 32, 64, 36, 18);
         SetColor(cr, Hex("#b98bd6"));
         cairo_fill(cr);
         cairo_rectangle(cr, 28, 47, 16, 6);
         cairo_rectangle(cr, 33, 42, 6, 16);
         SetColor(cr, {1, 1, 1});
         cairo_fill(cr);
         Circle(cr, 60, 45, 4);
         Circle(cr, 68, 53, 4);
         cairo_fill(cr);
       }},
  };
  return kIcons;
}

// The spray: soft filtered noise with a gentle flutter, a seamless loop of 1.5 s.
Sound WaterLoop() {
  const int n = kSampleRate * 3 / 2;
  Sound out(n);
  Random rng("sfx/water");
  double low = 0, band = 0;
  for (int i = 0; i < n; ++i) {
    const double white = rng.Range(-1, 1);
    low += 0.12 * (white - low);
    band += 0.5 * (low - band);
    const double t = static_cast<double>(i) / n;
    const double flutter = 0.8 + 0.2 * std::sin(2 * M_PI * 6 * t);
    out[i] = static_cast<float>((low - band * 0.6) * 1.6 * flutter);
  }
  // Cross-fade the ends so the loop has no click.
  const int fade = kSampleRate / 20;
  for (int i = 0; i < fade; ++i) {
    const double k = static_cast<double>(i) / fade;
    out[i] = static_cast<float>(out[i] * k + out[n - fade + i] * (1 - k));
  }
  out.resize(n - fade);
  return out;
}

}  // namespace

std::vector<Recipe> MiniGameRecipes() {
  std::vector<Recipe> out;
  const std::string v = kMiniVersion;
  // The wash.
  out.push_back(TextRecipe("02 Wash/Sponge", v + "sponge-mesh", [] { return SpongeMeshJson(); }));
  out.push_back(PictureRecipe("02 Wash/sponge_dirty", v + "sponge-dirty",
                              [] { return SpongeLookPicture(SpongeLook::kDirty); }));
  // The working texture starts as a copy of the dirty look; it is its own picture so washing
  // never writes into the look it started from.
  out.push_back(PictureRecipe("02 Wash/sponge_work", v + "sponge-work",
                              [] { return SpongeLookPicture(SpongeLook::kDirty); }));
  out.push_back(PictureRecipe("02 Wash/sponge_soap", v + "sponge-soap",
                              [] { return SpongeLookPicture(SpongeLook::kSoap); }));
  out.push_back(PictureRecipe("02 Wash/sponge_clean", v + "sponge-clean",
                              [] { return SpongeLookPicture(SpongeLook::kClean); }));
  out.push_back(PictureRecipe("02 Wash/bg", v + "wash-bg", [] { return WashBackground(); }));
  out.push_back(PictureRecipe("02 Wash/nozzle", v + "nozzle", [] { return Nozzle(); }));
  out.push_back(PictureRecipe("02 Wash/drop", v + "drop", [] { return Droplet(false); }));
  out.push_back(PictureRecipe("02 Wash/bubble", v + "bubble", [] { return Droplet(true); }));
  out.push_back(SoundRecipe("sfx/water", v + "water", [] { return WaterLoop(); }));
  // The wipe-off.
  out.push_back(PictureRecipe("07 WipeOff/clay", v + "clay-face3", [] { return ClayMask(); }));
  out.push_back(PictureRecipe("07 WipeOff/stamp", v + "wipe-stamp", [] { return WipeStamp(); }));
  // The doodle board.
  out.push_back(PictureRecipe("08 Doodle/bg", v + "doodle-bg",
                              [] { return PaperBackground("#e8f6ff", "#ffe6f2", "doodle/bg"); }));
  out.push_back(PictureRecipe("08 Doodle/picture", v + "doodle-picture", [] { return HiddenPicture(); }));
  out.push_back(PictureRecipe("08 Doodle/cover", v + "doodle-cover", [] { return ScratchCover(); }));
  for (const CandyStyle& s : kCandies)
    out.push_back(
        PictureRecipe(std::string("08 Doodle/") + s.name, v + s.name + s.a, [s] { return Candy(s); }));
  // The practice board.
  out.push_back(PictureRecipe("09 Practice/bg", v + "practice-bg-plain", [] { return PracticeBoard(); }));
  out.push_back(PictureRecipe("09 Practice/card_colour", v + "practice-card-colour",
                              [] { return PracticeCard("Soft brush: paint the colour"); }));
  out.push_back(PictureRecipe("09 Practice/card_pattern", v + "practice-card-pattern",
                              [] { return PracticeCard("Hard brush: reveal a pattern"); }));
  out.push_back(PictureRecipe("09 Practice/pattern", std::string(kLipsVersion) + v + "practice-pattern",
                              [] { return PracticePattern(); }));
  for (size_t i = 0; i < MiniIcons().size(); ++i)
    out.push_back(PictureRecipe(std::string("ui/icon_") + MiniIcons()[i].first,
                                v + "icon" + MiniIcons()[i].first,
                                [i] { return IconWith(MiniIcons()[i].second); }));
  return out;
}

}  // namespace lip::content
