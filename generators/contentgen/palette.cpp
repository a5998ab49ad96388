#include "palette.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "geometry.h"
#include "lips.h"
#include "random.h"
#include "recipe.h"

namespace lip::content {

namespace {
constexpr double W = geometry::kLipsWidth;
constexpr double H = geometry::kLipsHeight;
// Bumped whenever a drawing below changes, so the manifest rebuilds the pictures of the family.
constexpr const char* kIconVersion = "icon-2";
constexpr const char* kStickerVersion = "sticker-2";
constexpr const char* kGemVersion = "gem-2";
constexpr const char* kShapeVersion = "shape-1";
}  // namespace

const std::vector<PlainColour>& PlainColours() {
  static const std::vector<PlainColour> kColours = {
      {"cherry", "#c2183a", "Cherry"}, {"rose", "#e0607e", "Rose"},       {"coral", "#f2735f", "Coral"},
      {"peach", "#f4a38a", "Peach"},   {"nude", "#c98f7e", "Nude"},       {"berry", "#9b1e4e", "Berry"},
      {"plum", "#6e2a4f", "Plum"},     {"wine", "#7a1228", "Wine"},       {"fuchsia", "#e0338f", "Fuchsia"},
      {"candy", "#f59ac0", "Candy"},   {"red", "#d61f26", "Red"},         {"mauve", "#b0707f", "Mauve"},
      {"lilac", "#b98bd0", "Lilac"},   {"caramel", "#b86f4b", "Caramel"}, {"mint", "#7fd6b9", "Mint"},
      {"sky", "#7fb6ea", "Sky"},       {"navy", "#2b2f6e", "Navy"},       {"lemon", "#f5d65b", "Lemon"},
  };
  return kColours;
}

const std::vector<GlitterColour>& GlitterColours() {
  static const std::vector<GlitterColour> kGlitters = {
      {"gold", "#c9962e", "#fff1b0", "Gold"},          {"silver", "#a9b0bc", "#ffffff", "Silver"},
      {"rosegold", "#d99582", "#ffe6da", "Rose gold"}, {"ruby", "#a80f2c", "#ff9aaa", "Ruby"},
      {"emerald", "#157d53", "#a6ffd6", "Emerald"},    {"sapphire", "#2346a8", "#b0caff", "Sapphire"},
      {"galaxy", "#2c1a5e", "#ffd6ff", "Galaxy"},      {"pinkfizz", "#ee6fab", "#fff0f8", "Pink fizz"},
      {"holo", "#c2b4ee", "#ffffff", "Holographic"},   {"bronze", "#94562a", "#f8cf98", "Bronze"},
  };
  return kGlitters;
}

const std::vector<std::string>& PatternNames() {
  static const std::vector<std::string> kNames = {"stripes", "polka",   "checks",  "zigzag", "hearts",
                                                  "stars",   "leopard", "daisies", "waves",  "rainbow"};
  return kNames;
}

const std::vector<PlainColour>& BlushColours() {
  static const std::vector<PlainColour> kColours = {
      {"blush peony", "#ff8fa3", "Peony"},     {"blush apricot", "#ffa47e", "Apricot"},
      {"blush rosebud", "#f06292", "Rosebud"}, {"blush coral", "#ff7f66", "Coral"},
      {"blush berry", "#c2185b", "Berry"},     {"blush bronze", "#c9825b", "Bronze"},
  };
  return kColours;
}

const std::vector<PlainColour>& ShadowColours() {
  static const std::vector<PlainColour> kColours = {
      {"shadow violet", "#8e5cc7", "Violet"}, {"shadow sky", "#5b9be0", "Sky"},
      {"shadow gold", "#d9a93b", "Gold"},     {"shadow emerald", "#2e9e6e", "Emerald"},
      {"shadow rose", "#d96a8e", "Rose"},     {"shadow smoke", "#5a5060", "Smoke"},
  };
  return kColours;
}

const std::vector<std::string>& StickerNames() {
  static const std::vector<std::string> kNames = {"heart", "star",  "butterfly", "flower",
                                                  "bow",   "crown", "rainbow",   "cherry",
                                                  "moon",  "kiss",  "cloud",     "lollipop"};
  return kNames;
}

const std::vector<std::string>& DiamondNames() {
  static const std::vector<std::string> kNames = {"round", "heart",    "pear", "square",  "marquise",
                                                  "oval",  "triangle", "star", "hexagon", "cushion"};
  return kNames;
}

const PlainColour* FindPlainColour(const std::string& name) {
  for (const auto& c : PlainColours()) {
    if (name == c.name) return &c;
  }
  return nullptr;
}

const GlitterColour* FindGlitterColour(const std::string& name) {
  for (const auto& g : GlitterColours()) {
    if (name == g.name) return &g;
  }
  return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Lip textures

cairo_pattern_t* HoloGradient(double x0, double y0, double x1, double y1) {
  cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
  const char* stops[] = {"#f7b7e0", "#c6b5f7", "#a9e6f2", "#b9f5cf", "#f8e7a8", "#f7b7e0"};
  for (int i = 0; i < 6; ++i) {
    const Rgb s = Hex(stops[i]);
    cairo_pattern_add_color_stop_rgb(p, i / 5.0, s.r, s.g, s.b);
  }
  return p;
}

Canvas PlainPaint(const PlainColour& colour) {
  Canvas c(geometry::kLipsWidth, geometry::kLipsHeight);
  ShadedLips(c.cr(), Hex(colour.hex), 1.0);
  KeepInsideLips(c);
  DropFaintAlpha(c);
  c.SetTransparentColour(Hex(colour.hex));
  return c;
}

void SprinkleGlitter(const Canvas& canvas, Rgb sparkle, const std::string& seed, double density) {
  cairo_surface_flush(canvas.surface());
  uint8_t* data = cairo_image_surface_get_data(canvas.surface());
  const int stride = cairo_image_surface_get_stride(canvas.surface());
  Random rng(seed);
  const uint64_t salt = rng.Next();
  // Grain: each texel is lifted or darkened by a hash of its position, and a few become flecks of
  // the sparkle colour. Pixels are premultiplied, so channels stay at or below alpha.
  for (int y = 0; y < canvas.height(); ++y) {
    auto* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride);
    for (int x = 0; x < canvas.width(); ++x) {
      const uint32_t p = row[x];
      const int a = static_cast<int>(p >> 24);
      if (a == 0) continue;
      Random cell(salt ^ (static_cast<uint64_t>(y) << 20) ^ static_cast<uint64_t>(x));
      const double u = cell.Unit();
      double r = ((p >> 16) & 0xff), g = ((p >> 8) & 0xff), b = (p & 0xff);
      if (u < 0.05 * density) {
        const double t = 0.55 + 0.45 * cell.Unit();
        r += (sparkle.r * a - r) * t;
        g += (sparkle.g * a - g) * t;
        b += (sparkle.b * a - b) * t;
      } else {
        const double k = 0.8 + 0.4 * cell.Unit();
        r *= k;
        g *= k;
        b *= k;
      }
      auto clamp = [a](double v) {
        return static_cast<uint32_t>(std::clamp(v, 0.0, static_cast<double>(a)));
      };
      row[x] = (static_cast<uint32_t>(a) << 24) | (clamp(r) << 16) | (clamp(g) << 8) | clamp(b);
    }
  }
  cairo_surface_mark_dirty(canvas.surface());

  // Glints: a few four-pointed stars with a halo, drawn over the grain and only on the paint
  // already there (atop), so a halo at the paint's edge never spreads a faint white wash past it.
  cairo_t* cr = canvas.cr();
  cairo_save(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
  const int glints = static_cast<int>(22 * density);
  for (int i = 0; i < glints; ++i) {
    const double x = rng.Range(0, canvas.width()), y = rng.Range(0, canvas.height());
    const double s = rng.Range(2.5, 7.5);
    SoftGlow(cr, x, y, s * 1.8, sparkle, 0.45);
    GlintPath(cr, x, y, s);
    SetColor(cr, Lighter(sparkle, 0.6), 0.95);
    cairo_fill(cr);
  }
  cairo_restore(cr);
}

Canvas GlitterPaint(const GlitterColour& glitter) {
  Canvas c(geometry::kLipsWidth, geometry::kLipsHeight);
  cairo_t* cr = c.cr();
  const std::string name = glitter.name;
  if (name == "holo") {
    // Iridescent: hues sweep across the lips.
    LipsOutlinePath(cr);
    FillWith(cr, HoloGradient(0, 0, W, H));
    LipsRelief(cr, Hex("#9a86c8"), 1.0);
  } else if (name == "galaxy") {
    ShadedLips(cr, Hex(glitter.base), 0.6);
    // Nebula clouds under the grain.
    SoftGlow(cr, 110, 70, 70, Hex("#c04fd0"), 0.45);
    SoftGlow(cr, 250, 120, 80, Hex("#3f7fe0"), 0.45);
    SoftGlow(cr, 190, 140, 50, Hex("#ff7fc0"), 0.3);
  } else {
    ShadedLips(cr, Hex(glitter.base), 0.9);
  }
  KeepInsideLips(c);
  SprinkleGlitter(c, Hex(glitter.sparkle), name, 1.0);
  KeepInsideLips(c);
  DropFaintAlpha(c);
  c.SetTransparentColour(Hex(glitter.base));
  return c;
}

namespace {

void FillLips(cairo_t* cr, Rgb colour) {
  LipsOutlinePath(cr);
  SetColor(cr, colour);
  cairo_fill(cr);
}

}  // namespace

Canvas PatternPaint(const std::string& name) {
  Canvas c(geometry::kLipsWidth, geometry::kLipsHeight);
  cairo_t* cr = c.cr();
  Random rng("pattern/" + name);
  Rgb tint = Hex("#c05070");
  if (name == "stripes") {
    FillLips(cr, Hex("#f7a1bd"));
    cairo_save(cr);
    cairo_rotate(cr, -0.5);
    for (int i = -12; i < 30; ++i) {
      cairo_rectangle(cr, i * 24.0, -200, 11, 600);
    }
    SetColor(cr, Hex("#fff3f7"));
    cairo_fill(cr);
    cairo_restore(cr);
  } else if (name == "polka") {
    FillLips(cr, Hex("#d8263f"));
    for (int row = 0; row < 9; ++row) {
      for (int col = 0; col < 16; ++col) {
        Circle(cr, col * 26.0 + (row % 2) * 13.0, row * 22.0 + 6, 6.5);
      }
    }
    SetColor(cr, Hex("#fff8f0"));
    cairo_fill(cr);
  } else if (name == "checks") {
    FillLips(cr, Hex("#fbf4ff"));
    for (int i = 0; i < 16; ++i) {
      cairo_rectangle(cr, i * 28.0, 0, 14, H);
      cairo_rectangle(cr, 0, i * 28.0, W, 14);
    }
    SetColor(cr, Hex("#a67fd6"), 0.5);
    cairo_fill(cr);
    tint = Hex("#6a4a9a");
  } else if (name == "zigzag") {
    FillLips(cr, Hex("#9fe3cf"));
    cairo_set_line_width(cr, 9);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
    for (int band = 0; band < 8; ++band) {
      const double y0 = band * 26.0;
      cairo_move_to(cr, -20, y0);
      for (int k = 0; k < 22; ++k) cairo_line_to(cr, -20 + (k + 1) * 20.0, y0 + ((k % 2 == 0) ? 14 : 0));
      SetColor(cr, Hex(band % 2 == 0 ? "#ff8a73" : "#fff8e8"));
      cairo_stroke(cr);
    }
    tint = Hex("#3a8a78");
  } else if (name == "hearts") {
    FillLips(cr, Hex("#ffc2d6"));
    for (int row = 0; row < 7; ++row) {
      for (int col = 0; col < 12; ++col) {
        HeartPath(cr, col * 32.0 + (row % 2) * 16.0 + 8, row * 28.0 + 10, 15);
      }
    }
    SetColor(cr, Hex("#e33a6a"));
    cairo_fill(cr);
  } else if (name == "stars") {
    LipsOutlinePath(cr);
    FillVertical(cr, 0, H, Hex("#23245e"), Hex("#4a2b7a"));
    for (int i = 0; i < 34; ++i) {
      const double r = rng.Range(5, 10);
      StarPath(cr, rng.Range(0, W), rng.Range(10, H - 10), r, r * 0.45, 5, rng.Range(-0.3, 0.3));
    }
    SetColor(cr, Hex("#ffe27a"));
    cairo_fill(cr);
    tint = Hex("#101030");
  } else if (name == "leopard") {
    FillLips(cr, Hex("#d9a066"));
    for (int i = 0; i < 46; ++i) {
      const double x = rng.Range(0, W), y = rng.Range(0, H), r = rng.Range(6, 11);
      cairo_save(cr);
      cairo_translate(cr, x, y);
      cairo_rotate(cr, rng.Range(0, M_PI));
      Ellipse(cr, 0, 0, r, r * 0.75);
      SetColor(cr, Hex("#a8642e"));
      cairo_fill(cr);
      cairo_set_line_width(cr, 3.2);
      cairo_arc(cr, 0, 0, r * 1.05, 0.3, 2.4);
      cairo_new_sub_path(cr);
      cairo_arc(cr, 0, 0, r * 1.05, 3.3, 5.2);
      SetColor(cr, Hex("#3a2418"));
      cairo_stroke(cr);
      cairo_restore(cr);
    }
    tint = Hex("#6a3a1a");
  } else if (name == "daisies") {
    FillLips(cr, Hex("#8fc8f2"));
    for (int row = 0; row < 5; ++row) {
      for (int col = 0; col < 9; ++col) {
        Daisy(cr, col * 42.0 + (row % 2) * 21.0 + 8, row * 40.0 + 12, 15, Hex("#ffffff"), Hex("#ffc93c"));
      }
    }
    tint = Hex("#3a6a9a");
  } else if (name == "waves") {
    FillLips(cr, Hex("#2f9fb0"));
    cairo_set_line_width(cr, 7);
    for (int band = 0; band < 10; ++band) {
      const double y0 = band * 20.0;
      cairo_move_to(cr, -10, y0);
      for (double x = -10; x < W + 20; x += 30) {
        cairo_curve_to(cr, x + 7.5, y0 - 8, x + 22.5, y0 + 8, x + 30, y0);
      }
      SetColor(cr, Hex(band % 2 == 0 ? "#bff3f0" : "#7fd6e0"));
      cairo_stroke(cr);
    }
    tint = Hex("#105060");
  } else {  // rainbow
    const char* bands[] = {"#ff6b6b", "#ffa94d", "#ffe066", "#8ce99a", "#74c0fc", "#b197fc"};
    for (int i = 0; i < 6; ++i) {
      cairo_rectangle(cr, 0, i * H / 6, W, H / 6 + 1);
      SetColor(cr, Hex(bands[i]));
      cairo_fill(cr);
    }
    tint = Hex("#705080");
  }
  LipsRelief(cr, tint, 0.8);
  KeepInsideLips(c);
  return c;
}

// ---------------------------------------------------------------------------------------------
// Cheeks and lids

Canvas CheeksShape() {
  Canvas c(geometry::kCheeksWidth, geometry::kCheeksHeight);
  cairo_t* cr = c.cr();
  // Two soft ovals where the faces carry their own blush, fading out towards the nose and jaw.
  for (double x : {102.0, 458.0}) {
    cairo_save(cr);
    cairo_translate(cr, x, 110);
    cairo_scale(cr, 1.0, 0.72);
    cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0, 0, 0, 100);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 1);
    cairo_pattern_add_color_stop_rgba(p, 0.55, 1, 1, 1, 1);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0);
    Circle(cr, 0, 0, 100);
    FillWith(cr, p);
    cairo_restore(cr);
  }
  return c;
}

