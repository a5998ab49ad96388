#include "canvas.h"

#include <spng.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>

namespace lip::content {

namespace {
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return 0;
}
}  // namespace

Rgb Hex(const char* hex) {
  if (*hex == '#') ++hex;
  if (std::strlen(hex) < 6) return {};
  auto byte = [&](int i) { return (HexDigit(hex[i]) * 16 + HexDigit(hex[i + 1])) / 255.0; };
  return {byte(0), byte(2), byte(4)};
}

Rgb Mix(Rgb a, Rgb b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
Rgb Lighter(Rgb c, double t) { return Mix(c, {1, 1, 1}, t); }
Rgb Darker(Rgb c, double t) { return Mix(c, {0, 0, 0}, t); }

Canvas::Canvas(int width, int height) : width_(width), height_(height) {
  surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cr_ = cairo_create(surface_);
  cairo_set_antialias(cr_, CAIRO_ANTIALIAS_GOOD);
}

Canvas::~Canvas() {
  if (cr_) cairo_destroy(cr_);
  if (surface_) cairo_surface_destroy(surface_);
}

Canvas::Canvas(Canvas&& other) noexcept { *this = std::move(other); }

Canvas& Canvas::operator=(Canvas&& other) noexcept {
  if (this != &other) {
    if (cr_) cairo_destroy(cr_);
    if (surface_) cairo_surface_destroy(surface_);
    surface_ = std::exchange(other.surface_, nullptr);
    cr_ = std::exchange(other.cr_, nullptr);
    width_ = other.width_;
    height_ = other.height_;
  }
  return *this;
}

Canvas Canvas::Adopt(cairo_surface_t* surface) {
  Canvas c;
  c.surface_ = surface;
  c.cr_ = cairo_create(surface);
  c.width_ = cairo_image_surface_get_width(surface);
  c.height_ = cairo_image_surface_get_height(surface);
  return c;
}

std::vector<uint8_t> Canvas::StraightRgba() const {
  cairo_surface_flush(surface_);
  const uint8_t* data = cairo_image_surface_get_data(surface_);
  const int stride = cairo_image_surface_get_stride(surface_);
  std::vector<uint8_t> out(static_cast<size_t>(width_) * height_ * 4);
  for (int y = 0; y < height_; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
    uint8_t* o = out.data() + static_cast<size_t>(y) * width_ * 4;
    for (int x = 0; x < width_; ++x) {
      const uint32_t p = row[x];
      const uint32_t a = p >> 24;
      uint32_t r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
      if (a != 0 && a != 255) {
        r = (r * 255 + a / 2) / a;
        g = (g * 255 + a / 2) / a;
        b = (b * 255 + a / 2) / a;
      }
      o[x * 4 + 0] = static_cast<uint8_t>(std::min<uint32_t>(r, 255));
      o[x * 4 + 1] = static_cast<uint8_t>(std::min<uint32_t>(g, 255));
      o[x * 4 + 2] = static_cast<uint8_t>(std::min<uint32_t>(b, 255));
      o[x * 4 + 3] = static_cast<uint8_t>(a);
      if (a == 0 && hasTransparentColour_) {
        o[x * 4 + 0] = static_cast<uint8_t>(std::lround(transparentColour_.r * 255));
        o[x * 4 + 1] = static_cast<uint8_t>(std::lround(transparentColour_.g * 255));
        o[x * 4 + 2] = static_cast<uint8_t>(std::lround(transparentColour_.b * 255));
      }
    }
  }
  return out;
}

bool Canvas::WritePng(const std::string& path, std::string* error) const {
  return WriteStraightPng(path, error);
}

// Written through libspng rather than Cairo's writer: it keeps colour under alpha 0, and rows
// filtered with "up" at a middle zlib level decode about twice as fast as Cairo's adaptive
// filters, which the game feels on every first load of a picture.
bool Canvas::WriteStraightPng(const std::string& path, std::string* error) const {
  const std::vector<uint8_t> rgba = StraightRgba();
  auto fail = [&](const char* what, int rc) {
    if (error) *error = std::string(what) + (rc ? std::string(": ") + spng_strerror(rc) : "");
    return false;
  };
  std::unique_ptr<spng_ctx, void (*)(spng_ctx*)> ctx(spng_ctx_new(SPNG_CTX_ENCODER), spng_ctx_free);
  if (!ctx) return fail("no encoder", 0);
  spng_set_option(ctx.get(), SPNG_ENCODE_TO_BUFFER, 1);
  spng_set_option(ctx.get(), SPNG_IMG_COMPRESSION_LEVEL, 3);
  spng_set_option(ctx.get(), SPNG_FILTER_CHOICE, SPNG_FILTER_CHOICE_UP);
  spng_ihdr ihdr{};
  ihdr.width = static_cast<uint32_t>(width_);
  ihdr.height = static_cast<uint32_t>(height_);
  ihdr.bit_depth = 8;
  ihdr.color_type = SPNG_COLOR_TYPE_TRUECOLOR_ALPHA;
  if (int rc = spng_set_ihdr(ctx.get(), &ihdr)) return fail("header", rc);
  if (int rc = spng_encode_image(ctx.get(), rgba.data(), rgba.size(), SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE))
    return fail("encode", rc);
  size_t length = 0;
  int rc = 0;
  void* buffer = spng_get_png_buffer(ctx.get(), &length, &rc);
  if (!buffer) return fail("output", rc);
  std::FILE* f = std::fopen(path.c_str(), "wb");
  const bool written = f && std::fwrite(buffer, 1, length, f) == length;
  if (f && std::fclose(f) != 0) f = nullptr;
  std::free(buffer);
  if (!written || !f) return fail("cannot write the file", 0);
  return true;
}

void Canvas::Blit(const Canvas& other, double x, double y, double w, double h, double alpha) const {
  cairo_save(cr_);
  cairo_translate(cr_, x, y);
  cairo_scale(cr_, w / other.width_, h / other.height_);
  cairo_set_source_surface(cr_, other.surface_, 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr_), CAIRO_FILTER_GOOD);
  cairo_paint_with_alpha(cr_, alpha);
  cairo_restore(cr_);
}

