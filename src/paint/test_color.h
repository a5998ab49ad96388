// The practice painter: reveals a design under a brush with the main painter's mask, stamp and
// mapping, but has no completion, no undo and no links to other components. The brush is held
// to the finger (a little to the left and above it while dragging, inside a vertical band),
// snaps back at once on release, and the device vibrates at most once per second of painting.
#pragma once

#include <memory>

#include "paint/reveal_mask.h"
#include "platform/core/component.h"

namespace lip {

class SpriteRenderer;

class TestColor : public Component {
 public:
  // Set in the scene.
  Handle<Node> burshDrag;
  std::shared_ptr<Texture> dummyTexture;

  static void Describe(TypeBuilder<TestColor>& t);

  void BurshDelay();
  void CreateDummySprite();
  void CreateDummyTexture() { CreateDummySprite(); }
  void EatIt(float x, float y);

  // For tests.
  bool detected() const { return detected_; }
  float time() const { return time_; }
  const std::shared_ptr<Texture>& maskedSpriteTexture() const { return reveal_.maskedSpriteTexture; }
  // Texels of the design that can be painted (alpha above 0).
  int shownTexels() const { return reveal_.shownTexels; }

 protected:
  void OnFirstRun() override { CreateDummySprite(); }
  void OnFrame() override;

 private:
  void PlaceBrush(Vec2 pointer, Vec2 offset);

  float time_ = 0;  // seconds of painting since the last vibration
  RevealMask reveal_;
  Vec2 touchPos_;
  bool detected_ = false;
  Handle<SpriteRenderer> myRenderer1_;
};

}  // namespace lip