Canvas LidsShape() {
  Canvas c(geometry::kLidsWidth, geometry::kLidsHeight);
  cairo_t* cr = c.cr();
  // Over each eye: from the upper lid line (the faces' own curve) up under the brow, with a small
  // wing past the outer corner. The eye itself stays out.
  const double w = 68, h = 30, y = 95;
  for (auto [x, side] : {std::pair{148.0, -1.0}, std::pair{412.0, 1.0}}) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, x - w * side, y + 2);
    cairo_curve_to(cr, x - w * 0.5 * side, y - h * 1.5, x + w * 0.55 * side, y - h * 1.45, x + w * side,
                   y - 10);
    cairo_line_to(cr, x + (w + 22) * side, y - 24);
    cairo_curve_to(cr, x + w * 0.7 * side, y - 78, x - w * 0.5 * side, y - 88, x - (w + 6) * side, y - 18);
    cairo_close_path(cr);
  }
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_fill(cr);
  // The soft edge, as on the lips: thin the coverage along the outline.
  cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.45);
  for (double width : {10.0, 5.0}) {
    cairo_set_line_width(cr, width);
    for (auto [x, side] : {std::pair{148.0, -1.0}, std::pair{412.0, 1.0}}) {
      cairo_new_sub_path(cr);
      cairo_move_to(cr, x + (w + 22) * side, y - 24);
      cairo_curve_to(cr, x + w * 0.7 * side, y - 78, x - w * 0.5 * side, y - 88, x - (w + 6) * side, y - 18);
    }
    cairo_stroke(cr);
  }
  cairo_surface_flush(c.surface());
  return c;
}