void SetColor(cairo_t* cr, Rgb c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double radius) {
  radius = std::min({radius, w / 2, h / 2});
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - radius, y + radius, radius, -M_PI / 2, 0);
  cairo_arc(cr, x + w - radius, y + h - radius, radius, 0, M_PI / 2);
  cairo_arc(cr, x + radius, y + h - radius, radius, M_PI / 2, M_PI);
  cairo_arc(cr, x + radius, y + radius, radius, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

void PolygonPath(cairo_t* cr, std::initializer_list<std::pair<double, double>> points) {
  bool first = true;
  for (const auto& [x, y] : points) {
    if (first)
      cairo_move_to(cr, x, y);
    else
      cairo_line_to(cr, x, y);
    first = false;
  }
  cairo_close_path(cr);
}

void Circle(cairo_t* cr, double x, double y, double r) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, x, y, r, 0, 2 * M_PI);
  cairo_close_path(cr);
}

void Ellipse(cairo_t* cr, double x, double y, double rx, double ry) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, rx, ry);
  Circle(cr, 0, 0, 1);
  cairo_restore(cr);
}

void StarPath(cairo_t* cr, double x, double y, double outer, double inner, int points, double rotation) {
  cairo_new_sub_path(cr);
  for (int i = 0; i < points * 2; ++i) {
    const double r = (i % 2 == 0) ? outer : inner;
    const double a = rotation - M_PI / 2 + i * M_PI / points;
    const double px = x + r * std::cos(a), py = y + r * std::sin(a);
    if (i == 0) {
      cairo_move_to(cr, px, py);
    } else {
      cairo_line_to(cr, px, py);
    }
  }
  cairo_close_path(cr);
}

void HeartPath(cairo_t* cr, double x, double y, double size) {
  const double s = size / 2;
  cairo_new_sub_path(cr);
  cairo_move_to(cr, x, y + s * 0.95);
  cairo_curve_to(cr, x - s * 0.2, y + s * 0.7, x - s * 1.05, y + s * 0.25, x - s * 1.0, y - s * 0.3);
  cairo_curve_to(cr, x - s * 0.95, y - s * 0.95, x - s * 0.15, y - s * 1.0, x, y - s * 0.45);
  cairo_curve_to(cr, x + s * 0.15, y - s * 1.0, x + s * 0.95, y - s * 0.95, x + s * 1.0, y - s * 0.3);
  cairo_curve_to(cr, x + s * 1.05, y + s * 0.25, x + s * 0.2, y + s * 0.7, x, y + s * 0.95);
  cairo_close_path(cr);
}

