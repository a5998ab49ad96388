#include "platform/sdl/sdl_text.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "platform/core/log.h"

namespace lip {
namespace {
// Unused texts older than this many frames are released.
constexpr uint64_t kKeepFrames = 120;
}  // namespace

std::string FindFontFile(bool bold) {
  const char* file = bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
  std::vector<std::filesystem::path> dirs;
  if (const char* dir = std::getenv("LIP_FONT_DIR")) dirs.emplace_back(dir);
  dirs.emplace_back("/usr/share/fonts/truetype/dejavu");
  dirs.emplace_back("/usr/share/fonts/dejavu");
  dirs.emplace_back("/usr/share/fonts/TTF");
  for (const auto& d : dirs) {
    // With an error code, a missing or unreadable folder counts as "not here" instead of throwing.
    std::error_code ec;
    if (std::filesystem::is_regular_file(d / file, ec)) return (d / file).string();
  }
  return "";
}

SdlText::SdlText(SDL_Renderer* renderer) : renderer_(renderer) {
  // SDL_ttf counts its users: every SdlText starts it once and stops it once.
  if (TTF_Init() == 0)
    ttfStarted_ = true;
  else
    LogWarning("Texts are not drawn: SDL_ttf does not start ({})", TTF_GetError());
}

SdlText::~SdlText() {
  // Textures and fonts go before TTF_Quit, since a font cannot be closed once SDL_ttf has shut
  // down. The renderer must still exist here.
  for (auto& [key, e] : cache_)
    if (e.rendered.texture) SDL_DestroyTexture(e.rendered.texture);
  for (auto& [key, f] : fonts_)
    if (f) TTF_CloseFont(f);
  if (ttfStarted_) TTF_Quit();
}

TTF_Font* SdlText::Font(int pixelSize, bool bold) {
  auto key = std::make_pair(pixelSize, bold);
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second;
  TTF_Font* font = nullptr;
  const std::string file = FindFontFile(bold);
  if (!file.empty()) font = TTF_OpenFont(file.c_str(), pixelSize);
  if (!font && !warned_) {
    LogWarning("Texts are not drawn: DejaVu Sans ({}) cannot be opened (install fonts-dejavu-core)",
               bold ? "bold" : "regular");
    warned_ = true;
  }
  // A failed open is stored as nullptr too, so the folders are searched once per size and weight,
  // not for each new text.
  fonts_[key] = font;
  return font;
}

SdlText::Rendered SdlText::Get(const std::string& text, int pixelSize, bool bold, SDL_Color color,
                               int wrapWidth, int alignH, uint64_t frame) {
  if (!ttfStarted_ || text.empty() || pixelSize <= 0 || color.a == 0) return {};
  // The text comes last, so a '|' inside it cannot be confused with the fields before it: "Hi" at
  // 24 pixels, regular, unwrapped, opaque white and centred gives 24|0|0|ffffffff|1|Hi.
  std::string key = fmt::format("{}|{}|{}|{:02x}{:02x}{:02x}{:02x}|{}|{}", pixelSize, bold ? 1 : 0, wrapWidth,
                                color.r, color.g, color.b, color.a, alignH, text);
  auto it = cache_.find(key);
  if (it != cache_.end()) {
    it->second.lastFrame = frame;
    return it->second.rendered;
  }
  Entry entry;
  entry.lastFrame = frame;
  if (TTF_Font* font = Font(pixelSize, bold)) {
    // Alignment is state of the font, which texts of the same size and weight share, so it is set
    // before each render.
    TTF_SetFontWrappedAlign(font, alignH == 0   ? TTF_WRAPPED_ALIGN_LEFT
                                  : alignH == 2 ? TTF_WRAPPED_ALIGN_RIGHT
                                                : TTF_WRAPPED_ALIGN_CENTER);
    SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), color,
                                                          static_cast<Uint32>(std::max(0, wrapWidth)));
    ++renders_;
    if (surface) {
      entry.rendered.texture = SDL_CreateTextureFromSurface(renderer_, surface);
      entry.rendered.width = surface->w;
      entry.rendered.height = surface->h;
      if (entry.rendered.texture) SDL_SetTextureBlendMode(entry.rendered.texture, SDL_BLENDMODE_BLEND);
      SDL_FreeSurface(surface);
    }
  }
  // Failures are kept as well: an entry with a null texture prevents a new attempt each frame.
  cache_.emplace(std::move(key), entry);
  return entry.rendered;
}

int SdlText::FittingSize(const std::string& text, int pixelSize, bool bold, int width) {
  if (!ttfStarted_ || text.empty() || pixelSize <= 0 || width <= 0) return pixelSize;
  std::string key = fmt::format("{}|{}|{}|{}", pixelSize, bold ? 1 : 0, width, text);
  if (auto it = fitted_.find(key); it != fitted_.end()) return it->second;
  int size = pixelSize;
  for (; size > pixelSize / 2; --size) {
    TTF_Font* font = Font(size, bold);
    int w = 0, h = 0;
    if (!font || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0 || w <= width) break;
  }
  if (fitted_.size() > 256) fitted_.clear();
  fitted_.emplace(std::move(key), size);
  return size;
}

void SdlText::Trim(uint64_t frame) {
  for (auto it = cache_.begin(); it != cache_.end();) {
    // At frame 200 an entry last used at 80 stays and one from 79 goes. The subtraction is
    // unsigned, so a frame lower than lastFrame would wrap and drop the entry.
    if (frame - it->second.lastFrame > kKeepFrames) {
      if (it->second.rendered.texture) SDL_DestroyTexture(it->second.rendered.texture);
      it = cache_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace lip
