// The share button of the photo frame's panel. The photo operations switch its buttons and hand
// it the lips to show again after sharing. A share captures the screen once more (frame and face,
// without the panel's buttons), writes it as "sharedImg.png" in the cache folder and hands it to
// the share sheet; in the level modes it then completes the level, in free style it reopens an
// empty board.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/component.h"

namespace lip {

class Image;
class SpriteRenderer;

class MainShare : public Component {
 public:
  bool freeShare = false;
  std::vector<Handle<Node>> gm;
  std::vector<Handle<SpriteRenderer>> otherButtons;
  std::vector<Handle<Image>> otherButtons1;
  Handle<Node> camera;
  Handle<Node> lips;
  std::string shareBody;
  bool once = false;

  static void Describe(TypeBuilder<MainShare>& t);
  void ShareClick();
  void FreeShareClick();
  void sprite(bool value);
  void FreeSprite(bool value);
  void sprite1();
  void FreeHandNoThanks();

  static constexpr const char* kSharedFile = "sharedImg.png";
  // The cache folder joined with "sharedImg.png".
  static std::filesystem::path SharedPath();

  // In free style only this button stays usable while the photo frame is up.
  static constexpr size_t kFreeStyleButton = 2;
  // The interface pictures of the buttons (otherButtons1): all of them, or the one at `index`
  // when the panel has it.
  void SetButtonImages(bool enabled);
  void SetButtonImage(size_t index, bool enabled);

 protected:
  void OnFirstRun() override;

 private:
  Routine TakeSSAndShare();
  void FreeShareClick1();
  bool CheckLevels();

  // The share picture could not be written: the player is told, and free style is back.
  void NotShared(const std::filesystem::path& path);

  std::optional<bool> written_;  // the shared picture of the running share, once the write is done
  // Where a free-style share took this button from.
  Handle<Node> panel_;
  int panelIndex_ = 0;
};

// The share button's component somewhere under the share panel, active or not, or nullptr.
MainShare* MainShareIn(Node* panel);

}  // namespace lip