void GlintPath(cairo_t* cr, double x, double y, double size, double waist) {
  const double w = size * waist;
  cairo_new_sub_path(cr);
  cairo_move_to(cr, x, y - size);
  cairo_curve_to(cr, x + w * 0.3, y - w, x + w, y - w * 0.3, x + size, y);
  cairo_curve_to(cr, x + w, y + w * 0.3, x + w * 0.3, y + w, x, y + size);
  cairo_curve_to(cr, x - w * 0.3, y + w, x - w, y + w * 0.3, x - size, y);
  cairo_curve_to(cr, x - w, y - w * 0.3, x - w * 0.3, y - w, x, y - size);
  cairo_close_path(cr);
}

void LeafPath(cairo_t* cr, double x, double y, double length, double width, double angle) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, angle);
  cairo_new_sub_path(cr);
  cairo_move_to(cr, 0, 0);
  cairo_curve_to(cr, length * 0.3, -width, length * 0.75, -width * 0.8, length, 0);
  cairo_curve_to(cr, length * 0.75, width * 0.8, length * 0.3, width, 0, 0);
  cairo_close_path(cr);
  cairo_restore(cr);
}

void Daisy(cairo_t* cr, double x, double y, double r, Rgb petal, Rgb centre) {
  for (int i = 0; i < 8; ++i) {
    const double a = i * M_PI / 4;
    cairo_save(cr);
    cairo_translate(cr, x + std::cos(a) * r * 0.55, y + std::sin(a) * r * 0.55);
    cairo_rotate(cr, a);
    Ellipse(cr, 0, 0, r * 0.5, r * 0.26);
    cairo_restore(cr);
  }
  SetColor(cr, petal);
  cairo_fill(cr);
  Circle(cr, x, y, r * 0.3);
  SetColor(cr, centre);
  cairo_fill(cr);
}

cairo_pattern_t* LinearGradient(double x0, double y0, double x1, double y1, Rgb a, Rgb b, double alpha_a,
                                double alpha_b) {
  cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
  cairo_pattern_add_color_stop_rgba(p, 0, a.r, a.g, a.b, alpha_a);
  cairo_pattern_add_color_stop_rgba(p, 1, b.r, b.g, b.b, alpha_b);
  return p;
}

void FillWith(cairo_t* cr, cairo_pattern_t* pattern) {
  cairo_set_source(cr, pattern);
  cairo_fill(cr);
  cairo_pattern_destroy(pattern);
}

void FillVertical(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom) {
  FillWith(cr, LinearGradient(0, y0, 0, y1, top, bottom));
}

void SoftGlow(cairo_t* cr, double x, double y, double radius, Rgb c, double alpha) {
  cairo_pattern_t* p = cairo_pattern_create_radial(x, y, 0, x, y, radius);
  cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, alpha);
  cairo_pattern_add_color_stop_rgba(p, 0.45, c.r, c.g, c.b, alpha * 0.45);
  cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
  Circle(cr, x, y, radius);
  FillWith(cr, p);
}

void SoftShadow(cairo_t* cr, double x, double y, double w, double h, double radius, double spread,
                double alpha) {
  const int steps = 8;
  for (int i = steps; i >= 1; --i) {
    const double grow = spread * i / steps;
    cairo_set_source_rgba(cr, 0.25, 0.12, 0.2, alpha / steps);
    RoundedRect(cr, x - grow, y - grow * 0.6, w + grow * 2, h + grow * 2, radius + grow);
    cairo_fill(cr);
  }
}

void CenteredText(cairo_t* cr, const std::string& text, double x, double y, double size, bool bold) {
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                         bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, size);
  cairo_text_extents_t ext;
  cairo_text_extents(cr, text.c_str(), &ext);
  cairo_move_to(cr, x - ext.width / 2 - ext.x_bearing, y - ext.height / 2 - ext.y_bearing);
  cairo_text_path(cr, text.c_str());
}

}  // namespace lip::content
