// A picture being drawn: a Cairo image surface with its context, plus the few drawing helpers
// every recipe family uses (colours, rounded shapes, gradients, text).
#pragma once

#include <initializer_list>
#include <utility>

#include <cairo.h>

#include <cstdint>
#include <string>
#include <vector>

namespace lip::content {

struct Rgb {
  double r = 0, g = 0, b = 0;
};

// "#rrggbb" as used in the recipe tables.
Rgb Hex(const char* hex);
Rgb Mix(Rgb a, Rgb b, double t);
Rgb Lighter(Rgb c, double t);  // towards white
Rgb Darker(Rgb c, double t);   // towards black

class Canvas {
 public:
  Canvas(int width, int height);
  ~Canvas();
  Canvas(Canvas&& other) noexcept;
  Canvas& operator=(Canvas&& other) noexcept;
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  // Takes over a surface loaded elsewhere (a PNG read back for the contact sheet).
  static Canvas Adopt(cairo_surface_t* surface);

  cairo_t* cr() const { return cr_; }
  cairo_surface_t* surface() const { return surface_; }
  int width() const { return width_; }
  int height() const { return height_; }

  // Straight (not premultiplied) RGBA, row by row from the top: what a PNG of this picture holds.
  std::vector<uint8_t> StraightRgba() const;
  // Writes an 8-bit RGBA PNG; false (with the reason in `error`) when the file cannot be written.
  bool WritePng(const std::string& path, std::string* error) const;

  // The colour stored in the fully transparent texels of the written picture (black otherwise). The lips
  // paints need it: free-style strokes take a texel's colour even where the paint is transparent, so a stroke
  // over the lips' edge smudges the paint's colour, not black.
  void SetTransparentColour(Rgb c) {
    transparentColour_ = c;
    hasTransparentColour_ = true;
  }

  // Draws `other` scaled into the rectangle (x, y, w, h) with good filtering.
  void Blit(const Canvas& other, double x, double y, double w, double h, double alpha = 1.0) const;

 private:
  Canvas() = default;
  bool WriteStraightPng(const std::string& path, std::string* error) const;
  cairo_surface_t* surface_ = nullptr;
  cairo_t* cr_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  Rgb transparentColour_{};
  bool hasTransparentColour_ = false;
};

void SetColor(cairo_t* cr, Rgb c, double alpha = 1.0);
void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double radius);
void Circle(cairo_t* cr, double x, double y, double r);
void Ellipse(cairo_t* cr, double x, double y, double rx, double ry);
// A closed path through the points in order.
void PolygonPath(cairo_t* cr, std::initializer_list<std::pair<double, double>> points);
// A five-pointed (or n-pointed) star centred at (x, y).
void StarPath(cairo_t* cr, double x, double y, double outer, double inner, int points = 5,
              double rotation = 0.0);
// A heart whose bounding box is about size x size, centred at (x, y).
void HeartPath(cairo_t* cr, double x, double y, double size);
// A four-pointed glint (the sparkle of glitter and effects).
void GlintPath(cairo_t* cr, double x, double y, double size, double waist = 0.18);
// A leaf with its tip in direction `angle` (radians).
void LeafPath(cairo_t* cr, double x, double y, double length, double width, double angle);

// A daisy: eight petals round a round centre, `r` its radius; filled at once.
void Daisy(cairo_t* cr, double x, double y, double r, Rgb petal, Rgb centre);

// Linear gradient from (x0, y0) with colour a to (x1, y1) with colour b; the caller destroys it.
cairo_pattern_t* LinearGradient(double x0, double y0, double x1, double y1, Rgb a, Rgb b,
                                double alpha_a = 1.0, double alpha_b = 1.0);
// Fills the current path with `pattern` (clearing the path) and destroys the pattern.
void FillWith(cairo_t* cr, cairo_pattern_t* pattern);
// Vertical gradient over [y0, y1] filling the current path, then clearing the path.
void FillVertical(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom);
// Soft round glow: radial gradient from `c` at the centre to transparent at `radius`.
void SoftGlow(cairo_t* cr, double x, double y, double radius, Rgb c, double alpha);
// Drop shadow under a rounded rectangle, built from a few widening translucent layers.
void SoftShadow(cairo_t* cr, double x, double y, double w, double h, double radius, double spread,
                double alpha);

// Text in the house font, centred on (x, y) (the baseline is placed so the ink is centred).
void CenteredText(cairo_t* cr, const std::string& text, double x, double y, double size, bool bold);

}  // namespace lip::content
