// The brush sizes of free style: a painter's stamp drawn larger or smaller (and sheerer, for the
// blush's dabs) is a new stamp texture made from the brush's own, so every size goes through the
// same stroke as the brush's own stamp (paint/reveal_stroke.h).
#pragma once

#include <memory>

#include "platform/core/math.h"
#include "platform/render/texture.h"

namespace lip {

// The stamp `scale.x` times as wide and `scale.y` times as high (at least 3 texels each way), its
// alpha sampled between the original's texels and multiplied by `strength` (0..1). White, like
// the brush stamps.
std::shared_ptr<Texture> SizedStamp(const Texture& stamp, Vec2 scale, float strength);

}  // namespace lip
