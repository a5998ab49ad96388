#include "platform/render/draw_list.h"

#include <algorithm>
#include <cstring>

namespace lip {

void DescribeItem(const DrawItem& item, std::vector<uint64_t>& out) {
  auto f = [&](float v) {
    uint32_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    out.push_back(bits);
  };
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

uint64_t LookOf(const DrawItem& item) {
  std::vector<uint64_t> words;
  words.reserve(32);
  DescribeItem(item, words);
  // FNV-1a over the words' bytes, then a final mix: two different looks share a digest about once
  // in 2^64.
  uint64_t h = 0xcbf29ce484222325ull;
  for (uint64_t w : words)
    for (int k = 0; k < 8; ++k) h = (h ^ ((w >> (8 * k)) & 0xff)) * 0x100000001b3ull;
  h ^= h >> 33;
  h *= 0xff51afd7ed558ccdull;
  h ^= h >> 33;
  return h;
}

}  // namespace lip
