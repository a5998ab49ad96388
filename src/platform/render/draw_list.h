// What one frame draws, in order, in screen pixels (origin bottom-left). The engine builds it
// from the live renderers; a front end (window or headless) only turns it into pixels.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/texture.h"

namespace lip {

enum class DrawKind {
  kQuad,  // a textured (or plain) quad: sprites, images, particles
  kText,
  kLine,  // a polyline with a width
  kMesh,  // textured triangles
  kBlur,  // blur what is drawn so far inside `rect`
};

enum class FillMethod { kNone, kHorizontal, kVertical, kRadial360 };

struct DrawVertex {
  Vec2 position;  // screen pixels
  Vec2 uv;        // 0..1 across the texture, origin bottom-left
  Color color{1, 1, 1, 1};
};

struct DrawItem {
  DrawKind kind = DrawKind::kQuad;
  std::shared_ptr<Texture> texture;  // none: a plain colour
  Color color{1, 1, 1, 1};
  bool greyscale = false;
  // Items inside a clipping rectangle (a scroll view's viewport) are drawn only inside `clip`
  // (screen pixels).
  bool clipped = false;
  Rect clip;
  // Changes every frame (a particle): drawn over a dialog's blurred background rather than blurred
  // into it, so the blur made when the dialog opened is kept while it flies on behind.
  bool moving = false;

  // kQuad: corners bottom-left, bottom-right, top-right, top-left, and the texture area they show
  // (uv, 0..1, origin bottom-left; flips swap the uv corners).
  Vec2 corners[4];
  Vec2 uvMin{0, 0}, uvMax{1, 1};
  // Filled images show part of the quad.
  FillMethod fill = FillMethod::kNone;
  int fillOrigin =
      0;  // horizontal: 0 left, 1 right; vertical: 0 bottom, 1 top; radial: 0 bottom, 1 right, 2 top, 3 left
  float fillAmount = 1;
  bool fillClockwise = true;

  // kText: the text laid out in `rect` (screen pixels) at `fontSize` pixels.
  std::string text;
  float fontSize = 32;
  int alignH = 1;  // 0 left, 1 centre, 2 right
  int alignV = 1;  // 0 bottom, 1 middle, 2 top
  bool bold = false;
  bool oneLine = false;  // drawn smaller, when it must be, to fit the rectangle's width on one line
  Rect rect;

  // kLine: points in screen pixels, `width` in pixels.
  std::vector<Vec2> points;
  float width = 1;

  // kMesh: triangles by index.
  std::vector<DrawVertex> vertices;
  std::vector<uint32_t> indices;

  // kBlur: `rect` and a strength in pixels.
  float blurRadius = 8;

  // Items of one flattened layer (renderers below a FlatLayer that stayed the same): consecutive
  // items with the same nonzero `layer` may be drawn from one kept picture of them, drawn again (or
  // added to) only when the `look` of one of them changes. Where they are see-through, that
  // picture's pixels may differ from drawing the items one by one by the rounding of a blend.
  uint64_t layer = 0;
  uint64_t look = 0;  // LookOf(item), set with `layer`
};

// What an item draws, as numbers appended to `out`: two items with the same description draw the
// same pixels over the same background. Pictures count by serial and version, so a changed
// picture is a new one. (The flattened layer an item belongs to is not part of it.)
void DescribeItem(const DrawItem& item, std::vector<uint64_t>& out);
// A 64-bit digest of the description.
uint64_t LookOf(const DrawItem& item);

struct DrawList {
  Color clearColor{0, 0, 0, 1};
  std::vector<DrawItem> items;
  // Textures drawn this frame, so a front end can upload their changed rectangles once.
  std::vector<std::shared_ptr<Texture>> textures;
  void Clear() {
    items.clear();
    textures.clear();
  }
};

}  // namespace lip
