// The model faces: a full-screen portrait per face, its bare lips as a sprite, and the two photo
// frame cards. Every face puts its lips exactly where the shared geometry says, so a design layer
// drawn at the lips position covers the painted bare lips texel for texel.
#include <cmath>
#include <string>
#include <vector>

#include "canvas.h"
#include "faces.h"
#include "geometry.h"
#include "lips.h"
#include "random.h"
#include "recipe.h"

namespace lip::content {

namespace {

constexpr const char* kFaceVersion = "face-4/";

enum class Hair { kLongStraight, kBob, kCurls, kBun, kBraids, kPixie, kAfro, kWaves };

struct FaceStyle {
  const char* skin;
  const char* lips;
  const char* hair;
  Hair style;
  const char* eyes;
  const char* backdrop_top;
  const char* backdrop_bottom;
  const char* top;  // clothing
};

const std::vector<FaceStyle>& FaceStyles() {
  static const std::vector<FaceStyle> kFaces = {
      {"#fbe4d6", "#dc8f95", "#ecd08e", Hair::kLongStraight, "#5b8fd0", "#ffd6e6", "#fff1f6", "#9ad7e8"},
      {"#f4cfb4", "#d47c80", "#a5492a", Hair::kBob, "#4f9a6a", "#cdeee2", "#f2fbf7", "#f7a8c0"},
      {"#e6b28c", "#c8706f", "#4a2c1d", Hair::kCurls, "#7a4a2a", "#e2d6fa", "#f6f1ff", "#ffd27a"},
      {"#cf9a6d", "#b5625c", "#1f1a1c", Hair::kBun, "#5a3a22", "#ffdcc8", "#fff3ea", "#b9a7f0"},
      {"#ad7049", "#9b4e4a", "#3a2216", Hair::kBraids, "#4a2e1a", "#cfe6fb", "#f0f7ff", "#ff9f9f"},
      {"#8d5838", "#864340", "#2a1a14", Hair::kPixie, "#3e2514", "#fde2f0", "#fff4fa", "#8fd3b6"},
      {"#6e3f28", "#703733", "#151012", Hair::kAfro, "#2e1a0e", "#fff0c2", "#fffaea", "#f48fb1"},
      {"#4b2b1b", "#5c2c2a", "#1a1212", Hair::kWaves, "#2a160c", "#d9e4ff", "#f3f6ff", "#ffe08a"},
  };
  return kFaces;
}

constexpr double kCx = 360;  // the face's vertical axis

void FacePath(cairo_t* cr) {
  cairo_new_sub_path(cr);
  cairo_move_to(cr, kCx, 205);
  cairo_curve_to(cr, 520, 205, 628, 320, 634, 520);
  cairo_curve_to(cr, 640, 700, 610, 820, 540, 900);
  cairo_curve_to(cr, 480, 970, 420, 1012, kCx, 1014);
  cairo_curve_to(cr, 300, 1012, 240, 970, 180, 900);
  cairo_curve_to(cr, 110, 820, 80, 700, 86, 520);
  cairo_curve_to(cr, 92, 320, 200, 205, kCx, 205);
  cairo_close_path(cr);
}

void Backdrop(cairo_t* cr, const FaceStyle& s, Random& rng) {
  cairo_rectangle(cr, 0, 0, geometry::kScreenWidth, geometry::kScreenHeight);
  FillVertical(cr, 0, geometry::kScreenHeight, Hex(s.backdrop_top), Hex(s.backdrop_bottom));
  // Soft bokeh circles and a few tiny hearts: a studio feel without stealing the eye.
  for (int i = 0; i < 14; ++i) {
    const double x = rng.Range(0, 720), y = rng.Range(0, 1280), r = rng.Range(40, 130);
    SoftGlow(cr, x, y, r, {1, 1, 1}, 0.45);
  }
  for (int i = 0; i < 10; ++i) {
    HeartPath(cr, rng.Range(20, 700), rng.Range(20, 1260), rng.Range(14, 26));
    SetColor(cr, Lighter(Hex(s.backdrop_top), 0.5), 0.8);
    cairo_fill(cr);
  }
}

void HairStrands(cairo_t* cr, Rgb hair, Random& rng, double x0, double x1, double y0, double y1) {
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int i = 0; i < 38; ++i) {
    const double x = rng.Range(x0, x1), y = rng.Range(y0, y1 - 60);
    const double len = rng.Range(60, 200);
    cairo_move_to(cr, x, y);
    cairo_curve_to(cr, x + rng.Range(-20, 20), y + len * 0.4, x + rng.Range(-25, 25), y + len * 0.7,
                   x + rng.Range(-15, 15), y + len);
    SetColor(cr, Lighter(hair, 0.35), 0.25);
    cairo_set_line_width(cr, rng.Range(1.5, 3.5));
    cairo_stroke(cr);
  }
}

void FillHair(cairo_t* cr, Rgb hair, double y0, double y1, bool outline = true) {
  cairo_pattern_t* p = LinearGradient(0, y0, 0, y1, Lighter(hair, 0.08), Darker(hair, 0.25));
  cairo_set_source(cr, p);
  if (!outline) {
    cairo_fill(cr);
  } else {
    cairo_fill_preserve(cr);
    SetColor(cr, Darker(hair, 0.35), 0.6);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
  }
  cairo_pattern_destroy(p);
}

void Curl(cairo_t* cr, double x, double y, double r) { Circle(cr, x, y, r); }

// Light arcs that read as curls on a filled mass of hair.
void CurlShine(cairo_t* cr, Rgb hair, Random& rng, double cx, double cy, double rx, double ry, int count) {
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int i = 0; i < count; ++i) {
    const double a = rng.Range(0, 2 * M_PI), d = std::sqrt(rng.Unit());
    const double x = cx + rx * d * std::cos(a), y = cy + ry * d * std::sin(a), r = rng.Range(10, 22);
    const double start = rng.Range(0, 2 * M_PI);
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, y, r, start, start + 3.6);
    SetColor(cr, Lighter(hair, 0.3), 0.35);
    cairo_set_line_width(cr, rng.Range(2.5, 5));
    cairo_stroke(cr);
  }
}

