#include "levels.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "catalogue.h"
#include "geometry.h"
#include "lips.h"
#include "palette.h"
#include "random.h"
#include "recipe.h"

namespace lip::content {

namespace {

constexpr const char* kLayerVersion = "layer-4";
constexpr double W = geometry::kLipsWidth;
constexpr double H = geometry::kLipsHeight;

// ---------------------------------------------------------------------------------------------
// Parts a layer can add. Each draws in lips-picture pixels; the caller keeps the result inside the
// lips. Parts paint opaque colour (the reveal painter counts texels that become opaque), so soft
// looks are gradients over an opaque fill, not translucent paint.

struct PartContext {
  cairo_t* cr;
  Random& rng;
  std::vector<Rgb> c;  // at least two colours
};

// A point on the middle curve of the lower lip, t in [0, 1] from left to right.
std::pair<double, double> LowerMiddle(double t) { return {62 + 236 * t, 114 + 92 * t * (1 - t)}; }
void Scatter(PartContext& p, int count, double margin,
             const std::function<void(double, double, double)>& draw) {
  // Poisson-like spread: reject points too close to earlier ones, so parts do not pile up.
  std::vector<std::pair<double, double>> placed;
  for (int tries = 0; tries < count * 30 && static_cast<int>(placed.size()) < count; ++tries) {
    const double x = p.rng.Range(24, W - 24), y = p.rng.Range(26, H - 16);
    bool ok = true;
    for (auto [px, py] : placed) ok = ok && std::hypot(px - x, py - y) > margin;
    if (!ok) continue;
    placed.emplace_back(x, y);
    draw(x, y, p.rng.Unit());
  }
}

void OmbreLower(PartContext& p) {
  LowerLipPath(p.cr);
  FillVertical(p.cr, 96, H - 12, p.c[0], p.c[1]);
}

void UpperColour(PartContext& p) {
  UpperLipPath(p.cr);
  FillVertical(p.cr, 20, 100, Lighter(p.c[0], 0.15), Darker(p.c[0], 0.12));
}

void HoloUpper(PartContext& p) {
  UpperLipPath(p.cr);
  FillWith(p.cr, HoloGradient(0, 0, W, 80));
}

void Nebula(PartContext& p) {
  LowerLipPath(p.cr);
  FillVertical(p.cr, 96, H, p.c[0], p.c[1]);
  cairo_save(p.cr);
  LowerLipPath(p.cr);
  cairo_clip(p.cr);
  for (int i = 0; i < 5; ++i) {
    const auto [x, y] = LowerMiddle(0.1 + 0.2 * i);
    SoftGlow(p.cr, x + p.rng.Range(-10, 10), y + p.rng.Range(-8, 8), p.rng.Range(30, 50),
             i % 2 ? p.c[2] : Lighter(p.c[1], 0.3), 0.7);
  }
  for (int i = 0; i < 40; ++i) {
    Circle(p.cr, p.rng.Range(20, W - 20), p.rng.Range(96, H), p.rng.Range(0.6, 1.6));
    cairo_set_source_rgb(p.cr, 1, 1, 1);
    cairo_fill(p.cr);
  }
  cairo_restore(p.cr);
}

void GlitterLower(PartContext& p) {
  LowerLipPath(p.cr);
  FillVertical(p.cr, 96, H, Lighter(p.c[0], 0.1), Darker(p.c[0], 0.2));
}

void Stars(PartContext& p) {
  Scatter(p, 16, 30, [&](double x, double y, double u) {
    const double r = 6 + 7 * u;
    StarPath(p.cr, x, y, r, r * 0.45, 5, p.rng.Range(-0.4, 0.4));
    SetColor(p.cr, u > 0.5 ? p.c[0] : p.c[1]);
    cairo_fill(p.cr);
  });
}

void Sparkles(PartContext& p) {
  Scatter(p, 18, 26, [&](double x, double y, double u) {
    GlintPath(p.cr, x, y, 5 + 8 * u);
    SetColor(p.cr, u > 0.4 ? p.c[0] : p.c[1]);
    cairo_fill(p.cr);
  });
}

void Moon(PartContext& p) {
  cairo_t* cr = p.cr;
  cairo_new_path(cr);
  cairo_arc(cr, 112, 58, 22, 0, 2 * M_PI);
  cairo_new_sub_path(cr);
  cairo_arc_negative(cr, 124, 50, 19, 2 * M_PI, 0);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  SetColor(cr, p.c[0]);
  cairo_fill(cr);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  for (auto [x, y, r] :
       {std::tuple{238.0, 48.0, 9.0}, {262.0, 70.0, 6.0}, {214.0, 70.0, 5.0}, {150.0, 44.0, 4.0}}) {
    StarPath(cr, x, y, r, r * 0.45);
    SetColor(cr, p.c[1]);
    cairo_fill(cr);
  }
}

void Constellation(PartContext& p) {
  cairo_t* cr = p.cr;
  std::vector<std::pair<double, double>> pts;
  for (int i = 0; i < 7; ++i) {
    auto [x, y] = LowerMiddle(0.08 + i * 0.14);
    pts.emplace_back(x, y + p.rng.Range(-14, 14));
  }
  cairo_set_line_width(cr, 2.2);
  for (size_t i = 0; i < pts.size(); ++i) {
    if (i == 0) {
      cairo_move_to(cr, pts[i].first, pts[i].second);
    } else {
      cairo_line_to(cr, pts[i].first, pts[i].second);
    }
  }
  SetColor(cr, p.c[1]);
  cairo_stroke(cr);
  for (auto [x, y] : pts) {
    StarPath(cr, x, y, 7, 3, 4);
    SetColor(cr, p.c[0]);
    cairo_fill(cr);
  }
}

void Dots(PartContext& p) {
  for (int row = 0; row < 8; ++row) {
    for (int col = 0; col < 14; ++col) {
      const double x = col * 27.0 + (row % 2) * 13.5 + 6, y = row * 23.0 + 12;
      Circle(p.cr, x, y, 5.5);
    }
  }
  SetColor(p.cr, p.c[0]);
  cairo_fill(p.cr);
}

void Hearts(PartContext& p) {
  Scatter(p, 14, 34, [&](double x, double y, double u) {
    HeartPath(p.cr, x, y, 13 + 8 * u);
    SetColor(p.cr, u > 0.5 ? p.c[0] : p.c[1]);
    cairo_fill(p.cr);
  });
}

void CentreHeart(PartContext& p) {
  HeartPath(p.cr, 180, 132, 40);
  SetColor(p.cr, p.c[0]);
  cairo_fill(p.cr);
  Ellipse(p.cr, 171, 124, 5, 3);
  SetColor(p.cr, Lighter(p.c[0], 0.6));
  cairo_fill(p.cr);
  for (double x : {130.0, 230.0}) {
    HeartPath(p.cr, x, 128, 18);
    SetColor(p.cr, p.c[1]);
    cairo_fill(p.cr);
  }
}

void StripeBand(PartContext& p) {
  cairo_t* cr = p.cr;
  cairo_save(cr);
  cairo_rectangle(cr, 0, 116, W, 26);
  cairo_clip(cr);
  SetColor(cr, p.c[0]);
  cairo_paint(cr);
  cairo_rotate(cr, -0.6);
  for (int i = -10; i < 30; ++i) cairo_rectangle(cr, i * 16.0, 0, 7, 600);
  SetColor(cr, p.c[1]);
  cairo_fill(cr);
  cairo_restore(cr);
}

void Checks(PartContext& p) {
  cairo_t* cr = p.cr;
  cairo_save(cr);
  UpperLipPath(cr);
  cairo_clip(cr);
  SetColor(cr, p.c[0]);
  cairo_paint(cr);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 26; ++x) {
      if ((x + y) % 2 == 0) cairo_rectangle(cr, x * 15.0, y * 15.0, 15, 15);
    }
  }
  SetColor(cr, p.c[1]);
  cairo_fill(cr);
  cairo_restore(cr);
}

