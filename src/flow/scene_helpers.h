// Small helpers that scenes put on their nodes: the dialog flag while a dialog shows, the strip kept
// hidden, the random loading background, the canvas fitted to the screen, done markers, taps on 2D
// objects as messages, external pages and the timed-ad caller of navigation buttons.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/component.h"

namespace lip {

// Raises the dialog flag while its (modal) node is up, so painting and most buttons ignore input.
class DialogEnable : public Component {
 protected:
  void OnActivate() override;
  void OnDeactivate() override;
};

// Keeps a strip picture switched off while its node is up (the strip only holds layout).
class BlackPatiHide : public Component {
 protected:
  void OnActivate() override;
};

// A random loading background each time the loading picture shows.
class BgChange : public Component {
 public:
  static constexpr int kBackgrounds = 5;  // "0 loading/bg/bg1" .. "bg5"

 protected:
  void OnActivate() override;
  void OnFirstRun() override;

 private:
  void Show();
  // Chosen on activation; in a scene being loaded the picture decodes on a worker while the rest
  // of the scene is built and is put on at the first run, before anything is drawn.
  std::string chosen_;
  bool ran_ = false;
};

// Adapts its canvas's scaling to the screen shape: tall phones scale by the width so nothing is
// cut at the sides, wide screens (tablets) by the height; the usual 9:16 keeps the scene's value.
class CanvasScaler;

class CameraAspectRatio : public Component {
 public:
  Handle<CanvasScaler> canvasScaler;

 protected:
  void OnFirstRun() override;
};

// A done marker: once a stored key holds a given value, the button greys out and stops taking
// presses, or the node hides.
class Shop : public Component {
 public:
  std::string PlayerPrefName;
  int PlayerPrefvalue = 0;
  bool shopButton = false;

  static void Describe(TypeBuilder<Shop>& t);

 protected:
  void OnActivate() override;
};

// Turns a tap on a 2D object into a named message to another node.
class AdsClick : public Component {
 public:
  Handle<Node> TragetObject;
  std::string SendMessageToTraget;

  static void Describe(TypeBuilder<AdsClick>& t);

 protected:
  void OnFrame() override;
};

// Pages outside the game (store page, developer page, privacy policy, terms, more games). Their
// addresses are build settings; only https addresses are handed to the device, so a damaged or
// edited settings file can never make the game open a local file or start a program.
// Opens the address under `settingsKey` of the build settings ("links.privacyPolicy", ...).
// False, with a log line, when the setting is missing or not an https address.
bool OpenExternalPage(std::string_view settingsKey);

// The rule on its own: an address the game may open.
bool IsOpenableAddress(std::string_view address);

// Decides at each scene start whether its overlay hierarchy goes at once or stays up because the
// previous scene asked for it (returning home, the end of a coin reward, the end of a share).
class SimpleAdsCaller : public Component {
 public:
  Handle<Node> loading;
  static bool secondtime;  // a scene start has already been handled in this process

  static void Describe(TypeBuilder<SimpleAdsCaller>& t);

 protected:
  void OnFirstRun() override;
};

}  // namespace lip