// Hair behind the head and neck.
void HairBack(cairo_t* cr, const FaceStyle& s, Random& rng) {
  const Rgb hair = Hex(s.hair);
  switch (s.style) {
    case Hair::kLongStraight:
      cairo_move_to(cr, kCx, 110);
      cairo_curve_to(cr, 600, 110, 690, 300, 690, 600);
      cairo_line_to(cr, 700, 1230);
      cairo_curve_to(cr, 560, 1260, 160, 1260, 20, 1230);
      cairo_line_to(cr, 30, 600);
      cairo_curve_to(cr, 30, 300, 120, 110, kCx, 110);
      cairo_close_path(cr);
      FillHair(cr, hair, 110, 1250);
      HairStrands(cr, hair, rng, 40, 680, 300, 1230);
      break;
    case Hair::kBob:
      cairo_move_to(cr, kCx, 120);
      cairo_curve_to(cr, 610, 120, 690, 320, 680, 620);
      cairo_curve_to(cr, 676, 800, 660, 900, 640, 950);
      cairo_curve_to(cr, 560, 975, 160, 975, 80, 950);
      cairo_curve_to(cr, 60, 900, 44, 800, 40, 620);
      cairo_curve_to(cr, 30, 320, 110, 120, kCx, 120);
      cairo_close_path(cr);
      FillHair(cr, hair, 120, 980);
      HairStrands(cr, hair, rng, 60, 660, 300, 950);
      break;
    case Hair::kCurls:
      for (int i = 0; i < 70; ++i) {
        const double a = M_PI + i * M_PI * 1.6 / 70 - 0.3 * M_PI;
        const double rx = 330 + rng.Range(-20, 20), ry = 420 + rng.Range(-20, 30);
        Curl(cr, kCx + rx * std::cos(a), 560 + ry * std::sin(a) * (std::sin(a) > 0 ? 1.3 : 1.0),
             rng.Range(55, 80));
      }
      Ellipse(cr, kCx, 520, 330, 420);
      FillHair(cr, hair, 100, 1100, false);
      CurlShine(cr, hair, rng, kCx, 600, 380, 480, 110);
      break;
    case Hair::kBun:
      Circle(cr, kCx, 128, 100);
      FillHair(cr, hair, 30, 230);
      break;
    case Hair::kBraids:
      for (int side : {-1, 1}) {
        for (int k = 0; k < 9; ++k) {
          const double y = 600 + k * 70;
          const double x = kCx + side * (300 - k * 6);
          Ellipse(cr, x + (k % 2 ? 10 : -10) * side, y, 46 - k * 1.5, 44);
          FillHair(cr, hair, y - 40, y + 40);
        }
        Circle(cr, kCx + side * 252, 1240, 16);
        SetColor(cr, Hex(s.top));
        cairo_fill(cr);
      }
      break;
    case Hair::kAfro:
      for (int i = 0; i < 90; ++i) {
        const double a = i * 2 * M_PI / 90;
        Curl(cr, kCx + 350 * std::cos(a), 470 + 360 * std::sin(a), rng.Range(45, 70));
      }
      Ellipse(cr, kCx, 470, 350, 360);
      FillHair(cr, hair, 60, 880, false);
      CurlShine(cr, hair, rng, kCx, 470, 380, 390, 150);
      break;
    case Hair::kWaves:
      cairo_move_to(cr, kCx, 110);
      cairo_curve_to(cr, 620, 110, 700, 320, 690, 560);
      for (int k = 0; k < 6; ++k) {
        const double y = 560 + k * 110;
        cairo_curve_to(cr, 730, y + 30, 650, y + 80, 690 + (k % 2 ? 10 : -10), y + 110);
      }
      cairo_curve_to(cr, 560, 1250, 160, 1250, 30, 1220);
      for (int k = 5; k >= 0; --k) {
        const double y = 560 + k * 110;
        cairo_curve_to(cr, 70, y + 80, -10, y + 30, 30 + (k % 2 ? -10 : 10), y);
      }
      cairo_curve_to(cr, 20, 320, 100, 110, kCx, 110);
      cairo_close_path(cr);
      FillHair(cr, hair, 110, 1250);
      HairStrands(cr, hair, rng, 40, 680, 300, 1220);
      break;
    case Hair::kPixie: break;
  }
}

