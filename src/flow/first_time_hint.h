// A short hint the first time a player meets a screen (the gallery, the daily calendar) or a thing
// (free style's first sticker, whose copy carries one): the
// node's child 0 shows once, a few seconds or until the next touch (which goes on to what it
// touches), and the stored key (1) keeps it from showing again. While the `unless` node shows
// when the screen opens (the gallery's "No photos yet"), the hint waits for a later visit.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/component.h"

namespace lip {

namespace keys {
inline constexpr std::string_view kHintGallery = "hintGallery";
inline constexpr std::string_view kHintDailyCalendar = "hintDailyCalendar";
inline constexpr std::string_view kHintSticker = "hintSticker";  // free style's first sticker
}  // namespace keys

class FirstTimeHint : public Component {
 public:
  std::string key;       // stored 1 once the hint has shown
  float seconds = 5.0f;  // how long it shows without a touch
  Handle<Node> unless;

  static void Describe(TypeBuilder<FirstTimeHint>& t);

  bool showing() const { return left_ > 0; }

 protected:
  void OnFirstRun() override;
  void OnFrame() override;

 private:
  // On the screen's first frame, once every node has set itself up.
  void Decide();
  void Hide();
  float left_ = 0;
  bool decided_ = false;
};

}  // namespace lip
