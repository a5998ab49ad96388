// The interface kit (buttons, panels, bars, icons, logo, category cards), the brush and stamps,
// and the particle pictures. Soft pastel, rounded, with gentle shadows and gloss.
#include <cmath>
#include <functional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "canvas.h"
#include "interface.h"
#include "lips.h"
#include "palette.h"
#include "random.h"
#include "recipe.h"

namespace lip::content {

namespace {

constexpr const char* kUiVersion = "ui-2/";

const Rgb kInk = {0.36, 0.2, 0.33};  // the dark plum of icon glyphs and text

struct ButtonColour {
  const char* name;
  const char* hex;
};
const ButtonColour kButtonColours[] = {{"pink", "#ffb3cf"},  {"mint", "#9fe3c9"}, {"lilac", "#d9c2ef"},
                                       {"peach", "#ffc4a6"}, {"blue", "#a9cff5"}, {"yellow", "#ffcf5c"}};

Canvas Button(Rgb c, bool pressed) {
  const double w = 320, h = 110, r = 50;
  Canvas canvas(static_cast<int>(w), static_cast<int>(h));
  cairo_t* cr = canvas.cr();
  const double lift = pressed ? 2 : 8;  // pressed buttons sink onto their base
  RoundedRect(cr, 4, 10, w - 8, h - 14, r);
  SetColor(cr, Darker(c, 0.22));
  cairo_fill(cr);
  const double top = 10 - lift + (pressed ? 6 : 0);
  RoundedRect(cr, 4, top, w - 8, h - 14, r);
  FillVertical(cr, top, top + h - 14, Lighter(c, pressed ? 0.05 : 0.25), pressed ? Darker(c, 0.06) : c);
  RoundedRect(cr, 24, top + 8, w - 48, (h - 14) * 0.36, r * 0.5);
  cairo_set_source_rgba(cr, 1, 1, 1, pressed ? 0.18 : 0.35);
  cairo_fill(cr);
  return canvas;
}

Canvas Panel(int w, int h, bool header) {
  Canvas canvas(w, h);
  cairo_t* cr = canvas.cr();
  SoftShadow(cr, 16, 16, w - 32, h - 32, 40, 14, 0.3);
  RoundedRect(cr, 16, 16, w - 32, h - 32, 40);
  FillVertical(cr, 16, h - 16, Hex("#ffffff"), Hex("#fff3f8"));
  RoundedRect(cr, 16, 16, w - 32, h - 32, 40);
  SetColor(cr, Hex("#ffc6da"));
  cairo_set_line_width(cr, 5);
  cairo_stroke(cr);
  if (header) {
    cairo_save(cr);
    RoundedRect(cr, 16, 16, w - 32, h - 32, 40);
    cairo_clip(cr);
    cairo_rectangle(cr, 0, 0, w, 120);
    FillVertical(cr, 0, 120, Hex("#ffa3c4"), Hex("#ff7aa8"));
    for (int i = 0; i < 12; ++i) {
      Circle(cr, 30 + i * (w - 60) / 11.0, 120, 14);
      SetColor(cr, Hex("#ff7aa8"));
      cairo_fill(cr);
    }
    cairo_restore(cr);
  }
  return canvas;
}

Canvas TopBar() {
  Canvas canvas(720, 150);
  cairo_t* cr = canvas.cr();
  RoundedRect(cr, -40, -40, 800, 180, 44);
  FillWith(cr, LinearGradient(0, 0, 720, 0, Hex("#ffb3cf"), Hex("#c9b3f5")));
  RoundedRect(cr, -40, -40, 800, 180, 44);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.6);
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  return canvas;
}

Canvas ProgressFrame() {
  Canvas canvas(440, 52);
  cairo_t* cr = canvas.cr();
  RoundedRect(cr, 2, 2, 436, 48, 24);
  SetColor(cr, Hex("#fff6fa"));
  cairo_fill_preserve(cr);
  SetColor(cr, Hex("#ff9ec2"));
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  RoundedRect(cr, 8, 8, 424, 36, 18);
  SetColor(cr, Hex("#f4dbe6"));
  cairo_fill(cr);
  return canvas;
}

Canvas ProgressFill() {
  Canvas canvas(424, 36);
  cairo_t* cr = canvas.cr();
  RoundedRect(cr, 0, 0, 424, 36, 18);
  FillWith(cr, LinearGradient(0, 0, 424, 0, Hex("#ff7aa8"), Hex("#c48cf0")));
  cairo_save(cr);
  RoundedRect(cr, 0, 0, 424, 36, 18);
  cairo_clip(cr);
  for (int i = -2; i < 30; ++i) {
    cairo_move_to(cr, i * 24, 36);
    cairo_line_to(cr, i * 24 + 12, 36);
    cairo_line_to(cr, i * 24 + 30, 0);
    cairo_line_to(cr, i * 24 + 18, 0);
    cairo_close_path(cr);
  }
  cairo_set_source_rgba(cr, 1, 1, 1, 0.18);
  cairo_fill(cr);
  RoundedRect(cr, 10, 4, 404, 10, 5);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
  cairo_fill(cr);
  cairo_restore(cr);
  return canvas;
}

// ---------------------------------------------------------------------------------------------
// Icons: glyphs drawn in a 96 x 96 box; most sit on a round white badge.

void Badge(cairo_t* cr) {
  for (int i = 4; i >= 1; --i) {
    Circle(cr, 48, 50, 42 + i);
    cairo_set_source_rgba(cr, 0.4, 0.15, 0.3, 0.05);
    cairo_fill(cr);
  }
  Circle(cr, 48, 48, 42);
  FillVertical(cr, 6, 90, Hex("#ffffff"), Hex("#ffe6f0"));
  Circle(cr, 48, 48, 42);
  SetColor(cr, Hex("#ffb3cf"));
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
}

void Ink(cairo_t* cr, double width = 7) {
  SetColor(cr, kInk);
  cairo_set_line_width(cr, width);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
}

void Speaker(cairo_t* cr) {
  PolygonPath(cr, {{24, 40}, {36, 40}, {50, 28}, {50, 68}, {36, 56}, {24, 56}});
  SetColor(cr, kInk);
  cairo_fill(cr);
}

void Phone(cairo_t* cr) {
  RoundedRect(cr, 34, 22, 28, 52, 6);
  Ink(cr, 5);
  cairo_stroke(cr);
  cairo_move_to(cr, 44, 66);
  cairo_line_to(cr, 52, 66);
  cairo_stroke(cr);
}

void Slash(cairo_t* cr) {
  cairo_move_to(cr, 24, 24);
  cairo_line_to(cr, 72, 72);
  SetColor(cr, Hex("#ff5c8a"));
  cairo_set_line_width(cr, 7);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
}

void Arrow(cairo_t* cr, int dir) {
  cairo_move_to(cr, 48 + dir * -8, 28);
  cairo_line_to(cr, 48 + dir * 12, 48);
  cairo_line_to(cr, 48 + dir * -8, 68);
  Ink(cr, 9);
  cairo_stroke(cr);
}

void Coin(cairo_t* cr, double x, double y, double r) {
  Circle(cr, x, y + r * 0.1, r);
  SetColor(cr, Hex("#d99a1e"));
  cairo_fill(cr);
  Circle(cr, x, y, r);
  FillWith(cr, LinearGradient(x - r, y - r, x + r, y + r, Hex("#ffe680"), Hex("#f2b01e")));
  Circle(cr, x, y, r * 0.72);
  SetColor(cr, Hex("#e8a317"), 0.9);
  cairo_set_line_width(cr, r * 0.08);
  cairo_stroke(cr);
  StarPath(cr, x, y, r * 0.42, r * 0.2);
  SetColor(cr, Hex("#fff4c2"));
  cairo_fill(cr);
}

void Hand(cairo_t* cr) {
  // A pointing hand, finger up-left, in a warm light skin with a plum outline.
  cairo_save(cr);
  cairo_translate(cr, 48, 52);
  cairo_rotate(cr, -0.35);
  RoundedRect(cr, -10, -44, 20, 50, 10);  // index finger
  RoundedRect(cr, -24, -6, 50, 46, 16);   // palm
  RoundedRect(cr, 8, -14, 18, 30, 9);     // curled fingers
  RoundedRect(cr, -34, 0, 18, 28, 9);     // thumb
  cairo_path_t* shape = cairo_copy_path(cr);
  SetColor(cr, Hex("#ffd9c2"));
  cairo_fill(cr);
  cairo_append_path(cr, shape);
  Ink(cr, 3.5);
  cairo_stroke(cr);
  cairo_path_destroy(shape);
  RoundedRect(cr, -10, -44, 20, 50, 10);
  SetColor(cr, Hex("#ffd9c2"));
  cairo_fill(cr);
  RoundedRect(cr, -10, -44, 20, 50, 10);
  Ink(cr, 3.5);
  cairo_stroke(cr);
  cairo_restore(cr);
}

// A gold star with an amber rim, centred across the icon box at height `y`.
void GoldStar(cairo_t* cr, double y, double outer, double inner) {
  StarPath(cr, 48, y, outer, inner);
  FillVertical(cr, y - outer, y + outer, Hex("#ffe680"), Hex("#f7b500"));
  StarPath(cr, 48, y, outer, inner);
  SetColor(cr, Hex("#e89a00"));
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
}

struct Icon {
  const char* name;
  bool badge;
  std::function<void(cairo_t*)> draw;
};

const std::vector<Icon>& Icons() {
  static const std::vector<Icon> kIcons = {
      {"home", true,
       [](cairo_t* cr) {
         cairo_move_to(cr, 22, 48);
         cairo_line_to(cr, 48, 24);
         cairo_line_to(cr, 74, 48);
         Ink(cr);
         cairo_stroke(cr);
         RoundedRect(cr, 30, 46, 36, 28, 5);
         SetColor(cr, kInk);
         cairo_fill(cr);
         RoundedRect(cr, 42, 56, 12, 18, 3);
         SetColor(cr, Hex("#ffb3cf"));
         cairo_fill(cr);
       }},
      {"sound_on", true,
       [](cairo_t* cr) {
         Speaker(cr);
         for (double r : {12.0, 22.0}) {
           cairo_new_sub_path(cr);
           cairo_arc(cr, 50, 48, r, -0.8, 0.8);
         }
         Ink(cr, 5);
         cairo_stroke(cr);
       }},
      {"sound_off", true,
       [](cairo_t* cr) {
         Speaker(cr);
         Slash(cr);
       }},
      {"vibration_on", true,
       [](cairo_t* cr) {
         Phone(cr);
         for (int side : {-1, 1}) {
           cairo_move_to(cr, 48 + side * 22, 36);
           cairo_line_to(cr, 48 + side * 28, 44);
           cairo_line_to(cr, 48 + side * 22, 52);
           cairo_line_to(cr, 48 + side * 28, 60);
         }
         Ink(cr, 4);
         cairo_stroke(cr);
       }},
      {"vibration_off", true,
       [](cairo_t* cr) {
         Phone(cr);
         Slash(cr);
       }},
      {"camera", true,
       [](cairo_t* cr) {
         RoundedRect(cr, 20, 32, 56, 40, 9);
         RoundedRect(cr, 36, 24, 24, 12, 4);
         SetColor(cr, kInk);
         cairo_fill(cr);
         Circle(cr, 48, 52, 13);
         SetColor(cr, Hex("#ffb3cf"));
         cairo_fill(cr);
         Circle(cr, 48, 52, 6);
         SetColor(cr, Hex("#ffffff"));
         cairo_fill(cr);
       }},
      {"share", true,
       [](cairo_t* cr) {
         cairo_move_to(cr, 34, 48);
         cairo_line_to(cr, 62, 32);
         cairo_move_to(cr, 34, 48);
         cairo_line_to(cr, 62, 64);
         Ink(cr, 5);
         cairo_stroke(cr);
         for (auto [x, y] : {std::pair{34.0, 48.0}, std::pair{62.0, 32.0}, std::pair{62.0, 64.0}}) {
           Circle(cr, x, y, 9);
           SetColor(cr, kInk);
           cairo_fill(cr);
         }
       }},
      // The gallery button: two photo cards, the front one with a hill and a heart for a sun.
      {"gallery", true,
       [](cairo_t* cr) {
         cairo_save(cr);
         cairo_translate(cr, 48, 50);
         cairo_rotate(cr, -0.2);
         RoundedRect(cr, -26, -24, 46, 40, 6);
         SetColor(cr, Hex("#c9b3ff"));
         cairo_fill_preserve(cr);
         Ink(cr, 3.5);
         cairo_stroke(cr);
         cairo_restore(cr);
         RoundedRect(cr, 26, 30, 48, 42, 6);
         SetColor(cr, Hex("#ffffff"));
         cairo_fill_preserve(cr);
         Ink(cr, 4);
         cairo_stroke(cr);
         PolygonPath(cr, {{30, 68}, {44, 50}, {54, 60}, {60, 54}, {70, 68}});
         SetColor(cr, Hex("#7cc35a"));
         cairo_fill(cr);
         HeartPath(cr, 60, 36, 12);
         SetColor(cr, Hex("#ff6f9f"));
         cairo_fill(cr);
       }},
      {"close", true,
       [](cairo_t* cr) {
         cairo_move_to(cr, 32, 32);
         cairo_line_to(cr, 64, 64);
         cairo_move_to(cr, 64, 32);
         cairo_line_to(cr, 32, 64);
         Ink(cr, 9);
         cairo_stroke(cr);
       }},
      {"arrow_left", true, [](cairo_t* cr) { Arrow(cr, -1); }},
      {"arrow_right", true, [](cairo_t* cr) { Arrow(cr, 1); }},
      {"back", true,
       [](cairo_t* cr) {
         cairo_move_to(cr, 40, 30);
         cairo_line_to(cr, 24, 46);
         cairo_line_to(cr, 40, 62);
         cairo_move_to(cr, 26, 46);
         cairo_curve_to(cr, 60, 46, 72, 52, 70, 70);
         Ink(cr, 7);
         cairo_stroke(cr);
       }},
      {"undo", true,
       [](cairo_t* cr) {
         cairo_arc_negative(cr, 50, 52, 20, -0.2, -M_PI * 1.15);
         Ink(cr, 7);
         cairo_stroke(cr);
         cairo_move_to(cr, 22, 32);
         cairo_line_to(cr, 30, 50);
         cairo_line_to(cr, 44, 38);
         cairo_close_path(cr);
         SetColor(cr, kInk);
         cairo_fill(cr);
       }},
      {"clear", true,
       [](cairo_t* cr) {
         RoundedRect(cr, 30, 34, 36, 40, 5);
         SetColor(cr, kInk);
         cairo_fill(cr);
         RoundedRect(cr, 24, 26, 48, 8, 3);
         cairo_fill(cr);
         RoundedRect(cr, 40, 20, 16, 8, 3);
         cairo_fill(cr);
         for (double x : {40.0, 48.0, 56.0}) {
           cairo_move_to(cr, x, 42);
           cairo_line_to(cr, x, 66);
         }
         SetColor(cr, Hex("#ffb3cf"));
         cairo_set_line_width(cr, 3);
         cairo_stroke(cr);
       }},
      {"eraser", true,
       [](cairo_t* cr) {
         // A block eraser lying aslant: its pink rubber end down to the left, a streak it cleared.
         cairo_save(cr);
         cairo_translate(cr, 50, 46);
         cairo_rotate(cr, -M_PI / 4);
         RoundedRect(cr, -26, -12, 52, 24, 6);
         SetColor(cr, kInk);
         cairo_fill(cr);
         RoundedRect(cr, -26, -12, 22, 24, 6);
         SetColor(cr, Hex("#ffb3cf"));
         cairo_fill(cr);
         cairo_restore(cr);
         cairo_move_to(cr, 18, 76);
         cairo_line_to(cr, 52, 76);
         Ink(cr, 4);
         cairo_stroke(cr);
       }},
      {"play", true,
       [](cairo_t* cr) {
         cairo_move_to(cr, 38, 28);
         cairo_line_to(cr, 70, 48);
         cairo_line_to(cr, 38, 68);
         cairo_close_path(cr);
         SetColor(cr, kInk);
         cairo_fill_preserve(cr);
         Ink(cr, 6);
         cairo_stroke(cr);
       }},
      {"video", true,
       [](cairo_t* cr) {
         RoundedRect(cr, 18, 30, 44, 36, 8);
         SetColor(cr, kInk);
         cairo_fill(cr);
         cairo_move_to(cr, 62, 44);
         cairo_line_to(cr, 78, 34);
         cairo_line_to(cr, 78, 62);
         cairo_line_to(cr, 62, 52);
         cairo_close_path(cr);
         cairo_fill(cr);
         cairo_move_to(cr, 34, 38);
         cairo_line_to(cr, 48, 48);
         cairo_line_to(cr, 34, 58);
         cairo_close_path(cr);
         SetColor(cr, Hex("#ffffff"));
         cairo_fill(cr);
       }},
      {"gift", true,
       [](cairo_t* cr) {
         // Shrunk onto the badge, like the other round buttons of the selection.
         cairo_save(cr);
         cairo_translate(cr, 48, 50);
         cairo_scale(cr, 0.68, 0.68);
         cairo_translate(cr, -48, -50);
         RoundedRect(cr, 16, 44, 64, 42, 6);
         FillVertical(cr, 44, 86, Hex("#ff8fb8"), Hex("#e95d92"));
         RoundedRect(cr, 12, 32, 72, 16, 5);
         SetColor(cr, Hex("#ff7aa8"));
         cairo_fill(cr);
         cairo_rectangle(cr, 42, 32, 12, 54);
         SetColor(cr, Hex("#ffd86b"));
         cairo_fill(cr);
         for (int side : {-1, 1}) {
           cairo_move_to(cr, 48, 32);
           cairo_curve_to(cr, 48 + side * 10, 10, 48 + side * 30, 14, 48 + side * 18, 30);
           cairo_close_path(cr);
         }
         SetColor(cr, Hex("#ffd86b"));
         cairo_fill(cr);
         cairo_restore(cr);
       }},
      // The settings button: a plum cog on the round badge.
      {"settings", true,
       [](cairo_t* cr) {
         const int teeth = 8;
         for (int i = 0; i < teeth; ++i) {
           cairo_save(cr);
           cairo_translate(cr, 48, 48);
           cairo_rotate(cr, i * 2 * M_PI / teeth);
           RoundedRect(cr, -6, -30, 12, 14, 3);
           cairo_restore(cr);
         }
         Circle(cr, 48, 48, 20);
         SetColor(cr, kInk);
         cairo_fill(cr);
         Circle(cr, 48, 48, 8);
         SetColor(cr, Hex("#ffffff"));
         cairo_fill(cr);
       }},
      // The rate-us button: a gold star on the round badge.
      {"rate", true, [](cairo_t* cr) { GoldStar(cr, 50, 30, 14); }},
      {"coin", false, [](cairo_t* cr) { Coin(cr, 48, 46, 38); }},
      {"star", false, [](cairo_t* cr) { GoldStar(cr, 52, 42, 20); }},
      {"lock", false,
       [](cairo_t* cr) {
         cairo_arc(cr, 48, 40, 18, M_PI, 2 * M_PI);
         cairo_line_to(cr, 66, 48);
         cairo_move_to(cr, 30, 48);
         cairo_line_to(cr, 30, 40);
         SetColor(cr, Hex("#b8a7c9"));
         cairo_set_line_width(cr, 9);
         cairo_stroke(cr);
         RoundedRect(cr, 20, 44, 56, 44, 10);
         FillVertical(cr, 44, 88, Hex("#ffcf5c"), Hex("#f2a81e"));
         Circle(cr, 48, 62, 7);
         cairo_rectangle(cr, 45, 62, 6, 14);
         SetColor(cr, Hex("#8a5a10"));
         cairo_fill(cr);
       }},
      {"hand", false, [](cairo_t* cr) { Hand(cr); }},
      // A setting that is off: the check mark's disc, empty.
      {"unchecked", false,
       [](cairo_t* cr) {
         Circle(cr, 48, 48, 38);
         SetColor(cr, Hex("#f4eef7"));
         cairo_fill_preserve(cr);
         SetColor(cr, Hex("#b8a7c9"));
         cairo_set_line_width(cr, 6);
         cairo_stroke(cr);
       }},
      // A star the match score did not give: the gold star's shape in pale lilac.
      {"star_empty", false,
       [](cairo_t* cr) {
         StarPath(cr, 48, 52, 42, 20);
         SetColor(cr, Hex("#e6dcef"));
         cairo_fill_preserve(cr);
         SetColor(cr, Hex("#b8a7c9"));
         cairo_set_line_width(cr, 3);
         cairo_stroke(cr);
       }},
      // The ring round a picked swatch: white with a plum rim, so it shows on any colour.
      {"ring", false,
       [](cairo_t* cr) {
         Circle(cr, 48, 48, 42);
         SetColor(cr, Hex("#5b2346"));
         cairo_set_line_width(cr, 10);
         cairo_stroke(cr);
         Circle(cr, 48, 48, 42);
         SetColor(cr, Hex("#ffffff"));
         cairo_set_line_width(cr, 5);
         cairo_stroke(cr);
       }},
      // The done mark of a finished level: a white tick on a mint disc.
      {"check", false,
       [](cairo_t* cr) {
         Circle(cr, 48, 48, 40);
         FillVertical(cr, 8, 88, Hex("#6fe3b0"), Hex("#23a86f"));
         Circle(cr, 48, 48, 40);
         SetColor(cr, Hex("#ffffff"));
         cairo_set_line_width(cr, 5);
         cairo_stroke(cr);
         cairo_move_to(cr, 28, 50);
         cairo_line_to(cr, 42, 64);
         cairo_line_to(cr, 68, 34);
         cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
         cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
         cairo_set_line_width(cr, 10);
         cairo_stroke(cr);
       }},
  };
  return kIcons;
}

Canvas IconPicture(const Icon& icon) {
  Canvas c(96, 96);
  if (icon.badge) Badge(c.cr());
  icon.draw(c.cr());
  return c;
}

Canvas Dot(bool active) {
  Canvas c(32, 32);
  cairo_t* cr = c.cr();
  Circle(c.cr(), 16, 16, active ? 13 : 10);
  SetColor(cr, active ? Hex("#ff6f9f") : Hex("#f3c6d8"));
  cairo_fill(cr);
  if (active) {
    Circle(cr, 12, 12, 4);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.6);
    cairo_fill(cr);
  }
  return c;
}