// Hair over the forehead (drawn after the face).
void HairFront(cairo_t* cr, const FaceStyle& s, Random& rng) {
  const Rgb hair = Hex(s.hair);
  // Most styles share a cap over the crown; the hairline shape tells them apart.
  auto cap = [&](double hairline, double side_low) {
    cairo_move_to(cr, 70, side_low);
    cairo_curve_to(cr, 50, 260, 170, 150, kCx, 150);
    cairo_curve_to(cr, 550, 150, 670, 260, 650, side_low);
    cairo_curve_to(cr, 600, 380, 520, hairline, kCx, hairline + 20);
    cairo_curve_to(cr, 200, hairline, 120, 380, 70, side_low);
    cairo_close_path(cr);
    FillHair(cr, hair, 150, side_low);
  };
  switch (s.style) {
    case Hair::kLongStraight:
      // Side part with two curtains framing the face.
      cairo_move_to(cr, 300, 160);
      cairo_curve_to(cr, 180, 170, 90, 260, 70, 460);
      cairo_curve_to(cr, 60, 620, 80, 760, 100, 900);
      cairo_curve_to(cr, 110, 700, 120, 480, 200, 350);
      cairo_curve_to(cr, 240, 290, 290, 250, 330, 240);
      cairo_close_path(cr);
      cairo_move_to(cr, 300, 160);
      cairo_curve_to(cr, 480, 150, 640, 230, 655, 480);
      cairo_curve_to(cr, 662, 640, 640, 780, 620, 900);
      cairo_curve_to(cr, 600, 700, 590, 470, 520, 350);
      cairo_curve_to(cr, 460, 270, 380, 230, 300, 240);
      cairo_close_path(cr);
      FillHair(cr, hair, 150, 900);
      HairStrands(cr, hair, rng, 90, 640, 200, 700);
      break;
    case Hair::kBob:
      cap(330, 620);
      // Straight bangs.
      cairo_move_to(cr, 130, 360);
      cairo_curve_to(cr, 160, 200, 560, 200, 590, 360);
      cairo_curve_to(cr, 480, 375, 240, 375, 130, 360);
      cairo_close_path(cr);
      FillHair(cr, hair, 200, 380);
      HairStrands(cr, hair, rng, 140, 580, 190, 380);
      break;
    case Hair::kCurls:
      cap(280, 520);
      for (int i = 0; i < 16; ++i) {
        const double t = i / 15.0;
        Curl(cr, 110 + t * 500, 250 + 80 * std::pow(2 * t - 1, 2) + rng.Range(-10, 10), rng.Range(34, 48));
      }
      FillHair(cr, hair, 180, 340, false);
      CurlShine(cr, hair, rng, kCx, 240, 260, 60, 16);
      break;
    case Hair::kBun: cap(250, 500); break;
    case Hair::kBraids:
      cap(260, 640);
      cairo_move_to(cr, kCx, 150);
      cairo_line_to(cr, kCx, 270);
      SetColor(cr, Darker(hair, 0.5));
      cairo_set_line_width(cr, 4);
      cairo_stroke(cr);
      break;
    case Hair::kPixie:
      cap(300, 470);
      // A side-swept fringe.
      cairo_move_to(cr, 600, 300);
      cairo_curve_to(cr, 500, 260, 300, 230, 150, 380);
      cairo_curve_to(cr, 240, 330, 380, 330, 470, 380);
      cairo_curve_to(cr, 520, 360, 570, 340, 600, 300);
      cairo_close_path(cr);
      FillHair(cr, hair, 230, 390);
      HairStrands(cr, hair, rng, 160, 590, 160, 360);
      break;
    case Hair::kAfro: cap(250, 480); break;
    case Hair::kWaves:
      cairo_move_to(cr, 240, 160);
      cairo_curve_to(cr, 120, 200, 60, 320, 70, 520);
      cairo_curve_to(cr, 110, 400, 180, 300, 280, 270);
      cairo_curve_to(cr, 400, 250, 520, 290, 600, 420);
      cairo_curve_to(cr, 640, 480, 660, 520, 660, 540);
      cairo_curve_to(cr, 670, 300, 520, 150, 240, 160);
      cairo_close_path(cr);
      FillHair(cr, hair, 150, 540);
      HairStrands(cr, hair, rng, 100, 640, 170, 480);
      break;
  }
}

