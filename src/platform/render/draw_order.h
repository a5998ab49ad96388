// The one walk over the live scene that drawing and the interface's touch tests share, so a
// touch always lands on what the player sees on top.
//
// World renderers (every live renderer not under a canvas, and those that ask to stay in the
// world) are sorted by sorting layer, order in layer, then tree order. A canvas drawn through a
// camera (screen-space camera or world space) takes part in that sort as one block, by its own
// sorting layer and order; a face background on such a canvas can thus sit behind the world's
// sprites. Overlay canvases follow the whole world, by sorting layer and order, then tree order.
// Inside a canvas everything is drawn in hierarchy order.
//
// The walk also keeps root canvases laid out for the screen and stretched nodes sized, so what it
// maps to the screen is never a frame behind.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/affine.h"
#include "platform/core/object.h"
#include "platform/render/screen_rect.h"

namespace lip {

class Camera;
class Engine;
class FlatLayer;
class Image;
class Node;
class Renderer;

struct DrawEntry {
  Renderer* renderer = nullptr;  // valid for the frame the walk ran in
  Handle<Renderer> ref;          // reads as none once the renderer is destroyed
  Affine nodeToWorld;
  ScreenMapping mapping;  // world to screen for this renderer
  float alpha = 1;        // the fade of the canvas groups above it
  int clip = -1;          // index of the clipping rectangle, or -1
  bool screenSpace = false;
  bool blocksRaycasts = true;
  bool image = false;               // the renderer is an Image (the only kind that takes touches)
  const FlatLayer* flat = nullptr;  // the flattened layer it is drawn in, if any (valid for the frame)
};

class DrawOrder {
 public:
  void Build(const Engine& engine);

  const std::vector<DrawEntry>& entries() const { return entries_; }
  // Indices into entries(), first drawn first.
  const std::vector<uint32_t>& order() const { return order_; }
  const Rect& clipRect(int index) const { return clips_[static_cast<size_t>(index)]; }
  const Camera* camera() const { return camera_; }
  size_t nodesVisited() const { return nodesVisited_; }

  // The entry's on-screen corners of its node's rectangle (bottom-left, bottom-right, top-right, top-left).
  static void ScreenCorners(const DrawEntry& e, const Rect& local, Vec2 out[4]);

 private:
  struct Context {
    Affine world;
    ScreenMapping mapping;
    int block = -1;
    int clip = -1;
    float alpha = 1;
    bool blocks = true;
    bool screenSpace = false;
    const FlatLayer* flat = nullptr;
  };
  struct Block {
    uint64_t key;
    bool overlay;
  };
  void Visit(Node* node, const Context& parent);

  std::vector<DrawEntry> entries_;
  std::vector<int> entryBlock_;  // per entry: its canvas block, or -1 in the world
  std::vector<Block> blocks_;
  std::vector<Rect> clips_;
  std::vector<std::pair<uint64_t, int64_t>> units_;
  std::vector<uint32_t> blockStart_, blockFill_, blockEntries_;
  std::vector<uint32_t> order_;
  const Camera* camera_ = nullptr;
  ScreenMapping worldMapping_;
  size_t nodesVisited_ = 0;
};

// True when the screen point lies inside the convex quad (either winding).
bool QuadContains(const Vec2 corners[4], Vec2 p);

}  // namespace lip
