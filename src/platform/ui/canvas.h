// Canvases: the roots of interface trees. The engine keeps a root canvas's node placed and
// scaled for the current screen, so the interface nodes below it are laid out in reference
// pixels (each node's size() and pivot() are its rectangle; its position is relative to the
// parent's pivot point) whatever the screen size.
//
//   screen-space overlay: drawn over the world; the canvas's world units are screen pixels.
//   screen-space camera: drawn through a camera (worldCamera, or the main camera), on a plane
//     planeDistance in front of it; sorted among world renderers by its sorting layer and order.
//     Without any camera it is drawn as an overlay.
//   world space: an ordinary node of the world; its transform is the scene's.
//
// A canvas below another canvas is part of the outer one (drawn in its hierarchy order).
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/render/screen_roles.h"

namespace lip {

class Camera;

enum class CanvasRenderMode { kScreenSpaceOverlay, kScreenSpaceCamera, kWorldSpace };

class Canvas : public ScreenRoot {
 public:
  CanvasRenderMode renderMode = CanvasRenderMode::kScreenSpaceOverlay;
  Handle<Camera> worldCamera;  // screen-space camera mode; none: the main camera
  float planeDistance = 100;
  int sortingLayer = 0;
  int sortingOrder = 0;

  static void Describe(TypeBuilder<Canvas>& t);

  // The outermost canvas at or above the node (the one that lays out and sorts), or nullptr.
  static Canvas* RootOf(const Node& node);
  bool isRootCanvas() const;
  // The mode it is really drawn in: a camera canvas with no camera at all is an overlay.
  CanvasRenderMode effectiveMode() const;
  // The camera it is drawn through (none for an overlay).
  const Camera* drawCamera() const;
  // Screen pixels per reference pixel: the scaler's factor, or 1.
  float scaleFactor() const;
  // Places, scales and sizes the canvas node for the current screen (root canvases in screen
  // space only). The draw walk and the event system call it every time they run.
  void Layout() override;
  ScreenMapping mapping() const override;
  bool drawnAsOverlay() const override { return effectiveMode() == CanvasRenderMode::kScreenSpaceOverlay; }
  int drawLayer() const override { return sortingLayer; }
  int drawOrderInLayer() const override { return sortingOrder; }

 protected:
  void OnActivate() override;
};

// Scales a canvas with the screen size, as phone interfaces do: by the width, the height, or a
// blend (matchWidthOrHeight 0 = width, 1 = height), on a logarithmic scale so a blend of a wide
// and a tall screen stays symmetric. In the expand mode the whole reference rectangle fits the
// screen whatever its shape (by the width on a screen taller than the reference, by the height on
// a wider one); the canvas grows past it on the other axis.
enum class ScreenMatchMode { kMatchWidthOrHeight, kExpand };

class CanvasScaler : public Component {
 public:
  Vec2 referenceResolution{720, 1280};
  ScreenMatchMode screenMatchMode = ScreenMatchMode::kMatchWidthOrHeight;
  float matchWidthOrHeight = 0;  // kept within 0..1 when used

  static void Describe(TypeBuilder<CanvasScaler>& t);
  // 2^lerp(log2(Sw / refW), log2(Sh / refH), match) for the current screen.
  float scaleFactor() const;
  static float ScaleFactorFor(Vec2 screen, Vec2 reference, float match);
};

}  // namespace lip