// ---------------------------------------------------------------------------------------------
// Logo and category cards

void Lipstick(cairo_t* cr, double x, double y, double scale, double angle) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, angle);
  cairo_scale(cr, scale, scale);
  // Bullet, collar, case.
  cairo_move_to(cr, -16, 0);
  cairo_line_to(cr, -16, -40);
  cairo_curve_to(cr, -16, -58, 4, -72, 16, -76);
  cairo_line_to(cr, 16, 0);
  cairo_close_path(cr);
  FillWith(cr, LinearGradient(-16, 0, 16, 0, Hex("#ff4f8b"), Hex("#c2185b")));
  cairo_rectangle(cr, -20, 0, 40, 18);
  FillWith(cr, LinearGradient(-20, 0, 20, 0, Hex("#fff1b8"), Hex("#d4a017")));
  RoundedRect(cr, -24, 18, 48, 64, 6);
  FillWith(cr, LinearGradient(-24, 0, 24, 0, Hex("#ffb3cf"), Hex("#e0609a")));
  cairo_rectangle(cr, -16, 24, 6, 52);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.4);
  cairo_fill(cr);
  cairo_restore(cr);
}

Canvas Logo() {
  Canvas c(640, 320);
  cairo_t* cr = c.cr();
  SoftGlow(cr, 320, 160, 300, Hex("#ffffff"), 0.7);
  Lipstick(cr, 110, 170, 1.3, -0.35);
  // The name: a thick white outline, a pink gradient fill, a soft drop shadow.
  for (int pass = 0; pass < 3; ++pass) {
    cairo_save(cr);
    if (pass == 0) cairo_translate(cr, 0, 6);
    CenteredText(cr, "Lip", 360, 110, 118, true);
    CenteredText(cr, "Studio", 380, 236, 96, true);
    if (pass == 0) {
      cairo_set_source_rgba(cr, 0.6, 0.1, 0.35, 0.25);
      cairo_set_line_width(cr, 22);
      cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
      cairo_stroke(cr);
    } else if (pass == 1) {
      cairo_set_source_rgb(cr, 1, 1, 1);
      cairo_set_line_width(cr, 20);
      cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
      cairo_stroke(cr);
    } else {
      FillVertical(cr, 50, 290, Hex("#ff7aa8"), Hex("#b04fd6"));
    }
    cairo_restore(cr);
  }
  // A kiss mark dotting the scene and a few glints.
  ShadedLipsAt(cr, 520, 40, 0.28, Hex("#e3264f"), 0.25);
  for (auto [x, y, s] : {std::tuple{210.0, 40.0, 14.0}, {600.0, 200.0, 12.0}, {250.0, 290.0, 10.0}}) {
    GlintPath(cr, x, y, s);
    SetColor(cr, Hex("#ffd86b"));
    cairo_fill(cr);
  }
  return c;
}

