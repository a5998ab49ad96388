// The copies the drawer keeps of its pictures for a software target, where SDL would redo the
// work on every draw: tinted (and greyscale) copies, and copies stretched to the size a picture is
// drawn at. Both are released by one rule (KeepRule). Internal to the SDL backend.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/math.h"
#include "platform/frontend/draw_stats.h"

namespace lip {

class Texture;

// Makes and writes the target's ARGB8888 pictures. A software target's pictures are streaming
// ones, kept where the drawer can read them back (to stretch copies) and written where they lie.
class SdlPictures {
 public:
  SdlPictures(SDL_Renderer* renderer, bool software) : renderer_(renderer), software_(software) {}
  SDL_Texture* Make(int w, int h);
  // Rows of `r` of a picture written by fill(row, pixels), top row first.
  template <typename Fill>
  void WriteRows(SDL_Texture* texture, const SDL_Rect& r, Fill fill);

 private:
  SDL_Renderer* renderer_;
  bool software_;
  std::vector<uint32_t> scratch_;
};

template <typename Fill>
void SdlPictures::WriteRows(SDL_Texture* texture, const SDL_Rect& r, Fill fill) {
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

// How long kept copies live: one unused for more than `unusedFrames` frames goes; over
// `maxTexels` in all, the longest unused goes first, but never one drawn this frame (it is still
// to show).
struct KeepRule {
  uint64_t unusedFrames;
  uint64_t maxTexels;
  bool Stale(uint64_t frame, uint64_t lastFrame) const { return frame - lastFrame > unusedFrames; }
};

// The entry of [begin, end) the rule gives up first when over budget: the first of the longest
// unused, not drawn in `frame`; `end` when every entry was drawn in it. lastFrame(entry) reads an
// entry's last frame drawn.
template <typename It, typename LastFrame>
It LongestUnused(It begin, It end, uint64_t frame, LastFrame lastFrame) {
  It oldest = end;
  for (It it = begin; it != end; ++it)
    if (lastFrame(*it) < frame && (oldest == end || lastFrame(*it) < lastFrame(*oldest))) oldest = it;
  return oldest;
}

// Tinted and greyscale copies of pictures, for the texels of one version of each; the most
// recently used kept, so a tint seen again (a fade played back, a particle's colour) is not baked
// again. Pictures are known by address: a dead picture's copies are dropped with Forget.
class TintedCopies {
 public:
  TintedCopies(SdlPictures& pictures, DrawStats& stats, uint64_t& nextStamp)
      : pictures_(pictures), stats_(stats), nextStamp_(nextStamp) {}
  ~TintedCopies();
  TintedCopies(const TintedCopies&) = delete;
  TintedCopies& operator=(const TintedCopies&) = delete;

  // The picture tinted (and made grey), kept or baked now; its stamp changes with every bake.
  // Nullptr when the copy is not to be baked this frame (a picture's second new tint in a frame,
  // which the caller draws with the renderer's colour) or cannot be made.
  SDL_Texture* Get(const std::shared_ptr<Texture>& texture, Rgba8 tint, bool grey, uint64_t frame,
                   uint64_t& stamp);
  void Forget(const Texture* texture);
  void Trim(uint64_t frame);

 private:
  struct Copy {
    SDL_Texture* sdl = nullptr;
    uint64_t lastFrame = 0;
    uint64_t stamp = 0;
    uint64_t texels = 0;
  };
  using Copies = std::unordered_map<uint64_t, Copy>;  // by tint, and whether greyscale
  struct OfPicture {
    uint64_t version = 0;
    uint64_t bakedFrame = 0;    // the last frame a copy was baked in
    uint64_t bakedInFrame = 0;  // copies baked in that frame
    Copies copies;
  };
  // Drops a copy; the one after it.
  Copies::iterator Drop(OfPicture& picture, Copies::iterator copy);

  SdlPictures& pictures_;
  DrawStats& stats_;
  uint64_t& nextStamp_;
  std::unordered_map<const Texture*, OfPicture> byPicture_;
  uint64_t texels_ = 0;
};

// A kept stretched copy: an SDL picture, or texels of its own that the drawer blits with SDL's own
// blitter onto the screen it writes into.
struct StretchedCopy {
  SDL_Texture* texture = nullptr;
  SDL_Surface* surface = nullptr;
  explicit operator bool() const { return texture || surface; }
};

// Pictures stretched once to the size they are drawn at, drawn 1:1 after that. With
// `ownTexels` a copy is texels of its own, written first by the stretch: no SDL picture cleared
// texel by texel before it is written (on a large screen, more than the stretch itself).
class StretchedCopies {
 public:
  StretchedCopies(SdlPictures& pictures, DrawStats& stats, bool ownTexels = false)
      : pictures_(pictures), stats_(stats), ownTexels_(ownTexels) {}
  ~StretchedCopies();
  StretchedCopies(const StretchedCopies&) = delete;
  StretchedCopies& operator=(const StretchedCopies&) = delete;

  // The source picture (its texels known by `stamp`) stretched from `src` to dw x dh, kept from
  // the second frame it is asked for, or from the first when keepAtFirst; none when there is
  // none to draw from (the caller draws the picture stretched).
  StretchedCopy Get(SDL_Texture* source, uint64_t stamp, const SDL_Rect& src, int dw, int dh,
                    bool keepAtFirst, uint64_t frame);
  void Trim(uint64_t frame);

 private:
  struct Key {
    uint64_t stamp;  // of the source texels
    int x, y, w, h;  // the source rectangle
    int dw, dh;      // the size drawn at
    bool operator==(const Key&) const = default;
  };
  struct Hash {
    size_t operator()(const Key& k) const;
  };
  struct Copy {
    StretchedCopy drawn;
    std::unique_ptr<uint32_t[]> texels;  // of drawn.surface
    uint64_t lastFrame = 0;
    SDL_Texture* source = nullptr;
  };
  using Copies = std::unordered_map<Key, Copy, Hash>;
  Copies::iterator Drop(Copies::iterator copy);
  // A new copy of dw x dh written by stretch(pixels, pitch); none when it cannot be made.
  template <typename Stretch>
  Copy Make(int dw, int dh, Stretch stretch);

  SdlPictures& pictures_;
  DrawStats& stats_;
  bool ownTexels_;
  Copies copies_;
  std::unordered_map<Key, uint64_t, Hash> asked_;  // copies asked for once: the frame
  uint64_t texels_ = 0;
};

}  // namespace lip