Canvas ShapedPaint(const Canvas& shape, Rgb colour, bool shimmer) {
  Canvas c(shape.width(), shape.height());
  cairo_t* cr = c.cr();
  cairo_rectangle(cr, 0, 0, shape.width(), shape.height());
  FillVertical(cr, 0, shape.height(), Lighter(colour, 0.12), Darker(colour, 0.06));
  if (shimmer) SprinkleGlitter(c, Lighter(colour, 0.7), "shadow", 0.5);
  // The shape last, so the glints stay inside it too.
  cairo_set_operator(cr, CAIRO_OPERATOR_DEST_IN);
  cairo_set_source_surface(cr, shape.surface(), 0, 0);
  cairo_paint(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  c.SetTransparentColour(colour);
  return c;
}

// ---------------------------------------------------------------------------------------------
// Gems

namespace {

// Outline of a gem of the given kind as points around (0, 0), about unit radius.
std::vector<std::pair<double, double>> GemOutline(const std::string& kind) {
  std::vector<std::pair<double, double>> pts;
  auto regular = [&](int n, double rx, double ry, double rot) {
    for (int i = 0; i < n; ++i) {
      const double a = rot + i * 2 * M_PI / n;
      pts.emplace_back(rx * std::cos(a), ry * std::sin(a));
    }
  };
  if (kind == "heart") {
    for (int i = 0; i < 16; ++i) {
      const double t = i * 2 * M_PI / 16;
      const double x = 16 * std::pow(std::sin(t), 3);
      const double y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
      pts.emplace_back(x / 17.0, -y / 17.0 - 0.1);
    }
  } else if (kind == "pear") {
    for (int i = 0; i < 14; ++i) {
      const double t = i * 2 * M_PI / 14 - M_PI / 2;
      const double y = std::sin(t);
      const double x = std::cos(t) * (0.72 - 0.28 * y) * (y < -0.6 ? (1 + y) / 0.4 * 0.9 + 0.1 : 1.0);
      pts.emplace_back(x, y * 0.98);
    }
  } else if (kind == "square") {
    const double a = 0.8, b = 0.55;
    pts = {{-b, -a}, {b, -a}, {a, -b}, {a, b}, {b, a}, {-b, a}, {-a, b}, {-a, -b}};
  } else if (kind == "marquise") {
    for (int i = 0; i < 14; ++i) {
      const double t = i * 2 * M_PI / 14;
      const double c = std::cos(t);
      pts.emplace_back(std::sin(t) * 0.55 * (1 - 0.25 * c * c), -c);
    }
  } else if (kind == "oval") {
    regular(14, 0.72, 0.95, 0);
  } else if (kind == "triangle") {
    regular(3, 0.95, 0.95, -M_PI / 2);
  } else if (kind == "star") {
    for (int i = 0; i < 10; ++i) {
      const double r = i % 2 == 0 ? 1.0 : 0.48;
      const double a = -M_PI / 2 + i * M_PI / 5;
      pts.emplace_back(r * std::cos(a), r * std::sin(a));
    }
  } else if (kind == "hexagon") {
    regular(6, 0.95, 0.95, 0);
  } else if (kind == "cushion") {
    for (int i = 0; i < 16; ++i) {
      const double a = i * 2 * M_PI / 16;
      const double c = std::cos(a), s = std::sin(a);
      const double r = 0.9 / std::pow(std::pow(std::abs(c), 3) + std::pow(std::abs(s), 3), 1.0 / 3);
      pts.emplace_back(std::clamp(r * c, -0.85, 0.85), std::clamp(r * s, -0.85, 0.85));
    }
  } else {  // round
    regular(16, 0.95, 0.95, 0);
  }
  return pts;
}

Rgb GemColour(const std::string& kind) {
  if (kind == "heart") return Hex("#f0386b");
  if (kind == "pear") return Hex("#3b82f6");
  if (kind == "square") return Hex("#10b981");
  if (kind == "marquise") return Hex("#8b5cf6");
  if (kind == "oval") return Hex("#f5b82e");
  if (kind == "triangle") return Hex("#14b8c4");
  if (kind == "star") return Hex("#d8e6f5");
  if (kind == "hexagon") return Hex("#f97316");
  if (kind == "cushion") return Hex("#ec4899");
  return Hex("#f5a8d0");
}

}  // namespace

void DrawGem(cairo_t* cr, const std::string& kind, double x, double y, double size) {
  const auto pts = GemOutline(kind);
  const Rgb base = GemColour(kind);
  const double s = size / 2;
  const size_t n = pts.size();
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, s, s);
  auto outline = [&](double k, double dy) {
    cairo_new_sub_path(cr);
    for (size_t i = 0; i < n; ++i) {
      const double px = pts[i].first * k, py = pts[i].second * k + dy;
      if (i == 0) {
        cairo_move_to(cr, px, py);
      } else {
        cairo_line_to(cr, px, py);
      }
    }
    cairo_close_path(cr);
  };
  // Shadow under the stone.
  outline(1.0, 0.08);
  cairo_set_source_rgba(cr, 0.2, 0.05, 0.15, 0.25);
  cairo_fill(cr);
  // Crown facets: triangles from the table to the rim, each shaded by where it faces (light from
  // the top-left).
  const double table = 0.5;
  for (size_t i = 0; i < n; ++i) {
    const auto& a = pts[i];
    const auto& b = pts[(i + 1) % n];
    const double mx = (a.first + b.first) / 2, my = (a.second + b.second) / 2;
    const double facing = (-mx - my) / (std::hypot(mx, my) + 1e-6);  // 1 towards the light
    const double shade = 0.5 + 0.5 * facing;
    const Rgb c = shade > 0.5 ? Lighter(base, (shade - 0.5) * 1.1) : Darker(base, (0.5 - shade) * 0.8);
    cairo_move_to(cr, a.first, a.second);
    cairo_line_to(cr, b.first, b.second);
    cairo_line_to(cr, b.first * table, b.second * table);
    cairo_line_to(cr, a.first * table, a.second * table);
    cairo_close_path(cr);
    SetColor(cr, c);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 0.025);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
    cairo_stroke(cr);
  }
  // The table: a lighter gradient.
  outline(table, 0);
  cairo_pattern_t* p = LinearGradient(-table, -table, table, table, Lighter(base, 0.6), Lighter(base, 0.1));
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.6);
  cairo_set_line_width(cr, 0.03);
  cairo_stroke(cr);
  // Rim and glints.
  outline(1.0, 0);
  SetColor(cr, Darker(base, 0.35), 0.8);
  cairo_set_line_width(cr, 0.04);
  cairo_stroke(cr);
  cairo_restore(cr);
  GlintPath(cr, x - s * 0.3, y - s * 0.3, s * 0.28);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.95);
  cairo_fill(cr);
  GlintPath(cr, x + s * 0.35, y + s * 0.1, s * 0.12);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.8);
  cairo_fill(cr);
}

