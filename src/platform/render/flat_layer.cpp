#include "platform/render/flat_layer.h"

#include <algorithm>

namespace lip {

void FlatLayer::Describe(TypeBuilder<FlatLayer>& t) {
  t.BuiltIn().Field("stillFrames", &FlatLayer::stillFrames);
}
LIP_COMPONENT(FlatLayer);

void FlatLayerMarks::Mark(DrawList& list, const std::vector<DrawnSpan>& spans) {
  ++frame_;
  // Runs are numbered per layer in drawing order: a run keeps its number (and so its kept picture)
  // while what is drawn before it in the layer stays.
  std::unordered_map<const FlatLayer*, uint64_t> runs;
  const FlatLayer* open = nullptr;  // the layer of the run being marked, if any
  uint64_t key = 0;
  for (const DrawnSpan& span : spans) {
    if (!span.flat) {
      if (span.end > span.first) open = nullptr;
      continue;
    }
    uint64_t look = 0x9e3779b97f4a7c15ull;
    bool blur = false;
    for (size_t i = span.first; i < span.end; ++i) {
      DrawItem& item = list.items[i];
      item.look = LookOf(item);
      look = (look ^ item.look) * 0x100000001b3ull + i - span.first;
      blur = blur || item.kind == DrawKind::kBlur;
    }
    Seen& seen = seen_[span.renderer];
    if (seen.frame + 1 != frame_ || seen.look != look) seen.since = frame_, seen.look = look;
    seen.frame = frame_;
    // A blur works on what is drawn before it, so it is never part of a kept picture.
    const bool still =
        !blur && frame_ - seen.since >= static_cast<uint64_t>(std::max(span.flat->stillFrames, 0));
    if (!still) {
      if (span.end > span.first) open = nullptr;
      continue;
    }
    if (span.end == span.first) continue;
    if (open != span.flat) {
      open = span.flat;
      const uint64_t run = runs[span.flat]++;
      const ObjectId id = span.flat->id();
      key = ((uint64_t{id.generation} << 32 | id.index) * 0x9e3779b97f4a7c15ull) ^ (run + 1);
      if (key == 0) key = 1;
    }
    for (size_t i = span.first; i < span.end; ++i) list.items[i].layer = key;
  }
  // Renderers that did not draw this frame are forgotten.
  std::erase_if(seen_, [this](const auto& entry) { return entry.second.frame != frame_; });
}

}  // namespace lip
