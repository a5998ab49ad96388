// An orthographic camera looking down the z axis. The main camera converts between screen
// pixels (origin bottom-left) and world units at any screen size: its half-height in world
// units is `orthographicSize`, its width follows the screen's aspect ratio. With `minHalfWidth`
// set, a screen narrower than that shows more height instead of cutting the sides: the view is
// the smallest one holding both the half-height and the half-width.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace lip {

class Camera : public Component {
 public:
  float orthographicSize = 6.4f;
  float minHalfWidth = 0;  // world units; 0: the height alone decides
  Color backgroundColor{0.96f, 0.9f, 0.93f, 1};
  bool isMain = true;
  int depth = 0;
  // A closer look (free style's pinch and wheel): the view is `zoom` times smaller than the whole
  // view, its middle `pan` world units from the camera's own position. 1 and (0, 0): the whole view.
  float zoom = 1;
  Vec2 pan{0, 0};

  static void Describe(TypeBuilder<Camera>& t);

  // The main camera that became live last, or nullptr.
  static Camera* main();

  float aspect() const;
  // The view's half-height in world units on the current screen (with the closer look).
  float halfHeight() const;
  // The half-height of the whole view, without the closer look.
  float wholeHalfHeight() const;
  // The world point at the middle of the screen.
  Vec3 viewCentre() const;
  // A world point to the pixel it shows at in the whole view, as if there were no closer look:
  // the painters map strokes to texels through it, so a stroke lands under the brush at any zoom.
  Vec3 WorldToWholeViewPoint(Vec3 world) const;
  // World height and width of the view.
  Vec2 viewSize() const;
  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  Vec3 WorldToScreenPoint(Vec3 world) const;
  // World units per screen pixel.
  float unitsPerPixel() const;

 protected:
  void OnActivate() override;
  void OnDeactivate() override;
};

}  // namespace lip
