// The wipe-off painter: its node shows the whole design and the finger wipes it away under a
// brush stamp, one rectangular block per stroke. Once enough texels are gone the design is
// finished, a sparkle shows and, four seconds later, the washing scene (build index 2) loads.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/render/sprite.h"
#include "platform/render/texture.h"

namespace lip {

enum class WORK_ON { CLICK = 0, DRAG = 1 };
enum class ACTION { APPEAR = 0, DISAPPEAR = 1 };

class newColoring : public Component {
 public:
  // Wiped texels past this many finish the design.
  static constexpr int kFinishAfter = 382574;

  // Set in the scene.
  Handle<Node> sparcals;
  bool updateDesign = false;  // the finished design keeps its fully opaque texels
  std::shared_ptr<Texture> brushTexture;
  WORK_ON workOn = WORK_ON::CLICK;    // only DRAG paints
  ACTION action = ACTION::DISAPPEAR;  // only APPEAR paints
  int stepSize = 1;
  bool isColor = false;  // a stroke writes its block back unchanged

  static void Describe(TypeBuilder<newColoring>& t);

  void PaintIt(float x, float y);
  void doneWork();
  void Unlock();
  void CreateDummySprite();
  void FirstTime();
  void burshWork() {}  // the stamp cache of old had no reader

  int pixelCount() const { return pixelCount_; }
  void SetPixelCountForTests(int n) { pixelCount_ = n; }
  const std::shared_ptr<Texture>& maskedSpriteTexture() const { return maskedSpriteTexture_; }
  const std::shared_ptr<Texture>& originalSpriteTexture() const { return originalSpriteTexture_; }

 protected:
  void OnActivate() override;
  void OnFrame() override;

 private:
  std::shared_ptr<Sprite> originalSprite_;
  std::shared_ptr<Texture> originalSpriteTexture_;
  std::shared_ptr<Texture> maskedSpriteTexture_;
  std::vector<Rgba8> pix_;
  Vec2 transformPixelPosition_;
  Vec2 targetRectPosition_BottomLeft_;
  Vec2 texelsPerPixel_{1, 1};  // design texels per screen pixel, each axis
  Vec2 touchPos_;
  int pixelCount_ = 0;
};

}  // namespace lip
