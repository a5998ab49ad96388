// Sound, music and voice-overs: the scene music, the menu click, the sound and vibration toggles, the
// random cheers, the shuffled sounds and the sounds that play when their node wakes.
#pragma once

#include <memory>
#include <vector>

#include "platform/audio/sound_clip.h"
#include "platform/core/component.h"
#include "platform/core/routine.h"
#include "platform/render/sprite.h"
#include "state/game_state.h"

namespace lip {

// Starts the node's music when the node is created (the clip loops as set on its source).
class BgMusic : public Component {
 public:
  static constexpr float kFadeIn = 1.5f;  // seconds
  static constexpr float kFadeOut = 0.8f;

 protected:
  void OnCreate() override;
};

// Plays the node's sound on request, from the start even when it already plays.
class MenuSound : public Component {
 public:
  static void Describe(TypeBuilder<MenuSound>& t);
  void MenuSoundPlay();
};

// The sound on/off button. Sound is on at every start; switching it off silences everything
// through the listener volume and stops any component from starting a sound.
class MusicCheck : public Component {
 public:
  std::shared_ptr<Sprite> On;
  std::shared_ptr<Sprite> off;

  static void Describe(TypeBuilder<MusicCheck>& t);

  void Music();

 protected:
  void OnCreate() override;
};

// A random voice-over, half of the times it is asked.
class RandomVoiceOver : public Component {
 public:
  std::vector<std::shared_ptr<SoundClip>> VoiceOver;

  static inline Handle<RandomVoiceOver>& voiceOver = g_gameState.randomVoiceOver.voiceOver;
  static void Describe(TypeBuilder<RandomVoiceOver>& t);

  void RandomCall();

 protected:
  void OnCreate() override;

 private:
  int isCalling = 0;  // the last coin toss, 0..9
  int random = 0;     // the last clip index
};

// Slides two nodes sideways on request (an animation event or a scheduled call).
class ShafelSound : public Component {
 public:
  Handle<Node> g1;
  Handle<Node> g2;

  static void Describe(TypeBuilder<ShafelSound>& t);
  void Delay();
};

// Plays the node's sound each time the node shows; optionally a second clip once the first ended,
// and the node's picture shows with the second clip.
class SoundCallingOnAwake : public Component {
 public:
  bool useTwo = false;
  std::shared_ptr<SoundClip> au;  // the second clip

  static void Describe(TypeBuilder<SoundCallingOnAwake>& t);

 protected:
  void OnActivate() override;

 private:
  Routine PlayBoth();
};

}  // namespace lip
