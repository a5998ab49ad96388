#include "platform/sdl/sdl_drawer.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <utility>

#include "platform/core/log.h"
#include "platform/render/blur.h"
#include "platform/render/stretch.h"
#include "platform/sdl/sdl_text.h"

namespace lip {
namespace {

// Tinted copies of a picture: those not drawn for ten seconds are released; each picture keeps
// at most this many (a small picture of a particle shows many alphas) in at most 4 MB, and all
// of them together hold at most 64 MB, the longest unused going first.
constexpr uint64_t kKeepTintedFrames = 600;
constexpr size_t kMaxTintsPerPicture = 1024;
constexpr uint64_t kMaxTintedTexelsPerPicture = uint64_t{1} << 20;
constexpr uint64_t kMaxTintedTexels = uint64_t{16} << 20;
// Pictures hidden under a full-screen one are uploaded at most this many texels a frame (plus the
// one picture that crosses it): a few pictures, a small part of a frame.
constexpr uint64_t kHiddenUploadTexelsPerFrame = uint64_t{1} << 20;
// Stretches to more texels than this (more than a phone's whole screen) are the engine's own, for
// kept copies and straight onto the screen alike; smaller ones SDL's, the pixels every picture up
// to a phone's screen has always been drawn with.
constexpr uint64_t kOwnStretchTexels = 1'000'000;
bool IsLarge(int w, int h) { return static_cast<uint64_t>(w) * static_cast<uint64_t>(h) > kOwnStretchTexels; }

// Stretched copies live a second unused, and together hold at most this many texels (64 MB).
constexpr uint64_t kKeepScaledFrames = 60;
constexpr uint64_t kMaxScaledTexels = uint64_t{16} << 20;

// Engine texels are RGBA bytes; the SDL side works in ARGB8888, the format SDL's blitters are
// fastest with. A row of texels packed, and the AND of every packed texel (its top byte: whether
// all are opaque): read as little-endian words, each texel's red and blue swap places, a plain
// loop the compiler widens.
static_assert(std::endian::native == std::endian::little, "texels are repacked as little-endian words");
uint32_t PackArgbRow(const Rgba8* __restrict src, uint32_t* __restrict dst, int n) {
  uint32_t all = 0xffffffffu;
  for (int x = 0; x < n; ++x) {
    uint32_t v;
    std::memcpy(&v, &src[x], 4);  // r, g, b, a in memory order: a << 24 | b << 16 | g << 8 | r
    v = (v & 0xff00ff00u) | ((v >> 16) & 0xffu) | ((v & 0xffu) << 16);
    dst[x] = v;
    all &= v;
  }
  return all;
}

inline bool IsWhite(Rgba8 c) { return c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255; }
inline uint32_t Key(Rgba8 c) {
  return (uint32_t{c.r} << 24) | (uint32_t{c.g} << 16) | (uint32_t{c.b} << 8) | c.a;
}
inline SDL_Color ToSdl(Rgba8 c) { return {c.r, c.g, c.b, c.a}; }
inline Rgba8 Mul(Rgba8 a, Rgba8 b) {
  auto m = [](uint8_t x, uint8_t y) { return static_cast<uint8_t>((x * y + 127) / 255); };
  return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}
// Rec. 601 weights, the usual greyscale of interface images.
inline uint8_t Luma(Rgba8 c) {
  return static_cast<uint8_t>((299 * c.r + 587 * c.g + 114 * c.b + 500) / 1000);
}

// A point of the quad's own square (s, t in 0..1) on screen: bilinear in the corners, exact for
// the parallelograms that rotated and scaled quads are.
Vec2 OnQuad(const Vec2 (&q)[4], float s, float t) {
  return q[0] * ((1 - s) * (1 - t)) + q[1] * (s * (1 - t)) + q[2] * (s * t) + q[3] * ((1 - s) * t);
}

// The part of the unit square a filled image shows, as a convex polygon (fan from the first point).
std::vector<Vec2> FillPolygon(const DrawItem& item) {
  const float a = Clamp01(item.fillAmount);
  switch (item.fill) {
    case FillMethod::kNone: return {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    case FillMethod::kHorizontal: {
      if (a <= 0) return {};
      float s0 = item.fillOrigin == 1 ? 1 - a : 0, s1 = item.fillOrigin == 1 ? 1 : a;
      return {{s0, 0}, {s1, 0}, {s1, 1}, {s0, 1}};
    }
    case FillMethod::kVertical: {
      if (a <= 0) return {};
      float t0 = item.fillOrigin == 1 ? 1 - a : 0, t1 = item.fillOrigin == 1 ? 1 : a;
      return {{0, t0}, {1, t0}, {1, t1}, {0, t1}};
    }
    case FillMethod::kRadial360: {
      if (a <= 0) return {};
      if (a >= 1) return {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
      // Angles in degrees, counter-clockwise from the right; the origin is the side the sweep starts at.
      static constexpr float kStart[4] = {-90, 0, 90, 180};
      const float start = kStart[std::clamp(item.fillOrigin, 0, 3)];
      const float dir = item.fillClockwise ? -1.0f : 1.0f;
      auto onSquare = [](float degrees) {
        float r = degrees * kPi / 180;
        float dx = std::cos(r), dy = std::sin(r);
        float m = std::max(std::fabs(dx), std::fabs(dy));
        return Vec2{0.5f + 0.5f * dx / m, 0.5f + 0.5f * dy / m};
      };
      std::vector<Vec2> poly{{0.5f, 0.5f}, onSquare(start)};
      const float sweep = a * 360;
      // Square corners sit at 45 + 90k degrees; every corner the sweep passes is a vertex.
      std::vector<float> passed;
      for (int k = -8; k <= 8; ++k) {
        float along = (45.0f + 90.0f * k - start) * dir;
        if (along > 0 && along < sweep) passed.push_back(along);
      }
      std::sort(passed.begin(), passed.end());
      for (float along : passed) poly.push_back(onSquare(start + along * dir));
      poly.push_back(onSquare(start + sweep * dir));
      return poly;
    }
  }
  return {};
}

// What an item draws, as numbers: two items with the same description draw the same pixels over
// the same background. Pictures count by serial and version, so a changed picture is a new one.
void Describe(const DrawItem& item, std::vector<uint64_t>& out) {
  auto f = [&](float v) { out.push_back(std::bit_cast<uint32_t>(v)); };
  auto rect = [&](const Rect& r) { f(r.x), f(r.y), f(r.w), f(r.h); };
  auto colour = [&](const Color& c) { f(c.r), f(c.g), f(c.b), f(c.a); };
  out.push_back(static_cast<uint64_t>(item.kind));
  out.push_back(item.texture ? item.texture->serial() : 0);
  out.push_back(item.texture ? item.texture->version() : 0);
  colour(item.color);
  out.push_back((item.greyscale ? 1u : 0u) | (item.clipped ? 2u : 0u));
  if (item.clipped) rect(item.clip);
  switch (item.kind) {
    case DrawKind::kQuad:
      for (const Vec2& c : item.corners) f(c.x), f(c.y);
      f(item.uvMin.x), f(item.uvMin.y), f(item.uvMax.x), f(item.uvMax.y);
      out.push_back(static_cast<uint64_t>(item.fill) | (static_cast<uint64_t>(item.fillOrigin & 0xff) << 8) |
                    (item.fillClockwise ? 1u << 16 : 0u));
      f(item.fillAmount);
      break;
    case DrawKind::kText:
      out.push_back(item.text.size());
      for (size_t i = 0; i < item.text.size(); i += 8) {
        uint64_t word = 0;
        for (size_t k = i; k < std::min(item.text.size(), i + 8); ++k)
          word |= uint64_t{static_cast<uint8_t>(item.text[k])} << (8 * (k - i));
        out.push_back(word);
      }
      f(item.fontSize);
      out.push_back(static_cast<uint64_t>(item.alignH) | (static_cast<uint64_t>(item.alignV) << 8) |
                    (item.bold ? 1u << 16 : 0u));
      rect(item.rect);
      break;
    case DrawKind::kLine:
      f(item.width);
      out.push_back(item.points.size());
      for (const Vec2& p : item.points) f(p.x), f(p.y);
      break;
    case DrawKind::kMesh:
      out.push_back(item.vertices.size());
      for (const DrawVertex& v : item.vertices) {
        f(v.position.x), f(v.position.y), f(v.uv.x), f(v.uv.y);
        colour(v.color);
      }
      out.push_back(item.indices.size());
      for (uint32_t i : item.indices) out.push_back(i);
      break;
    case DrawKind::kBlur:
      rect(item.rect);
      f(item.blurRadius);
      break;
  }
}

// Whether a picture or a mesh can light a pixel of an area of w x h: one of no area (a panel at
// scale zero) or wholly outside its clip rectangle or the area draws nothing, and is neither
// uploaded nor drawn, so what is never seen holds no copy here. A pixel of margin keeps anything
// that might touch the edge.
bool CanShow(const DrawItem& item, float w, float h) {
  float x0, x1, y0, y1;
  if (item.kind == DrawKind::kQuad) {
    x0 = x1 = item.corners[0].x, y0 = y1 = item.corners[0].y;
    for (const Vec2& c : item.corners)
      x0 = std::min(x0, c.x), x1 = std::max(x1, c.x), y0 = std::min(y0, c.y), y1 = std::max(y1, c.y);
  } else if (item.kind == DrawKind::kMesh) {
    if (item.vertices.empty()) return false;
    x0 = x1 = item.vertices[0].position.x, y0 = y1 = item.vertices[0].position.y;
    for (const DrawVertex& v : item.vertices)
      x0 = std::min(x0, v.position.x), x1 = std::max(x1, v.position.x), y0 = std::min(y0, v.position.y),
      y1 = std::max(y1, v.position.y);
  } else {
    return true;
  }
  if (!(x1 > x0 && y1 > y0)) return false;
  auto near = [&](const Rect& r) {
    return x0 <= r.xMax() + 1 && r.x - 1 <= x1 && y0 <= r.yMax() + 1 && r.y - 1 <= y1;
  };
  return near({0, 0, w, h}) && (!item.clipped || near(item.clip));
}

bool AllOpaque(std::span<const Rgba8> texels) {
  for (const Rgba8& t : texels)
    if (t.a != 255) return false;
  return true;
}

// out = in * (255 - a) / 255 + the premultiplied colour (the alpha channel: + a), the divisions
// cut toward zero as SDL's are; two channels at once in the 16-bit halves of a 32-bit lane, and
// x / 255 as (x + 1 + (x >> 8)) >> 8, exact for every product of two bytes.
__attribute__((target_clones("avx2", "default"))) void BlendRow(uint32_t* __restrict row, int n,
                                                                uint32_t inverse, uint32_t addEven,
                                                                uint32_t addOdd) {
  for (int i = 0; i < n; ++i) {
    const uint32_t p = row[i];
    uint32_t even = (p & 0x00ff00ffu) * inverse, odd = ((p >> 8) & 0x00ff00ffu) * inverse;
    even = ((even + 0x00010001u + ((even >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
    odd = ((odd + 0x00010001u + ((odd >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
    row[i] = (even + addEven) | ((odd + addOdd) << 8);
  }
}

}  // namespace

bool BlendFill(SDL_Surface* surface, const SDL_FRect& rect, const SDL_Rect& clip, SDL_Color colour) {
  if (!surface || surface->format->format != SDL_PIXELFORMAT_ARGB8888) return false;
  const SDL_Rect want{static_cast<int>(rect.x), static_cast<int>(rect.y),
                      std::max(static_cast<int>(rect.w), 1), std::max(static_cast<int>(rect.h), 1)};
  SDL_Rect bounds{0, 0, surface->w, surface->h}, inside, r;
  if (!SDL_IntersectRect(&clip, &bounds, &inside) || !SDL_IntersectRect(&want, &inside, &r)) return true;
  const uint32_t a = colour.a, inverse = 255 - a;
  auto premultiplied = [&](uint32_t c) { return c * a / 255; };
  // ARGB8888 in a 32-bit lane: blue and red in the even bytes, green and alpha in the odd ones.
  const uint32_t addEven = premultiplied(colour.b) | premultiplied(colour.r) << 16;
  const uint32_t addOdd = premultiplied(colour.g) | a << 16;
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
  for (int y = r.y; y < r.y + r.h; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) +
                                            static_cast<ptrdiff_t>(y) * surface->pitch) +
                r.x;
    BlendRow(row, r.w, inverse, addEven, addOdd);
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  return true;
}

size_t SdlDrawer::ScaledHash::operator()(const ScaledKey& k) const {
  size_t h = std::hash<uint64_t>()(k.stamp);
  for (int v : {k.x, k.y, k.w, k.h, k.dw, k.dh}) h = h * 0x100000001b3ull ^ static_cast<size_t>(v);
  return h;
}

SdlDrawer::SdlDrawer(SDL_Renderer* renderer, bool software, SDL_Surface* surface)
    : renderer_(renderer),
      surface_(surface),
      software_(software),
      bakeTints_(software),
      text_(std::make_unique<SdlText>(renderer)) {}

SdlDrawer::~SdlDrawer() {
  text_.reset();
  for (auto& [k, c] : textures_) SDL_DestroyTexture(c.sdl);
  for (auto& [k, t] : tints_)
    for (auto& [key, c] : t.copies) SDL_DestroyTexture(c.sdl);
  for (auto& [k, v] : scaled_) SDL_DestroyTexture(v.sdl);
  for (BlurCache& b : blurs_)
    if (b.sdl) SDL_DestroyTexture(b.sdl);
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
    c.sdl = MakeTexture(c.width, c.height);
    if (!c.sdl) {
      LogWarning("Cannot make a {}x{} picture for \"{}\": {}", c.width, c.height, texture->name(),
                 SDL_GetError());
      textures_.erase(key);
      return nullptr;
    }
    SDL_SetTextureBlendMode(c.sdl, SDL_BLENDMODE_BLEND);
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
  WriteRows(c.sdl, r, [&](int row, uint32_t* dst) {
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

template <typename Fill>
void SdlDrawer::WriteRows(SDL_Texture* texture, const SDL_Rect& r, Fill fill) {
  void* pixels = nullptr;
  int pitch = 0;
  // A software target's streaming picture is written where it lies; others take a copy.
  if (software_ && SDL_LockTexture(texture, &r, &pixels, &pitch) == 0) {
    for (int row = 0; row < r.h; ++row)
      fill(row,
           reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(pixels) + static_cast<ptrdiff_t>(row) * pitch));
    SDL_UnlockTexture(texture);
    return;
  }
  scratch_.resize(static_cast<size_t>(r.w) * r.h);
  for (int row = 0; row < r.h; ++row) fill(row, &scratch_[static_cast<size_t>(row) * r.w]);
  SDL_UpdateTexture(texture, &r, scratch_.data(), r.w * 4);
}

// Software targets keep their pictures where the drawer can read them back, to stretch copies.
SDL_Texture* SdlDrawer::MakeTexture(int w, int h) {
  return SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                           software_ ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC, w, h);
}

bool SdlDrawer::DrawStretched(SDL_Texture* source, const SDL_Rect& src, const SDL_Rect& d) {
  SDL_Rect shown;
  if (!surface_ || surface_->format->format != SDL_PIXELFORMAT_ARGB8888) return false;
  if (!SDL_IntersectRect(&d, &clip_, &shown)) return true;
  void* from = nullptr;
  int fromPitch = 0;
  SDL_RenderFlush(renderer_);
  if (SDL_LockTexture(source, nullptr, &from, &fromPitch) != 0) return false;
  // The taps of the whole stretch, of which the rows and columns that show are written.
  const std::vector<StretchTap> xs = CentreTaps(d.w, src.w), ys = CentreTaps(d.h, src.h);
  const std::vector<StretchTap> shownXs(xs.begin() + (shown.x - d.x), xs.begin() + (shown.x - d.x + shown.w));
  const std::vector<StretchTap> shownYs(ys.begin() + (shown.y - d.y), ys.begin() + (shown.y - d.y + shown.h));
  const ptrdiff_t pitch = surface_->pitch / 4;
  StretchWithTaps(
      static_cast<const uint32_t*>(from) + static_cast<ptrdiff_t>(src.y) * (fromPitch / 4) + src.x, src.w,
      src.h, fromPitch / 4,
      static_cast<uint32_t*>(surface_->pixels) + static_cast<ptrdiff_t>(shown.y) * pitch + shown.x, shown.w,
      shown.h, pitch, shownXs, shownYs);
  SDL_UnlockTexture(source);
  return true;
}

SDL_Texture* SdlDrawer::ScaledCopy(SDL_Texture* source, uint64_t stamp, const SDL_Rect& src, int dw, int dh,
                                   bool keepAtFirst) {
  const ScaledKey key{stamp, src.x, src.y, src.w, src.h, dw, dh};
  if (auto it = scaled_.find(key); it != scaled_.end()) {
    it->second.lastFrame = frame_;
    return it->second.sdl;
  }
  if (static_cast<uint64_t>(dw) * dh > kMaxScaledTexels / 4) return nullptr;  // too large to keep
  // Made on the second frame that asks: a picture drawn once at a size (a particle's tinted copy,
  // a step of a scale tween) is stretched by SDL as it is drawn, the same pixels, and keeps nothing.
  // One the caller keeps at once (a picture's first stretch: a new scene's picture on a larger
  // screen) SDL would stretch as much to draw it, and the next frame need not.
  if (auto [asked, first] = scaledAsked_.try_emplace(key, frame_);
      !keepAtFirst && (first || asked->second == frame_))
    return nullptr;
  scaledAsked_.erase(key);
  // A copy of the same picture at the same size from older texels is no use any more.
  for (auto it = scaled_.begin(); it != scaled_.end();) {
    const ScaledKey& k = it->first;
    if (it->second.source == source && k.x == src.x && k.y == src.y && k.w == src.w && k.h == src.h &&
        k.dw == dw && k.dh == dh) {
      scaledTexels_ -= static_cast<uint64_t>(dw) * dh;
      SDL_DestroyTexture(it->second.sdl);
      it = scaled_.erase(it);
    } else {
      ++it;
    }
  }
  SDL_Texture* sdl = MakeTexture(dw, dh);
  if (!sdl) return nullptr;
  void* from = nullptr;
  void* to = nullptr;
  int fromPitch = 0, toPitch = 0, sw = 0, sh = 0;
  SDL_QueryTexture(source, nullptr, nullptr, &sw, &sh);
  bool ok = SDL_LockTexture(source, nullptr, &from, &fromPitch) == 0;
  if (ok && IsLarge(dw, dh) && SDL_LockTexture(sdl, nullptr, &to, &toPitch) == 0) {
    // A large copy (a backdrop on a screen larger than the pictures were made for) is stretched
    // by the engine, faster, and as DrawStretched draws it straight onto the screen.
    StretchBilinear(
        static_cast<const uint32_t*>(from) + static_cast<ptrdiff_t>(src.y) * (fromPitch / 4) + src.x, src.w,
        src.h, fromPitch / 4, static_cast<uint32_t*>(to), dw, dh, toPitch / 4);
    SDL_UnlockTexture(sdl);
  } else if (ok && SDL_LockTexture(sdl, nullptr, &to, &toPitch) == 0) {
    // The stretch SDL itself would make for this copy, the same linear filter, once.
    SDL_Surface* a =
        SDL_CreateRGBSurfaceWithFormatFrom(from, sw, sh, 32, fromPitch, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* b = SDL_CreateRGBSurfaceWithFormatFrom(to, dw, dh, 32, toPitch, SDL_PIXELFORMAT_ARGB8888);
    ok = a && b && SDL_SoftStretchLinear(a, &src, b, nullptr) == 0;
    SDL_FreeSurface(a);
    SDL_FreeSurface(b);
    SDL_UnlockTexture(sdl);
  } else {
    ok = false;
  }
  if (from) SDL_UnlockTexture(source);
  if (!ok) {
    SDL_DestroyTexture(sdl);
    return nullptr;
  }
  ++stats_.scaledCopies;
  scaledTexels_ += static_cast<uint64_t>(dw) * dh;
  scaled_[key] = {sdl, frame_, source};
  return sdl;
}

SDL_Texture* SdlDrawer::Tinted(const std::shared_ptr<Texture>& texture, Rgba8 tint, bool grey,
                               uint64_t& stamp) {
  const uint64_t key = uint64_t{Key(tint)} << 1 | grey;
  const uint64_t size = static_cast<uint64_t>(texture->width()) * texture->height();
  Tints& tints = tints_[texture.get()];
  // Copies of older texels are no use any more.
  if (tints.version != texture->version()) {
    for (auto c = tints.copies.begin(); c != tints.copies.end();) c = DropTinted(tints, c);
    tints.version = texture->version();
  }
  if (auto c = tints.copies.find(key); c != tints.copies.end()) {
    c->second.lastFrame = frame_;
    stamp = c->second.stamp;
    return c->second.sdl;
  }
  // One new tint of a picture a frame: particles each take a colour of their own every frame, and
  // baking each would cost a copy of the picture per particle. The others of the frame are drawn
  // from the picture with the renderer's colour (within a level of the baked colours); a greyscale
  // look has no such way and is always baked.
  if (!grey && tints.bakedFrame == frame_) return nullptr;
  // A full set gives up its longest unused copy (one drawn this frame stays: it is still to show).
  const size_t most = static_cast<size_t>(
      std::clamp<uint64_t>(kMaxTintedTexelsPerPicture / std::max<uint64_t>(size, 1), 1, kMaxTintsPerPicture));
  if (tints.copies.size() >= most) {
    auto oldest = tints.copies.end();
    for (auto c = tints.copies.begin(); c != tints.copies.end(); ++c)
      if (c->second.lastFrame < frame_ &&
          (oldest == tints.copies.end() || c->second.lastFrame < oldest->second.lastFrame))
        oldest = c;
    if (oldest != tints.copies.end()) DropTinted(tints, oldest);
  }
  const int w = texture->width(), h = texture->height();
  SDL_Texture* sdl = MakeTexture(w, h);
  if (!sdl) return nullptr;
  SDL_SetTextureBlendMode(sdl, SDL_BLENDMODE_BLEND);
  const auto texels = texture->texels();
  // A fade bakes a new tint every frame: the products of each channel with its tint value come
  // from four small tables, already in their place in the packed word.
  uint32_t red[256], green[256], blue[256], alpha[256];
  for (int v = 0; v < 256; ++v) {
    const Rgba8 p = Mul(
        {static_cast<uint8_t>(v), static_cast<uint8_t>(v), static_cast<uint8_t>(v), static_cast<uint8_t>(v)},
        tint);
    red[v] = uint32_t{p.r} << 16, green[v] = uint32_t{p.g} << 8, blue[v] = p.b,
    alpha[v] = uint32_t{p.a} << 24;
  }
  WriteRows(sdl, {0, 0, w, h}, [&](int row, uint32_t* dst) {
    const Rgba8* src = &texels[static_cast<size_t>(h - 1 - row) * w];
    if (grey) {
      for (int x = 0; x < w; ++x) {
        const uint8_t l = Luma(src[x]);
        dst[x] = alpha[src[x].a] | red[l] | green[l] | blue[l];
      }
    } else {
      for (int x = 0; x < w; ++x) dst[x] = alpha[src[x].a] | red[src[x].r] | green[src[x].g] | blue[src[x].b];
    }
  });
  ++stats_.tintsBaked;
  if (tints.bakedFrame != frame_) tints.bakedInFrame = 0;
  tints.bakedFrame = frame_;
  stats_.mostTintsOfOnePictureInFrame = std::max(stats_.mostTintsOfOnePictureInFrame, ++tints.bakedInFrame);
  stamp = ++nextStamp_;
  tints.copies[key] = {sdl, frame_, stamp, size};
  tintedTexels_ += size;
  return sdl;
}

std::unordered_map<uint64_t, SdlDrawer::TintedCopy>::iterator SdlDrawer::DropTinted(
    Tints& tints, std::unordered_map<uint64_t, TintedCopy>::iterator copy) {
  SDL_DestroyTexture(copy->second.sdl);
  tintedTexels_ -= copy->second.texels;
  return tints.copies.erase(copy);
}

void SdlDrawer::ReleaseDead() {
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (it->second.owner.expired()) {
      SDL_DestroyTexture(it->second.sdl);
      ++stats_.texturesReleased;
      // Tinted copies of a dead picture go with it (its address may be reused by a new one).
      if (auto t = tints_.find(it->first); t != tints_.end()) {
        for (auto c = t->second.copies.begin(); c != t->second.copies.end();) c = DropTinted(t->second, c);
        tints_.erase(t);
      }
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
  // Tinted copies: those unused for a while, then, over the budget, the longest unused.
  for (auto& [texture, tints] : tints_)
    for (auto c = tints.copies.begin(); c != tints.copies.end();)
      c = frame_ - c->second.lastFrame > kKeepTintedFrames ? DropTinted(tints, c) : std::next(c);
  while (tintedTexels_ > kMaxTintedTexels) {
    Tints* from = nullptr;
    std::unordered_map<uint64_t, TintedCopy>::iterator oldest;
    for (auto& [texture, tints] : tints_)
      for (auto c = tints.copies.begin(); c != tints.copies.end(); ++c)
        if (c->second.lastFrame < frame_ && (!from || c->second.lastFrame < oldest->second.lastFrame))
          from = &tints, oldest = c;
    if (!from) break;
    DropTinted(*from, oldest);
  }
  // Stretched copies: those unused for a while, then, over the budget, the longest unused.
  auto drop = [&](auto it) {
    scaledTexels_ -= static_cast<uint64_t>(it->first.dw) * it->first.dh;
    SDL_DestroyTexture(it->second.sdl);
    return scaled_.erase(it);
  };
  for (auto it = scaled_.begin(); it != scaled_.end();)
    it = frame_ - it->second.lastFrame > kKeepScaledFrames ? drop(it) : std::next(it);
  std::erase_if(scaledAsked_, [&](const auto& asked) { return frame_ - asked.second > kKeepScaledFrames; });
  while (scaledTexels_ > kMaxScaledTexels) {
    auto oldest = scaled_.end();
    for (auto it = scaled_.begin(); it != scaled_.end(); ++it)
      if (it->second.lastFrame < frame_ &&
          (oldest == scaled_.end() || it->second.lastFrame < oldest->second.lastFrame))
        oldest = it;
    if (oldest == scaled_.end()) break;
    drop(oldest);
  }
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
    if (SDL_Texture* t = Tinted(item.texture, bakeTints_ ? tint : white, item.greyscale, tintedStamp)) {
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
  stats_.mostTintsOfOnePictureInFrame = 0;
  area_ = area;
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
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  // Black round a letterboxed area; the clear colour in it unless the first thing drawn covers it.
  if (area_.x > 0 || area_.y > 0 || area_.w < targetW_ || area_.h < targetH_ || !software_) {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
  }
  if (!firstHidesArea_) {
    const Rgba8 clear = ToRgba8(list.clearColor);
    SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, 255);
    SDL_RenderFillRect(renderer_, &area_);
  }
  SDL_RenderSetClipRect(renderer_, &area_);
  clip_ = area_;
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);

  size_t blurs = 0;
  for (size_t i = 0; i < list.items.size(); ++i) {
    const DrawItem& item = list.items[i];
    const bool blur = item.kind == DrawKind::kBlur;
    const size_t ordinal = blur ? blurs++ : 0;
    if (i < first || !shown_[i] || !ClipTo(item)) continue;
    switch (item.kind) {
      case DrawKind::kQuad: DrawQuad(item); break;
      case DrawKind::kText: DrawText(item); break;
      case DrawKind::kLine: DrawLine(item); break;
      case DrawKind::kMesh: DrawMesh(item); break;
      case DrawKind::kBlur: DrawBlur(item, ordinal); break;
    }
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
  ReleaseDead();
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
  // A pixel of margin all round: the copy rounds its rectangle to whole pixels.
  const float w = static_cast<float>(area_.w), h = static_cast<float>(area_.h);
  if (!(q[0].x <= -1 && q[0].y <= -1 && q[2].x >= w + 1 && q[2].y >= h + 1)) return false;
  if (!Upload(item.texture)) return false;
  return Opaque(*item.texture);
}

size_t SdlDrawer::FirstShownItem(const DrawList& list) {
  size_t first = 0;
  firstHidesArea_ = false;
  size_t blurs = 0;
  for (const DrawItem& item : list.items) blurs += item.kind == DrawKind::kBlur;
  blurHit_.assign(blurs, false);
  blurKeyLength_.assign(blurs, 0);
  drawnKey_.clear();
  if (blurs > 0) {
    const Rgba8 clear = ToRgba8(list.clearColor);
    drawnKey_.insert(drawnKey_.end(),
                     {static_cast<uint64_t>(area_.w), static_cast<uint64_t>(area_.h), Key(clear)});
  }
  size_t ordinal = 0;
  for (size_t i = 0; i < list.items.size(); ++i) {
    const DrawItem& item = list.items[i];
    if (software_ && HidesArea(item)) first = i, firstHidesArea_ = true;
    if (ordinal == blurs) continue;  // no blur later: nothing more to describe
    Describe(item, drawnKey_);
    if (item.kind != DrawKind::kBlur) continue;
    const size_t o = ordinal++;
    blurKeyLength_[o] = drawnKey_.size();
    if (o < blurs_.size() && blurs_[o].valid && blurs_[o].key == drawnKey_) {
      blurHit_[o] = true;
      // A kept blur over the whole area hides what it was made from.
      const SDL_Rect want = TargetRect(item.rect);
      SDL_Rect r;
      if (SDL_IntersectRect(&want, &area_, &r) && SDL_RectEquals(&r, &area_) && !item.clipped)
        first = i, firstHidesArea_ = true;
    }
  }
  return first;
}

// A scroll view's contents are drawn only inside its viewport; everything else only inside the
// game's area of the target. False when nothing of the item can show.
bool SdlDrawer::ClipTo(const DrawItem& item) {
  SDL_Rect want = area_;
  if (item.clipped) {
    const SDL_Rect c = TargetRect(item.clip);
    if (!SDL_IntersectRect(&c, &area_, &want)) return false;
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
  if (upright && plainUv && item.fill == FillMethod::kNone && (!tex || !modulated || bakeTints_)) {
    SDL_FPoint tl = ToTarget(q[3]);
    SDL_FRect dst{tl.x, tl.y, q[1].x - q[0].x, q[3].y - q[0].y};
    if (!tex) {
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
      return;
    }
    const int w = item.texture->width(), h = item.texture->height();
    const float u0 = item.uvMin.x * w, u1 = item.uvMax.x * w;
    const float v0 = (1 - item.uvMax.y) * h, v1 = (1 - item.uvMin.y) * h;
    SDL_Rect src{static_cast<int>(std::lround(u0)), static_cast<int>(std::lround(v0)),
                 static_cast<int>(std::lround(u1 - u0)), static_cast<int>(std::lround(v1 - v0))};
    if (src.w > 0 && src.h > 0) {
      // A picture without a single see-through texel is copied, not blended: the same pixels.
      const bool solid = ToRgba8(item.color).a == 255 && Opaque(*item.texture);
      const SDL_BlendMode mode = solid ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
      // Copies are queued with the colour set now; it goes back to none after.
      auto copy = [&](SDL_Texture* t, auto draw) {
        if (modulated) SDL_SetTextureColorMod(t, vc.r, vc.g, vc.b), SDL_SetTextureAlphaMod(t, vc.a);
        draw();
        if (modulated) SDL_SetTextureColorMod(t, 255, 255, 255), SDL_SetTextureAlphaMod(t, 255);
      };
      // The software renderer stretches a picture drawn at another size into a scratch surface on
      // every copy; the stretched copy is kept instead. SDL's own rectangle (whole pixels, cut
      // toward zero) is used, and only where SDL would stretch the whole picture too: inside the
      // clip rectangle, or reaching off the target (where it stretches it whole, then clips).
      const SDL_Rect d{static_cast<int>(dst.x), static_cast<int>(dst.y), static_cast<int>(dst.w),
                       static_cast<int>(dst.h)};
      if (software_ && d.w > 0 && d.h > 0 && (d.w != src.w || d.h != src.h)) {
        SDL_Rect inside;
        const bool offTarget = d.x < 0 || d.y < 0 || d.x + d.w > targetW_ || d.y + d.h > targetH_;
        const bool inClip = SDL_IntersectRect(&d, &clip_, &inside) && SDL_RectEquals(&inside, &d);
        if (offTarget || inClip) {
          // A picture's first stretch is kept at once, but not a tinted copy's (a step of a fade).
          // A large solid picture is stretched straight onto the screen the first frame, kept from
          // the second.
          const bool direct = surface_ && solid && !modulated && IsLarge(d.w, d.h);
          const bool firstStretch = own && !std::exchange(own->stretched, true);
          if (SDL_Texture* scaled = ScaledCopy(tex, stamp, src, d.w, d.h, firstStretch && !direct)) {
            SDL_SetTextureBlendMode(scaled, mode);
            copy(scaled, [&] { SDL_RenderCopy(renderer_, scaled, nullptr, &d); });
            return;
          }
          if (direct && DrawStretched(tex, src, d)) return;
        }
      }
      SDL_SetTextureBlendMode(tex, mode);
      copy(tex, [&] { SDL_RenderCopyF(renderer_, tex, &src, &dst); });
    }
    return;
  }

  const std::vector<Vec2> poly = FillPolygon(item);
  if (poly.size() < 3) return;
  vertices_.clear();
  indices_.clear();
  for (const Vec2& st : poly) {
    SDL_Vertex v;
    v.position = ToTarget(OnQuad(q, st.x, st.y));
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
    v.color = ToSdl(Mul(ToRgba8(dv.color), t));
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

void SdlDrawer::DrawBlur(const DrawItem& item, size_t ordinal) {
  const int radius = static_cast<int>(std::lround(item.blurRadius));
  if (radius <= 0) return;
  const SDL_Rect want = TargetRect(item.rect);
  SDL_Rect r;
  if (!SDL_IntersectRect(&want, &area_, &r)) return;
  const int w = r.w, h = r.h;
  if (blurs_.size() <= ordinal) blurs_.resize(ordinal + 1);
  BlurCache& cache = blurs_[ordinal];
  SDL_Rect src{0, 0, w, h};
  // What is behind a dialog stays the same for most of the time it shows: the blur made when it
  // opened is drawn again until anything drawn before it changes.
  if (ordinal < blurHit_.size() && blurHit_[ordinal] && cache.sdl) {
    SDL_RenderCopy(renderer_, cache.sdl, &src, &r);
    return;
  }
  cache.valid = false;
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
    if (SDL_RenderReadPixels(renderer_, &r, SDL_PIXELFORMAT_ARGB8888, blurPixels_.data(), w * 4) != 0) return;
    pixels = blurPixels_;
  }
  ReducedBoxBlur(pixels, w, h, radius, BlurFactorFor(w, h), blurScratch_);
  ++stats_.blursMade;
  if (!cache.sdl || cache.width < w || cache.height < h) {
    if (cache.sdl) SDL_DestroyTexture(cache.sdl);
    cache.width = std::max(cache.width, w);
    cache.height = std::max(cache.height, h);
    cache.sdl = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                  cache.width, cache.height);
    if (!cache.sdl) return;
    SDL_SetTextureBlendMode(cache.sdl, SDL_BLENDMODE_NONE);
  }
  SDL_UpdateTexture(cache.sdl, &src, pixels.data(), w * 4);
  if (!inPlace) SDL_RenderCopy(renderer_, cache.sdl, &src, &r);
  if (ordinal < blurKeyLength_.size()) {
    cache.key.assign(drawnKey_.begin(),
                     drawnKey_.begin() + static_cast<std::ptrdiff_t>(blurKeyLength_[ordinal]));
    cache.valid = true;
  }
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
