// The drawer's flattened layers: runs of items that stayed the same, drawn from one kept picture
// (see platform/render/flat_layer.h).
//
// A picture is the target's own (a render target), cleared to transparent black, and its items
// are drawn into it as onto the screen, with the same blend: what it holds is then the items'
// colours premultiplied by their cover, and it goes onto the screen with the premultiplied blend
// (source + destination x (1 - source alpha)). A software target cannot blend that way, so there
// the picture is read back once each time it changes and the drawer blends it itself.
#include <algorithm>

#include "platform/core/wide_clones.h"
#include "platform/sdl/sdl_draw_items.h"
#include "platform/sdl/sdl_drawer.h"

namespace lip {
namespace {

// A kept picture unused for a second goes.
constexpr uint64_t kFlatUnusedFrames = 60;

SDL_BlendMode PremultipliedBlend() {
  return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                    SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                    SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

// Each byte lane of two packed channel pairs (0x00ff00ff lanes) at most 255.
inline uint32_t Saturated(uint32_t pairs) {
  return (pairs | (((pairs >> 8) & 0x00010001u) * 0xffu)) & 0x00ff00ffu;
}

// A row of premultiplied ARGB words over the screen's: s + d x (255 - s.a) / 255, rounded to the
// nearest, channel by channel (a sum past 255, which the rounding of the picture's own blends can
// give, stays 255).
LIP_AVX2_CLONES void PremultipliedOver(const uint32_t* __restrict src, uint32_t* __restrict dst, int n) {
  for (int i = 0; i < n; ++i) {
    const uint32_t s = src[i], d = dst[i];
    const uint32_t inverse = 255 - (s >> 24);
    uint32_t rb = (d & 0x00ff00ffu) * inverse + 0x00800080u;
    rb = ((rb + ((rb >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
    uint32_t ag = ((d >> 8) & 0x00ff00ffu) * inverse + 0x00800080u;
    ag = ((ag + ((ag >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
    dst[i] = Saturated((s & 0x00ff00ffu) + rb) | (Saturated(((s >> 8) & 0x00ff00ffu) + ag) << 8);
  }
}

SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
  if (SDL_RectEmpty(&a)) return b;
  if (SDL_RectEmpty(&b)) return a;
  SDL_Rect r;
  SDL_UnionRect(&a, &b, &r);
  return r;
}

}  // namespace

bool SdlDrawer::FlatPicturesWork() {
  if (flatPicturesWork_ >= 0) return flatPicturesWork_ == 1;
  bool works = SDL_RenderTargetSupported(renderer_);
  if (works && software_) {
    works = surface_ && surface_->format->format == SDL_PIXELFORMAT_ARGB8888;
  } else if (works) {
    SDL_Texture* probe =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 1, 1);
    works = probe && SDL_SetTextureBlendMode(probe, PremultipliedBlend()) == 0;
    if (probe) SDL_DestroyTexture(probe);
  }
  flatPicturesWork_ = works ? 1 : 0;
  return works;
}

bool SdlDrawer::DrawFlat(const DrawList& list, size_t first, size_t end) {
  if (!FlatPicturesWork()) return false;
  FlatPicture& f = flats_[list.items[first].layer];
  f.lastFrame = frame_;
  const int w = area_.w, h = area_.h;
  if (!f.sdl || f.width != w || f.height != h) {
    if (f.sdl) SDL_DestroyTexture(f.sdl);
    f = FlatPicture{};
    f.lastFrame = frame_;
    f.sdl = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!f.sdl) {
      flats_.erase(list.items[first].layer);
      return false;
    }
    f.width = w, f.height = h;
    SDL_SetTextureBlendMode(f.sdl, software_ ? SDL_BLENDMODE_NONE : PremultipliedBlend());
  }

  // What the picture holds already: the items up to the first whose look changed, when every item
  // it holds is still there in the same order; else it is drawn afresh.
  const size_t n = end - first;
  bool kept = f.looks.size() <= n && !f.looks.empty();
  for (size_t k = 0; kept && k < f.looks.size(); ++k) kept = f.looks[k] == list.items[first + k].look;
  const size_t from = kept ? first + f.looks.size() : first;
  if (from < end || !kept) {
    const SDL_Rect screenArea = area_, screenClip = clip_;
    SDL_Surface* const screen = surface_;
    const int screenW = targetW_, screenH = targetH_;
    SDL_SetRenderTarget(renderer_, f.sdl);
    area_ = {0, 0, w, h};
    targetW_ = w, targetH_ = h;
    surface_ = nullptr;  // the fast paths write to the screen only
    if (!kept) {
      SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
      SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
      SDL_RenderClear(renderer_);
      f.bounds = {};
      f.looks.clear();
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    clip_ = area_;
    SDL_RenderSetClipRect(renderer_, &clip_);
    SDL_Rect drawn{};
    for (size_t i = from; i < end; ++i) {
      const DrawItem& item = list.items[i];
      f.looks.push_back(item.look);
      if (!shown_[i] || !ClipTo(item)) continue;
      DrawItemOf(item);
      ++stats_.flatItemsDrawn;
      // What an item can touch: its corners (or points) and a pixel round them; all of it for a text.
      SDL_Rect covers = area_;
      if (item.kind == DrawKind::kQuad || item.kind == DrawKind::kMesh) {
        float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
        auto add = [&](Vec2 p) {
          const SDL_FPoint t = ToTarget(p);
          x0 = std::min(x0, t.x), y0 = std::min(y0, t.y), x1 = std::max(x1, t.x), y1 = std::max(y1, t.y);
        };
        if (item.kind == DrawKind::kQuad)
          for (const Vec2& c : item.corners) add(c);
        else
          for (const DrawVertex& v : item.vertices) add(v.position);
        const SDL_Rect around{static_cast<int>(std::floor(x0)) - 2, static_cast<int>(std::floor(y0)) - 2,
                              static_cast<int>(std::ceil(x1 - x0)) + 5,
                              static_cast<int>(std::ceil(y1 - y0)) + 5};
        if (!SDL_IntersectRect(&around, &area_, &covers)) covers = {};
      }
      drawn = Union(drawn, covers);
    }
    if (software_ && !SDL_RectEmpty(&drawn)) {
      f.pixels.resize(static_cast<size_t>(w) * h);
      SDL_RenderReadPixels(renderer_, &drawn, SDL_PIXELFORMAT_ARGB8888,
                           &f.pixels[static_cast<size_t>(drawn.y) * w + drawn.x], w * 4);
    }
    f.bounds = Union(f.bounds, drawn);
    SDL_SetRenderTarget(renderer_, nullptr);
    area_ = screenArea;
    targetW_ = screenW, targetH_ = screenH;
    surface_ = screen;
    SDL_RenderSetViewport(renderer_, nullptr);
    clip_ = screenClip;
    SDL_RenderSetClipRect(renderer_, &clip_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  }

  if (SDL_RectEmpty(&f.bounds)) return true;
  ++stats_.flatPicturesShown;
  const SDL_Rect onScreen{area_.x + f.bounds.x, area_.y + f.bounds.y, f.bounds.w, f.bounds.h};
  if (!software_) {
    SDL_RenderCopy(renderer_, f.sdl, &f.bounds, &onScreen);
    return true;
  }
  // What is queued goes onto the surface first.
  SDL_RenderFlush(renderer_);
  SDL_Rect r;
  if (!SDL_IntersectRect(&onScreen, &area_, &r)) return true;
  auto* pixels = static_cast<uint8_t*>(surface_->pixels);
  for (int y = r.y; y < r.y + r.h; ++y)
    PremultipliedOver(&f.pixels[static_cast<size_t>(y - area_.y) * w + (r.x - area_.x)],
                      reinterpret_cast<uint32_t*>(pixels + static_cast<ptrdiff_t>(y) * surface_->pitch) + r.x,
                      r.w);
  return true;
}

void SdlDrawer::ReleaseFlatPictures() {
  for (auto it = flats_.begin(); it != flats_.end();) {
    if (frame_ - it->second.lastFrame > kFlatUnusedFrames) {
      SDL_DestroyTexture(it->second.sdl);
      it = flats_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace lip
