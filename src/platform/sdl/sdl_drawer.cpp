#include "platform/sdl/sdl_drawer.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <utility>

#include "platform/core/log.h"
#include "platform/render/blur.h"
#include "platform/render/stretch.h"
#include "platform/sdl/sdl_draw_items.h"
#include "platform/sdl/sdl_text.h"

namespace lip {
namespace {

// Pictures hidden under a full-screen one are uploaded at most this many texels a frame (plus the
// one picture that crosses it): a few pictures, a small part of a frame.
constexpr uint64_t kHiddenUploadTexelsPerFrame = uint64_t{1} << 20;
// The first word of the description of an item that cannot show (no kind of item is this number).
constexpr uint64_t kNotShown = ~uint64_t{0};
// Behind a dialog, at most this many pictures may move, turn or fade over its kept blur before the
// background counts as changed and the blur is made again with everything in it.
constexpr size_t kMostMovingBehindBlur = 16;

inline bool IsWhite(Rgba8 c) { return c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255; }
inline SDL_Color ToSdl(Rgba8 c) { return {c.r, c.g, c.b, c.a}; }
bool AllOpaque(std::span<const Rgba8> texels) {
  for (const Rgba8& t : texels)
    if (t.a != 255) return false;
  return true;
}

}  // namespace

SdlDrawer::SdlDrawer(SDL_Renderer* renderer, bool software, SDL_Surface* surface)
    : renderer_(renderer),
      surface_(surface),
      software_(software),
      bakeTints_(software),
      text_(std::make_unique<SdlText>(renderer)),
      pictures_(renderer, software) {
  SDL_RendererInfo info{};
  gpuBlur_ =
      !software && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_TARGETTEXTURE);
}

SdlDrawer::~SdlDrawer() {
  text_.reset();
  for (auto& [k, c] : textures_) SDL_DestroyTexture(c.sdl);
  for (BlurCache& b : blurs_)
    if (b.sdl) SDL_DestroyTexture(b.sdl);
  for (SDL_Texture* t : halves_)
    if (t) SDL_DestroyTexture(t);
  for (SDL_Texture* t : {behind_, passScratch_})
    if (t) SDL_DestroyTexture(t);
  for (auto& [layer, f] : flats_) SDL_DestroyTexture(f.sdl);
}

SDL_FPoint SdlDrawer::ToTarget(Vec2 p) const {
  return {static_cast<float>(area_.x) + p.x, static_cast<float>(area_.y + area_.h) - p.y};
}

SDL_Rect SdlDrawer::TargetRect(const Rect& r) const {
  const SDL_FPoint tl = ToTarget({r.x, r.yMax()});
  return {static_cast<int>(std::floor(tl.x)), static_cast<int>(std::floor(tl.y)),
          static_cast<int>(std::ceil(r.w)), static_cast<int>(std::ceil(r.h))};
}

