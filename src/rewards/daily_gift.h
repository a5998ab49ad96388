// The main selection's gift button. While a day of the daily calendar can be claimed, a pointing
// hand shows on it and a tap opens the calendar; with nothing to claim, the hand stays away and a
// tap tells the player, there on the main selection, when the next reward comes ("Come back in
// hh:mm:ss for your next reward") instead of opening the calendar only for it to hand straight back.
//
// It reads the device clock as the calendar does: when it starts and when the game comes back from
// the background, and in between it moves on by the frames' real time.
#pragma once

#include "platform/core/clock.h"
#include "platform/core/component.h"
#include "platform/device/application_events.h"

namespace lip {

class DailyGift : public Component, public ApplicationEvents {
 public:
  Handle<Node> hint;         // the pointing hand: shown exactly while a claim is due
  Handle<Node> message;      // shown while the message is up; the text below it says "Come back in ..."
  float messageSeconds = 3;  // how long the message stays
  int calendarScene = 1;     // build index of the daily calendar

  static void Describe(TypeBuilder<DailyGift>& t);

  // The gift button's press. Ignored while a dialog is open, as the other navigation buttons.
  void Open();
  bool due() const;
  bool messageShown() const { return messageLeft_ > 0; }

  void OnApplicationPause(bool paused) override;

 protected:
  void OnFirstRun() override;
  void OnFrame() override;

 private:
  void Refresh();
  DateTime now_;
  float messageLeft_ = 0;
};

}  // namespace lip
