// The share button of the photo frame's panel. The photo operations switch its buttons and hand
// it the lips to show again after sharing. Sharing itself (capture, file, share sheet, the level
// completion that follows) is not built yet: a press is a logged request.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/routine.h"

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
  void FreeHandNoThanks();
  void sprite(bool value);
  void FreeSprite(bool value);

  // In free style only this button stays usable while the photo frame is up.
  static constexpr size_t kFreeStyleButton = 2;
  // The interface pictures of the buttons (otherButtons1): all of them, or the one at `index`
  // when the panel has it.
  void SetButtonImages(bool enabled);
  void SetButtonImage(size_t index, bool enabled);

 protected:
  void OnFirstRun() override;

 private:
  Routine FreeShareRoutine();
  void FreeShareClick1();
};

// The share button's component somewhere under the share panel, active or not, or nullptr.
MainShare* MainShareIn(Node* panel);

}  // namespace lip
