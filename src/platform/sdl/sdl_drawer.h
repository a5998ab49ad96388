// Turns the engine's DrawList into pixels on an SDL renderer (a window's, or the software renderer
// of a headless surface). Internal to the SDL backend.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/device/screen_capture.h"
#include "platform/frontend/draw_stats.h"
#include "platform/render/draw_list.h"
#include "platform/sdl/sdl_copies.h"
#include "platform/sdl/sdl_fast_paths.h"

namespace lip {

class SdlText;

class SdlDrawer {
 public:
  // software: the target is SDL's software renderer. Colour modulation is slow there, so tinted
  // and greyscale pictures are drawn from cached tinted copies instead. `surface`: the software
  // renderer's own ARGB8888 surface when the caller has it, for what the drawer writes straight
  // into it (see sdl_fast_paths.h).
  SdlDrawer(SDL_Renderer* renderer, bool software, SDL_Surface* surface = nullptr);
  ~SdlDrawer();
  SdlDrawer(const SdlDrawer&) = delete;
  SdlDrawer& operator=(const SdlDrawer&) = delete;

  // Draws the list into `area` of the target (the game's screen, letterboxed in a window).
  void Draw(const DrawList& list, SDL_Rect area);
  // The pixels of `area` as last drawn, bottom row first.
  bool Read(SDL_Rect area, CapturedFrame& out);

  const DrawStats& stats() const { return stats_; }

 private:
  // Whether every texel of a picture is fully opaque (drawn without blending then); kUnknown
  // after an update that may have filled its last hole, found out when next asked.
  enum class Opacity { kUnknown, kOpaque, kTranslucent };
  struct Cached {
    std::weak_ptr<Texture> owner;
    SDL_Texture* sdl = nullptr;
    int width = 0, height = 0;
    uint64_t lastFrame = 0;
    Opacity opacity = Opacity::kUnknown;
    uint64_t stamp = 0;      // changes with every write of its texels
    bool stretched = false;  // drawn at another size since it was made
  };
  // A blurred background kept while what was drawn before it stays the same: the key describes
  // everything drawn up to and including the blur item.
  // Made on the CPU, it is the blurred pixels at full size; on the GPU, a reduced picture that is
  // stretched over the rectangle when drawn.
  struct BlurCache {
    std::vector<uint64_t> key;
    std::vector<size_t> starts;  // where each item's description begins in the key, and its end
    std::vector<bool> moving;    // by item: drawn over the blur, not in it
    SDL_Texture* sdl = nullptr;
    int width = 0, height = 0;
    SDL_Rect from{};  // the part of `sdl` drawn over the blurred rectangle
    bool valid = false;
  };

  SDL_Texture* Upload(const std::shared_ptr<Texture>& texture);
  bool Opaque(const Texture& texture);
  // Never uploaded, or changed since (a new picture at a dead one's address counts as new).
  bool NeedsUpload(const Texture& texture) const;
  // The first item that shows: a later fully opaque picture over the whole area, or a kept blur
  // over the whole area, hides everything before it. Fills blurHit_ for the frame's blur items,
  // and overBlur_ for the moving items that go over the last blur.
  size_t FirstShownItem(const DrawList& list);
  // Whether the last blur's kept picture still shows what is behind it: every item described as
  // it was, but for pictures that have only moved, turned or faded since, which go over the blur
  // (moving_). False also when some picture has just begun to move: the blur is made again
  // without it.
  bool StillBehind(const BlurCache& cache, size_t positions);
  bool HidesArea(const DrawItem& item);
  void ReleaseDead();

  bool ClipTo(const DrawItem& item);
  void DrawQuad(const DrawItem& item);
  // A solid colour over an upright rectangle of the target.
  void FillRect(const SDL_FRect& dst, SDL_Color colour);
  // A picture copied upright from src to dst, from its kept stretched copy where there is one.
  struct PictureCopy {
    SDL_Texture* texture;
    uint64_t stamp;  // of its texels
    Cached* own;     // its cache entry when it is the picture's own texture (no tinted copy)
    SDL_Color colour;
    bool modulated;  // the colour is put on the copy (a tint not baked)
    bool solid;      // not a see-through texel: copied without blending
    bool blends;     // stretched bilinear (not texel by texel)
  };
  void CopyPicture(const PictureCopy& picture, const SDL_Rect& src, const SDL_FRect& dst);
  // A kept stretched copy of texels of its own drawn 1:1 at d onto the screen surface.
  void BlitKept(SDL_Surface* kept, const PictureCopy& picture, SDL_BlendMode mode, const SDL_Rect& d);
  // A quad that is not an upright plain copy (turned, flipped, filled): its part as triangles.
  void QuadTriangles(const DrawItem& item, SDL_Texture* texture, SDL_Color colour);
  void DrawText(const DrawItem& item);
  void DrawLine(const DrawItem& item);
  void DrawMesh(const DrawItem& item);
  // The letterbox's black and the clear colour, the clip rectangle set to the area.
  void ClearArea(const Color& clearColour, bool hidden);
  // Any item but a blur.
  void DrawItemOf(const DrawItem& item);
  void DrawBlur(const DrawList& list, size_t index, size_t ordinal);
  // The CPU's blur of `r` as drawn so far: read back (or, headless, blurred where it lies), blurred
  // and drawn again.
  bool CpuBlur(BlurCache& cache, const SDL_Rect& r, int radius);
  // The GPU's blur of `r`: what is behind the blur item at `index` drawn again into a texture
  // at half the size, reduced by halves, box passes of blended offset copies, kept in the cache
  // at the reduced size and drawn stretched over `r`. Nothing is read back.
  bool GpuBlur(const DrawList& list, size_t index, BlurCache& cache, const SDL_Rect& r, int radius);
  // A render target of the size asked, kept in `slot` (made again when the size changes).
  SDL_Texture* Target(SDL_Texture*& slot, int w, int h);
  // Draws into `target` (nullptr: the screen), unclipped.
  void DrawInto(SDL_Texture* target);
  // Screen pixels (origin bottom-left) to target coordinates.
  SDL_FPoint ToTarget(Vec2 p) const;
  // A screen rectangle as the whole target pixels that cover it.
  SDL_Rect TargetRect(const Rect& r) const;
  // The picture and the vertex colour to draw an item with, tint baked in when the target wants it.
  // `own`: the picture's cache entry when its own texture is handed out (no tinted copy).
  SDL_Texture* Source(const DrawItem& item, SDL_Color& vertexColor, uint64_t* stamp = nullptr,
                      Cached** own = nullptr);

