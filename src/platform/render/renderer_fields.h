// The scene-file fields every renderer shares, for a renderer type's Describe.
#pragma once

#include "platform/render/renderer.h"

namespace lip {

template <typename T>
void DescribeRendererFields(TypeBuilder<T>& t) {
  static_assert(std::is_base_of_v<Renderer, T>);
  t.Field("sortingLayer", static_cast<int T::*>(&Renderer::sortingLayer))
      .Field("sortingOrder", static_cast<int T::*>(&Renderer::sortingOrder))
      .Field("color", static_cast<Color T::*>(&Renderer::color));
}

}  // namespace lip
