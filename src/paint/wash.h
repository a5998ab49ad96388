// Washing a 3D object: a nozzle points at a textured mesh, and every frame the texels of a
// target look (soap, or the clean look) are copied into the object's working texture in a disc
// around the point the nozzle's ray meets. The share of texels that already equal the clean look
// is kept as they change, so the washing percentage never rereads the texture.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/render/texture.h"

namespace lip {

class LineRenderer;
class MeshRenderer;
class MiniGameEnding;
class Text;

class Mesh;

// How many texels of a texture equal the texels at the same index of a clean look, updated texel
// by texel as a disc copy writes. Texels are 8-bit, so "equal within 0.00001" is byte equality.
// With a list of the texels that count (one flag per texel), only those are tallied: the object's
// texels a player can see, so a sliver of texture squeezed under one pixel of the outline never
// holds the wash back.
class WashTally {
 public:
  void Reset(const Texture& dirty, const Texture* clean, std::vector<uint8_t> counted = {});
  // Before a write of texel `index` from `before` to `after`.
  void Count(size_t index, Rgba8 before, Rgba8 after);
  float percentage() const;
  int equal() const { return equal_; }
  int total() const { return total_; }
  // Whether texel `index` is one that counts.
  bool Counts(size_t index) const { return counted_.empty() || (index < counted_.size() && counted_[index]); }
  const Texture* clean() const { return clean_; }

 private:
  const Texture* clean_ = nullptr;
  std::vector<uint8_t> counted_;  // empty: every texel counts
  int equal_ = 0;
  int total_ = 0;
};

// The texels of a `width` x `height` texture that a mesh shows on the reference screen: for each
// pixel centre of that screen (`step` world units apart, on a grid through `origin`) that the mesh
// covers, as seen along +z, the texel under the nearest surface there (texture coordinates
// truncated as the washing step does). Pixels of triangles where the texture is squeezed more
// than kMostSqueeze times as tight as over the whole mesh (texels per screen area) show a blur,
// not a texel, and are left out. One flag per texel, bottom row first.
inline constexpr float kMostSqueeze = 2;
std::vector<uint8_t> SeenTexels(const Mesh& mesh, const Node& node, int width, int height, float step,
                                Vec2 origin = {0, 0});

class TextureReplacerScript : public Component {
 public:
  static constexpr int kRadius = 25;
  static constexpr float kReach = 100;

  // Set in the scene.
  std::shared_ptr<Texture> OriginalTexture;      // the starting (dirty) look
  std::shared_ptr<Texture> OriginalTextureCopy;  // the working texture, washed
  std::vector<Handle<MeshRenderer>> MeshRenderers;
  std::shared_ptr<Texture> mappingTexture;  // the look the washing disc copies in
  Handle<Node> Pipe;
  Handle<LineRenderer> line;
  Handle<Node> WaterSplash, SoapSplash;
  float Size = 1;
  // The washing percentage on screen: the clean look it measures against and the label.
  std::shared_ptr<Texture> CleanTexture;
  Handle<Text> PercentageText;
  // The soap look, when set: how much of the object is lathered is kept too.
  std::shared_ptr<Texture> SoapTexture;

  static void Describe(TypeBuilder<TextureReplacerScript>& t);

  void SwapTexture();
  static float CalculateWashingPercentage(const Texture& dirtyTex, const Texture& cleanTex);
  static void ApplyCopiedTextureToMaterials(const std::vector<Handle<MeshRenderer>>& meshes,
                                            const std::shared_ptr<Texture>& tex);
  static void ApplySmoothnessToMaterials(const std::vector<Handle<MeshRenderer>>& meshes,
                                         float smoothnessValue);
  // The disc copy; texels outside `tex` are skipped. `tally` and `lather`, when given, follow the
  // writes.
  static Texture& DrawCircle(Texture& tex, const Texture& maptex, int x, int y, int radius,
                             WashTally* tally = nullptr, WashTally* lather = nullptr);
  void DisablrPipe_particles();
  void moveObjecttoOriginal();
  void moveObjecttoright();
  void moveObjecttoleft();
  static bool IsPointerOverUIObject();

  const WashTally& tally() const { return tally_; }
  const WashTally& lather() const { return lather_; }

 protected:
  void OnFirstRun() override;
  void OnFrame() override { SwapTexture(); }

 private:
  void MoveNozzle(float x);
  void ShowPercentage();
  std::vector<uint8_t> Seen() const;

  WashTally tally_, lather_;
  int shownPercent_ = -1;
};

// What the washing scene adds around the nozzle: the finger carries the nozzle over the object
// (the spray lands a little above the finger, so the finger never hides it), the washing runs only
// while the finger sprays, the soap and water buttons choose the look the spray lays, and the jet
// and the splash of that look show where it lands. At 100 % the done node shows.
class WashControls : public Component {
 public:
  Handle<TextureReplacerScript> washer;
  Handle<Node> carriage;  // the nozzle's parent, moved by the finger
  Handle<Node> outlet;    // where the jet leaves the nozzle
  std::shared_ptr<Texture> soap, water;
  Handle<Node> done;              // shown once the object is entirely clean
  Handle<MiniGameEnding> ending;  // finished then
  Handle<Text> hint;              // what the chosen look does, and how far it got
  Vec2 aimOffset{0, 0.9f};

  static void Describe(TypeBuilder<WashControls>& t);

  void UseSoap() { SetLook(true); }
  void UseWater() { SetLook(false); }
  bool spraying() const { return spraying_; }

 protected:
  void OnFirstRun() override;
  void OnFrame() override;

 private:
  void SetLook(bool soapy);
  void Spray(bool on);
  void ShowHint();

  bool soapy_ = false;
  bool spraying_ = false;
  bool finished_ = false;
  int hintPercent_ = -1;
};

}  // namespace lip