// ---------------------------------------------------------------------------------------------
// Stickers

namespace {

// A sticker is a shape with a white die-cut border and a soft shadow: the shape is drawn three
// times (shadow, border, face), so each drawer takes a flag for "silhouette only".
using ShapeDrawer = void (*)(cairo_t* cr, bool silhouette);

void Fill(cairo_t* cr, bool silhouette, Rgb c) {
  if (!silhouette) SetColor(cr, c);
  cairo_fill(cr);
}

void StickerHeart(cairo_t* cr, bool sil) {
  HeartPath(cr, 64, 66, 96);
  if (sil) return cairo_fill(cr);
  FillVertical(cr, 20, 112, Hex("#ff7aa8"), Hex("#e0245e"));
  Ellipse(cr, 44, 44, 12, 7);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.6);
  cairo_fill(cr);
}

void StickerStar(cairo_t* cr, bool sil) {
  StarPath(cr, 64, 68, 52, 24, 5, 0);
  if (sil) return cairo_fill(cr);
  FillVertical(cr, 16, 116, Hex("#ffe680"), Hex("#f7b500"));
  Circle(cr, 52, 66, 4);
  Circle(cr, 76, 66, 4);
  SetColor(cr, Hex("#5a3a10"));
  cairo_fill(cr);
  cairo_arc(cr, 64, 74, 8, 0.3, M_PI - 0.3);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
}

