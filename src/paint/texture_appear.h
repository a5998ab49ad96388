// The pattern painter: reveals a pattern under a hard-edged brush, copying the pattern's texels
// as they are (their own alpha too) right under the finger. It shares the main painter's mask,
// stamp and mapping, may paint on a sprite or on an interface image, and never completes.
#pragma once

#include <memory>

#include "paint/reveal_mask.h"
#include "platform/core/component.h"

namespace lip {

class Image;
class SpriteRenderer;

class TextureAppear : public Component {
 public:
  // Set in the scene.
  Handle<Node> burshDrag;
  bool blush = false;                     // paints an interface image instead of a sprite
  std::shared_ptr<Texture> dummyTexture;  // only its texels of full alpha paint

  static void Describe(TypeBuilder<TextureAppear>& t);

  void CreateDummySprite();
  void EatIt(float x, float y);
  void NullWork();
  void doneWork();

  bool detected() const { return detected_; }
  const std::shared_ptr<Texture>& maskedSpriteTexture() const { return reveal_.maskedSpriteTexture; }
  // Texels of the pattern that can be revealed (alpha above 0).
  int shownTexels() const { return reveal_.shownTexels; }

 protected:
  void OnFirstRun() override { CreateDummySprite(); }
  void OnFrame() override;

 private:
  RevealMask reveal_;
  Vec2 touchPos_;
  bool detected_ = false;
  Handle<Image> myRenderer_;
  Handle<SpriteRenderer> myRenderer1_;
};

}  // namespace lip