// The house ad of the game's own ad kit: an invitation to free style on a tall card.
Canvas HouseAd() {
  const int w = 600, h = 860;
  Canvas c(w, h);
  cairo_t* cr = c.cr();
  Random rng("ads/house");
  SoftShadow(cr, 16, 16, w - 32, h - 32, 48, 12, 0.35);
  RoundedRect(cr, 16, 12, w - 32, h - 32, 48);
  FillVertical(cr, 12, h - 20, Hex("#b3a7f5"), Hex("#ffc2dc"));
  cairo_save(cr);
  RoundedRect(cr, 16, 12, w - 32, h - 32, 48);
  cairo_clip(cr);
  for (int i = 0; i < 26; ++i) {
    GlintPath(cr, rng.Range(30, w - 30), rng.Range(30, h - 30), rng.Range(6, 16));
    cairo_set_source_rgba(cr, 1, 1, 1, rng.Range(0.45, 0.9));
    cairo_fill(cr);
  }
  SoftGlow(cr, w / 2.0, 420, 260, Hex("#ffffff"), 0.55);
  cairo_restore(cr);
  ShadedLipsAt(cr, 150, 300, 1.0, Hex("#e3264f"), 0.3);
  Lipstick(cr, 470, 560, 1.6, 0.4);
  Lipstick(cr, 130, 600, 1.2, -0.5);
  // The badge every ad carries.
  RoundedRect(cr, 40, 36, 76, 44, 12);
  cairo_set_source_rgba(cr, 0.23, 0.16, 0.27, 0.8);
  cairo_fill(cr);
  CenteredText(cr, "AD", 78, 68, 28, true);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_fill(cr);
  return c;
}