void StickerButterfly(cairo_t* cr, bool sil) {
  for (int side : {-1, 1}) {
    Ellipse(cr, 64 + side * 27, 46, 27, 30);
    Ellipse(cr, 64 + side * 22, 88, 19, 22);
  }
  Ellipse(cr, 64, 68, 6, 34);
  if (sil) return cairo_fill(cr);
  cairo_new_path(cr);
  for (int side : {-1, 1}) {
    Ellipse(cr, 64 + side * 27, 46, 27, 30);
    Fill(cr, sil, Hex("#b68cf0"));
    Ellipse(cr, 64 + side * 22, 88, 19, 22);
    Fill(cr, sil, Hex("#f59ac0"));
    Circle(cr, 64 + side * 30, 44, 10);
    Fill(cr, sil, Hex("#fff1fa"));
    Circle(cr, 64 + side * 22, 90, 7);
    Fill(cr, sil, Hex("#ffe27a"));
  }
  Ellipse(cr, 64, 68, 6, 34);
  Fill(cr, sil, Hex("#5b3a6e"));
  cairo_set_line_width(cr, 2.5);
  cairo_move_to(cr, 62, 36);
  cairo_curve_to(cr, 58, 24, 52, 18, 46, 16);
  cairo_move_to(cr, 66, 36);
  cairo_curve_to(cr, 70, 24, 76, 18, 82, 16);
  SetColor(cr, Hex("#5b3a6e"));
  cairo_stroke(cr);
}