void Eye(cairo_t* cr, double x, double y, double side, const FaceStyle& s) {
  const Rgb skin = Hex(s.skin);
  const Rgb iris = Hex(s.eyes);
  const double w = 68, h = 30;
  // Lid shadow and crease.
  SoftGlow(cr, x, y - 22, 80, Darker(skin, 0.25), 0.35);
  cairo_move_to(cr, x - w * 0.9, y - 6);
  cairo_curve_to(cr, x - w * 0.4, y - h * 2.1, x + w * 0.5, y - h * 2.1, x + w * 0.95, y - 10);
  SetColor(cr, Darker(skin, 0.3), 0.5);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  // The almond of the eye (mirrored for the other side so the outer corner lifts).
  auto almond = [&] {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, x - w * side, y + 4);
    cairo_curve_to(cr, x - w * 0.5 * side, y - h * 1.5, x + w * 0.55 * side, y - h * 1.45, x + w * side,
                   y - 8);
    cairo_curve_to(cr, x + w * 0.6 * side, y + h * 1.15, x - w * 0.5 * side, y + h * 1.1, x - w * side,
                   y + 4);
    cairo_close_path(cr);
  };
  almond();
  SetColor(cr, Hex("#fdfbfb"));
  cairo_fill(cr);
  cairo_save(cr);
  almond();
  cairo_clip(cr);
  // Iris with a radial gradient, pupil, two highlights; the upper lid casts a soft shadow.
  cairo_pattern_t* g = cairo_pattern_create_radial(x, y - 2, 4, x, y - 2, 30);
  const Rgb light = Lighter(iris, 0.35);
  cairo_pattern_add_color_stop_rgb(g, 0, light.r, light.g, light.b);
  cairo_pattern_add_color_stop_rgb(g, 1, Darker(iris, 0.35).r, Darker(iris, 0.35).g, Darker(iris, 0.35).b);
  Circle(cr, x, y - 2, 30);
  FillWith(cr, g);
  Circle(cr, x, y - 2, 13);
  SetColor(cr, Hex("#140c0a"));
  cairo_fill(cr);
  Circle(cr, x + 9, y - 12, 7);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.95);
  cairo_fill(cr);
  Circle(cr, x - 9, y + 8, 3);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.7);
  cairo_fill(cr);
  cairo_rectangle(cr, x - w, y - h * 1.6, w * 2, 16);
  cairo_set_source_rgba(cr, 0.2, 0.1, 0.1, 0.18);
  cairo_fill(cr);
  cairo_restore(cr);
  // Upper lid line, thick, with a little wing; lower lid thin.
  cairo_move_to(cr, x - w * side, y + 4);
  cairo_curve_to(cr, x - w * 0.5 * side, y - h * 1.5, x + w * 0.55 * side, y - h * 1.45, x + w * side, y - 8);
  cairo_line_to(cr, x + (w + 16) * side, y - 18);
  SetColor(cr, Hex("#1c1214"));
  cairo_set_line_width(cr, 6);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
  cairo_move_to(cr, x + w * side, y - 8);
  cairo_curve_to(cr, x + w * 0.6 * side, y + h * 1.15, x - w * 0.5 * side, y + h * 1.1, x - w * side, y + 4);
  SetColor(cr, Darker(skin, 0.5), 0.6);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  // Lashes: short at the inner corner, long and curled at the outer one.
  for (int i = 0; i < 7; ++i) {
    const double t = 0.25 + i * 0.12;
    // Point on the upper lid curve (cubic Bezier evaluation).
    const double u = 1 - t;
    const double px = u * u * u * (x - w * side) + 3 * u * u * t * (x - w * 0.5 * side) +
                      3 * u * t * t * (x + w * 0.55 * side) + t * t * t * (x + w * side);
    const double py = u * u * u * (y + 4) + 3 * u * u * t * (y - h * 1.5) + 3 * u * t * t * (y - h * 1.45) +
                      t * t * t * (y - 8);
    const double len = 10 + 16 * t;
    cairo_move_to(cr, px, py);
    cairo_curve_to(cr, px + 2 * side, py - len * 0.6, px + len * 0.5 * side, py - len, px + len * 0.8 * side,
                   py - len * 1.1);
    cairo_set_line_width(cr, 3);
    SetColor(cr, Hex("#1c1214"));
    cairo_stroke(cr);
  }
}