struct CategoryCard {
  const char* name;
  const char* label;
  const char* top;
  const char* bottom;
};

const CategoryCard kCategoryCards[] = {
    {"galaxy", "Galaxy", "#2b2a6e", "#7a4fc0"},     {"nature", "Nature", "#7fd6a5", "#cdeec0"},
    {"patterns", "Patterns", "#ffb3cf", "#ffe3ee"}, {"sweet", "Sweet", "#ff9ec4", "#ffd6a8"},
    {"special", "Special", "#f6d365", "#fda085"},   {"freestyle", "Free Style", "#b3a7f5", "#f7c6e0"},
    {"match", "Match", "#78c8ee", "#c8f0e6"},
};

// A category's card; with `plate`, a white name plate low on it for the label its button draws
// over it as text (a name baked into the picture would shrink with the card past reading).
Canvas CategoryPicture(const CategoryCard& card, bool plate) {
  const int w = 320, h = 320;
  Canvas c(w, h);
  cairo_t* cr = c.cr();
  Random rng(std::string("category/") + card.name);
  SoftShadow(cr, 14, 14, w - 28, h - 28, 44, 10, 0.3);
  RoundedRect(cr, 14, 12, w - 28, h - 28, 44);
  FillVertical(cr, 12, h - 16, Hex(card.top), Hex(card.bottom));
  cairo_save(cr);
  RoundedRect(cr, 14, 12, w - 28, h - 28, 44);
  cairo_clip(cr);
  const std::string name = card.name;
  if (name == "galaxy") {
    for (int i = 0; i < 40; ++i) {
      Circle(cr, rng.Range(14, w - 14), rng.Range(12, h - 16), rng.Range(0.8, 2.2));
      cairo_set_source_rgba(cr, 1, 1, 1, rng.Range(0.5, 1));
      cairo_fill(cr);
    }
    SoftGlow(cr, 110, 110, 110, Hex("#e36fd0"), 0.5);
    Circle(cr, 220, 90, 34);
    SetColor(cr, Hex("#ffd86b"));
    cairo_fill(cr);
    cairo_save(cr);
    cairo_translate(cr, 220, 90);
    cairo_scale(cr, 1, 0.3);
    cairo_arc(cr, 0, 0, 56, 0, 2 * M_PI);
    cairo_restore(cr);
    SetColor(cr, Hex("#ff9ec4"));
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
  } else if (name == "nature") {
    for (int i = 0; i < 7; ++i) {
      LeafPath(cr, 40 + i * 40, 250, 70, 20, -M_PI / 2 + (i - 3) * 0.25);
      SetColor(cr, Hex(i % 2 ? "#3fa86b" : "#5cc98a"));
      cairo_fill(cr);
    }
    for (int i = 0; i < 3; ++i) {
      const double x = 80 + i * 80, y = 90 + (i % 2) * 30;
      for (int k = 0; k < 6; ++k)
        Circle(cr, x + 18 * std::cos(k * M_PI / 3), y + 18 * std::sin(k * M_PI / 3), 13);
      SetColor(cr, Hex("#ffffff"));
      cairo_fill(cr);
      Circle(cr, x, y, 10);
      SetColor(cr, Hex("#ffc93c"));
      cairo_fill(cr);
    }
  } else if (name == "patterns") {
    cairo_save(cr);
    cairo_rotate(cr, -0.5);
    for (int i = -10; i < 20; ++i) cairo_rectangle(cr, i * 40.0, -200, 16, 800);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.55);
    cairo_fill(cr);
    cairo_restore(cr);
    for (int i = 0; i < 6; ++i) {
      HeartPath(cr, 60 + (i % 3) * 100, 80 + (i / 3) * 90, 40);
      SetColor(cr, Hex("#ff5c8a"));
      cairo_fill(cr);
    }
  } else if (name == "sweet") {
    for (int i = 0; i < 40; ++i) {
      cairo_save(cr);
      cairo_translate(cr, rng.Range(20, w - 20), rng.Range(20, h - 80));
      cairo_rotate(cr, rng.Range(0, M_PI));
      RoundedRect(cr, -8, -3, 16, 6, 3);
      const char* candy[] = {"#ffffff", "#ffd54f", "#7fd6e0", "#b68cf0", "#ff6fa5"};
      SetColor(cr, Hex(candy[rng.Below(5)]));
      cairo_fill(cr);
      cairo_restore(cr);
    }
    Circle(cr, 160, 120, 64);
    SetColor(cr, Hex("#ff6fa5"));
    cairo_fill(cr);
    cairo_move_to(cr, 160, 120);
    for (double t = 0; t < 5 * M_PI; t += 0.15)
      cairo_line_to(cr, 160 + t * 3.8 * std::cos(t), 120 + t * 3.8 * std::sin(t));
    SetColor(cr, Hex("#fff0f6"));
    cairo_set_line_width(cr, 9);
    cairo_stroke(cr);
  } else if (name == "special") {
    DrawGem(cr, "round", 100, 110, 90);
    DrawGem(cr, "heart", 220, 100, 80);
    DrawGem(cr, "star", 170, 190, 50);
  } else if (name == "freestyle") {
    ShadedLipsAt(cr, 60, 60, 0.55, Hex("#e0338f"));
    Lipstick(cr, 250, 150, 0.9, 0.5);
  } else {  // match
    for (int side : {0, 1}) {
      ShadedLipsAt(cr, 30 + side * 140, 80 + side * 40, 0.36, Hex(side ? "#c2183a" : "#f59ac0"));
    }
  }
  if (plate) {
    RoundedRect(cr, 20, h - 104, w - 40, 68, 34);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.92);
    cairo_fill(cr);
  }
  cairo_restore(cr);
  RoundedRect(cr, 14, 12, w - 28, h - 28, 44);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.8);
  cairo_set_line_width(cr, 6);
  cairo_stroke(cr);
  return c;
}

