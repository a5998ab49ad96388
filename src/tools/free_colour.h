// Free style's free colour for the lips: beside the swatch rows a picker of any hue and shade.
// Its opener shows the picker panel: a hue bar, a shade bar under it (dark to light of the hue),
// the colour as it is now and the colours picked before. Pressing or dragging on a bar lays the
// colour on the lips' colour painter as a swatch would (the colour mode, the brush, the chosen
// colour beside the face); letting go keeps it among the picked colours, newest first, for as
// long as the board lives, so the look's colours can be taken again.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/render/texture.h"

namespace lip {

class ColorAppear;
class EraserSwitch;
struct Sprite;

class FreeColour : public Component {
 public:
  // Set in the scene.
  Handle<ColorAppear> painter;     // the lips' colour painter
  std::shared_ptr<Texture> shape;  // a lips colour picture: the free colour takes its shape and shading
  Handle<Node> swatch;             // the chosen colour beside the face (it and its child 0)
  Handle<Node> row;                // the swatch row: its chosen swatch is let go
  Handle<Node> colourMode;         // the lips' colour mode button, pressed if it is not chosen
  Handle<EraserSwitch> eraser;
  Handle<Node> panel;             // the picker, opened and closed by the opener
  Handle<Node> hueBar, shadeBar;  // interface pictures, filled here
  Handle<Node> preview;           // the colour as it is now
  Handle<Node> picked;            // the picked colours: its children, newest first
  Handle<Node> openerIcon;        // the opener's picture: the hues

  static constexpr int kKept = 5;

  static void Describe(TypeBuilder<FreeColour>& t);

  void TogglePanel();
  // The pointer on the hue bar or the shade bar (pointer down and drag).
  void PickHue();
  void PickShade();
  // Letting go of a bar keeps the colour among the picked ones.
  void Keep();
  void PickKept(int index);

  // The colour of a hue (0..1 around the wheel) at a shade (0 dark, 0.5 the hue itself, 1 light).
  static Color ColourAt(float hue, float shade);
  Color colour() const { return ColourAt(hue_, shade_); }
  struct Mix {
    float hue, shade;
  };
  const std::vector<Mix>& kept() const { return kept_; }

 protected:
  void OnFirstRun() override;

 private:
  float Across(const Node* bar) const;
  void Apply();
  void ShowKept();
  void PaintShadeBar();

  float hue_ = 0.95f, shade_ = 0.5f;
  std::vector<Mix> kept_;
  std::shared_ptr<Texture> source_;  // the lips' colour source now, made from `shape`
};

}  // namespace lip