void ZigzagBand(PartContext& p) {
  cairo_t* cr = p.cr;
  cairo_set_line_width(cr, 8);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  for (int band = 0; band < 2; ++band) {
    const double y0 = 118 + band * 18;
    cairo_move_to(cr, 0, y0);
    for (int k = 0; k < 24; ++k) cairo_line_to(cr, (k + 1) * 16.0, y0 + (k % 2 == 0 ? 10 : 0));
    SetColor(cr, p.c[band]);
    cairo_stroke(cr);
  }
}

void Leaves(PartContext& p) {
  for (int i = 0; i < 9; ++i) {
    const double t = 0.04 + i * 0.115;
    auto [x, y] = LowerMiddle(t);
    const double angle = (i % 2 == 0 ? -1 : 1) * 0.9 + (t - 0.5) * 0.6 - M_PI / 2;
    LeafPath(p.cr, x, y + 6, 30, 10, angle);
    SetColor(p.cr, i % 3 == 0 ? p.c[1] : p.c[0]);
    cairo_fill(p.cr);
    cairo_move_to(p.cr, x, y + 6);
    cairo_line_to(p.cr, x + std::cos(angle) * 24, y + 6 + std::sin(angle) * 24);
    SetColor(p.cr, Lighter(p.c[0], 0.5));
    cairo_set_line_width(p.cr, 1.3);
    cairo_stroke(p.cr);
  }
}

