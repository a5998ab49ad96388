#include "lips.h"

#include <cmath>
#include <mutex>

#include "geometry.h"

namespace lip::content {

namespace {
using P = LipsPoints;

void UpperEdge(cairo_t* cr) {
  cairo_curve_to(cr, 52, 72, 100, 24, P::kPeakLeftX, P::kPeakY);
  cairo_curve_to(cr, 158, 24, 170, 34, 180, P::kBowY);
  cairo_curve_to(cr, 190, 34, 202, 24, P::kPeakRightX, P::kPeakY);
  cairo_curve_to(cr, 260, 24, 308, 72, P::kRightX, P::kCornerY);
}

void LowerEdge(cairo_t* cr) {
  cairo_curve_to(cr, 316, 134, 262, P::kBottomY, 180, P::kBottomY);
  cairo_curve_to(cr, 98, P::kBottomY, 44, 134, P::kLeftX, P::kCornerY);
}

void MouthLeftToRight(cairo_t* cr) {
  cairo_curve_to(cr, 70, 102, 140, 90, 180, P::kMouthCentreY);
  cairo_curve_to(cr, 220, 90, 290, 102, P::kRightX, P::kCornerY);
}

void MouthRightToLeft(cairo_t* cr) {
  cairo_curve_to(cr, 290, 102, 220, 90, 180, P::kMouthCentreY);
  cairo_curve_to(cr, 140, 90, 70, 102, P::kLeftX, P::kCornerY);
}
}  // namespace

void LipsOutlinePath(cairo_t* cr) {
  cairo_new_sub_path(cr);
  cairo_move_to(cr, P::kLeftX, P::kCornerY);
  UpperEdge(cr);
  LowerEdge(cr);
  cairo_close_path(cr);
}

void UpperLipPath(cairo_t* cr) {
  cairo_new_sub_path(cr);
  cairo_move_to(cr, P::kLeftX, P::kCornerY);
  UpperEdge(cr);
  MouthRightToLeft(cr);
  cairo_close_path(cr);
}

void LowerLipPath(cairo_t* cr) {
  cairo_new_sub_path(cr);
  cairo_move_to(cr, P::kLeftX, P::kCornerY);
  MouthLeftToRight(cr);
  LowerEdge(cr);
  cairo_close_path(cr);
}

void MouthLinePath(cairo_t* cr) {
  cairo_move_to(cr, P::kLeftX, P::kCornerY);
  MouthLeftToRight(cr);
}

const Canvas& LipsMask() {
  // Built once and shared by all workers; read-only after the first call.
  static std::once_flag once;
  static Canvas* mask = nullptr;
  std::call_once(once, [] {
    mask = new Canvas(geometry::kLipsWidth, geometry::kLipsHeight);
    cairo_t* cr = mask->cr();
    LipsOutlinePath(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill(cr);
    // The soft edge: thin the coverage along the outline on the inside; the outside half of each
    // stroke lands on transparent pixels and changes nothing.
    cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
    for (double width : {4.0, 2.0}) {
      LipsOutlinePath(cr);
      cairo_set_line_width(cr, width);
      cairo_set_source_rgba(cr, 0, 0, 0, 0.3);
      cairo_stroke(cr);
    }
    cairo_surface_flush(mask->surface());
  });
  return *mask;
}

void KeepInsideLips(const Canvas& canvas) {
  cairo_t* cr = canvas.cr();
  cairo_save(cr);
  cairo_identity_matrix(cr);
  cairo_reset_clip(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_DEST_IN);
  cairo_set_source_surface(cr, LipsMask().surface(), 0, 0);
  cairo_paint(cr);
  cairo_restore(cr);
}

void DropFaintAlpha(const Canvas& canvas) {
  cairo_surface_flush(canvas.surface());
  uint8_t* data = cairo_image_surface_get_data(canvas.surface());
  const int stride = cairo_image_surface_get_stride(canvas.surface());
  for (int y = 0; y < canvas.height(); ++y) {
    auto* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride);
    for (int x = 0; x < canvas.width(); ++x)
      if (static_cast<int>(row[x] >> 24) < kFaintAlpha) row[x] = 0;  // premultiplied: colour goes too
  }
  cairo_surface_mark_dirty(canvas.surface());
}

void ShadedLips(cairo_t* cr, Rgb base, double gloss) {
  cairo_save(cr);
  // Upper lip: a little deeper, darker towards the mouth line.
  UpperLipPath(cr);
  FillVertical(cr, P::kPeakY, P::kMouthCentreY, Lighter(base, 0.04), Darker(base, 0.16));
  // Lower lip: fuller and lit from above.
  LowerLipPath(cr);
  cairo_pattern_t* low =
      LinearGradient(0, P::kMouthCentreY, 0, P::kBottomY, Darker(base, 0.1), Darker(base, 0.08));
  cairo_pattern_add_color_stop_rgb(low, 0.45, Lighter(base, 0.1).r, Lighter(base, 0.1).g,
                                   Lighter(base, 0.1).b);
  FillWith(cr, low);

  cairo_restore(cr);
  LipsRelief(cr, base, gloss);
}

void ShadedLipsAt(cairo_t* cr, double x, double y, double scale, Rgb base, double angle) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  if (angle != 0) cairo_rotate(cr, angle);
  cairo_scale(cr, scale, scale);
  LipsOutlinePath(cr);
  cairo_clip(cr);
  ShadedLips(cr, base, 1.0);
  cairo_restore(cr);
}

