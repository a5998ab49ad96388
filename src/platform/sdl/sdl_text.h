// Texts rasterised with SDL2_ttf in DejaVu Sans and kept as textures while they are drawn: a label
// that shows the same words frame after frame is laid out once. Internal to the SDL backend.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>

namespace lip {

class SdlText {
 public:
  explicit SdlText(SDL_Renderer* renderer);
  ~SdlText();
  SdlText(const SdlText&) = delete;
  SdlText& operator=(const SdlText&) = delete;

  struct Rendered {
    SDL_Texture* texture = nullptr;  // nullptr: nothing to draw (empty text, no font)
    int width = 0, height = 0;
  };
  // wrapWidth in pixels (0: no wrapping); alignH 0 left, 1 centre, 2 right.
  Rendered Get(const std::string& text, int pixelSize, bool bold, SDL_Color color, int wrapWidth, int alignH,
               uint64_t frame);
  // The largest size up to pixelSize (down to half of it) at which the text fits `width` pixels
  // on one line.
  int FittingSize(const std::string& text, int pixelSize, bool bold, int width);
  // Texts not drawn for a while are released.
  void Trim(uint64_t frame);

  size_t cachedCount() const { return cache_.size(); }
  uint64_t renderCount() const { return renders_; }

 private:
  struct Entry {
    Rendered rendered;
    uint64_t lastFrame = 0;
  };
  TTF_Font* Font(int pixelSize, bool bold);

  SDL_Renderer* renderer_;
  bool ttfStarted_ = false;
  bool warned_ = false;
  std::map<std::pair<int, bool>, TTF_Font*> fonts_;
  std::unordered_map<std::string, Entry> cache_;
  std::unordered_map<std::string, int> fitted_;  // FittingSize's answers (a few titles)
  uint64_t renders_ = 0;
};

// The DejaVu Sans file (regular or bold), or "" when none is installed.
std::string FindFontFile(bool bold);

}  // namespace lip
