// The main selection's menu: the exit panel on the back key, the privacy panel, the external
// pages, the rate-us schedule and the vibration button.
#pragma once

#include <memory>

#include "platform/core/component.h"
#include "platform/render/sprite.h"
#include "state/game_state.h"

namespace lip {

class MainMenuButtons : public Component {
 public:
  Handle<Node> ExistPanel;  // the exit panel
  Handle<Node> RateUs;      // may be empty
  Handle<Node> VibrateBtn;
  bool ispanel = false;        // a menu panel is open
  bool MenuScene = false;      // neither registers as instance nor handles the back key
  std::shared_ptr<Sprite> s1;  // vibration on
  std::shared_ptr<Sprite> s2;  // vibration off

  static inline Handle<MainMenuButtons>& instance = g_gameState.mainMenuButtons.instance;
  static void Describe(TypeBuilder<MainMenuButtons>& t);

  void PrivacyCall(Node* g);
  void CloseGDPRPanel();
  void PrivacyPolicyLink();
  void TermsOfUse();
  void MoreGames();
  void RateUsLink();
  void Rateus();
  void ClosePanel();
  void CloseExitPanel();
  void ExitApplication();
  void VibrationOnOff();

 protected:
  void OnFirstRun() override;
  void OnFrame() override;

 private:
  void OfferRateUs();
};

}  // namespace lip