void Brow(cairo_t* cr, double x, double y, double side, Rgb hair) {
  cairo_move_to(cr, x - 72 * side, y + 12);
  cairo_curve_to(cr, x - 40 * side, y - 14, x + 20 * side, y - 26, x + 80 * side, y + 4);
  cairo_curve_to(cr, x + 20 * side, y - 4, x - 40 * side, y + 10, x - 70 * side, y + 32);
  cairo_close_path(cr);
  SetColor(cr, Darker(hair, 0.2), 0.92);
  cairo_fill(cr);
}

void Nose(cairo_t* cr, Rgb skin) {
  // Flat illustration: a soft shadow on one side of the bridge, the tip's highlight and nostrils.
  cairo_move_to(cr, 336, 520);
  cairo_curve_to(cr, 330, 580, 322, 620, 318, 640);
  SetColor(cr, Darker(skin, 0.28), 0.35);
  cairo_set_line_width(cr, 5);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
  SoftGlow(cr, kCx, 640, 44, Lighter(skin, 0.35), 0.5);
  for (int side : {-1, 1}) {
    cairo_move_to(cr, kCx + side * 46, 648);
    cairo_curve_to(cr, kCx + side * 54, 670, kCx + side * 34, 680, kCx + side * 14, 672);
    SetColor(cr, Darker(skin, 0.45), 0.7);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
  }
  SoftGlow(cr, kCx, 700, 36, Darker(skin, 0.2), 0.3);  // the philtrum's shade
}