void Vine(PartContext& p) {
  cairo_t* cr = p.cr;
  cairo_move_to(cr, 40, 104);
  for (int i = 1; i <= 12; ++i) {
    const double x = 40 + i * 23.3;
    cairo_line_to(cr, x, 104 + std::sin(i * 1.1) * 4 + (i % 2 ? -2 : 2));
  }
  cairo_set_line_width(cr, 4);
  SetColor(cr, p.c[0]);
  cairo_stroke(cr);
  for (int i = 0; i < 12; ++i) {
    const double x = 52 + i * 23.3;
    LeafPath(cr, x, 104, 18, 6.5, (i % 2 ? 1 : -1) * 0.8 + (i % 2 ? M_PI / 2 : -M_PI / 2) * 0.6);
    SetColor(cr, p.c[i % 2]);
    cairo_fill(cr);
  }
}

void Flowers(PartContext& p) {
  for (int i = 0; i < 5; ++i) {
    auto [x, y] = LowerMiddle(0.1 + i * 0.2);
    Daisy(p.cr, x, y + 4, i % 2 ? 17 : 22, p.c[0], p.c[1]);
  }
}

void Sprinkles(PartContext& p) {
  const char* candy[] = {"#ff6fa5", "#ffd54f", "#7fd6e0", "#b68cf0", "#ffffff", "#8ce99a"};
  Scatter(p, 60, 12, [&](double x, double y, double u) {
    cairo_save(p.cr);
    cairo_translate(p.cr, x, y);
    cairo_rotate(p.cr, u * M_PI * 2);
    RoundedRect(p.cr, -6, -2, 12, 4, 2);
    SetColor(p.cr, Hex(candy[p.rng.Below(6)]));
    cairo_fill(p.cr);
    cairo_restore(p.cr);
  });
}

void Swirl(PartContext& p) {
  cairo_t* cr = p.cr;
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (auto [cx, cy] : {std::pair{118.0, 130.0}, std::pair{242.0, 130.0}, std::pair{180.0, 70.0}}) {
    cairo_move_to(cr, cx, cy);
    for (double t = 0; t < 4.2 * M_PI; t += 0.12) {
      const double r = t * 1.7;
      cairo_line_to(cr, cx + r * std::cos(t), cy + r * std::sin(t) * 0.8);
    }
    cairo_set_line_width(cr, 5);
    SetColor(cr, p.c[0]);
    cairo_stroke(cr);
  }
}

void Drip(PartContext& p) {
  cairo_t* cr = p.cr;
  // Icing that runs down from the top of the upper lip.
  cairo_move_to(cr, 0, 0);
  cairo_line_to(cr, W, 0);
  cairo_line_to(cr, W, 56);
  double x = W;
  int i = 0;
  while (x > 0) {
    const double w = 22 + p.rng.Range(0, 16);
    const double depth = 56 + (i % 2 == 0 ? p.rng.Range(10, 34) : 0);
    cairo_curve_to(cr, x - w * 0.2, depth + 8, x - w * 0.8, depth + 8, x - w, 56);
    x -= w;
    ++i;
  }
  cairo_line_to(cr, 0, 0);
  cairo_close_path(cr);
  FillVertical(cr, 0, 96, Lighter(p.c[0], 0.2), p.c[0]);
}

void GoldLine(PartContext& p) {
  cairo_t* cr = p.cr;
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, W, H);
  for (int i = 0; i <= 4; ++i) {
    const Rgb s = i % 2 == 0 ? p.c[0] : p.c[1];
    cairo_pattern_add_color_stop_rgb(g, i / 4.0, s.r, s.g, s.b);
  }
  LipsOutlinePath(cr);
  cairo_set_line_width(cr, 14);
  cairo_set_source(cr, g);
  cairo_stroke(cr);
  MouthLinePath(cr);
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  cairo_pattern_destroy(g);
}

void EdgeDots(PartContext& p) {
  cairo_t* cr = p.cr;
  // Dots spaced evenly along an outline shrunk towards the centre.
  cairo_save(cr);
  cairo_translate(cr, 180, 96);
  cairo_scale(cr, 0.9, 0.82);
  cairo_translate(cr, -180, -96);
  LipsOutlinePath(cr);
  cairo_restore(cr);
  cairo_path_t* path = cairo_copy_path_flat(cr);
  cairo_new_path(cr);
  double last_x = -100, last_y = -100, walked = 0;
  int k = 0;
  for (int i = 0; i < path->num_data; i += path->data[i].header.length) {
    const auto& h = path->data[i].header;
    if (h.type != CAIRO_PATH_MOVE_TO && h.type != CAIRO_PATH_LINE_TO) continue;
    const double x = path->data[i + 1].point.x, y = path->data[i + 1].point.y;
    if (last_x > -100) walked += std::hypot(x - last_x, y - last_y);
    last_x = x;
    last_y = y;
    if (walked >= 15 || k == 0) {
      Circle(cr, x, y, 4);
      SetColor(cr, p.c[k % 2]);
      cairo_fill(cr);
      walked = 0;
      ++k;
    }
  }
  cairo_path_destroy(path);
}

