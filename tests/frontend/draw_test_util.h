// Small draw lists by hand and a headless screen to draw them on, for the front end's tests.
#pragma once

#include <memory>
#include <string>

#include "platform/device/screen_capture.h"
#include "platform/render/draw_list.h"
#include "platform/sdl/sdl_front_end.h"

namespace lip::testing {

inline std::unique_ptr<FrontEnd> Headless(int w, int h) {
  FrontEndConfig c;
  c.headless = true;
  c.width = w;
  c.height = h;
  c.sound = false;
  return CreateSdlFrontEnd(c);
}

inline DrawItem Quad(Rect r, Color c = {1, 1, 1, 1}, std::shared_ptr<Texture> tex = nullptr) {
  DrawItem item;
  item.kind = DrawKind::kQuad;
  item.color = c;
  item.texture = std::move(tex);
  item.corners[0] = {r.x, r.y};
  item.corners[1] = {r.xMax(), r.y};
  item.corners[2] = {r.xMax(), r.yMax()};
  item.corners[3] = {r.x, r.yMax()};
  return item;
}

inline DrawItem Text(std::string text, float fontSize, Rect r, bool bold = false) {
  DrawItem item;
  item.kind = DrawKind::kText;
  item.text = std::move(text);
  item.fontSize = fontSize;
  item.bold = bold;
  item.rect = r;
  return item;
}

// A texture from rows given top row first, as one reads a picture; each given texel becomes a
// block of `block` x `block` texels, so filtering shows only at the block edges.
inline std::shared_ptr<Texture> Picture(std::vector<std::vector<Rgba8>> topDown, int block = 8) {
  const int h = static_cast<int>(topDown.size()), w = static_cast<int>(topDown[0].size());
  std::vector<Rgba8> texels;
  for (int y = h * block - 1; y >= 0; --y)
    for (int x = 0; x < w * block; ++x) texels.push_back(topDown[y / block][x / block]);
  return Texture::FromTexels(w * block, h * block, std::move(texels), "test picture");
}

inline CapturedFrame Draw(FrontEnd& fe, const DrawList& list) {
  fe.Draw(list);
  CapturedFrame f;
  fe.ReadFrame(f);
  f.UnpackTexels();
  return f;
}

// Screen pixel (origin bottom-left).
inline Rgba8 At(const CapturedFrame& f, int x, int y) {
  return f.texels[static_cast<size_t>(y) * f.width + x];
}

constexpr Rgba8 kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255}, kGreen{0, 255, 0, 255}, kBlack{0, 0, 0, 255},
    kWhite{255, 255, 255, 255};

}  // namespace lip::testing