Canvas FacePicture(const FaceStyle& s, int number, bool with_lips) {
  Canvas c(geometry::kScreenWidth, geometry::kScreenHeight);
  cairo_t* cr = c.cr();
  Random rng("face/" + std::to_string(number));
  const Rgb skin = Hex(s.skin);
  Backdrop(cr, s, rng);
  HairBack(cr, s, rng);

  // Neck and shoulders with the top's neckline.
  cairo_rectangle(cr, 262, 880, 196, 280);
  FillVertical(cr, 880, 1160, Darker(skin, 0.22), Darker(skin, 0.05));
  cairo_move_to(cr, -40, 1280);
  cairo_curve_to(cr, -30, 1160, 100, 1110, 262, 1090);
  cairo_curve_to(cr, 300, 1150, 420, 1150, 458, 1090);
  cairo_curve_to(cr, 620, 1110, 750, 1160, 760, 1280);
  cairo_close_path(cr);
  FillVertical(cr, 1090, 1280, skin, Darker(skin, 0.1));
  cairo_move_to(cr, -40, 1280);
  cairo_curve_to(cr, -30, 1200, 60, 1175, 170, 1165);
  cairo_curve_to(cr, 250, 1240, 470, 1240, 550, 1165);
  cairo_curve_to(cr, 660, 1175, 750, 1200, 760, 1280);
  cairo_close_path(cr);
  FillVertical(cr, 1165, 1280, Hex(s.top), Darker(Hex(s.top), 0.12));
  // A dainty necklace.
  cairo_arc(cr, kCx, 1040, 150, 0.35 * M_PI, 0.65 * M_PI);
  SetColor(cr, Hex("#f2c94c"));
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);

  HeartPath(cr, kCx, 1190, 22);
  SetColor(cr, Hex("#f2c94c"));
  cairo_fill(cr);

  // Ears, then the face.
  for (int side : {-1, 1}) {
    Ellipse(cr, kCx + side * 276, 600, 40, 70);
    SetColor(cr, Darker(skin, 0.06));
    cairo_fill(cr);
    Ellipse(cr, kCx + side * 280, 600, 20, 44);
    SetColor(cr, Darker(skin, 0.2), 0.5);
    cairo_fill(cr);
  }
  FacePath(cr);
  cairo_pattern_t* shade = cairo_pattern_create_radial(kCx, 560, 80, kCx, 620, 480);
  const Rgb edge = Darker(skin, 0.12);
  cairo_pattern_add_color_stop_rgb(shade, 0, Lighter(skin, 0.06).r, Lighter(skin, 0.06).g,
                                   Lighter(skin, 0.06).b);
  cairo_pattern_add_color_stop_rgb(shade, 1, edge.r, edge.g, edge.b);
  FillWith(cr, shade);
  // Shade under the jaw onto the neck is drawn by the neck gradient; cheeks get blush.
  cairo_save(cr);
  FacePath(cr);
  cairo_clip(cr);
  for (int side : {-1, 1}) SoftGlow(cr, kCx + side * 178, 660, 90, Hex("#ff8fa3"), 0.28);
  SoftGlow(cr, kCx, 960, 90, Lighter(skin, 0.2), 0.25);  // chin highlight
  cairo_restore(cr);

  Eye(cr, 228, 500, -1, s);
  Eye(cr, 492, 500, 1, s);
  Brow(cr, 232, 404, -1, Hex(s.hair));
  Brow(cr, 488, 404, 1, Hex(s.hair));
  Nose(cr, skin);

  if (with_lips) {
    const Canvas lips = BareLips(Hex(s.lips));
    c.Blit(lips, geometry::kLipsLeftOnScreen, geometry::kLipsTopOnScreen, lips.width(), lips.height());
  }
  HairFront(cr, s, rng);
  return c;
}