void GemRow(PartContext& p) {
  const char* kinds[] = {"round", "heart", "round", "oval", "round", "heart", "round"};
  for (int i = 0; i < 7; ++i) {
    auto [x, y] = LowerMiddle(0.14 + i * 0.12);
    DrawGem(p.cr, kinds[i], x, y, i == 3 ? 28 : 20);
  }
}

void Pearls(PartContext& p) {
  for (int i = 0; i < 13; ++i) {
    auto [x, y] = LowerMiddle(0.02 + i * 0.08);
    y -= 12;
    cairo_pattern_t* g = cairo_pattern_create_radial(x - 2, y - 2, 0.5, x, y, 7);
    cairo_pattern_add_color_stop_rgb(g, 0, 1, 1, 1);
    cairo_pattern_add_color_stop_rgb(g, 1, p.c[0].r, p.c[0].g, p.c[0].b);
    Circle(p.cr, x, y, 7);
    FillWith(p.cr, g);
  }
}

void GoldFlakes(PartContext& p) {
  Scatter(p, 26, 20, [&](double x, double y, double u) {
    cairo_new_sub_path(p.cr);
    const int n = 5;
    for (int i = 0; i < n; ++i) {
      const double a = i * 2 * M_PI / n + u * 3;
      const double r = p.rng.Range(3, 8);
      cairo_line_to(p.cr, x + r * std::cos(a), y + r * std::sin(a));
    }
    cairo_close_path(p.cr);
    SetColor(p.cr, u > 0.5 ? p.c[0] : p.c[1]);
    cairo_fill(p.cr);
  });
}

void Split(PartContext& p) {
  // The left half in a second colour, a playful two-tone look.
  cairo_rectangle(p.cr, 0, 0, W / 2, H);
  FillVertical(p.cr, 0, H, p.c[0], Darker(p.c[0], 0.15));
}

// ---------------------------------------------------------------------------------------------
// The first level of each category: one pattern layer that composes several motifs into the
// category's showpiece, over a base colour the player picks first.

// Whether a motif of radius r centred at (x, y) lies wholly on the lips.
bool OnLips(double x, double y, double r) {
  cairo_surface_t* mask = LipsMask().surface();
  const unsigned char* data = cairo_image_surface_get_data(mask);
  const int stride = cairo_image_surface_get_stride(mask);
  for (auto [dx, dy] : {std::pair{0.0, 0.0}, {-r, 0.0}, {r, 0.0}, {0.0, -r}, {0.0, r}}) {
    const int px = static_cast<int>(x + dx), py = static_cast<int>(y + dy);
    if (px < 0 || py < 0 || px >= static_cast<int>(W) || py >= static_cast<int>(H)) return false;
    const uint32_t texel = *reinterpret_cast<const uint32_t*>(data + py * stride + px * 4);
    if ((texel >> 24) < 250) return false;
  }
  return true;
}