// ---------------------------------------------------------------------------------------------
// Brush, stamps, particles

Canvas Brush() {
  // A lipstick brush: handle on top, metal ferrule, a tapered bristle tip ending at the bottom
  // centre, which is the point that paints.
  Canvas c(120, 360);
  cairo_t* cr = c.cr();
  RoundedRect(cr, 38, 4, 44, 190, 22);
  cairo_pattern_t* p = LinearGradient(38, 0, 82, 0, Hex("#ffb3cf"), Hex("#d94f8a"));
  cairo_pattern_add_color_stop_rgb(p, 0.35, 1, 0.85, 0.92);
  FillWith(cr, p);
  for (double y : {40.0, 150.0}) {
    cairo_rectangle(cr, 38, y, 44, 8);
    SetColor(cr, Hex("#f2c94c"));
    cairo_fill(cr);
  }
  cairo_move_to(cr, 40, 190);
  cairo_line_to(cr, 80, 190);
  cairo_line_to(cr, 74, 262);
  cairo_line_to(cr, 46, 262);
  cairo_close_path(cr);
  p = LinearGradient(40, 0, 80, 0, Hex("#c9ccd6"), Hex("#7d8190"));
  cairo_pattern_add_color_stop_rgb(p, 0.3, 1, 1, 1);
  FillWith(cr, p);
  cairo_move_to(cr, 46, 260);
  cairo_curve_to(cr, 44, 300, 52, 340, 60, 358);
  cairo_curve_to(cr, 68, 340, 76, 300, 74, 260);
  cairo_close_path(cr);
  FillVertical(cr, 260, 358, Hex("#5a3a2e"), Hex("#e0338f"));
  cairo_move_to(cr, 54, 270);
  cairo_curve_to(cr, 53, 300, 56, 325, 59, 345);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
  return c;
}