void StickerFlower(cairo_t* cr, bool sil) {
  for (int i = 0; i < 6; ++i) {
    const double a = i * M_PI / 3;
    Circle(cr, 64 + std::cos(a) * 30, 64 + std::sin(a) * 30, 24);
  }
  if (sil) return cairo_fill(cr);
  Fill(cr, sil, Hex("#ff9ec4"));
  Circle(cr, 64, 64, 22);
  Fill(cr, sil, Hex("#ffd34e"));
  Circle(cr, 58, 58, 7);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.6);
  cairo_fill(cr);
}

void StickerBow(cairo_t* cr, bool sil) {
  for (int side : {-1, 1}) {
    cairo_move_to(cr, 64, 64);
    cairo_curve_to(cr, 64 + side * 30, 20, 64 + side * 62, 28, 64 + side * 58, 64);
    cairo_curve_to(cr, 64 + side * 62, 100, 64 + side * 30, 108, 64, 64);
    cairo_close_path(cr);
    cairo_move_to(cr, 64, 68);
    cairo_line_to(cr, 64 + side * 30, 116);
    cairo_line_to(cr, 64 + side * 14, 112);
    cairo_close_path(cr);
  }
  if (sil) {
    Circle(cr, 64, 64, 14);
    return cairo_fill(cr);
  }
  Fill(cr, sil, Hex("#ff6f9f"));
  for (int side : {-1, 1}) {
    cairo_move_to(cr, 64, 64);
    cairo_curve_to(cr, 64 + side * 24, 40, 64 + side * 44, 44, 64 + side * 44, 64);
    cairo_set_line_width(cr, 3);
    SetColor(cr, Hex("#d63f73"));
    cairo_stroke(cr);
  }
  RoundedRect(cr, 52, 52, 24, 24, 9);
  Fill(cr, sil, Hex("#e84d82"));
}

void StickerCrown(cairo_t* cr, bool sil) {
  PolygonPath(cr, {{18, 96}, {12, 40}, {40, 64}, {64, 28}, {88, 64}, {116, 40}, {110, 96}});
  if (sil) {
    for (double x : {12.0, 64.0, 116.0}) Circle(cr, x, x == 64 ? 26 : 38, 9);
    return cairo_fill(cr);
  }
  FillVertical(cr, 28, 96, Hex("#ffe27a"), Hex("#e0a21a"));
  RoundedRect(cr, 16, 86, 96, 14, 5);
  Fill(cr, sil, Hex("#d4901a"));
  for (double x : {12.0, 64.0, 116.0}) {
    Circle(cr, x, x == 64 ? 26 : 38, 8);
    Fill(cr, sil, Hex("#ff6f9f"));
  }
  DrawGem(cr, "round", 64, 70, 20);
}

void StickerRainbow(cairo_t* cr, bool sil) {
  const char* bands[] = {"#ff6b6b", "#ffa94d", "#ffe066", "#8ce99a", "#74c0fc", "#b197fc"};
  if (sil) {
    cairo_arc(cr, 64, 92, 56, M_PI, 2 * M_PI);
    cairo_close_path(cr);
    Circle(cr, 22, 96, 18);
    Circle(cr, 106, 96, 18);
    return cairo_fill(cr);
  }
  for (int i = 0; i < 6; ++i) {
    cairo_arc(cr, 64, 92, 56 - i * 7, M_PI, 2 * M_PI);
    cairo_arc_negative(cr, 64, 92, 49 - i * 7, 2 * M_PI, M_PI);
    cairo_close_path(cr);
    Fill(cr, sil, Hex(bands[i]));
  }
  for (double x : {22.0, 106.0}) {
    Circle(cr, x, 96, 16);
    Circle(cr, x - 10, 102, 11);
    Circle(cr, x + 10, 102, 11);
    Fill(cr, sil, Hex("#ffffff"));
  }
}

void StickerCherry(cairo_t* cr, bool sil) {
  if (sil) {
    Circle(cr, 42, 88, 24);
    Circle(cr, 86, 92, 24);
    LeafPath(cr, 64, 24, 40, 16, -0.3);
    cairo_fill(cr);
    cairo_move_to(cr, 42, 70);
    cairo_curve_to(cr, 48, 44, 60, 30, 66, 22);
    cairo_move_to(cr, 86, 74);
    cairo_curve_to(cr, 80, 50, 72, 34, 66, 22);
    cairo_set_line_width(cr, 12);
    return cairo_stroke(cr);
  }
  cairo_move_to(cr, 42, 70);
  cairo_curve_to(cr, 48, 44, 60, 30, 66, 22);
  cairo_move_to(cr, 86, 74);
  cairo_curve_to(cr, 80, 50, 72, 34, 66, 22);
  cairo_set_line_width(cr, 4);
  SetColor(cr, Hex("#6b8e23"));
  cairo_stroke(cr);
  LeafPath(cr, 66, 22, 36, 12, -0.3);
  Fill(cr, sil, Hex("#7cc35a"));
  for (auto [x, y] : {std::pair{42.0, 88.0}, std::pair{86.0, 92.0}}) {
    Circle(cr, x, y, 22);
    cairo_pattern_t* p = cairo_pattern_create_radial(x - 8, y - 8, 2, x, y, 22);
    cairo_pattern_add_color_stop_rgb(p, 0, 1, 0.45, 0.5);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.75, 0.05, 0.18);
    FillWith(cr, p);
    Ellipse(cr, x - 8, y - 9, 6, 4);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.7);
    cairo_fill(cr);
  }
}

