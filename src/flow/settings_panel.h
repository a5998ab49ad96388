// The settings panel of the main selection: one row per setting (state/settings.h), each a label,
// a line under it saying what the setting does (child "What", written from the settings table)
// and a round switch that shows `on` or `off`. A press stores the new value at once; the panel
// closes with its close button, a tap on the dimmed backdrop or the back key. Its foot says how
// often a full-screen ad may come, from the ad timer's threshold the game has read.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/render/sprite.h"

namespace lip {

class Text;

class SettingsPanel : public Component {
 public:
  // Each row is named after its setting's key; its child "Switch" shows the value.
  std::vector<Handle<Node>> rows;
  std::shared_ptr<Sprite> on, off;
  Handle<Text> adPace;  // "At most one ad every N seconds"

  static void Describe(TypeBuilder<SettingsPanel>& t);

  static std::string AdPaceText(int seconds);

  void Toggle(std::string key);
  void Close();

 protected:
  void OnActivate() override;
  void OnFrame() override;

 private:
  void Refresh();
};

}  // namespace lip