Canvas BrushTip() {
  // The brush's bristles alone, in shaded greys, on the brush picture's canvas: the game bakes
  // the chosen colour into it (white keeps the colour, grey shades it).
  Canvas c(120, 360);
  cairo_t* cr = c.cr();
  cairo_move_to(cr, 46, 260);
  cairo_curve_to(cr, 44, 300, 52, 340, 60, 358);
  cairo_curve_to(cr, 68, 340, 76, 300, 74, 260);
  cairo_close_path(cr);
  cairo_pattern_t* p = LinearGradient(44, 0, 76, 0, Hex("#d9d9d9"), Hex("#9a9a9a"));
  cairo_pattern_add_color_stop_rgb(p, 0.3, 1, 1, 1);
  FillWith(cr, p);
  cairo_move_to(cr, 54, 270);
  cairo_curve_to(cr, 53, 300, 56, 325, 59, 345);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.6);
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
  return c;
}

Canvas Stamp(bool soft) {
  // Computed per texel rather than drawn, so the fall-off is exact and symmetric.
  Canvas c(64, 64);
  cairo_surface_flush(c.surface());
  uint8_t* data = cairo_image_surface_get_data(c.surface());
  const int stride = cairo_image_surface_get_stride(c.surface());
  for (int y = 0; y < 64; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride);
    for (int x = 0; x < 64; ++x) {
      const double d = std::hypot(x + 0.5 - 32, y + 0.5 - 32) / 32.0;
      double a;
      if (soft) {
        const double t = std::clamp(1.0 - d, 0.0, 1.0);
        a = t * t * (3 - 2 * t);  // smoothstep: full in the middle, zero at the rim
      } else {
        a = std::clamp((31.5 - d * 32.0) + 0.5, 0.0, 1.0);  // one texel of antialiasing
      }
      const auto v = static_cast<uint32_t>(std::lround(a * 255));
      row[x] = (v << 24) | (v << 16) | (v << 8) | v;
    }
  }
  cairo_surface_mark_dirty(c.surface());
  return c;
}