void StickerMoon(cairo_t* cr, bool sil) {
  cairo_arc(cr, 64, 64, 50, 0, 2 * M_PI);
  cairo_new_sub_path(cr);
  cairo_arc_negative(cr, 86, 50, 42, 2 * M_PI, 0);
  if (sil) {
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_fill(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    return;
  }
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  FillVertical(cr, 14, 114, Hex("#fff3a8"), Hex("#f5c542"));
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  StarPath(cr, 98, 92, 10, 4);
  StarPath(cr, 108, 30, 6, 2.5);
  Fill(cr, sil, Hex("#ffe066"));
}

void StickerKiss(cairo_t* cr, bool sil) {
  cairo_save(cr);
  cairo_translate(cr, 64 - 54, 64 - 27);
  cairo_scale(cr, 108.0 / geometry::kLipsWidth, 108.0 / geometry::kLipsWidth);
  LipsOutlinePath(cr);
  if (sil) {
    cairo_restore(cr);
    return cairo_fill(cr);
  }
  cairo_clip(cr);
  ShadedLips(cr, Hex("#e3264f"), 1.0);
  cairo_restore(cr);
}

void StickerCloud(cairo_t* cr, bool sil) {
  Circle(cr, 44, 72, 26);
  Circle(cr, 70, 56, 32);
  Circle(cr, 94, 74, 24);
  RoundedRect(cr, 22, 70, 96, 30, 15);
  if (sil) return cairo_fill(cr);
  FillVertical(cr, 24, 100, Hex("#ffffff"), Hex("#d6e8ff"));
  Circle(cr, 56, 76, 3.5);
  Circle(cr, 84, 76, 3.5);
  SetColor(cr, Hex("#4a4a6a"));
  cairo_fill(cr);
  Ellipse(cr, 48, 84, 6, 3.5);
  Ellipse(cr, 92, 84, 6, 3.5);
  SetColor(cr, Hex("#ffb3c8"), 0.8);
  cairo_fill(cr);
}

void StickerLollipop(cairo_t* cr, bool sil) {
  if (sil) {
    Circle(cr, 64, 50, 40);
    RoundedRect(cr, 58, 60, 12, 62, 5);
    return cairo_fill(cr);
  }
  RoundedRect(cr, 60, 60, 8, 60, 4);
  Fill(cr, sil, Hex("#fff5f0"));
  Circle(cr, 64, 50, 38);
  Fill(cr, sil, Hex("#ff8fb8"));
  cairo_set_line_width(cr, 7);
  cairo_move_to(cr, 64, 50);
  for (double t = 0; t < 5 * M_PI; t += 0.15) {
    const double r = t * 2.3;
    cairo_line_to(cr, 64 + r * std::cos(t), 50 + r * std::sin(t));
  }
  SetColor(cr, Hex("#fff0f6"));
  cairo_stroke(cr);
}

const ShapeDrawer kStickerDrawers[] = {StickerHeart, StickerStar,  StickerButterfly, StickerFlower,
                                       StickerBow,   StickerCrown, StickerRainbow,   StickerCherry,
                                       StickerMoon,  StickerKiss,  StickerCloud,     StickerLollipop};

Canvas Sticker(size_t index) {
  const int size = geometry::kStickerSize;
  // The silhouette goes to its own picture first so the border and shadow can be grown from it.
  Canvas silhouette(size, size);
  cairo_t* sc = silhouette.cr();
  cairo_set_source_rgb(sc, 1, 1, 1);
  cairo_translate(sc, 64, 64);
  cairo_scale(sc, 0.86, 0.86);
  cairo_translate(sc, -64, -64);
  kStickerDrawers[index](sc, true);

  Canvas c(size, size);
  cairo_t* cr = c.cr();
  // Shadow and white border: the silhouette stamped around a ring of offsets.
  for (int i = 0; i < 16; ++i) {
    const double a = i * M_PI / 8;
    cairo_set_source_rgba(cr, 0.35, 0.15, 0.3, 0.05);
    cairo_mask_surface(cr, silhouette.surface(), 6 * std::cos(a), 6 * std::sin(a) + 4);
  }
  for (int i = 0; i < 24; ++i) {
    const double a = i * M_PI / 12;
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_mask_surface(cr, silhouette.surface(), 5 * std::cos(a), 5 * std::sin(a));
  }
  cairo_save(cr);
  cairo_translate(cr, 64, 64);
  cairo_scale(cr, 0.86, 0.86);
  cairo_translate(cr, -64, -64);
  kStickerDrawers[index](cr, false);
  cairo_restore(cr);
  return c;
}

Canvas Diamond(const std::string& kind) {
  Canvas c(geometry::kStickerSize, geometry::kStickerSize);
  SoftGlow(c.cr(), 64, 64, 62, Lighter(GemColour(kind), 0.5), 0.35);
  DrawGem(c.cr(), kind, 64, 64, 104);
  return c;
}

// ---------------------------------------------------------------------------------------------
// Swatch icons: a round window onto the texture, with a white ring and a soft shadow.

Canvas SwatchIcon(const Canvas& texture) {
  const double s = geometry::kIconSize, r = s / 2 - 6;
  Canvas c(geometry::kIconSize, geometry::kIconSize);
  cairo_t* cr = c.cr();
  for (int i = 4; i >= 1; --i) {
    Circle(cr, s / 2, s / 2 + 2, r + i * 1.2);
    cairo_set_source_rgba(cr, 0.35, 0.1, 0.25, 0.06);
    cairo_fill(cr);
  }
  Circle(cr, s / 2, s / 2, r + 3);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_fill(cr);
  cairo_save(cr);
  Circle(cr, s / 2, s / 2, r);
  cairo_clip(cr);
  // The middle of the lower lip holds the truest colour of a texture.
  const double zoom = 1.4;
  cairo_translate(cr, s / 2, s / 2);
  cairo_scale(cr, zoom, zoom);
  cairo_translate(cr, -180, -118);
  cairo_set_source_surface(cr, texture.surface(), 0, 0);
  cairo_paint(cr);
  cairo_restore(cr);
  // A glassy highlight on the top.
  cairo_save(cr);
  Circle(cr, s / 2, s / 2, r);
  cairo_clip(cr);
  Ellipse(cr, s / 2 - r * 0.25, s / 2 - r * 0.55, r * 0.55, r * 0.28);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
  cairo_fill(cr);
  cairo_restore(cr);
  return c;
}

}  // namespace

