#include "platform/ui/canvas.h"

#include <nlohmann/json.hpp>

#include <cmath>

#include "platform/core/log.h"
#include "platform/render/camera.h"
#include "platform/render/draw_list_builder.h"
#include "platform/render/renderer.h"
#include "platform/render/screen.h"
#include "platform/render/screen_rect.h"
#include "platform/ui/event_system.h"

namespace lip {

void Canvas::Describe(TypeBuilder<Canvas>& t) {
  t.BuiltIn();
  t.CustomField("renderMode",
                [](Canvas& c, const nlohmann::json& j, FieldContext&, std::string* e) {
                  static const std::pair<const char*, CanvasRenderMode> kModes[] = {
                      {"ScreenSpaceOverlay", CanvasRenderMode::kScreenSpaceOverlay},
                      {"ScreenSpaceCamera", CanvasRenderMode::kScreenSpaceCamera},
                      {"WorldSpace", CanvasRenderMode::kWorldSpace}};
                  // A value that is not a string skips the loop and fails with the same message as
                  // an unknown name.
                  if (j.is_string())
                    for (const auto& [name, mode] : kModes)
                      if (j.get<std::string>() == name) return c.renderMode = mode, true;
                  return detail::Fail(e, "expected ScreenSpaceOverlay, ScreenSpaceCamera or WorldSpace");
                })
      .Field("worldCamera", &Canvas::worldCamera)
      .Field("planeDistance", &Canvas::planeDistance)
      .Field("sortingLayer", &Canvas::sortingLayer)
      .Field("sortingOrder", &Canvas::sortingOrder)
      .CustomField("sortingLayerName", [](Canvas& c, const nlohmann::json& j, FieldContext&, std::string* e) {
        if (!j.is_string()) return detail::Fail(e, "expected a sorting layer name");
        // This writes the same field as "sortingLayer", so if a scene gives both, the one read
        // last wins.
        c.sortingLayer = Renderer::LayerByName(j.get<std::string>());
        return true;
      });
}
LIP_COMPONENT(Canvas);

Canvas* Canvas::RootOf(const Node& node) {
  Canvas* found = nullptr;
  // The walk does not stop at the first canvas: each one found higher up replaces the last, which
  // leaves the outermost.
  for (const Node* n = &node; n; n = n->parent())
    if (Canvas* c = n->GetComponent<Canvas>()) found = c;
  return found;
}

bool Canvas::isRootCanvas() const { return node() && RootOf(*node()) == this; }

const Camera* Canvas::drawCamera() const {
  switch (renderMode) {
    case CanvasRenderMode::kScreenSpaceOverlay: return nullptr;
    case CanvasRenderMode::kScreenSpaceCamera:
      // An unset or emptied handle falls through to the main camera. That can be null as well, the
      // case effectiveMode turns into an overlay.
      if (Camera* c = worldCamera.get()) return c;
      return Camera::main();
    case CanvasRenderMode::kWorldSpace: return Camera::main();
  }
  return nullptr;
}

CanvasRenderMode Canvas::effectiveMode() const {
  // Only the camera mode falls back; a world-space canvas keeps its mode even when there is no
  // main camera.
  if (renderMode == CanvasRenderMode::kScreenSpaceCamera && !drawCamera())
    return CanvasRenderMode::kScreenSpaceOverlay;
  return renderMode;
}

ScreenMapping Canvas::mapping() const {
  return effectiveMode() == CanvasRenderMode::kScreenSpaceOverlay ? ScreenMapping{}
                                                                  : ScreenMapping::Of(drawCamera());
}

float Canvas::scaleFactor() const {
  const CanvasScaler* scaler = GetComponent<CanvasScaler>();
  return scaler ? scaler->scaleFactor() : 1.0f;
}

void Canvas::Layout() {
  const CanvasRenderMode mode = effectiveMode();
  if (mode == CanvasRenderMode::kWorldSpace) return;
  Node* n = node();
  const float s = scaleFactor();
  const Vec2 screen = Screen::size();
  Vec3 position{screen.x / 2, screen.y / 2, 0};
  Quat rotation;
  float worldScale = s;
  if (mode == CanvasRenderMode::kScreenSpaceCamera) {
    const Camera* cam = drawCamera();
    position = cam->viewCentre() + Vec3{0, 0, planeDistance};
    rotation = cam->node()->rotation();
    worldScale = s * cam->unitsPerPixel();
  }
  n->SetSize({screen.x / s, screen.y / s});
  n->SetPivot({0.5f, 0.5f});
  if (Node* p = n->parent()) {
    n->SetPosition(position);
    n->SetRotation(rotation);
    const Vec3 ps = p->lossyScale();
    auto div = [](float a, float b) { return b != 0 ? a / b : 0; };
    n->SetLocalScale({div(worldScale, ps.x), div(worldScale, ps.y), div(worldScale, ps.z)});
  } else {
    n->SetLocalPosition(position);
    n->SetLocalRotation(rotation);
    n->SetLocalScale({worldScale, worldScale, worldScale});
  }
}

void Canvas::OnActivate() {
  // Interface needs pointer events and drawing; a scene that has a canvas gets both without set-up.
  if (Engine* e = node()->engine()) {
    e->Module<EventSystem>();
    e->Module<DrawListBuilder>();
  }
  // A nested canvas keeps the transform it has; only the outermost is fitted to the screen.
  if (isRootCanvas()) Layout();
}

void CanvasScaler::Describe(TypeBuilder<CanvasScaler>& t) {
  t.BuiltIn();
  t.Field("referenceResolution", &CanvasScaler::referenceResolution)
      .CustomField("screenMatchMode",
                   [](CanvasScaler& c, const nlohmann::json& j, FieldContext&, std::string* e) {
                     if (j == "MatchWidthOrHeight")
                       return c.screenMatchMode = ScreenMatchMode::kMatchWidthOrHeight, true;
                     if (j == "Expand") return c.screenMatchMode = ScreenMatchMode::kExpand, true;
                     return detail::Fail(e, "expected MatchWidthOrHeight or Expand");
                   })
      .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight);
}
LIP_COMPONENT(CanvasScaler);

float CanvasScaler::ScaleFactorFor(Vec2 screen, Vec2 reference, float match) {
  // Written as negated comparisons so that NaN is caught along with zero and negative sizes. All
  // of these give a neutral factor of 1 and never reach the division or the logarithm.
  if (!(reference.x > 0) || !(reference.y > 0) || !(screen.x > 0) || !(screen.y > 0)) return 1;
  // Example: a 1440x1280 screen against 720x1280 has logarithms 1 and 0; a match of 0.5 blends
  // them to 0.5, a factor of about 1.41.
  const float logW = std::log2(screen.x / reference.x);
  const float logH = std::log2(screen.y / reference.y);
  return std::exp2(Lerp(logW, logH, Clamp01(match)));
}

float CanvasScaler::scaleFactor() const {
  const Vec2 screen = Screen::size();
  float match = matchWidthOrHeight;
  // Compares the two aspect ratios by cross-multiplying, which needs no division, and picks the
  // axis with the smaller factor. For 1080x2400 against 720x1280, 1382400 <= 1728000 selects the
  // width: the factor is 1.5 and the canvas becomes 720x1600.
  if (screenMatchMode == ScreenMatchMode::kExpand)
    match = screen.x * referenceResolution.y <= screen.y * referenceResolution.x ? 0.0f : 1.0f;
  return ScaleFactorFor(screen, referenceResolution, match);
}

}  // namespace lip
