// The animation controller of a node: named states that each play a clip at a speed, a default
// state, and transitions on a trigger or at the end of a clip. The Animations module advances
// every live animator by scaled game time in the engine's animation phase, right after tweens.
//
// Scene fields:
//   "states": [{"name": "Idle", "clip": "anim/idle", "speed": 1},
//              {"name": "Cheer", "clip": { ...an inline clip, see animation_clip.h... }}]
//   "clips": ["anim/intro", {...}]     shorthand: one state per clip, named after the clip
//   "defaultState": "Idle"             (else the first state)
//   "transitions": [{"from": "Idle", "trigger": "start", "to": "Cheer"},
//                   {"trigger": "start", "to": "Cheer"},      no "from" (or "*"): from any state
//                   {"from": "Cheer", "to": "Idle"}]          no trigger: when Cheer's clip ends
//
// Rules (our choices, kept everywhere):
// - Play(name) always starts the state from its beginning, the current one included. A transition
//   from any state also leaves a state for itself, so a trigger can restart it.
// - A trigger stays set until a transition takes it, also while the animator is paused or its
//   node inactive; Rebind clears triggers and goes back to the default state.
// - Clearing the component's own enabled flag pauses it where it is; enabling it resumes. A node
//   that is shown again starts over in the default state.
// - Every update writes the clip's pose, also once a clip has ended, so a running animator owns
//   the properties it animates.
// - Events fire once each time the playhead passes them: at the start of a play, on each loop, and
//   at the end of a non-looping clip. A clip-end transition of a looping clip is taken at the end
//   of its first pass.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/anim/animation_clip.h"
#include "platform/core/component.h"
#include "platform/core/engine.h"

namespace lip {

struct AnimatorState {
  std::string name;
  std::shared_ptr<const AnimationClip> clip;
  float speed = 1;
};

struct AnimatorTransition {
  std::string from;     // "" or "*": any state
  std::string trigger;  // "": when the clip of `from` ends
  std::string to;
};

class Animator : public Component {
 public:
  std::vector<AnimatorState> states;
  std::string defaultState;
  std::vector<AnimatorTransition> transitions;

  static void Describe(TypeBuilder<Animator>& t);

  void Play(std::string state);
  void Rebind();
  void SetTrigger(std::string trigger);
  void ResetTrigger(std::string trigger);

  // "" before the first update.
  const std::string& currentState() const;
  // Seconds into the current state's clip.
  float stateTime() const { return run_.time; }
  bool triggerSet(const std::string& trigger) const;

  // One update by dt seconds of game time (the module calls it; tests may too).
  void Advance(float dt);

 protected:
  void OnActivate() override;
  void OnDeactivate() override;

 private:
  // Where the animator is; a copy of the node starts afresh.
  struct Run {
    Run() = default;
    Run(const Run&) {}
    Run& operator=(const Run&) { return *this; }
    int state = -1;
    float time = 0;
    bool atStart = true;   // events at the playhead's position fire on the next update
    bool ended = false;    // a non-looping clip reached its end
    bool restart = false;  // the node went inactive: start over in the default state when shown
    bool registered = false;
    uint64_t serial = 0;  // bumped on every state change, so an event's Play stops the old clip
    std::vector<std::string> triggers;
  };

  friend class Animations;
  int FindState(const std::string& name) const;
  void EnterDefault();
  void Enter(int state);
  bool TakeTrigger();
  // Fires the events in (from, to], or [from, to] at the start; false when an event changed the
  // state or took the animator down.
  bool FireEvents(const AnimationClip& clip, float from, float to, bool includeFrom);
  void TakeEndTransition();

  Run run_;
};

class Animations : public EngineModule {
 public:
  explicit Animations(Engine& engine) : engine_(engine) {}
  void Add(Animator* animator);
  ModuleSlot slot() const override { return ModuleSlot::kAnimations; }
  void Step(FramePhase phase) override;
  size_t count() const { return animators_.size(); }

 private:
  Engine& engine_;
  std::vector<Handle<Animator>> animators_;
};

}  // namespace lip