std::vector<Recipe> PaletteRecipes() {
  std::vector<Recipe> out;
  // A lip texture and its swatch icon, which shows the same texture through a round window.
  auto add_paint = [&out](const PaintFolders& folders, const std::string& name, const std::string& key,
                          const std::function<Canvas()>& paint) {
    out.push_back(PictureRecipe(folders.texture + name, key, paint));
    out.push_back(
        PictureRecipe(folders.icon + name, key + kIconVersion, [paint] { return SwatchIcon(paint()); }));
  };
  const std::string paint_key = std::string(kLipsVersion) + kPaintVersion;
  for (const auto& c : PlainColours()) {
    add_paint(kPlainFolders, c.name, paint_key + ":plain:" + c.hex, [c] { return PlainPaint(c); });
  }
  for (const auto& g : GlitterColours()) {
    add_paint(kGlitterFolders, g.name, paint_key + ":glitter:" + g.name + g.base + g.sparkle,
              [g] { return GlitterPaint(g); });
  }
  for (const auto& name : PatternNames()) {
    add_paint(kPatternFolders, name, paint_key + ":pattern:" + name, [name] { return PatternPaint(name); });
  }
  // Free style's shapes, and its blush and eye shadow colours inside them.
  const std::string shape_key = std::string(kLipsVersion) + kShapeVersion;
  out.push_back(PictureRecipe(kShapesFolder + std::string("lips"), shape_key + ":lips", [] {
    Canvas c(geometry::kLipsWidth, geometry::kLipsHeight);
    c.Blit(LipsMask(), 0, 0, geometry::kLipsWidth, geometry::kLipsHeight);
    return c;
  }));
  out.push_back(PictureRecipe(kShapesFolder + std::string("cheeks"), shape_key + ":cheeks",
                              [] { return CheeksShape(); }));
  out.push_back(
      PictureRecipe(kShapesFolder + std::string("lids"), shape_key + ":lids", [] { return LidsShape(); }));
  auto add_shaped = [&](const PlainColour& c, bool lids) {
    const std::string key = shape_key + (lids ? ":lids:" : ":cheeks:") + c.hex;
    out.push_back(PictureRecipe(kPlainFolders.texture + std::string(c.name), key, [c, lids] {
      return ShapedPaint(lids ? LidsShape() : CheeksShape(), Hex(c.hex), lids);
    }));
    out.push_back(PictureRecipe(kPlainFolders.icon + std::string(c.name), key + kIconVersion, [c] {
      Canvas flat(geometry::kLipsWidth, geometry::kLipsHeight);
      cairo_rectangle(flat.cr(), 0, 0, geometry::kLipsWidth, geometry::kLipsHeight);
      SetColor(flat.cr(), Hex(c.hex));
      cairo_fill(flat.cr());
      return SwatchIcon(flat);
    }));
  };
  for (const auto& c : BlushColours()) add_shaped(c, false);
  for (const auto& c : ShadowColours()) add_shaped(c, true);
  for (size_t i = 0; i < StickerNames().size(); ++i) {
    out.push_back(PictureRecipe(StickerPath(i),
                                std::string(kLipsVersion) + kStickerVersion + ":" + StickerNames()[i],
                                [i] { return Sticker(i); }));
  }
  for (size_t i = 0; i < DiamondNames().size(); ++i) {
    const std::string kind = DiamondNames()[i];
    out.push_back(PictureRecipe(DiamondPath(i), std::string(kGemVersion) + ":" + kind,
                                [kind] { return Diamond(kind); }));
  }
  return out;
}

}  // namespace lip::content
