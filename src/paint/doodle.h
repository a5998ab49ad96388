// The doodle board: an eraser that scratches a cover off a picture along the finger's path, and
// straight lines drawn with the finger that become colliders for a few falling candies.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/physics/physics2d.h"
#include "platform/render/sprite.h"
#include "platform/render/texture.h"

namespace lip {

class LineRenderer;
class SpriteRenderer;

struct TexelPos {
  int x = 0, y = 0;
};

// The eraser: while the pointer is held on any 2D collider, the texels of the node's picture
// along the pointer's path become fully transparent, a band of radius `erSize` texels, mapped
// through the hit collider's bounds.
class ColorTest : public Component {
 public:
  int erSize = 20;       // set in the scene
  TexelPos lastPos;      // texel of the previous drawing frame
  bool Drawing = false;  // the pointer was drawing in the previous frame

  static void Describe(TypeBuilder<ColorTest>& t);

  void UpdateTexture();
  // A fresh card: the picture's texels back, nothing erased.
  void Renew();
  // Everything erased at once (the card scratched clean).
  void EraseAll();
  const std::shared_ptr<Texture>& texture() const { return m_Texture; }
  // The picture the card was made from.
  const std::shared_ptr<Texture>& original() const { return original_; }

 protected:
  void OnFirstRun() override;
  void OnFrame() override;

 private:
  std::shared_ptr<Texture> m_Texture;
  std::shared_ptr<Texture> original_;
  std::vector<Rgba8> m_Colors;
  RaycastHit2D hit;
  Handle<SpriteRenderer> spriteRend;
  static constexpr Rgba8 zeroAlpha{0, 0, 0, 0};
};

// Straight lines with the pointer: press sets the start, dragging moves the end, release fixes
// the line and gives it an edge collider that bodies roll on. Lines stay until cleared.
class DrawPhysicsLine : public Component {
 public:
  static constexpr float kWidth = 0.1f;
  Color startColor{0, 0, 0, 1}, endColor{1, 1, 1, 1};  // along each line

  static void Describe(TypeBuilder<DrawPhysicsLine>& t);

  // Removes every line drawn so far (and the one in progress).
  void ClearLines();
  size_t lineCount() const;

 protected:
  void OnFrame() override;

 private:
  void createLine();
  void addColliderToLine();
  Vec3 PointerWorld() const;

  Handle<LineRenderer> line;
  Vec3 mousePos, startPos, endPos;
  std::vector<Handle<Node>> lines_;
};

// A few candies that fall from the top, roll on whatever lines are drawn and come back from the
// top when they leave the board.
class CandyFall : public Component {
 public:
  std::vector<std::shared_ptr<Sprite>> candies;  // pictures, used in turn
  int count = 6;
  float radius = 0.28f;
  float spawnY = 5.6f, spawnHalfWidth = 2.4f, lowestY = -7.5f;
  float interval = 0.6f;  // seconds between the first drops

  static void Describe(TypeBuilder<CandyFall>& t);

  // Every candy back to the top, dropping one after another.
  void DropCandies();
  const std::vector<Handle<Node>>& bodies() const { return bodies_; }

 protected:
  void OnFirstRun() override { DropCandies(); }
  void OnFrame() override;

 private:
  void Respawn(Node* candy, float delay);

  std::vector<Handle<Node>> bodies_;
  std::vector<float> waits_;
};

}  // namespace lip
