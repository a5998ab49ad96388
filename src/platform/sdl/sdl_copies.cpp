#include "platform/sdl/sdl_copies.h"

#include <algorithm>
#include <iterator>

#include "platform/render/texture.h"
#include "platform/sdl/sdl_fast_paths.h"

namespace lip {
namespace {

// Tinted copies of a picture: those not drawn for ten seconds are released, and all of them
// together hold at most 64 MB. Each picture keeps at most this many (a small picture of a
// particle shows many alphas) in at most 4 MB.
constexpr KeepRule kTintedRule{600, uint64_t{16} << 20};
constexpr size_t kMaxTintsPerPicture = 1024;
constexpr uint64_t kMaxTintedTexelsPerPicture = uint64_t{1} << 20;
// Stretched copies live a second unused, and together hold at most 64 MB.
constexpr KeepRule kStretchedRule{60, uint64_t{16} << 20};

// Rec. 601 weights, the usual greyscale of interface images.
inline uint8_t Luma(Rgba8 c) {
  return static_cast<uint8_t>((299 * c.r + 587 * c.g + 114 * c.b + 500) / 1000);
}
template <typename Entry>
uint64_t LastFrameOf(const Entry& entry) {
  return entry.second.lastFrame;
}

}  // namespace

SDL_Texture* SdlPictures::Make(int w, int h) {
  return SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                           software_ ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC, w, h);
}

TintedCopies::~TintedCopies() {
  for (auto& [texture, picture] : byPicture_)
    for (auto& [key, copy] : picture.copies) SDL_DestroyTexture(copy.sdl);
}