Canvas Particle(const std::string& kind) {
  const int size = kind == "glow" ? 128 : kind == "confetti" ? 32 : 64;
  Canvas c(size, size);
  cairo_t* cr = c.cr();
  const double m = size / 2.0;
  if (kind == "sparkle") {
    SoftGlow(cr, m, m, m, {1, 1, 1}, 0.6);
    GlintPath(cr, m, m, m * 0.95, 0.14);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill(cr);
  } else if (kind == "star") {
    StarPath(cr, m, m + 2, m * 0.95, m * 0.42);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill(cr);
  } else if (kind == "heart") {
    HeartPath(cr, m, m, size * 0.92);
    FillVertical(cr, 2, size - 2, Hex("#ff8fb8"), Hex("#f0386b"));
    Ellipse(cr, m - 12, m - 12, 7, 4);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.6);
    cairo_fill(cr);
  } else if (kind == "confetti") {
    RoundedRect(cr, 4, 10, 24, 12, 3);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill(cr);
  } else {  // glow
    cairo_pattern_t* p = cairo_pattern_create_radial(m, m, 0, m, m, m);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 1);
    cairo_pattern_add_color_stop_rgba(p, 0.3, 1, 1, 1, 0.5);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
  }
  return c;
}

// ---------------------------------------------------------------------------------------------
// The daily calendar: a day's tile, a pile of coins and the last day's chest

// The tile of one day, a pastel card with a light band at the top for its "Day n" label.
Canvas DayTile(Rgb top, Rgb bottom) {
  Canvas c(150, 190);
  cairo_t* cr = c.cr();
  RoundedRect(cr, 4, 8, 142, 178, 22);
  SetColor(cr, Hex("#c98fb0"), 0.45);
  cairo_fill(cr);
  RoundedRect(cr, 4, 4, 142, 176, 22);
  FillVertical(cr, 4, 180, top, bottom);
  RoundedRect(cr, 14, 12, 122, 36, 14);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.55);
  cairo_fill(cr);
  return c;
}