// Deep purple night: a crescent moon, gold and white stars, pink glints between them.
void StarryNight(PartContext& p) {
  cairo_t* cr = p.cr;
  // The moon's shadow side is cut out of its disc before anything else is drawn.
  Circle(cr, 96, 64, 22);
  SetColor(cr, p.c[0]);
  cairo_fill(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  Circle(cr, 106, 56, 19);
  cairo_fill(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  // Big stars kept apart, in two colours; small glints fill the sky between them.
  std::vector<std::pair<double, double>> placed = {{96, 64}};
  auto clear = [&](double x, double y, double gap) {
    for (auto [px, py] : placed)
      if (std::hypot(px - x, py - y) < gap) return false;
    return true;
  };
  for (int tries = 0, stars = 0; tries < 2000 && stars < 14; ++tries) {
    const double x = p.rng.Range(24, W - 24), y = p.rng.Range(30, H - 14);
    if (!OnLips(x, y, 10) || !clear(x, y, 40)) continue;
    placed.emplace_back(x, y);
    const double r = 8 + 6 * p.rng.Unit();
    StarPath(cr, x, y, r, r * 0.45, 5, p.rng.Range(-0.3, 0.3));
    SetColor(cr, stars % 3 == 1 ? p.c[1] : p.c[0]);
    cairo_fill(cr);
    ++stars;
  }
  for (int tries = 0, glints = 0; tries < 2000 && glints < 18; ++tries) {
    const double x = p.rng.Range(24, W - 24), y = p.rng.Range(30, H - 14);
    if (!OnLips(x, y, 6) || !clear(x, y, 22)) continue;
    placed.emplace_back(x, y);
    GlintPath(cr, x, y, 6 + 5 * p.rng.Unit(), 0.26);
    SetColor(cr, glints % 2 ? p.c[2] : p.c[1]);
    cairo_fill(cr);
    ++glints;
  }
}

// A garden: a leafy vine along the lower lip, daisies on it and two on the upper lip.
void Meadow(PartContext& p) {
  cairo_t* cr = p.cr;
  const Rgb leaf = p.c[0], dark = p.c[1], petal = p.c[2], heart = p.c.size() > 3 ? p.c[3] : Hex("#ffc93c");
  cairo_move_to(cr, LowerMiddle(0).first, LowerMiddle(0).second + 4);
  for (int i = 1; i <= 24; ++i) {
    auto [x, y] = LowerMiddle(i / 24.0);
    cairo_line_to(cr, x, y + 4 + std::sin(i * 0.9) * 3);
  }
  cairo_set_line_width(cr, 4);
  SetColor(cr, dark);
  cairo_stroke(cr);
  for (int i = 0; i < 12; ++i) {
    auto [x, y] = LowerMiddle(0.03 + i * 0.086);
    const double angle = (i % 2 ? 0.75 : -0.75) - M_PI / 2 + (i % 2 ? M_PI : 0);
    LeafPath(cr, x, y + 4, 26, 9, angle);
    SetColor(cr, i % 3 == 0 ? dark : leaf);
    cairo_fill(cr);
  }
  for (double t : {0.14, 0.38, 0.62, 0.86}) {
    auto [x, y] = LowerMiddle(t);
    Daisy(cr, x, y + 2, 21, petal, heart);
  }
  for (auto [x, y] : {std::pair{108.0, 66.0}, std::pair{252.0, 66.0}}) {
    for (double side : {-1.0, 1.0}) {
      LeafPath(cr, x, y, 22, 7, side > 0 ? 0.25 : M_PI - 0.25);
      SetColor(cr, leaf);
      cairo_fill(cr);
    }
    Daisy(cr, x, y, 17, petal, heart);
  }
}

// Bold diagonal stripes over the upper lip, polka dots over the lower one.
void StripesAndDots(PartContext& p) {
  cairo_t* cr = p.cr;
  cairo_save(cr);
  UpperLipPath(cr);
  cairo_clip(cr);
  cairo_save(cr);
  cairo_rotate(cr, -0.55);
  for (int i = -12; i < 24; ++i) cairo_rectangle(cr, i * 26.0, -200, 12, 700);
  cairo_restore(cr);
  SetColor(cr, p.c[0]);
  cairo_fill(cr);
  cairo_restore(cr);
  cairo_save(cr);
  LowerLipPath(cr);
  cairo_clip(cr);
  for (int row = 0; row < 4; ++row) {
    for (int col = 0; col < 13; ++col) {
      const double x = 20 + col * 28.0 + (row % 2) * 14.0, y = 112 + row * 18.0;
      Circle(cr, x, y, 6.5);
      SetColor(cr, (row + col) % 4 == 0 ? p.c[2] : p.c[1]);
      cairo_fill(cr);
    }
  }
  cairo_restore(cr);
}

// Icing running down from the top of the upper lip, candy sprinkles over the lower lip.
void IcingSprinkles(PartContext& p) {
  Drip(p);
  const char* candy[] = {"#ffd54f", "#7fd6e0", "#d0b8ff", "#ffffff", "#8ce99a", "#ffa94d"};
  std::vector<std::pair<double, double>> placed;
  for (int tries = 0; tries < 2000 && placed.size() < 46; ++tries) {
    const double x = p.rng.Range(34, W - 34), y = p.rng.Range(104, H - 18);
    bool ok = OnLips(x, y, 7);
    for (auto [px, py] : placed) ok = ok && std::hypot(px - x, py - y) > 15;
    if (!ok) continue;
    placed.emplace_back(x, y);
    cairo_save(p.cr);
    cairo_translate(p.cr, x, y);
    cairo_rotate(p.cr, p.rng.Unit() * M_PI * 2);
    RoundedRect(p.cr, -7, -2.5, 14, 5, 2.5);
    SetColor(p.cr, Hex(candy[placed.size() % 6]));
    cairo_fill(p.cr);
    cairo_restore(p.cr);
  }
}

struct Part {
  const char* name;
  int order;  // big areas first, scattered pieces after, lines along the edge last
  void (*draw)(PartContext&);
  bool glitter;  // sprinkle glitter over what it paints
};

const Part kParts[] = {
    {"ombre_lower", 0, OmbreLower, false},
    {"upper_colour", 0, UpperColour, false},
    {"holo_upper", 0, HoloUpper, true},
    {"nebula", 0, Nebula, false},
    {"glitter_lower", 0, GlitterLower, true},
    {"checks", 0, Checks, false},
    {"drip", 0, Drip, false},
    {"split", 0, Split, false},
    {"stripe_band", 1, StripeBand, false},
    {"zigzag_band", 1, ZigzagBand, false},
    {"vine", 1, Vine, false},
    {"leaves", 1, Leaves, false},
    {"flowers", 2, Flowers, false},
    {"dots", 2, Dots, false},
    {"stars", 2, Stars, false},
    {"sparkles", 2, Sparkles, false},
    {"hearts", 2, Hearts, false},
    {"sprinkles", 2, Sprinkles, false},
    {"swirl", 2, Swirl, false},
    {"moon", 2, Moon, false},
    {"constellation", 2, Constellation, false},
    {"gold_flakes", 2, GoldFlakes, false},
    {"centre_heart", 2, CentreHeart, false},
    {"gem_row", 3, GemRow, false},
    {"pearls", 3, Pearls, false},
    {"gold_line", 3, GoldLine, false},
    {"edge_dots", 3, EdgeDots, false},
    {"starry_night", 2, StarryNight, false},
    {"meadow", 2, Meadow, false},
    {"stripes_dots", 2, StripesAndDots, false},
    {"icing_sprinkles", 0, IcingSprinkles, false},
};

const Part* FindPart(const std::string& name) {
  for (const Part& p : kParts) {
    if (name == p.name) return &p;
  }
  return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Category looks: base paints, glitters, parts and colour sets.

struct Look {
  std::vector<std::string> plain, glitter, parts;
  std::vector<std::vector<const char*>> colours;  // sets of three, picked per layer
};

const Look& LookOf(const std::string& folder) {
  static const std::map<std::string, Look> kLooks = {
      {"galaxy/galaxy",
       {{"navy", "plum", "berry", "lilac", "sky"},
        {"galaxy", "sapphire", "silver", "holo"},
        {"nebula", "stars", "sparkles", "moon", "constellation", "ombre_lower", "gold_line", "edge_dots"},
        {{"#1b1f5e", "#6a2c91", "#e36fd0"},
         {"#fff2a8", "#ffffff", "#b9a7ff"},
         {"#3a2a8a", "#0e1035", "#4fc3f7"},
         {"#f7f1ff", "#ffd86b", "#8a7dff"},
         {"#cfd8ff", "#9fb0ff", "#ffffff"}}}},
      {"nature/nature",
       {{"mint", "peach", "caramel", "coral", "lemon", "sky"},
        {"emerald", "gold", "bronze"},
        {"leaves", "flowers", "vine", "ombre_lower", "dots", "sparkles", "upper_colour", "edge_dots"},
        {{"#4caf50", "#2e7d32", "#c5e1a5"},
         {"#ffffff", "#ffc93c", "#ffe082"},
         {"#7cc35a", "#f48fb1", "#fff59d"},
         {"#a5d6a7", "#388e3c", "#ffffff"},
         {"#f9a825", "#6d4c41", "#aed581"}}}},
      {"patterns/patterns",
       {{"candy", "rose", "lilac", "sky", "lemon", "mint", "red"},
        {"silver", "pinkfizz"},
        {"stripe_band", "dots", "checks", "zigzag_band", "hearts", "upper_colour", "stars", "split",
         "edge_dots"},
        {{"#ffffff", "#2b2f6e", "#ff6f9f"},
         {"#111827", "#ffffff", "#f59ac0"},
         {"#ff6f61", "#ffe066", "#ffffff"},
         {"#7fb6ea", "#ffffff", "#2b2f6e"},
         {"#b68cf0", "#fff3f7", "#111827"}}}},
      {"sweet/sweet",
       {{"candy", "fuchsia", "peach", "rose", "lilac", "mint"},
        {"pinkfizz", "rosegold"},
        {"sprinkles", "drip", "swirl", "hearts", "dots", "ombre_lower", "centre_heart", "stripe_band"},
        {{"#ff8fb8", "#fff0f6", "#ffd54f"},
         {"#7b4a2e", "#ff6fa5", "#ffffff"},
         {"#ffffff", "#ff4f8b", "#ffe0ec"},
         {"#b68cf0", "#ffd1e8", "#7fd6e0"},
         {"#ffe0ec", "#e0338f", "#ffffff"}}}},
      {"Special/Special",
       {{"red", "cherry", "wine", "berry", "plum", "nude", "fuchsia"},
        {"gold", "rosegold", "ruby", "holo", "silver"},
        {"gold_line", "gem_row", "holo_upper", "pearls", "gold_flakes", "glitter_lower", "sparkles",
         "centre_heart", "ombre_lower"},
        {{"#f6d365", "#c9962e", "#fff6d5"},
         {"#fbe3e8", "#e6b8a2", "#ffffff"},
         {"#e8e8f0", "#b8bec8", "#ffffff"},
         {"#ffd700", "#b8860b", "#fff8dc"},
         {"#f5c3d8", "#c2185b", "#ffffff"}}}},
  };
  return kLooks.at(folder);
}

// Level 1 of a category is its showpiece, and still quick: a base colour, then one pattern that
// composes the category's motifs.
struct FirstLevel {
  const char* folder;
  bool glitter;       // the base is a glitter
  const char* paint;  // the base's palette name
  const char* part;
  std::vector<const char*> colours;
};
const FirstLevel* FirstLevelOf(const std::string& folder) {
  static const FirstLevel kFirst[] = {
      {"galaxy/galaxy", true, "galaxy", "starry_night", {"#ffd86b", "#ffffff", "#ff9ee8"}},
      {"nature/nature", false, "coral", "meadow", {"#7cc35a", "#2e7d32", "#ffffff", "#ffc93c"}},
      {"patterns/patterns", false, "sky", "stripes_dots", {"#ffffff", "#2b2f6e", "#ff6f9f"}},
      {"sweet/sweet", false, "fuchsia", "icing_sprinkles", {"#fff4f8", "#ff8fb8", "#ffffff"}},
  };
  for (const FirstLevel& f : kFirst)
    if (folder == f.folder) return &f;
  return nullptr;
}

int LayerCount(const std::string& folder, int n) {
  if (folder == "Special/Special") return std::min(7, 3 + (n - 1) / 5);
  return std::min(6, 2 + (n - 3) / 4);
}

// Three palette names of one kind with `answer` among them, in a shuffled order.
std::vector<std::string> Choices(const std::string& answer, bool glitter, Random& rng) {
  std::vector<std::string> pool;
  if (glitter) {
    for (const auto& g : GlitterColours()) pool.push_back(g.name);
  } else {
    for (const auto& c : PlainColours()) pool.push_back(c.name);
  }
  std::vector<std::string> out = {answer};
  while (out.size() < 3) {
    const std::string& pick = pool[rng.Below(static_cast<int>(pool.size()))];
    if (std::find(out.begin(), out.end(), pick) == out.end()) out.push_back(pick);
  }
  std::swap(out[0], out[rng.Below(3)]);
  return out;
}

}  // namespace

const std::vector<Category>& Categories() {
  static const std::vector<Category> kCategories = {{"galaxy/galaxy", 17},
                                                    {"nature/nature", 19},
                                                    {"patterns/patterns", 22},
                                                    {"sweet/sweet", 19},
                                                    {"Special/Special", 21}};
  return kCategories;
}

std::string LevelDesign::Path() const { return "03 Level/" + folder + " 1 (" + std::to_string(number) + ")"; }
std::string LevelDesign::LayerPath(size_t k) const { return Path() + "/layer" + std::to_string(k + 1); }
std::string LevelDesign::PreviewPath() const { return Path() + "/preview"; }

std::vector<LevelDesign> LevelDesigns() {
  std::vector<LevelDesign> out;
  for (const Category& cat : Categories()) {
    const Look& look = LookOf(cat.folder);
    for (int n = 1; n <= cat.levels; ++n) {
      LevelDesign level;
      level.folder = cat.folder;
      level.number = n;
      Random rng(level.Path());
      if (const FirstLevel* first = n == 1 ? FirstLevelOf(cat.folder) : nullptr) {
        LayerDesign base;
        base.kind = first->glitter ? "glitter" : "colour";
        base.paint = first->paint;
        base.choices = Choices(base.paint, first->glitter, rng);
        LayerDesign pattern;
        pattern.kind = "pattern";
        pattern.part = first->part;
        for (const char* hex : first->colours) pattern.colours.push_back(hex);
        level.layers = {base, pattern};
        out.push_back(std::move(level));
        continue;
      }
      // The first step colours the whole lips: every third level a glitter, else a plain colour.
      LayerDesign base;
      const bool glitter = n % 3 == 0;
      base.kind = glitter ? "glitter" : "colour";
      const auto& names = glitter ? look.glitter : look.plain;
      base.paint = names[(n * 7 + rng.Below(3)) % names.size()];
      base.choices = Choices(base.paint, glitter, rng);
      level.layers.push_back(base);

      std::vector<std::string> pool = look.parts;
      std::vector<LayerDesign> extra;
      const int count = LayerCount(cat.folder, n);
      for (int k = 1; k < count && !pool.empty(); ++k) {
        const int pick = rng.Below(static_cast<int>(pool.size()));
        LayerDesign layer;
        layer.kind = "pattern";
        layer.part = pool[pick];
        pool.erase(pool.begin() + pick);
        for (const char* hex : look.colours[rng.Below(static_cast<int>(look.colours.size()))]) {
          layer.colours.push_back(hex);
        }
        extra.push_back(layer);
      }
      std::stable_sort(extra.begin(), extra.end(), [](const LayerDesign& a, const LayerDesign& b) {
        return FindPart(a.part)->order < FindPart(b.part)->order;
      });
      for (auto& l : extra) level.layers.push_back(std::move(l));
      out.push_back(std::move(level));
    }
  }
  return out;
}

std::string LayerKey(const LayerDesign& layer) {
  std::string key = std::string(kLipsVersion) + kLayerVersion + kPaintVersion + ":" + layer.kind + ":" +
                    layer.paint + ":" + layer.part;
  for (const auto& c : layer.colours) key += ":" + c;
  return key;
}

Canvas LayerPicture(const LayerDesign& layer, const std::string& seed) {
  if (layer.kind == "colour") {
    if (const PlainColour* c = FindPlainColour(layer.paint)) return PlainPaint(*c);
  }
  if (layer.kind == "glitter") {
    if (const GlitterColour* g = FindGlitterColour(layer.paint)) return GlitterPaint(*g);
  }
  Canvas c(geometry::kLipsWidth, geometry::kLipsHeight);
  const Part* part = FindPart(layer.part);
  if (part != nullptr) {
    Random rng(seed);
    PartContext ctx{c.cr(), rng, {}};
    for (const auto& hex : layer.colours) ctx.c.push_back(Hex(hex.c_str()));
    while (ctx.c.size() < 3) ctx.c.push_back(Rgb{1, 1, 1});
    part->draw(ctx);
    KeepInsideLips(c);
    if (part->order == 0) {
      // Big areas get the lips' relief back (crease, sheen), kept to where the part painted.
      Canvas painted(c.width(), c.height());
      cairo_set_source_surface(painted.cr(), c.surface(), 0, 0);
      cairo_paint(painted.cr());
      LipsRelief(c.cr(), ctx.c[0], 0.8);
      cairo_set_operator(c.cr(), CAIRO_OPERATOR_DEST_IN);
      cairo_set_source_surface(c.cr(), painted.surface(), 0, 0);
      cairo_paint(c.cr());
      cairo_set_operator(c.cr(), CAIRO_OPERATOR_OVER);
    }
    if (part->glitter) {
      SprinkleGlitter(c, {1, 1, 1}, seed, 0.8);
      KeepInsideLips(c);
    }
    DropFaintAlpha(c);
  }
  return c;
}

std::vector<Recipe> LevelRecipes() {
  std::vector<Recipe> out;
  for (const LevelDesign& level : LevelDesigns()) {
    std::string preview_key = std::string(kLayerVersion) + ":preview";
    for (size_t k = 0; k < level.layers.size(); ++k) {
      const std::string path = level.LayerPath(k);
      const LayerDesign layer = level.layers[k];
      // Scattered parts are placed by the path, so the seed is part of the recipe.
      const std::string key = LayerKey(layer) + ":" + path;
      preview_key += "|" + key;
      out.push_back(PictureRecipe(path, key, [layer, path] { return LayerPicture(layer, path); }));
    }
    const LevelDesign copy = level;
    out.push_back(PictureRecipe(level.PreviewPath(), preview_key, [copy] {
      Canvas full = BareLips(Hex("#c98a7a"));
      for (size_t k = 0; k < copy.layers.size(); ++k) {
        const Canvas layer = LayerPicture(copy.layers[k], copy.LayerPath(k));
        full.Blit(layer, 0, 0, layer.width(), layer.height());
      }
      Canvas small(geometry::kPreviewWidth, geometry::kPreviewHeight);
      small.Blit(full, 0, 0, geometry::kPreviewWidth, geometry::kPreviewHeight);
      return small;
    }));
  }
  return out;
}

nlohmann::json LevelsJson() {
  nlohmann::json folders = nlohmann::json::array();
  const auto designs = LevelDesigns();
  for (const Category& cat : Categories()) {
    nlohmann::json levels = nlohmann::json::array();
    for (const LevelDesign& level : designs) {
      if (level.folder != cat.folder) continue;
      nlohmann::json layers = nlohmann::json::array();
      for (size_t k = 0; k < level.layers.size(); ++k) {
        const LayerDesign& l = level.layers[k];
        nlohmann::json entry = {{"path", level.LayerPath(k)}, {"kind", l.kind}};
        if (l.kind == "pattern") {
          entry["part"] = l.part;
        } else {
          entry["palette"] = l.kind == "glitter" ? "Glitter" : "simple";
          entry["answer"] = l.paint;
          entry["choices"] = l.choices;
        }
        layers.push_back(entry);
      }
      levels.push_back({{"number", level.number},
                        {"path", level.Path()},
                        {"preview", level.PreviewPath()},
                        {"layers", layers}});
    }
    folders.push_back({{"folder", cat.folder}, {"count", cat.levels}, {"levels", levels}});
  }
  return {{"layerSize", {geometry::kLipsWidth, geometry::kLipsHeight}}, {"categories", folders}};
}

}  // namespace lip::content