void LipsRelief(cairo_t* cr, Rgb base, double gloss) {
  cairo_save(cr);
  // Corners sink into shadow.
  for (double x : {P::kLeftX + 14, P::kRightX - 14})
    SoftGlow(cr, x, P::kCornerY, 34, Darker(base, 0.45), 0.35);

  // The crease along the mouth line.
  MouthLinePath(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  SetColor(cr, Darker(base, 0.5), 0.55);
  cairo_set_line_width(cr, 3.0);
  cairo_stroke(cr);
  MouthLinePath(cr);
  SetColor(cr, Darker(base, 0.6), 0.35);
  cairo_set_line_width(cr, 7.0);
  cairo_stroke(cr);

  if (gloss > 0) {
    // Satin highlight: a wide soft sheen on the lower lip and two small ones on the upper lip.
    cairo_save(cr);
    cairo_translate(cr, 180, 134);
    cairo_scale(cr, 1.0, 0.32);
    cairo_pattern_t* sheen = cairo_pattern_create_radial(0, 0, 0, 0, 0, 78);
    cairo_pattern_add_color_stop_rgba(sheen, 0, 1, 1, 1, 0.42 * gloss);
    cairo_pattern_add_color_stop_rgba(sheen, 0.5, 1, 1, 1, 0.16 * gloss);
    cairo_pattern_add_color_stop_rgba(sheen, 1, 1, 1, 1, 0);
    Circle(cr, 0, 0, 78);
    FillWith(cr, sheen);
    cairo_restore(cr);
    for (double x : {132.0, 228.0}) {
      cairo_save(cr);
      cairo_translate(cr, x, 62);
      cairo_rotate(cr, x < 180 ? -0.35 : 0.35);
      cairo_scale(cr, 1.0, 0.35);
      cairo_pattern_t* s = cairo_pattern_create_radial(0, 0, 0, 0, 0, 30);
      cairo_pattern_add_color_stop_rgba(s, 0, 1, 1, 1, 0.3 * gloss);
      cairo_pattern_add_color_stop_rgba(s, 1, 1, 1, 1, 0);
      Circle(cr, 0, 0, 30);
      FillWith(cr, s);
      cairo_restore(cr);
    }
  }

  // Fine vertical lip lines, very faint, so bare and satin lips do not look like plastic.
  cairo_set_line_width(cr, 0.8);
  const double offsets[] = {0,   11,  19,  32,  41,  55,  62,  74,  88, 95,
                            109, 118, 131, 139, 152, 166, 173, 186, 197};
  for (double o : offsets) {
    const double x = 78 + o * 1.08;
    const double bend = (x - 180) * 0.1;
    SetColor(cr, Darker(base, 0.3), 0.07);
    cairo_move_to(cr, x, 114);
    cairo_curve_to(cr, x + bend, 126, x + bend, 140, x + bend * 1.3, 152 - std::abs(x - 180) * 0.12);
    cairo_stroke(cr);
  }
  // A thin light rim along the cupid's bow and a darker rim round the whole outline give the lips
  // their edge.
  cairo_move_to(cr, 110, 36);
  cairo_curve_to(cr, 130, 26, 160, 24, 180, P::kBowY + 2);
  cairo_curve_to(cr, 200, 24, 230, 26, 250, 36);
  SetColor(cr, Lighter(base, 0.5), 0.35);
  cairo_set_line_width(cr, 2.0);
  cairo_stroke(cr);
  LipsOutlinePath(cr);
  SetColor(cr, Darker(base, 0.3), 0.45);
  cairo_set_line_width(cr, 3.0);
  cairo_stroke(cr);
  cairo_restore(cr);
}

Canvas BareLips(Rgb lip_tone) {
  Canvas c(geometry::kLipsWidth, geometry::kLipsHeight);
  ShadedLips(c.cr(), lip_tone, 0.55);
  KeepInsideLips(c);
  return c;
}

}  // namespace lip::content