  // vertices_ by indices_.
  void Triangles(SDL_Texture* texture);

  // The kept picture of a flattened layer: its items' looks in order, what they cover in it, and
  // on a software target its pixels read back (premultiplied), which the drawer blends itself.
  struct FlatPicture {
    std::vector<uint64_t> looks;
    SDL_Texture* sdl = nullptr;
    int width = 0, height = 0;
    SDL_Rect bounds{};
    std::vector<uint32_t> pixels;
    uint64_t lastFrame = 0;
  };
  // Items [first, end), one run of a flattened layer, drawn from its kept picture: drawn into it
  // again only from the first item whose look changed (all of them when one before the end did).
  // False when the target cannot keep such pictures; the caller draws the items one by one.
  bool DrawFlat(const DrawList& list, size_t first, size_t end);
  bool FlatPicturesWork();
  void ReleaseFlatPictures();

  SDL_Renderer* renderer_;
  SDL_Surface* surface_;
  bool software_;
  bool bakeTints_;
  SDL_Rect area_{};
  SDL_Rect limit_{};             // nothing is drawn outside it: the area, or the rectangle a blur is made of
  bool firstHidesArea_ = false;  // the frame's first item drawn covers the whole area
  bool coveredByPicture_ = false;  // an opaque picture does (the item at coveredBefore_)
  size_t first_ = 0;               // the frame's first item drawn
  SDL_Rect clip_{};                // the clip rectangle set on the renderer now
  uint64_t frame_ = 0;
  std::unordered_map<const Texture*, Cached> textures_;
  std::vector<bool> shown_;  // per item of the list being drawn: whether it can light a pixel
  uint64_t nextStamp_ = 0;   // of the texels of pictures and their tinted copies
  int targetW_ = 0, targetH_ = 0;
  std::unique_ptr<SdlText> text_;
  std::vector<BlurCache> blurs_;    // by the blur item's place among the frame's blur items
  std::vector<uint64_t> drawnKey_;  // the description of the frame's items, built as blurs are met
  std::vector<size_t> blurKeyLength_;
  std::vector<bool> blurHit_;
  std::vector<size_t> blurItems_;      // the index of each blur item of the frame
  std::vector<size_t> blurPositions_;  // the number of items described up to each blur
  std::vector<size_t> starts_;         // where each described item begins in drawnKey_, and its end
  std::vector<size_t> positionItem_;   // the index in the list of each described item
  std::vector<bool> moving_;           // per described item: goes over the last blur
  std::vector<bool> overBlur_;         // per item: a moving one drawn right after the frame's last blur
  size_t lastBlur_ = 0;                // the index of the frame's last blur item
  size_t coveredBefore_ = 0;           // items before it are under an opaque picture over the whole area
  std::vector<size_t> deferred_;       // moving items waiting for the last blur
  std::vector<uint32_t> blurPixels_, blurScratch_;
  // Blurs on the GPU, where the renderer draws into textures (never the software renderer).
  bool gpuBlur_ = false;
  SDL_Texture* behind_ = nullptr;     // what is behind a blur, drawn at half the size
  std::vector<SDL_Texture*> halves_;  // the reduced copies, by halving
  SDL_Texture* passScratch_ = nullptr;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  DrawStats stats_;
  SdlPictures pictures_;
  TintedCopies tinted_{pictures_, stats_, nextStamp_};
  StretchedCopies stretched_{pictures_, stats_, surface_ != nullptr};
  std::unordered_map<uint64_t, FlatPicture> flats_;  // by layer
  int flatPicturesWork_ = -1;                        // not asked yet
};

}  // namespace lip
