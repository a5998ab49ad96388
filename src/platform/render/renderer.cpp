#include "platform/render/renderer.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "platform/core/log.h"
#include "platform/render/render_state.h"

namespace lip {

bool ReadSortingLayerName(const nlohmann::json& j, int& layer, std::string* e) {
  if (!j.is_string()) return detail::Fail(e, "expected a sorting layer name");
  layer = Renderer::LayerByName(j.get<std::string>());
  return true;
}
namespace {
std::vector<std::string>& LayerNames() { return RenderShared().layerNames; }
}  // namespace

void Renderer::SetLayerNames(std::vector<std::string> bottomToTop) {
  if (std::find(bottomToTop.begin(), bottomToTop.end(), "Default") == bottomToTop.end()) {
    LogError("sorting layers must include \"Default\"; it was added at the bottom");
    bottomToTop.insert(bottomToTop.begin(), "Default");
  }
  LayerNames() = std::move(bottomToTop);
}

int Renderer::LayerByName(const std::string& name) {
  const auto& names = LayerNames();
  const auto base = std::find(names.begin(), names.end(), "Default");
  const auto it = std::find(names.begin(), names.end(), name);
  if (it == names.end()) {
    LogWarning("unknown sorting layer \"{}\"; \"Default\" used", name);
    return 0;
  }
  // Counted from "Default", so the list Back, Default, Front gives -1, 0 and 1.
  return static_cast<int>(it - base);
}

}  // namespace lip