// The photo frame card: the face in a rounded window of a white card with a soft shadow. Without
// lips, the lips area is cut out so the painted lips show through from below.
Canvas Card(const FaceStyle& s, int number, bool with_lips) {
  using namespace geometry;
  Canvas c(kCardWidth, kCardHeight);
  cairo_t* cr = c.cr();
  SoftShadow(cr, 14, 12, kCardWidth - 28, kCardHeight - 28, 30, 12, 0.35);
  RoundedRect(cr, 14, 12, kCardWidth - 28, kCardHeight - 28, 30);
  FillVertical(cr, 12, kCardHeight - 16, Hex("#ffffff"), Hex("#fff2f6"));
  const Canvas face = FacePicture(s, number, true);
  cairo_save(cr);
  RoundedRect(cr, kCardWindowLeft, kCardWindowTop, kCardWindowWidth, kCardWindowHeight, 22);
  cairo_clip(cr);
  cairo_translate(cr, kCardWindowLeft, kCardWindowTop - kCardCropTop * kCardFaceScale);
  cairo_scale(cr, kCardFaceScale, kCardFaceScale);
  cairo_set_source_surface(cr, face.surface(), 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
  cairo_paint(cr);
  cairo_restore(cr);
  RoundedRect(cr, kCardWindowLeft, kCardWindowTop, kCardWindowWidth, kCardWindowHeight, 22);
  SetColor(cr, Hex("#f7c6d6"));
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  // The caption strip: hearts and the game's name.
  const double cy = kCardWindowTop + kCardWindowHeight + 44;
  for (int side : {-1, 1}) {
    HeartPath(cr, kCardWidth / 2.0 + side * 150, cy, 26);
    SetColor(cr, Hex("#ff7aa8"));
    cairo_fill(cr);
  }
  CenteredText(cr, "Lip Studio", kCardWidth / 2.0, cy, 34, true);
  SetColor(cr, Hex("#e0457b"));
  cairo_fill(cr);
  if (!with_lips) {
    cairo_save(cr);
    cairo_translate(cr, kCardLipsX - kLipsWidth * kCardFaceScale / 2,
                    kCardLipsYFromTop - kLipsHeight * kCardFaceScale / 2);
    cairo_scale(cr, kCardFaceScale, kCardFaceScale);
    cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
    cairo_set_source_surface(cr, LipsMask().surface(), 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
  }
  return c;
}

Canvas LoadingBackground(int k) {
  // Pastel backdrops with the logo's motif: lipsticks, kisses and hearts in a loose pattern.
  const char* tops[] = {"#ffd6e6", "#e2d6fa", "#cdeee2", "#ffe4cc", "#d6e8ff"};
  const char* bottoms[] = {"#fff4f8", "#f8f4ff", "#f2fbf7", "#fff7ef", "#f3f8ff"};
  Canvas c(geometry::kScreenWidth, geometry::kScreenHeight);
  cairo_t* cr = c.cr();
  Random rng("loading/" + std::to_string(k));
  const Rgb top = Hex(tops[k - 1]);
  cairo_rectangle(cr, 0, 0, geometry::kScreenWidth, geometry::kScreenHeight);
  FillVertical(cr, 0, geometry::kScreenHeight, top, Hex(bottoms[k - 1]));
  for (int i = 0; i < 10; ++i)
    SoftGlow(cr, rng.Range(0, 720), rng.Range(0, 1280), rng.Range(80, 200), {1, 1, 1}, 0.5);
  for (int row = 0; row < 9; ++row) {
    for (int col = 0; col < 4; ++col) {
      const double x = col * 200 + (row % 2) * 100 + 40, y = row * 150 + 60;
      const Rgb motif = Darker(top, 0.08);
      switch ((row + col + k) % 3) {
        case 0: {
          cairo_save(cr);
          cairo_translate(cr, x - 36, y - 18);
          cairo_scale(cr, 0.2, 0.2);
          LipsOutlinePath(cr);
          cairo_restore(cr);
          SetColor(cr, motif, 0.9);
          cairo_fill(cr);
          break;
        }
        case 1:
          HeartPath(cr, x, y, 34);
          SetColor(cr, motif, 0.9);
          cairo_fill(cr);
          break;
        default:
          cairo_save(cr);
          cairo_translate(cr, x, y);
          cairo_rotate(cr, 0.5);
          RoundedRect(cr, -12, -4, 24, 40, 4);
          RoundedRect(cr, -9, -30, 18, 28, 6);
          cairo_restore(cr);
          SetColor(cr, motif, 0.9);
          cairo_fill(cr);
          break;
      }
    }
  }
  return c;
}

// The portrait for every screen shape: the reference picture in the middle, its top and bottom
// rows carried on over the margins (the backdrop above, the shoulders and top below).
Canvas TallFacePicture(const FaceStyle& s, int number) {
  const Canvas face = FacePicture(s, number, true);
  Canvas c(geometry::kScreenWidth, geometry::kFacePictureHeight);
  cairo_t* cr = c.cr();
  cairo_set_source_surface(cr, face.surface(), 0, geometry::kFaceMargin);
  cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
  cairo_paint(cr);
  return c;
}

}  // namespace

Canvas FacePortrait(int number) {
  const auto& faces = FaceStyles();
  const int k = number < 1 || number > static_cast<int>(faces.size()) ? 1 : number;
  return FacePicture(faces[k - 1], k, true);
}

std::vector<Recipe> FaceRecipes() {
  std::vector<Recipe> out;
  const auto& faces = FaceStyles();
  for (size_t i = 0; i < faces.size(); ++i) {
    const FaceStyle s = faces[i];
    const int n = static_cast<int>(i + 1);
    const std::string id = std::to_string(n);
    const std::string key = std::string(kLipsVersion) + kFaceVersion + s.skin + s.lips + s.hair + s.eyes +
                            std::to_string(static_cast<int>(s.style)) + s.backdrop_top + s.top;
    out.push_back(PictureRecipe("bg/Faces/" + id, key + "/tall", [s, n] { return TallFacePicture(s, n); }));
    out.push_back(PictureRecipe("bg/Faces/0" + id, key + "/sprite", [s] { return BareLips(Hex(s.lips)); }));
    out.push_back(PictureRecipe("03 Level/SS/" + id, key + "/card", [s, n] { return Card(s, n, true); }));
    out.push_back(
        PictureRecipe("03 Level/SS/0" + id, key + "/card-open", [s, n] { return Card(s, n, false); }));
  }
  for (int k = 1; k <= 5; ++k) {
    out.push_back(PictureRecipe("0 loading/bg/bg" + std::to_string(k),
                                std::string(kLipsVersion) + "loading-1",
                                [k] { return LoadingBackground(k); }));
  }
  return out;
}

}  // namespace lip::content
