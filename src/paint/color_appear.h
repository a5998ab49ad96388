// The main painter of the play scenes. A design (colour, glitter or pattern on the lips) is shown
// through a mask that starts fully transparent; the brush reveals it texel by texel. In a design
// level the revealed share fills the completion bar and the design completes at 0.8; in free
// style strokes lay the palette's colour or reveal a pattern, with an undo history.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/render/sprite.h"
#include "platform/render/texture.h"
#include "state/game_state.h"

namespace lip {

class Image;
class SpriteRenderer;
class Text;
class Collider2D;

class ColorAppear : public Component {
 public:
  // Set in the scene.
  Handle<Text> counterUndo, counterUndo1;
  Handle<Node> burshDrag;
  Handle<Node> nextDesign;
  Handle<Node> endDesign;
  Handle<Node> barCompletion;
  Handle<Node> particles;
  std::string circleAnimationFlow;
  bool blush = false;
  bool isFreeScene = false;
  std::shared_ptr<Texture> dummyTexture;
  std::shared_ptr<Texture> glitter;
  bool isTexture = false;
  // Where the brush waits, to the left above the lips (the left-handed layout mirrors it).
  Vec3 rest{-1.5f, 1.2f, 0};
  // The brush's size and strength: the stamp is drawn this many times its own size and its alpha
  // this much of its own (1 and 1: the stamp as it is). Free style's size buttons set the size.
  float stampScale = 1;
  float stampStrength = 1;
  // Above 0, a stroke lays separate dabs, round on the screen however the picture is stretched:
  // the next one only once the brush has moved this share of the stamp's width from the last
  // (the blush's soft round dabs). 0: the stamp as it is, every frame.
  float dabSpacing = 0;
  // Free style: strokes take paint off instead of laying it (the tool bar's eraser).
  bool erasing = false;
  // Free style: the painter keeps an undo history of its own (the blush's, the eye shadow's),
  // apart from the lips' class-wide one, with its own counter labels.
  bool ownUndo = false;

  // The current painter; the palette paints through it and completion disables it.
  static inline Handle<ColorAppear>& ca = g_gameState.colorAppear.ca;
  // The free-style undo history: whole-mask snapshots, oldest first, at most six.
  static inline std::vector<std::vector<Rgba8>>& pixSave = g_gameState.colorAppear.pixSave;
  static constexpr size_t kUndoSteps = 6;

  static void Describe(TypeBuilder<ColorAppear>& t);

  void BurshDelay();
  void EatIt(float x, float y);
  void doneWork();
  void changeTexture();
  void CreateDummyTexture();
  void Undo();
  void NullWork();

  // For tests and the interface.
  int pixelCount() const { return pixelCount_; }
  int totalPixel() const { return totalPixel_; }
  bool pixelCountStop() const { return pixelCountStop_; }
  // The share of the design's texels that carry any of the player's paint: as it was when the
  // design completed (before it is shown whole), or as it is now while it is still painted.
  float coverage() const;
  bool detected() const { return detected_; }
  // The stamp strokes are laid with now (the brush's own, or its sized copy).
  const Texture* stamp();
  const std::shared_ptr<Texture>& maskedSpriteTexture() const { return maskedSpriteTexture_; }
  Vec2 rectPositionMin() const { return rectPositionMin_; }

 protected:
  void OnFirstRun() override;
  void OnActivate() override;
  void OnFrame() override;
  void OnDeactivate() override;

 private:
  void CreateDummySprite(bool countDesign);
  void Complete();
  // The frame's touch, by its phase: down, moving, and lifted (ReleaseBrush).
  void TouchBegan();
  void PickUpBrush();
  void TouchMoved();
  void FollowPointer();
  void StrokeAtBrush();
  bool CollidersTouch() const;
  void ReleaseBrush();
  bool keepsUndo() const;
  std::vector<std::vector<Rgba8>>& history() { return ownUndo ? ownSave_ : pixSave; }
  void RecordUndo();
  void SetUndoLabels(size_t value);
  float barFill() const;
  void SetBarFill(float fill);
  Image* barImage() const;

  std::vector<int32_t> saveColoredArea_;
  int pixelCount_ = 0;
  int totalPixel_ = 0;
  bool pixelCountStop_ = false;
  float coverageAtCompletion_ = -1;  // below 0 until the design completes
  std::shared_ptr<Sprite> originalSprite_;
  std::shared_ptr<Texture> originalSpriteTexture_;
  std::shared_ptr<Texture> maskedSpriteTexture_;
  std::shared_ptr<Texture> maskedSprite_;
  Vec2 rectPositionMin_;
  Vec2 texelsPerPixel_{1, 1};  // the screen-to-texel scale, taken with the anchor
  Vec2 touchPos_;
  bool detected_ = false;
  bool setUp_ = false;  // the first run is done
  Handle<Image> myRenderer_;
  std::shared_ptr<Texture> sizedStamp_;  // made for sizedScale_ and sizedStrength_
  Vec2 sizedScale_{1, 1};
  float sizedStrength_ = 1;
  Vec2 lastDab_;
  bool dabbed_ = false;  // a dab of this stroke has been laid at lastDab_
  Handle<SpriteRenderer> myRenderer1_;
  std::vector<std::vector<Rgba8>> ownSave_;  // with ownUndo, this painter's snapshots
};

}  // namespace lip
