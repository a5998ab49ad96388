#include "platform/render/draw_order.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/render/flat_layer.h"
#include "platform/render/renderer.h"
#include "platform/render/screen_roles.h"

namespace lip {
namespace {

enum class Kind : uint8_t { kOther, kRenderer, kImage, kCanvas, kStretch, kGroup, kMask, kFlat };

// What part a component type plays in the walk. Every instance of a type is the same C++ class,
// so one cast per type is enough; the walk meets thousands of components a frame and a cast
// each would cost more than the rest of the walk.
Kind KindOf(Component* c) {
  struct Slot {
    const ComponentType* type = nullptr;
    Kind kind = Kind::kOther;
  };
  static Slot cache[256];
  const ComponentType* type = &c->type();
  Slot& slot = cache[(reinterpret_cast<uintptr_t>(type) >> 4) & 255];
  if (slot.type == type) return slot.kind;
  Kind k = Kind::kOther;
  if (const auto* r = dynamic_cast<Renderer*>(c))
    k = r->takesTouches() ? Kind::kImage : Kind::kRenderer;
  else if (dynamic_cast<ScreenRoot*>(c))
    k = Kind::kCanvas;
  else if (dynamic_cast<ParentLayout*>(c))
    k = Kind::kStretch;
  else if (dynamic_cast<SubtreeFade*>(c))
    k = Kind::kGroup;
  else if (dynamic_cast<SubtreeClip*>(c))
    k = Kind::kMask;
  else if (dynamic_cast<FlatLayer*>(c))
    k = Kind::kFlat;
  slot = {type, k};
  return k;
}

// Layer (15 bits), order in layer (16 bits), tree position (32 bits); the top bit is left for
// overlays, which follow the whole world.
uint64_t SortKey(int layer, int order, uint32_t tree) {
  const auto layerField = static_cast<uint64_t>(std::clamp(layer, -16384, 16383) + 16384);
  const auto orderField = static_cast<uint64_t>(std::clamp(order, -32768, 32767) + 32768);
  return (layerField << 48) | (orderField << 32) | tree;
}

Rect Intersect(const Rect& a, const Rect& b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

}  // namespace

bool QuadContains(const Vec2 c[4], Vec2 p) {
  // A quad without area (an element scaled to zero) holds no point: every cross product below
  // would be 0 and read as inside.
  float twiceArea = 0;
  for (int i = 0; i < 4; ++i) twiceArea += c[i].x * c[(i + 1) % 4].y - c[(i + 1) % 4].x * c[i].y;
  if (twiceArea == 0) return false;
  bool anyPositive = false, anyNegative = false;
  for (int i = 0; i < 4; ++i) {
    const Vec2 a = c[i], b = c[(i + 1) % 4];
    const float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
    anyPositive |= cross > 0;
    anyNegative |= cross < 0;
  }
  return !(anyPositive && anyNegative);
}

void DrawOrder::ScreenCorners(const DrawEntry& e, const Rect& r, Vec2 out[4]) {
  out[0] = e.mapping.ToScreen(e.nodeToWorld.Apply({r.x, r.y, 0}));
  out[1] = e.mapping.ToScreen(e.nodeToWorld.Apply({r.xMax(), r.y, 0}));
  out[2] = e.mapping.ToScreen(e.nodeToWorld.Apply({r.xMax(), r.yMax(), 0}));
  out[3] = e.mapping.ToScreen(e.nodeToWorld.Apply({r.x, r.yMax(), 0}));
}

void DrawOrder::Build(const Engine& engine) {
  entries_.clear();
  entryBlock_.clear();
  blocks_.clear();
  clips_.clear();
  units_.clear();
  order_.clear();
  nodesVisited_ = 0;
  camera_ = Camera::main();
  worldMapping_ = ScreenMapping::Of(camera_);

  // Walk: entries in tree order, each with its transform, mapping, fade and clip.
  Context root;
  root.mapping = worldMapping_;
  for (Node* r : engine.Roots())
    if (r->activeSelf()) Visit(r, root);

  // Sort units: single world renderers and camera canvases together, overlays after them.
  for (size_t i = 0; i < entries_.size(); ++i) {
    if (entryBlock_[i] >= 0) continue;
    if (!camera_) continue;  // nothing sees the world
    const Renderer* r = entries_[i].renderer;
    units_.push_back(
        {SortKey(r->sortingLayer, r->sortingOrder, static_cast<uint32_t>(i)), static_cast<int64_t>(i)});
  }
  for (size_t b = 0; b < blocks_.size(); ++b) {
    const uint64_t key = blocks_[b].overlay ? (blocks_[b].key | (uint64_t{1} << 63)) : blocks_[b].key;
    if (!blocks_[b].overlay && !camera_) continue;
    units_.push_back({key, -1 - static_cast<int64_t>(b)});
  }
  if (!std::is_sorted(units_.begin(), units_.end())) std::sort(units_.begin(), units_.end());

  // Gather each canvas's entries in walk (hierarchy) order.
  blockStart_.assign(blocks_.size() + 1, 0);
  for (int b : entryBlock_)
    if (b >= 0) ++blockStart_[static_cast<size_t>(b) + 1];
  for (size_t b = 0; b < blocks_.size(); ++b) blockStart_[b + 1] += blockStart_[b];
  blockFill_.assign(blockStart_.begin(), blockStart_.end() - 1);
  blockEntries_.resize(blockStart_.back());
  for (size_t i = 0; i < entries_.size(); ++i)
    if (int b = entryBlock_[i]; b >= 0)
      blockEntries_[blockFill_[static_cast<size_t>(b)]++] = static_cast<uint32_t>(i);

  order_.reserve(entries_.size());
  for (const auto& [key, ref] : units_) {
    if (ref >= 0) {
      order_.push_back(static_cast<uint32_t>(ref));
    } else {
      const size_t b = static_cast<size_t>(-1 - ref);
      order_.insert(order_.end(), blockEntries_.begin() + blockStart_[b],
                    blockEntries_.begin() + blockStart_[b + 1]);
    }
  }
}

void DrawOrder::Visit(Node* n, const Context& parent) {
  ++nodesVisited_;
  Context ctx = parent;

  // What this node holds, in one pass; renderers are drawn after the node's settings apply.
  ScreenRoot* canvas = nullptr;
  ParentLayout* stretch = nullptr;
  SubtreeClip* mask = nullptr;
  int renderers = 0;
  for (const auto& cp : n->components()) {
    Component* c = cp.get();
    if (!c->live()) continue;
    switch (KindOf(c)) {
      case Kind::kRenderer:
      case Kind::kImage: ++renderers; break;
      case Kind::kCanvas:
        if (!canvas) canvas = static_cast<ScreenRoot*>(c);
        break;
      case Kind::kStretch: stretch = static_cast<ParentLayout*>(c); break;
      case Kind::kGroup: {
        const auto* g = static_cast<SubtreeFade*>(c);
        ctx.alpha *= g->fadeAlpha();
        ctx.blocks = ctx.blocks && g->fadeBlocksTouches();
        break;
      }
      case Kind::kMask: mask = static_cast<SubtreeClip*>(c); break;
      case Kind::kFlat:
        if (!ctx.flat) ctx.flat = static_cast<FlatLayer*>(c);
        break;
      case Kind::kOther: break;
    }
  }

  if (canvas && parent.block < 0) {
    canvas->Layout();
    ctx.block = static_cast<int>(blocks_.size());
    ctx.screenSpace = canvas->drawnAsOverlay();
    ctx.mapping = canvas->mapping();
    blocks_.push_back(
        {SortKey(canvas->drawLayer(), canvas->drawOrderInLayer(), static_cast<uint32_t>(entries_.size())),
         ctx.screenSpace});
  }
  if (stretch) stretch->Apply();
  ctx.world = parent.world * Affine::FromTRS(n->localPosition(), n->localRotation(), n->localScale());

  // In component order, but what works on what is drawn behind the node (a blur) comes first.
  for (const bool before : {true, false}) {
    if (renderers == 0) break;
    for (const auto& cp : n->components()) {
      Component* c = cp.get();
      if (!c->live()) continue;
      const Kind k = KindOf(c);
      if (k != Kind::kRenderer && k != Kind::kImage) continue;
      auto* r = static_cast<Renderer*>(c);
      if (r->drawsBeforeNode() != before) continue;
      DrawEntry& e = entries_.emplace_back();
      e.renderer = r;
      e.ref = r;
      e.nodeToWorld = ctx.world;
      e.image = k == Kind::kImage;
      e.flat = ctx.flat;
      if (ctx.block >= 0 && r->worldSpaceOnly()) {
        e.mapping = worldMapping_;
        entryBlock_.push_back(-1);
      } else {
        e.mapping = ctx.mapping;
        e.alpha = ctx.alpha;
        e.clip = ctx.clip;
        e.screenSpace = ctx.screenSpace;
        e.blocksRaycasts = ctx.blocks;
        entryBlock_.push_back(ctx.block);
      }
    }
  }

  // A mask clips what the node holds, not its own picture.
  if (mask) {
    DrawEntry probe;
    probe.nodeToWorld = ctx.world;
    probe.mapping = ctx.mapping;
    Vec2 corners[4];
    Rect local = LocalRectOf(*n);
    const float inset = std::clamp(mask->clipInset(), 0.0f, std::min(local.w, local.h) / 2);
    local = {local.x + inset, local.y + inset, local.w - 2 * inset, local.h - 2 * inset};
    ScreenCorners(probe, local, corners);
    Rect r = BoundsOf(corners);
    if (ctx.clip >= 0) r = Intersect(r, clips_[static_cast<size_t>(ctx.clip)]);
    ctx.clip = static_cast<int>(clips_.size());
    clips_.push_back(r);
  }

  for (const auto& child : n->children())
    if (child->activeSelf()) Visit(child.get(), ctx);
}

}  // namespace lip