SDL_Texture* TintedCopies::Get(const std::shared_ptr<Texture>& texture, Rgba8 tint, bool grey, uint64_t frame,
                               uint64_t& stamp) {
  const uint64_t key = uint64_t{TintKey(tint)} << 1 | grey;
  const uint64_t size = static_cast<uint64_t>(texture->width()) * texture->height();
  OfPicture& picture = byPicture_[texture.get()];
  // Copies of older texels are no use any more.
  if (picture.version != texture->version()) {
    for (auto c = picture.copies.begin(); c != picture.copies.end();) c = Drop(picture, c);
    picture.version = texture->version();
  }
  if (auto c = picture.copies.find(key); c != picture.copies.end()) {
    c->second.lastFrame = frame;
    stamp = c->second.stamp;
    return c->second.sdl;
  }
  // One new tint of a picture a frame: particles each take a colour of their own every frame, and
  // baking each would cost a copy of the picture per particle. The others of the frame are drawn
  // from the picture with the renderer's colour (within a level of the baked colours); a greyscale
  // look has no such way and is always baked.
  if (!grey && picture.bakedFrame == frame) return nullptr;
  // A full set gives up its longest unused copy.
  const size_t most = static_cast<size_t>(
      std::clamp<uint64_t>(kMaxTintedTexelsPerPicture / std::max<uint64_t>(size, 1), 1, kMaxTintsPerPicture));
  if (picture.copies.size() >= most)
    if (auto oldest = LongestUnused(picture.copies.begin(), picture.copies.end(), frame,
                                    LastFrameOf<Copies::value_type>);
        oldest != picture.copies.end())
      Drop(picture, oldest);
  const int w = texture->width(), h = texture->height();
  SDL_Texture* sdl = pictures_.Make(w, h);
  if (!sdl) return nullptr;
  SDL_SetTextureBlendMode(sdl, SDL_BLENDMODE_BLEND);
  const auto texels = texture->texels();
  // A fade bakes a new tint every frame: the products of each channel with its tint value come
  // from four small tables, already in their place in the packed word.
  uint32_t red[256], green[256], blue[256], alpha[256];
  for (int v = 0; v < 256; ++v) {
    const Rgba8 p = Modulate(
        {static_cast<uint8_t>(v), static_cast<uint8_t>(v), static_cast<uint8_t>(v), static_cast<uint8_t>(v)},
        tint);
    red[v] = uint32_t{p.r} << 16, green[v] = uint32_t{p.g} << 8, blue[v] = p.b,
    alpha[v] = uint32_t{p.a} << 24;
  }
  pictures_.WriteRows(sdl, {0, 0, w, h}, [&](int row, uint32_t* dst) {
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
  if (picture.bakedFrame != frame) picture.bakedInFrame = 0;
  picture.bakedFrame = frame;
  stats_.mostTintsOfOnePictureInFrame = std::max(stats_.mostTintsOfOnePictureInFrame, ++picture.bakedInFrame);
  stamp = ++nextStamp_;
  picture.copies[key] = {sdl, frame, stamp, size};
  texels_ += size;
  return sdl;
}

TintedCopies::Copies::iterator TintedCopies::Drop(OfPicture& picture, Copies::iterator copy) {
  SDL_DestroyTexture(copy->second.sdl);
  texels_ -= copy->second.texels;
  return picture.copies.erase(copy);
}

void TintedCopies::Forget(const Texture* texture) {
  auto t = byPicture_.find(texture);
  if (t == byPicture_.end()) return;
  for (auto c = t->second.copies.begin(); c != t->second.copies.end();) c = Drop(t->second, c);
  byPicture_.erase(t);
}

void TintedCopies::Trim(uint64_t frame) {
  for (auto& [texture, picture] : byPicture_)
    for (auto c = picture.copies.begin(); c != picture.copies.end();)
      c = kTintedRule.Stale(frame, c->second.lastFrame) ? Drop(picture, c) : std::next(c);
  while (texels_ > kTintedRule.maxTexels) {
    // The longest unused of all pictures: the first picture's that is older than every other's.
    OfPicture* from = nullptr;
    Copies::iterator oldest;
    for (auto& [texture, picture] : byPicture_) {
      auto c =
          LongestUnused(picture.copies.begin(), picture.copies.end(), frame, LastFrameOf<Copies::value_type>);
      if (c != picture.copies.end() && (!from || c->second.lastFrame < oldest->second.lastFrame))
        from = &picture, oldest = c;
    }
    if (!from) break;
    Drop(*from, oldest);
  }
}

size_t StretchedCopies::Hash::operator()(const Key& k) const {
  size_t h = std::hash<uint64_t>()(k.stamp);
  for (int v : {k.x, k.y, k.w, k.h, k.dw, k.dh}) h = h * 0x100000001b3ull ^ static_cast<size_t>(v);
  return h;
}

StretchedCopies::~StretchedCopies() {
  for (auto it = copies_.begin(); it != copies_.end();) it = Drop(it);
}

template <typename Stretch>
StretchedCopies::Copy StretchedCopies::Make(int dw, int dh, Stretch stretch) {
  Copy copy;
  if (ownTexels_) {
    // Left unset: the stretch writes every texel first.
    copy.texels.reset(new uint32_t[static_cast<size_t>(dw) * dh]);
    copy.drawn.surface =
        SDL_CreateRGBSurfaceWithFormatFrom(copy.texels.get(), dw, dh, 32, dw * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!copy.drawn.surface || !stretch(copy.texels.get(), dw * 4)) {
      SDL_FreeSurface(copy.drawn.surface);
      return {};
    }
    return copy;
  }
  copy.drawn.texture = pictures_.Make(dw, dh);
  if (!copy.drawn.texture) return {};
  void* to = nullptr;
  int toPitch = 0;
  bool ok = SDL_LockTexture(copy.drawn.texture, nullptr, &to, &toPitch) == 0;
  if (ok) {
    ok = stretch(to, toPitch);
    SDL_UnlockTexture(copy.drawn.texture);
  }
  if (!ok) {
    SDL_DestroyTexture(copy.drawn.texture);
    return {};
  }
  return copy;
}

StretchedCopy StretchedCopies::Get(SDL_Texture* source, uint64_t stamp, const SDL_Rect& src, int dw, int dh,
                                   bool keepAtFirst, uint64_t frame) {
  const Key key{stamp, src.x, src.y, src.w, src.h, dw, dh};
  if (auto it = copies_.find(key); it != copies_.end()) {
    it->second.lastFrame = frame;
    return it->second.drawn;
  }
  if (static_cast<uint64_t>(dw) * dh > kStretchedRule.maxTexels / 4) return {};  // too large to keep
  // Made on the second frame that asks: a picture drawn once at a size (a particle's tinted copy,
  // a step of a scale tween) is stretched by SDL as it is drawn, the same pixels, and keeps nothing.
  // One the caller keeps at once (a picture's first stretch: a new scene's picture on a larger
  // screen) SDL would stretch as much to draw it, and the next frame need not.
  if (auto [asked, first] = asked_.try_emplace(key, frame); !keepAtFirst && (first || asked->second == frame))
    return {};
  asked_.erase(key);
  // A copy of the same picture at the same size from older texels is no use any more.
  for (auto it = copies_.begin(); it != copies_.end();) {
    const Key& k = it->first;
    const bool older = it->second.source == source && k.x == src.x && k.y == src.y && k.w == src.w &&
                       k.h == src.h && k.dw == dw && k.dh == dh;
    it = older ? Drop(it) : std::next(it);
  }
  void* from = nullptr;
  int fromPitch = 0, sw = 0, sh = 0;
  SDL_QueryTexture(source, nullptr, nullptr, &sw, &sh);
  if (SDL_LockTexture(source, nullptr, &from, &fromPitch) != 0) return {};
  Copy copy = Make(dw, dh, [&](void* to, int toPitch) {
    return StretchPicture(from, sw, sh, fromPitch, src, to, dw, dh, toPitch);
  });
  SDL_UnlockTexture(source);
  if (!copy.drawn) return {};
  ++stats_.scaledCopies;
  texels_ += static_cast<uint64_t>(dw) * dh;
  copy.lastFrame = frame;
  copy.source = source;
  const StretchedCopy drawn = copy.drawn;
  copies_[key] = std::move(copy);
  return drawn;
}

StretchedCopies::Copies::iterator StretchedCopies::Drop(Copies::iterator copy) {
  texels_ -= static_cast<uint64_t>(copy->first.dw) * copy->first.dh;
  if (copy->second.drawn.texture) SDL_DestroyTexture(copy->second.drawn.texture);
  SDL_FreeSurface(copy->second.drawn.surface);
  return copies_.erase(copy);
}

void StretchedCopies::Trim(uint64_t frame) {
  for (auto it = copies_.begin(); it != copies_.end();)
    it = kStretchedRule.Stale(frame, it->second.lastFrame) ? Drop(it) : std::next(it);
  std::erase_if(asked_, [&](const auto& asked) { return kStretchedRule.Stale(frame, asked.second); });
  while (texels_ > kStretchedRule.maxTexels) {
    auto oldest = LongestUnused(copies_.begin(), copies_.end(), frame, LastFrameOf<Copies::value_type>);
    if (oldest == copies_.end()) break;
    Drop(oldest);
  }
}

}  // namespace lip