SDL_Texture* SdlDrawer::Upload(const std::shared_ptr<Texture>& texture) {
  const Texture* key = texture.get();
  Cached& c = textures_[key];
  c.lastFrame = frame_;
  IntRect area = texture->TakePendingUpload();
  const bool fresh = !c.sdl || c.owner.expired() || c.owner.lock() != texture ||
                     c.width != texture->width() || c.height != texture->height();
  if (fresh) {
    if (c.sdl) {
      SDL_DestroyTexture(c.sdl);
      ++stats_.texturesReleased;
    }
    c.owner = texture;
    c.width = texture->width();
    c.height = texture->height();
    c.stretched = false;
    c.sdl = pictures_.Make(c.width, c.height);
    if (!c.sdl) {
      LogWarning("Cannot make a {}x{} picture for \"{}\": {}", c.width, c.height, texture->name(),
                 SDL_GetError());
      textures_.erase(key);
      return nullptr;
    }
    SDL_SetTextureBlendMode(c.sdl, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(
        c.sdl, texture->filterMode() == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    ++stats_.texturesCreated;
    area = texture->bounds();
    c.opacity = Opacity::kUnknown;
  }
  if (area.Empty()) return c.sdl;
  // SDL rows run top down; the engine's bottom up. The changed block is flipped and repacked,
  // straight into the picture's own pixels where the target lets it.
  const auto texels = texture->texels();
  const SDL_Rect r{area.x, c.height - area.y - area.h, area.w, area.h};
  uint32_t bits = 0xffffffffu;
  pictures_.WriteRows(c.sdl, r, [&](int row, uint32_t* dst) {
    const int y = area.y + area.h - 1 - row;
    bits &= PackArgbRow(&texels[static_cast<size_t>(y) * c.width + area.x], dst, area.w);
  });
  const uint8_t alpha = static_cast<uint8_t>(bits >> 24);
  // A block with a hole makes the picture translucent; a solid one over a translucent picture may
  // have filled its last hole, over a solid (or whole new) picture it keeps it solid.
  if (alpha != 255)
    c.opacity = Opacity::kTranslucent;
  else if (area == texture->bounds() || c.opacity == Opacity::kOpaque)
    c.opacity = Opacity::kOpaque;
  else
    c.opacity = Opacity::kUnknown;
  c.stamp = ++nextStamp_;
  stats_.texelsUploaded += static_cast<uint64_t>(area.w) * area.h;
  return c.sdl;
}

bool SdlDrawer::NeedsUpload(const Texture& texture) const {
  auto it = textures_.find(&texture);
  return it == textures_.end() || !texture.pendingUpload().Empty() || it->second.width != texture.width() ||
         it->second.height != texture.height() || it->second.owner.lock().get() != &texture;
}

bool SdlDrawer::Opaque(const Texture& texture) {
  auto it = textures_.find(&texture);
  if (it == textures_.end()) return false;
  Cached& c = it->second;
  if (c.opacity == Opacity::kUnknown)
    c.opacity = AllOpaque(texture.texels()) ? Opacity::kOpaque : Opacity::kTranslucent;
  return c.opacity == Opacity::kOpaque;
}

void SdlDrawer::ReleaseDead() {
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (it->second.owner.expired()) {
      SDL_DestroyTexture(it->second.sdl);
      ++stats_.texturesReleased;
      // Tinted copies of a dead picture go with it (its address may be reused by a new one).
      tinted_.Forget(it->first);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
  tinted_.Trim(frame_);
  stretched_.Trim(frame_);
  text_->Trim(frame_);
}

SDL_Texture* SdlDrawer::Source(const DrawItem& item, SDL_Color& vertexColor, uint64_t* stamp, Cached** own) {
  const Rgba8 tint = ToRgba8(item.color);
  vertexColor = ToSdl(tint);
  if (own) *own = nullptr;
  if (!item.texture) return nullptr;
  SDL_Texture* base = Upload(item.texture);
  if (!base) return nullptr;
  Cached& cached = textures_[item.texture.get()];
  if (stamp) *stamp = cached.stamp;
  if (item.greyscale || (bakeTints_ && !IsWhite(tint))) {
    const Rgba8 white{255, 255, 255, 255};
    uint64_t tintedStamp = 0;
    if (SDL_Texture* t =
            tinted_.Get(item.texture, bakeTints_ ? tint : white, item.greyscale, frame_, tintedStamp)) {
      if (stamp) *stamp = tintedStamp;
      // A target that modulates cheaply gets the tint through the vertices instead.
      vertexColor = ToSdl(bakeTints_ ? white : tint);
      return t;
    }
  }
  if (own) *own = &cached;
  return base;
}

void SdlDrawer::Draw(const DrawList& list, SDL_Rect area) {
  ++frame_;
  ++stats_.framesDrawn;
  stats_.mostTintsOfOnePictureInFrame = 0;
  stats_.blursInFrame = 0;
  area_ = limit_ = area;
  SDL_GetRendererOutputSize(renderer_, &targetW_, &targetH_);
  shown_.resize(list.items.size());
  for (size_t i = 0; i < list.items.size(); ++i)
    shown_[i] = CanShow(list.items[i], static_cast<float>(area_.w), static_cast<float>(area_.h));
  const size_t first = FirstShownItem(list);
  // What is drawn is uploaded now. What a full-screen picture hides (a level built under its
  // loading cover) is uploaded a few pictures a frame, so the frame the cover goes is not the one
  // that uploads the whole level.
  uint64_t hiddenBudget = kHiddenUploadTexelsPerFrame;
  for (size_t i = 0; i < list.items.size(); ++i) {
    const DrawItem& item = list.items[i];
    if (!shown_[i] || !item.texture) continue;
    if (i >= first) {
      Upload(item.texture);
    } else if (hiddenBudget > 0 && NeedsUpload(*item.texture)) {
      const uint64_t size = static_cast<uint64_t>(item.texture->width()) * item.texture->height();
      hiddenBudget -= std::min(hiddenBudget, size);
      Upload(item.texture);
    }
  }

  SDL_RenderSetViewport(renderer_, nullptr);
  ClearArea(list.clearColor, firstHidesArea_);
  size_t blurs = 0;
  deferred_.clear();
  for (size_t i = 0; i < list.items.size(); ++i) {
    const DrawItem& item = list.items[i];
    const bool blur = item.kind == DrawKind::kBlur;
    const size_t ordinal = blur ? blurs++ : 0;
    if (overBlur_[i]) {
      if (i >= coveredBefore_ && shown_[i]) deferred_.push_back(i);
      continue;
    }
    // A run of a flattened layer comes from its kept picture (or item by item where none can be).
    if (item.layer != 0 && i >= first) {
      size_t end = i + 1;
      while (end < list.items.size() && list.items[end].layer == item.layer) ++end;
      if (DrawFlat(list, i, end)) {
        i = end - 1;
        continue;
      }
    }
    if (i >= first && shown_[i] && ClipTo(item)) {
      if (blur)
        DrawBlur(list, i, ordinal);
      else
        DrawItemOf(item);
    }
    if (blur && i == lastBlur_ && i >= first) {
      for (size_t k : deferred_)
        if (ClipTo(list.items[k])) DrawItemOf(list.items[k]);
    }
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
  ReleaseDead();
  ReleaseFlatPictures();
  stats_.cachedTextures = textures_.size();
  stats_.cachedTexts = text_->cachedCount();
  stats_.textsRendered = text_->renderCount();
}

bool SdlDrawer::HidesArea(const DrawItem& item) {
  if (item.kind != DrawKind::kQuad || item.clipped || item.fill != FillMethod::kNone) return false;
  const Vec2(&q)[4] = item.corners;
  const bool upright = q[0].y == q[1].y && q[2].y == q[3].y && q[0].x == q[3].x && q[1].x == q[2].x;
  if (!upright || !(item.uvMax.x > item.uvMin.x && item.uvMax.y > item.uvMin.y)) return false;
  const Rgba8 tint = ToRgba8(item.color);
  if (tint.a != 255) return false;
  if (!item.texture) {
    // A solid colour fills SDL's rectangle of it, corners cut toward zero.
    if (!(q[1].x > q[0].x && q[3].y > q[0].y)) return false;
    const SDL_FPoint tl = ToTarget(q[3]);
    const int x = static_cast<int>(tl.x), y = static_cast<int>(tl.y);
    const int w = static_cast<int>(q[1].x - q[0].x), h = static_cast<int>(q[3].y - q[0].y);
    return x <= area_.x && y <= area_.y && x + w >= area_.x + area_.w && y + h >= area_.y + area_.h;
  }
  if (item.texture->width() < 1) return false;
  // The software renderer rounds a copy's rectangle to whole pixels: a pixel of margin all round.
  // A GPU covers every pixel whose centre the rectangle holds.
  const float w = static_cast<float>(area_.w), h = static_cast<float>(area_.h), m = software_ ? 1.0f : 0.0f;
  if (!(q[0].x <= -m && q[0].y <= -m && q[2].x >= w + m && q[2].y >= h + m)) return false;
  if (!Upload(item.texture)) return false;
  return Opaque(*item.texture);
}

size_t SdlDrawer::FirstShownItem(const DrawList& list) {
  size_t first = 0;
  firstHidesArea_ = coveredByPicture_ = false;
  coveredBefore_ = 0;
  blurItems_.clear();
  for (size_t i = 0; i < list.items.size(); ++i)
    if (list.items[i].kind == DrawKind::kBlur) blurItems_.push_back(i);
  const size_t blurs = blurItems_.size();
  lastBlur_ = blurs ? blurItems_.back() : 0;
  overBlur_.assign(list.items.size(), false);
  blurHit_.assign(blurs, false);
  blurKeyLength_.assign(blurs, 0);
  blurPositions_.assign(blurs, 0);
  drawnKey_.clear();
  starts_.clear();
  positionItem_.clear();
  if (blurs > 0) {
    const Rgba8 clear = ToRgba8(list.clearColor);
    drawnKey_.insert(drawnKey_.end(),
                     {static_cast<uint64_t>(area_.w), static_cast<uint64_t>(area_.h), TintKey(clear)});
  }
  // Everything up to the last blur is described, item by item.
  size_t ordinal = 0;
  for (size_t i = 0; i < list.items.size(); ++i) {
    const DrawItem& item = list.items[i];
    if (HidesArea(item)) first = coveredBefore_ = i, firstHidesArea_ = coveredByPicture_ = true;
    if (blurs == 0 || i > lastBlur_) continue;
    // What moves every frame goes over the last blur: it is not part of a blurred background.
    if (item.moving && item.kind != DrawKind::kBlur) {
      overBlur_[i] = true;
      continue;
    }
    starts_.push_back(drawnKey_.size());
    positionItem_.push_back(i);
    // What cannot show draws nothing; it keeps its place in the description.
    if (shown_[i]) {
      DescribeItem(item, drawnKey_);
      // A flattened layer's picture blends its see-through edges a little otherwise.
      if (item.layer != 0) drawnKey_.push_back(item.layer);
    } else {
      drawnKey_.insert(drawnKey_.end(), {kNotShown, static_cast<uint64_t>(item.kind)});
    }
    if (item.kind != DrawKind::kBlur) continue;
    blurKeyLength_[ordinal] = drawnKey_.size();
    blurPositions_[ordinal] = starts_.size();
    ++ordinal;
  }
  starts_.push_back(drawnKey_.size());
  // Which kept blurs still show what is behind them.
  for (size_t o = 0; o < blurs; ++o) {
    if (o < blurs_.size() && blurs_[o].valid) {
      const BlurCache& cache = blurs_[o];
      if (o + 1 < blurs)
        blurHit_[o] = cache.key.size() == blurKeyLength_[o] &&
                      std::equal(cache.key.begin(), cache.key.end(), drawnKey_.begin());
      else
        blurHit_[o] = StillBehind(cache, blurPositions_[o]);
    }
    // A kept blur over the whole area hides what it was made from; so does the last blur made on
    // the GPU, which draws what is behind it into a texture of its own.
    const DrawItem& item = list.items[blurItems_[o]];
    const SDL_Rect want = TargetRect(item.rect);
    SDL_Rect r;
    if ((blurHit_[o] || (gpuBlur_ && o + 1 == blurs)) && SDL_IntersectRect(&want, &area_, &r) &&
        SDL_RectEquals(&r, &area_) && !item.clipped)
      first = std::max(first, blurItems_[o]), firstHidesArea_ = true;
  }
  first_ = first;
  // Nothing moves over a blur made afresh but what moves every frame.
  if (blurs == 0 || blurs_.size() < blurs || !blurs_[blurs - 1].valid)
    moving_.assign(blurs ? blurPositions_.back() : 0, false);
  for (size_t p = 0; p < moving_.size(); ++p)
    if (moving_[p]) overBlur_[positionItem_[p]] = true;
  return first;
}

bool SdlDrawer::StillBehind(const BlurCache& cache, size_t positions) {
  moving_.assign(positions, false);
  constexpr size_t kHeader = 3;
  if (cache.starts.size() != positions + 1 || cache.key.size() < kHeader ||
      !std::equal(drawnKey_.begin(), drawnKey_.begin() + kHeader, cache.key.begin()))
    return false;
  auto span = [](const std::vector<uint64_t>& key, const std::vector<size_t>& starts, size_t p) {
    return std::span<const uint64_t>(key.data() + starts[p], starts[p + 1] - starts[p]);
  };
  // A picture that has only moved, turned, been scaled or tinted since (its texels and clip the
  // same), or come into view or gone out of it.
  auto moved = [](std::span<const uint64_t> now, std::span<const uint64_t> then) {
    const uint64_t quad = static_cast<uint64_t>(DrawKind::kQuad);
    auto hidden = [&](std::span<const uint64_t> d) {
      return d.size() == 2 && d[0] == kNotShown && d[1] == quad;
    };
    auto picture = [&](std::span<const uint64_t> d) { return d.size() > 7 && d[0] == quad; };
    if ((hidden(now) || picture(now)) && (hidden(then) || picture(then)) && (hidden(now) || hidden(then)))
      return true;
    return picture(now) && picture(then) && now[1] == then[1] && now[2] == then[2] && now[7] == then[7];
  };
  bool fresh = false;
  size_t count = 0;
  for (size_t p = 0; p < positions; ++p) {
    const bool was = p < cache.moving.size() && cache.moving[p];
    const auto now = span(drawnKey_, starts_, p), then = span(cache.key, cache.starts, p);
    if (std::equal(now.begin(), now.end(), then.begin(), then.end())) {
      moving_[p] = was;
    } else if (was || moved(now, then)) {
      moving_[p] = true;
      fresh = fresh || !was;
    } else {
      moving_.assign(positions, false);
      return false;
    }
    count += moving_[p];
  }
  if (count > kMostMovingBehindBlur) {
    moving_.assign(positions, false);
    return false;
  }
  // Newly moving pictures: made again without them.
  return !fresh;
}

// A scroll view's contents are drawn only inside its viewport; everything else only inside the
// game's area of the target. False when nothing of the item can show.
bool SdlDrawer::ClipTo(const DrawItem& item) {
  SDL_Rect want = limit_;
  if (item.clipped) {
    const SDL_Rect c = TargetRect(item.clip);
    if (!SDL_IntersectRect(&c, &limit_, &want)) return false;
  }
  if (!SDL_RectEquals(&want, &clip_)) {
    clip_ = want;
    SDL_RenderSetClipRect(renderer_, &clip_);
  }
  return true;
}

void SdlDrawer::DrawQuad(const DrawItem& item) {
  SDL_Color vc;
  uint64_t stamp = 0;
  Cached* own = nullptr;
  SDL_Texture* tex = Source(item, vc, &stamp, &own);
  if (item.texture && !tex) return;  // the picture could not be made; logged once in Upload
  if (vc.a == 0) return;
  const Vec2(&q)[4] = item.corners;

  // Upright, unflipped, unfilled pictures (most of a frame) go through the plain copy, which the
  // software renderer does fastest; everything else becomes triangles.
  const bool upright = q[0].y == q[1].y && q[2].y == q[3].y && q[0].x == q[3].x && q[1].x == q[2].x &&
                       q[1].x > q[0].x && q[3].y > q[0].y;
  const bool plainUv = item.uvMax.x > item.uvMin.x && item.uvMax.y > item.uvMin.y;
  // A tint left to the renderer (a picture's second new tint in a frame) is a colour on the copy.
  const bool modulated = tex && (vc.r & vc.g & vc.b & vc.a) != 255;
  if (!upright || !plainUv || item.fill != FillMethod::kNone || (tex && modulated && !bakeTints_)) {
    QuadTriangles(item, tex, vc);
    return;
  }
  const SDL_FPoint tl = ToTarget(q[3]);
  const SDL_FRect dst{tl.x, tl.y, q[1].x - q[0].x, q[3].y - q[0].y};
  if (!tex) {
    FillRect(dst, vc);
    return;
  }
  const int w = item.texture->width(), h = item.texture->height();
  const float u0 = item.uvMin.x * w, u1 = item.uvMax.x * w;
  const float v0 = (1 - item.uvMax.y) * h, v1 = (1 - item.uvMin.y) * h;
  const SDL_Rect src{static_cast<int>(std::lround(u0)), static_cast<int>(std::lround(v0)),
                     static_cast<int>(std::lround(u1 - u0)), static_cast<int>(std::lround(v1 - v0))};
  if (src.w <= 0 || src.h <= 0) return;
  // A picture without a single see-through texel is copied, not blended: the same pixels.
  const bool solid = ToRgba8(item.color).a == 255 && Opaque(*item.texture);
  // A picture read texel by texel is left to the renderer's own nearest stretch.
  const bool blends = item.texture->filterMode() == FilterMode::Bilinear;
  CopyPicture({tex, stamp, own, vc, modulated, solid, blends}, src, dst);
}

void SdlDrawer::FillRect(const SDL_FRect& dst, SDL_Color vc) {
  // A solid colour covers what is under it: a plain fill, many times faster than a blend.
  if (vc.a < 255 && surface_) {
    // What is queued goes onto the surface first.
    SDL_RenderFlush(renderer_);
    if (BlendFill(surface_, dst, clip_, vc)) return;
  }
  SDL_SetRenderDrawColor(renderer_, vc.r, vc.g, vc.b, vc.a);
  if (vc.a == 255) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_RenderFillRectF(renderer_, &dst);
  if (vc.a == 255) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void SdlDrawer::CopyPicture(const PictureCopy& p, const SDL_Rect& src, const SDL_FRect& dst) {
  const SDL_BlendMode mode = p.solid ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
  // Copies are queued with the colour set now; it goes back to none after.
  auto copy = [&](SDL_Texture* t, auto draw) {
    if (p.modulated)
      SDL_SetTextureColorMod(t, p.colour.r, p.colour.g, p.colour.b), SDL_SetTextureAlphaMod(t, p.colour.a);
    draw();
    if (p.modulated) SDL_SetTextureColorMod(t, 255, 255, 255), SDL_SetTextureAlphaMod(t, 255);
  };
  // The software renderer stretches a picture drawn at another size into a scratch surface on
  // every copy; the stretched copy is kept instead. SDL's own rectangle (whole pixels, cut
  // toward zero) is used, and only where SDL would stretch the whole picture too: inside the
  // clip rectangle, or reaching off the target (where it stretches it whole, then clips).
  const SDL_Rect d{static_cast<int>(dst.x), static_cast<int>(dst.y), static_cast<int>(dst.w),
                   static_cast<int>(dst.h)};
  if (software_ && p.blends && d.w > 0 && d.h > 0 && (d.w != src.w || d.h != src.h)) {
    SDL_Rect inside;
    const bool offTarget = d.x < 0 || d.y < 0 || d.x + d.w > targetW_ || d.y + d.h > targetH_;
    const bool inClip = SDL_IntersectRect(&d, &clip_, &inside) && SDL_RectEquals(&inside, &d);
    if (offTarget || inClip) {
      // A picture's first stretch is kept at once, but not a small tinted copy's (a step of a
      // fade). A large one is kept at once whatever it is a copy of: SDL would stretch it as
      // slowly to draw it once, and with the engine's stretch the frame shows the pixels the
      // kept copy gives in later frames. A large solid picture is stretched straight onto the
      // screen the first frame, kept from the second.
      const bool large = StretchesOwn(d.w, d.h);
      const bool direct = surface_ && p.solid && !p.modulated && large;
      const bool firstStretch = p.own && !std::exchange(p.own->stretched, true);
      const bool keepAtFirst = (firstStretch || (large && !p.modulated)) && !direct;
      if (const StretchedCopy scaled =
              stretched_.Get(p.texture, p.stamp, src, d.w, d.h, keepAtFirst, frame_)) {
        // Into a flattened layer's picture there is no screen surface to blit onto: the renderer
        // stretches the picture itself there.
        if (scaled.surface && surface_) {
          BlitKept(scaled.surface, p, mode, d);
          return;
        }
        if (!scaled.surface) {
          SDL_SetTextureBlendMode(scaled.texture, mode);
          copy(scaled.texture, [&] { SDL_RenderCopy(renderer_, scaled.texture, nullptr, &d); });
          return;
        }
      }
      if (direct && StretchOntoSurface(renderer_, surface_, clip_, p.texture, src, d)) return;
    }
  }
  SDL_SetTextureBlendMode(p.texture, mode);
  copy(p.texture, [&] { SDL_RenderCopyF(renderer_, p.texture, &src, &dst); });
}

void SdlDrawer::BlitKept(SDL_Surface* kept, const PictureCopy& p, SDL_BlendMode mode, const SDL_Rect& d) {
  // What is queued goes onto the screen first. The copy takes the colour, the blending and the
  // clip rectangle a copy through the renderer would, and SDL's blitter; the renderer's own clip
  // of the screen is put back after.
  SDL_RenderFlush(renderer_);
  SDL_SetSurfaceBlendMode(kept, mode);
  SDL_SetSurfaceColorMod(kept, p.modulated ? p.colour.r : 255, p.modulated ? p.colour.g : 255,
                         p.modulated ? p.colour.b : 255);
  SDL_SetSurfaceAlphaMod(kept, p.modulated ? p.colour.a : 255);
  SDL_Rect renderersClip, to = d;
  SDL_GetClipRect(surface_, &renderersClip);
  SDL_SetClipRect(surface_, &clip_);
  SDL_BlitSurface(kept, nullptr, surface_, &to);
  SDL_SetClipRect(surface_, &renderersClip);
}

void SdlDrawer::QuadTriangles(const DrawItem& item, SDL_Texture* tex, SDL_Color vc) {
  const std::vector<Vec2> poly = FillPolygon(item);
  if (poly.size() < 3) return;
  vertices_.clear();
  indices_.clear();
  for (const Vec2& st : poly) {
    SDL_Vertex v;
    v.position = ToTarget(OnQuad(item.corners, st.x, st.y));
    v.color = vc;
    const float u = Lerp(item.uvMin.x, item.uvMax.x, st.x), t = Lerp(item.uvMin.y, item.uvMax.y, st.y);
    v.tex_coord = {u, 1 - t};
    vertices_.push_back(v);
  }
  for (int i = 1; i + 1 < static_cast<int>(poly.size()); ++i) indices_.insert(indices_.end(), {0, i, i + 1});
  Triangles(tex);
}

void SdlDrawer::DrawText(const DrawItem& item) {
  const Rgba8 c = ToRgba8(item.color);
  int size = static_cast<int>(std::lround(item.fontSize));
  const int wrap = item.rect.w >= 1 ? static_cast<int>(std::lround(item.rect.w)) : 0;
  if (item.oneLine) size = text_->FittingSize(item.text, size, item.bold, wrap);
  SdlText::Rendered r = text_->Get(item.text, size, item.bold, ToSdl(c), wrap, item.alignH, frame_);
  if (!r.texture) return;
  float left = item.alignH == 0   ? item.rect.x
               : item.alignH == 2 ? item.rect.xMax() - r.width
                                  : item.rect.x + (item.rect.w - r.width) / 2;
  float top = item.alignV == 2   ? item.rect.yMax()
              : item.alignV == 0 ? item.rect.y + r.height
                                 : item.rect.y + (item.rect.h + r.height) / 2;
  // Whole pixels: a glyph drawn between pixels is blurred by the copy.
  SDL_FPoint p = ToTarget({std::round(left), std::round(top)});
  SDL_Rect dst{static_cast<int>(p.x), static_cast<int>(p.y), r.width, r.height};
  SDL_RenderCopy(renderer_, r.texture, nullptr, &dst);
}

void SdlDrawer::DrawLine(const DrawItem& item) {
  if (item.points.size() < 2 || item.width <= 0) return;
  const SDL_Color vc = ToSdl(ToRgba8(item.color));
  if (vc.a == 0) return;
  const float half = item.width / 2;
  vertices_.clear();
  indices_.clear();
  auto add = [&](Vec2 p) {
    vertices_.push_back({ToTarget(p), vc, {0, 0}});
    return static_cast<int>(vertices_.size() - 1);
  };
  for (size_t i = 0; i + 1 < item.points.size(); ++i) {
    Vec2 a = item.points[i], b = item.points[i + 1];
    Vec2 d = b - a;
    float len = std::sqrt(d.x * d.x + d.y * d.y);
    if (len <= 0) continue;
    Vec2 n{-d.y / len * half, d.x / len * half};
    int i0 = add(a + n), i1 = add(b + n), i2 = add(b - n), i3 = add(a - n);
    indices_.insert(indices_.end(), {i0, i1, i2, i0, i2, i3});
  }
  // Round joints, so a bent thick line has no notches.
  if (item.width > 2) {
    constexpr int kSides = 12;
    for (size_t i = 1; i + 1 < item.points.size(); ++i) {
      int centre = add(item.points[i]);
      int first = -1, prev = -1;
      for (int k = 0; k < kSides; ++k) {
        float r = 2 * kPi * k / kSides;
        int cur = add(item.points[i] + Vec2{std::cos(r) * half, std::sin(r) * half});
        if (prev >= 0) indices_.insert(indices_.end(), {centre, prev, cur});
        if (first < 0) first = cur;
        prev = cur;
      }
      indices_.insert(indices_.end(), {centre, prev, first});
    }
  }
  if (!indices_.empty()) Triangles(nullptr);
}

void SdlDrawer::DrawMesh(const DrawItem& item) {
  if (item.vertices.empty() || item.indices.size() < 3) return;
  SDL_Color tint;
  SDL_Texture* tex = Source(item, tint);
  if (item.texture && !tex) return;
  const Rgba8 t{tint.r, tint.g, tint.b, tint.a};
  vertices_.clear();
  indices_.clear();
  for (const DrawVertex& dv : item.vertices) {
    SDL_Vertex v;
    v.position = ToTarget(dv.position);
    v.color = ToSdl(Modulate(ToRgba8(dv.color), t));
    v.tex_coord = {dv.uv.x, 1 - dv.uv.y};
    vertices_.push_back(v);
  }
  const size_t n = item.indices.size() / 3 * 3;
  for (size_t i = 0; i < n; i += 3) {
    uint32_t a = item.indices[i], b = item.indices[i + 1], c = item.indices[i + 2];
    // An index past the vertices would read outside them; such a triangle is dropped.
    if (a >= vertices_.size() || b >= vertices_.size() || c >= vertices_.size()) continue;
    indices_.insert(indices_.end(), {static_cast<int>(a), static_cast<int>(b), static_cast<int>(c)});
  }
  if (!indices_.empty()) Triangles(tex);
}

void SdlDrawer::ClearArea(const Color& clearColour, bool hidden) {
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  // Black round a letterboxed area; the clear colour in it unless the first thing drawn covers it.
  if (area_.x > 0 || area_.y > 0 || area_.w < targetW_ || area_.h < targetH_ || !software_) {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
  }
  if (!hidden) {
    const Rgba8 clear = ToRgba8(clearColour);
    SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, 255);
    SDL_RenderFillRect(renderer_, &area_);
  }
  SDL_RenderSetClipRect(renderer_, &area_);
  clip_ = area_;
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void SdlDrawer::DrawItemOf(const DrawItem& item) {
  switch (item.kind) {
    case DrawKind::kQuad: DrawQuad(item); break;
    case DrawKind::kText: DrawText(item); break;
    case DrawKind::kLine: DrawLine(item); break;
    case DrawKind::kMesh: DrawMesh(item); break;
    case DrawKind::kBlur: break;  // drawn by DrawBlur, which needs what was drawn before it
  }
}

void SdlDrawer::DrawBlur(const DrawList& list, size_t index, size_t ordinal) {
  const DrawItem& item = list.items[index];
  ++stats_.blursInFrame;
  const int radius = static_cast<int>(std::lround(item.blurRadius));
  if (radius <= 0) return;
  const SDL_Rect want = TargetRect(item.rect);
  SDL_Rect r;
  if (!SDL_IntersectRect(&want, &area_, &r)) return;
  if (blurs_.size() <= ordinal) blurs_.resize(ordinal + 1);
  BlurCache& cache = blurs_[ordinal];
  // What is behind a dialog stays the same for most of the time it shows: the blur made when it
  // opened is drawn again until anything drawn before it changes.
  if (ordinal < blurHit_.size() && blurHit_[ordinal] && cache.sdl) {
    SDL_RenderCopy(renderer_, cache.sdl, &cache.from, &r);
    return;
  }
  cache.valid = false;
  if (!(gpuBlur_ ? GpuBlur(list, index, cache, r, radius) : CpuBlur(cache, r, radius))) {
    // What the blur was to hide is drawn as it is (the reason is in the log).
    if (gpuBlur_ && index == first_)
      for (size_t i = coveredBefore_; i < index; ++i)
        if (!overBlur_[i] && shown_[i] && ClipTo(list.items[i])) DrawItemOf(list.items[i]);
    return;
  }
  ++stats_.blursMade;
  if (ordinal < blurKeyLength_.size()) {
    cache.key.assign(drawnKey_.begin(),
                     drawnKey_.begin() + static_cast<std::ptrdiff_t>(blurKeyLength_[ordinal]));
    cache.starts.assign(starts_.begin(),
                        starts_.begin() + static_cast<std::ptrdiff_t>(blurPositions_[ordinal] + 1));
    // Only the last blur of a frame has pictures moving over it.
    if (ordinal + 1 == blurKeyLength_.size())
      cache.moving = moving_;
    else
      cache.moving.clear();
    cache.valid = true;
  }
}

bool SdlDrawer::CpuBlur(BlurCache& cache, const SDL_Rect& r, int radius) {
  const int w = r.w, h = r.h;
  // Rows the width of the headless screen are blurred where they lie; anything else is read back,
  // blurred and drawn again.
  std::span<uint32_t> pixels;
  const bool inPlace = surface_ && surface_->format->format == SDL_PIXELFORMAT_ARGB8888 && r.x == 0 &&
                       r.w == surface_->w && surface_->pitch == r.w * 4;
  if (inPlace) {
    SDL_RenderFlush(renderer_);
    pixels = {static_cast<uint32_t*>(surface_->pixels) + static_cast<ptrdiff_t>(r.y) * r.w,
              static_cast<size_t>(w) * h};
  } else {
    blurPixels_.resize(static_cast<size_t>(w) * h);
    if (SDL_RenderReadPixels(renderer_, &r, SDL_PIXELFORMAT_ARGB8888, blurPixels_.data(), w * 4) != 0)
      return false;
    ++stats_.blursReadBack;
    pixels = blurPixels_;
  }
  ReducedBoxBlur(pixels, w, h, radius, BlurFactorFor(w, h), blurScratch_);
  if (!cache.sdl || cache.width < w || cache.height < h) {
    if (cache.sdl) SDL_DestroyTexture(cache.sdl);
    cache.width = std::max(cache.width, w);
    cache.height = std::max(cache.height, h);
    cache.sdl = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                  cache.width, cache.height);
    if (!cache.sdl) return false;
    SDL_SetTextureBlendMode(cache.sdl, SDL_BLENDMODE_NONE);
  }
  cache.from = {0, 0, w, h};
  SDL_UpdateTexture(cache.sdl, &cache.from, pixels.data(), w * 4);
  if (!inPlace) SDL_RenderCopy(renderer_, cache.sdl, &cache.from, &r);
  return true;
}

SDL_Texture* SdlDrawer::Target(SDL_Texture*& slot, int w, int h) {
  int access = 0, tw = 0, th = 0;
  if (slot && SDL_QueryTexture(slot, nullptr, &access, &tw, &th) == 0 && access == SDL_TEXTUREACCESS_TARGET &&
      tw == w && th == h)
    return slot;
  if (slot) SDL_DestroyTexture(slot);
  slot = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, std::max(1, w),
                           std::max(1, h));
  if (!slot) {
    LogWarning("Cannot make a {}x{} picture to blur in: {}", w, h, SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureScaleMode(slot, SDL_ScaleModeLinear);
  return slot;
}

void SdlDrawer::DrawInto(SDL_Texture* target) {
  SDL_SetRenderTarget(renderer_, target);
  SDL_RenderSetClipRect(renderer_, nullptr);
}

bool SdlDrawer::GpuBlur(const DrawList& list, size_t index, BlurCache& cache, const SDL_Rect& r, int radius) {
  // As far as the CPU's blur spreads a texel: two or three passes of a 3 x 3 box at a reduction by
  // a power of two, whichever comes nearest. What is behind the blur is drawn again at half the
  // size into a texture of its own (a quarter of the work of the screen), then halved with the
  // bilinear filter, each halving the mean of 2 x 2 texels.
  const double spread = BlurSpread(r.w, r.h, radius);
  constexpr double kBoxSpread = 2.0 / 3;  // of one pass of a 3 x 3 box, in square texels
  const int below =
      static_cast<int>(std::bit_floor(static_cast<unsigned>(std::max(1, BlurFactorFor(r.w, r.h)))));
  int factor = below, passes = 2;
  double best = 1e9;
  for (const int f : {below, 2 * below})
    for (const int p : {2, 3}) {
      const double off = std::abs(std::log(f * f * p * kBoxSpread / spread));
      if (off < best - 1e-9) best = off, factor = f, passes = p;
    }
  const int drawn = factor >= 2 ? 2 : 1;
  SDL_Texture* behind = Target(behind_, (targetW_ + drawn - 1) / drawn, (targetH_ + drawn - 1) / drawn);
  if (!behind) return false;
  const SDL_Rect screenClip = clip_, screenLimit = limit_;
  DrawInto(behind);
  SDL_RenderSetScale(renderer_, 1.0f / static_cast<float>(drawn), 1.0f / static_cast<float>(drawn));
  ClearArea(list.clearColor, coveredByPicture_);
  limit_ = r;
  for (size_t i = coveredBefore_; i < index; ++i) {
    const DrawItem& item = list.items[i];
    if (overBlur_[i] || !shown_[i] || !ClipTo(item)) continue;
    if (item.kind != DrawKind::kBlur) {
      DrawItemOf(item);
      continue;
    }
    // A blur further down was drawn (or made) a moment ago: drawn again from what it keeps.
    size_t o = 0;
    for (size_t k = 0; k < i; ++k) o += list.items[k].kind == DrawKind::kBlur;
    SDL_Rect under;
    const SDL_Rect want = TargetRect(item.rect);
    if (o < blurs_.size() && blurs_[o].valid && SDL_IntersectRect(&want, &area_, &under))
      SDL_RenderCopy(renderer_, blurs_[o].sdl, &blurs_[o].from, &under);
  }
  limit_ = screenLimit;
  SDL_RenderSetScale(renderer_, 1, 1);
  SDL_Texture* from = behind;
  SDL_Rect part{r.x / drawn, r.y / drawn, (r.x + r.w + drawn - 1) / drawn - r.x / drawn,
                (r.y + r.h + drawn - 1) / drawn - r.y / drawn};
  int w = part.w, h = part.h;
  bool ok = true;
  for (int f = drawn, k = 0; f < factor && ok; f *= 2, ++k) {
    w = (w + 1) / 2, h = (h + 1) / 2;
    if (halves_.size() <= static_cast<size_t>(k)) halves_.resize(static_cast<size_t>(k) + 1, nullptr);
    SDL_Texture* half = Target(halves_[static_cast<size_t>(k)], w, h);
    if (!(ok = half != nullptr)) break;
    DrawInto(half);
    SDL_SetTextureBlendMode(from, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(renderer_, from, &part, nullptr);
    from = half, part = {0, 0, w, h};
  }
  // The box passes at the reduced size, each nine copies a texel apart both ways, each copy
  // blended in at 1 / n of the mean of the n before it (a copy that misses the edge leaves the
  // edge's mean of fewer texels). Each pass is one change of target: on a GPU that draws on the
  // CPU (llvmpipe) each change waits for the drawing before it.
  SDL_Texture* kept = ok ? Target(cache.sdl, w, h) : nullptr;
  SDL_Texture* scratch = kept ? Target(passScratch_, w, h) : nullptr;
  if (scratch) {
    auto pass = [&](SDL_Texture* src, const SDL_Rect& srcPart, SDL_Texture* dst) {
      DrawInto(dst);
      int n = 0;
      auto offset = [](int k) { return (k + 1) / 2 * (k % 2 ? 1 : -1); };  // 0, 1, -1
      for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i, ++n) {
          SDL_SetTextureBlendMode(src, n == 0 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
          SDL_SetTextureAlphaMod(src, static_cast<uint8_t>((255 + (n + 1) / 2) / (n + 1)));
          const SDL_Rect to{offset(i), offset(j), w, h};
          SDL_RenderCopy(renderer_, src, &srcPart, &to);
        }
      SDL_SetTextureAlphaMod(src, 255);
    };
    const SDL_Rect whole{0, 0, w, h};
    // Into the kept texture last.
    SDL_Texture* to[2] = {passes % 2 ? kept : scratch, passes % 2 ? scratch : kept};
    for (int k = 0; k < passes; ++k) pass(k == 0 ? from : to[(k + 1) % 2], k == 0 ? part : whole, to[k % 2]);
    cache.width = w, cache.height = h, cache.from = whole;
    SDL_SetTextureBlendMode(kept, SDL_BLENDMODE_NONE);
  }
  DrawInto(nullptr);
  clip_ = screenClip;
  SDL_RenderSetClipRect(renderer_, &clip_);
  if (!scratch) return false;
  SDL_RenderCopy(renderer_, cache.sdl, &cache.from, &r);
  return true;
}

void SdlDrawer::Triangles(SDL_Texture* texture) {
  if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  if (!software_) {
    SDL_RenderGeometry(renderer_, texture, vertices_.data(), static_cast<int>(vertices_.size()),
                       indices_.data(), static_cast<int>(indices_.size()));
    return;
  }
  // The software renderer takes pairs of triangles that look like an upright rectangle for a plain
  // copy, and gets rotated pictures and fans wrong that way: it is given one triangle at a time.
  SDL_Vertex tri[3];
  for (size_t i = 0; i + 2 < indices_.size(); i += 3) {
    for (int k = 0; k < 3; ++k) tri[k] = vertices_[indices_[i + k]];
    SDL_RenderGeometry(renderer_, texture, tri, 3, nullptr, 0);
  }
}

bool SdlDrawer::Read(SDL_Rect area, CapturedFrame& out) {
  if (area.w <= 0 || area.h <= 0) return false;
  // Only the read happens here, on the main thread; whoever needs texels unpacks them.
  out.packedTopDown.resize(static_cast<size_t>(area.w) * area.h);
  out.texels.clear();
  SDL_RenderSetViewport(renderer_, nullptr);
  if (SDL_RenderReadPixels(renderer_, &area, SDL_PIXELFORMAT_ARGB8888, out.packedTopDown.data(),
                           area.w * 4) != 0) {
    LogWarning("Cannot read the drawn frame: {}", SDL_GetError());
    return false;
  }
  out.width = area.w;
  out.height = area.h;
  return true;
}

}  // namespace lip
