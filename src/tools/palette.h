// The tool palette of the play and free-style scenes: every palette button (a colour, a glitter, a
// pattern, a diamond or sticker, undo, clear, the panel tabs and the painter switches) is a node
// with one UiButtonClicks; the scene binds which operation a press calls and sets the fields that
// say which painter, template or sound it works on. The palette never paints: it reconfigures the
// reveal painters (colour source, pattern, brush, on or off) and creates stickers.
//
// Locked items: a button the scene marks locked (and that does not resolve its lock at start-up)
// opens through its unlock key, `path` + the node's name; a rewarded video sets that key.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "state/game_state.h"

namespace lip {

class Button;
class ColorAppear;

class UiButtonClicks : public Component {
 public:
  bool isLock = false;
  bool PathAllow = false;
  bool Parent = false;
  bool texture = false;
  std::string path;
  std::string path1;
  Handle<Node> commonObject;
  Handle<Node> AppearScript;
  Handle<Node> ExternalSound;

  // The drawing order of the next sticker: 14 at program start, one more for every sticker any
  // palette button creates, never reset.
  static inline int& sortId = g_gameState.uiButtonClicks.sortId;
  static constexpr int kFirstSortId = GameState::UiButtonClicksFields::kFirstSortId;

  static void Describe(TypeBuilder<UiButtonClicks>& t);

  // Guarded presses: open items apply at once, locked ones through their unlock key.
  void ColorSelection();
  void TextureSelect();
  void DiamondSticker();

  void ColorSelection1();
  void TextureSelect1();
  void DiamondSticker1();
  void StickerEnableScript();
  void DecoDisAble();
  void FreeMainBar(Node* parent);
  void EnableScript(int child);
  void Undo();
  void NullWork();
  void TextureNull();

  // The unlock key of this item.
  std::string unlockKey() const;

 protected:
  void OnActivate() override;
  void OnFirstRun() override;

 private:
  enum class Order { kApplyThenSound, kSoundThenApply };
  void GuardedPress(void (UiButtonClicks::*apply)(), Order order);
  void SiblingsPressable() const;
  void SetPressable(bool pressable) const;
  ColorAppear* commonPainter() const;
  // Child `index` of commonObject's parent (the other painters, the sticker holder).
  Node* besideCommon(size_t index) const;
  Node* stickerContainer() const;
};

// Presses the button on its node once, when the node is created, so a tool is chosen before the
// player touches the palette.
class ToolAutoCallFirstTime : public Component {
 protected:
  void OnCreate() override;
};

// The lips modes that the colour painter lays (colour and glitter) remember which was pressed
// last, so coming back to the lips brings the player's last choice back, not the first mode.
class LipsModeMemory : public Component {
 public:
  Handle<Node> last;  // the mode button pressed last

  static void Describe(TypeBuilder<LipsModeMemory>& t);

  void Remember(Node* mode);
  void Restore();
};

}  // namespace lip