Canvas CoinPile() {
  Canvas c(160, 160);
  cairo_t* cr = c.cr();
  SoftGlow(cr, 80, 84, 70, Hex("#fff3b0"), 0.6);
  for (auto [x, y, r] : {std::tuple{52.0, 104.0, 30.0}, {108.0, 104.0, 30.0}, {80.0, 70.0, 34.0}})
    Coin(cr, x, y, r);
  return c;
}

Canvas Chest() {
  Canvas c(160, 160);
  cairo_t* cr = c.cr();
  SoftGlow(cr, 80, 80, 74, Hex("#fff3b0"), 0.7);
  for (auto [x, y] : {std::pair{58.0, 52.0}, {100.0, 46.0}}) Coin(cr, x, y, 20);
  RoundedRect(cr, 22, 58, 116, 36, 14);  // lid
  FillVertical(cr, 58, 94, Hex("#e08a5a"), Hex("#b3582f"));
  RoundedRect(cr, 22, 88, 116, 56, 10);  // box
  FillVertical(cr, 88, 144, Hex("#c96a3c"), Hex("#8e4220"));
  cairo_rectangle(cr, 22, 86, 116, 8);
  SetColor(cr, Hex("#f2c14e"));
  cairo_fill(cr);
  RoundedRect(cr, 68, 82, 24, 28, 6);  // clasp
  SetColor(cr, Hex("#ffd86b"));
  cairo_fill(cr);
  return c;
}

constexpr std::pair<const char*, const char*> kDayColours[] = {
    {"#ffe3ee", "#ffc2d9"}, {"#fff0d9", "#ffd6a8"}, {"#fffbd6", "#fff0a0"}, {"#e3f8ea", "#bdeccd"},
    {"#e0f2ff", "#b8ddff"}, {"#ece3ff", "#d2c0ff"}, {"#fff3c4", "#ffd36b"}};

}  // namespace

void IconBadge(cairo_t* cr) { Badge(cr); }

std::vector<Recipe> InterfaceRecipes() {
  std::vector<Recipe> out;
  const std::string v = std::string(kLipsVersion) + kUiVersion;
  out.push_back(PictureRecipe("ui/logo", v + "logo", [] { return Logo(); }));
  for (const auto& b : kButtonColours) {
    const Rgb c = Hex(b.hex);
    out.push_back(PictureRecipe(std::string("ui/button_") + b.name, v + "button" + b.hex,
                                [c] { return Button(c, false); }));
    out.push_back(PictureRecipe(std::string("ui/button_") + b.name + "_pressed", v + "button-pressed" + b.hex,
                                [c] { return Button(c, true); }));
  }
  out.push_back(PictureRecipe("ui/panel", v + "panel", [] { return Panel(600, 760, false); }));
  out.push_back(PictureRecipe("ui/dialog", v + "dialog", [] { return Panel(640, 860, true); }));
  out.push_back(PictureRecipe("ui/topbar", v + "topbar", [] { return TopBar(); }));
  out.push_back(PictureRecipe("ui/progress_frame", v + "progress-frame", [] { return ProgressFrame(); }));
  out.push_back(PictureRecipe("ui/progress_fill", v + "progress-fill", [] { return ProgressFill(); }));
  for (size_t i = 0; i < Icons().size(); ++i) {
    // A badged icon keys differently, so a glyph moved onto the badge is drawn again.
    const std::string key = v + (Icons()[i].badge ? "icon-badged" : "icon") + Icons()[i].name;
    out.push_back(PictureRecipe(std::string("ui/icon_") + Icons()[i].name, key,
                                [i] { return IconPicture(Icons()[i]); }));
  }
  out.push_back(PictureRecipe("ui/icon_dot", v + "dot", [] { return Dot(false); }));
  out.push_back(PictureRecipe("ui/icon_dot_active", v + "dot-active", [] { return Dot(true); }));
  for (const auto& card : kCategoryCards) {
    out.push_back(PictureRecipe(std::string("ui/category_") + card.name,
                                v + "category-plate" + card.name + card.top,
                                [card] { return CategoryPicture(card, true); }));
    out.push_back(PictureRecipe(std::string("ui/category_") + card.name + "_plain",
                                v + "category" + card.name + card.top,
                                [card] { return CategoryPicture(card, false); }));
  }
  out.push_back(PictureRecipe("ads/house_freestyle", v + "house-ad", [] { return HouseAd(); }));
  out.push_back(PictureRecipe("GamePlay/brush", v + "brush", [] { return Brush(); }));
  out.push_back(PictureRecipe("GamePlay/brush_tip", v + "brush-tip", [] { return BrushTip(); }));
  out.push_back(PictureRecipe("GamePlay/stamps/soft", v + "stamp-soft", [] { return Stamp(true); }));
  out.push_back(PictureRecipe("GamePlay/stamps/hard", v + "stamp-hard", [] { return Stamp(false); }));
  for (const char* kind : {"sparkle", "star", "heart", "confetti", "glow"}) {
    const std::string k = kind;
    out.push_back(PictureRecipe("fx/" + k, v + "fx" + k, [k] { return Particle(k); }));
  }
  for (int day = 1; day <= 7; ++day) {
    const Rgb top = Hex(kDayColours[day - 1].first), bottom = Hex(kDayColours[day - 1].second);
    out.push_back(PictureRecipe("01 DailyReward/Day " + std::to_string(day),
                                v + "day" + kDayColours[day - 1].second,
                                [top, bottom] { return DayTile(top, bottom); }));
  }
  out.push_back(PictureRecipe("01 DailyReward/coins", v + "coin-pile", [] { return CoinPile(); }));
  out.push_back(PictureRecipe("01 DailyReward/chest", v + "chest", [] { return Chest(); }));
  return out;
}

}  // namespace lip::content
