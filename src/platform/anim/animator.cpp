/*
 * Reads an animator's states and transitions from scene fields and plays them frame by frame. Step
 * calls Advance on the live animators; Advance takes a waiting trigger, moves the playhead, writes
 * the pose, fires the events passed and then looks for a clip-end transition. All of this works on
 * run_, whose serial goes up on each state entry. An event can call back into the animator, so
 * after firing events the code must stop if the serial changed or the animator is no longer live.
 */
#include "platform/anim/animator.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"

namespace lip {

namespace {

using nlohmann::json;

bool AnyState(const std::string& from) { return from.empty() || from == "*"; }

// A clip inline (an object) or by resource path (a text).
std::shared_ptr<const AnimationClip> ReadClip(const json& j, std::string* error) {
  if (j.is_string()) {
    auto clip = AnimationClip::Load(j.get<std::string>());
    if (!clip) detail::Fail(error, "no clip \"" + j.get<std::string>() + "\"");
    return clip;
  }
  return AnimationClip::Parse(j, error);
}

// States are gathered in a local list first, so an error leaves the animator as it was. They are
// appended, not assigned, because "clips" fills the same list and both fields may be present.
bool ReadStates(Animator& a, const json& j, FieldContext&, std::string* error) {
  if (!j.is_array()) return detail::Fail(error, "expected a list of states");
  std::vector<AnimatorState> states;
  for (size_t i = 0; i < j.size(); ++i) {
    const json& s = j[i];
    std::string inner;
    if (!s.is_object() || !s.contains("name") || !s["name"].is_string() || !s.contains("clip"))
      return detail::Fail(error, "state " + std::to_string(i) + ": needs a name and a clip");
    AnimatorState state;
    state.name = s["name"].get<std::string>();
    state.clip = ReadClip(s["clip"], &inner);
    if (!state.clip) return detail::Fail(error, "state " + state.name + ": " + inner);
    // A negative speed becomes 0, which holds the playhead still; clips do not play backwards.
    state.speed = std::max(0.0f, s.value("speed", 1.0f));
    states.push_back(std::move(state));
  }
  a.states.insert(a.states.end(), states.begin(), states.end());
  return true;
}

bool ReadClips(Animator& a, const json& j, FieldContext&, std::string* error) {
  if (!j.is_array()) return detail::Fail(error, "expected a list of clips");
  std::vector<AnimatorState> states;
  for (size_t i = 0; i < j.size(); ++i) {
    std::string inner;
    AnimatorState state;
    state.clip = ReadClip(j[i], &inner);
    if (!state.clip) return detail::Fail(error, "clip " + std::to_string(i) + ": " + inner);
    // The shorthand has no other source for the state's name, and Play and the transitions find
    // states by name.
    if (state.clip->name.empty())
      return detail::Fail(error, "clip " + std::to_string(i) + ": an inline clip needs a name");
    state.name = state.clip->name;
    states.push_back(std::move(state));
  }
  a.states.insert(a.states.end(), states.begin(), states.end());
  return true;
}

bool ReadTransitions(Animator& a, const json& j, FieldContext&, std::string* error) {
  if (!j.is_array()) return detail::Fail(error, "expected a list of transitions");
  std::vector<AnimatorTransition> transitions;
  for (size_t i = 0; i < j.size(); ++i) {
    const json& t = j[i];
    if (!t.is_object() || !t.contains("to") || !t["to"].is_string())
      return detail::Fail(error, "transition " + std::to_string(i) + ": needs a state to go to");
    AnimatorTransition tr{t.value("from", ""), t.value("trigger", ""), t["to"].get<std::string>()};
    // TakeEndTransition compares "from" with the current state's name directly, so "any state" has
    // no meaning there and is refused at load.
    if (tr.trigger.empty() && AnyState(tr.from))
      return detail::Fail(error,
                          "transition " + std::to_string(i) + ": a clip-end transition needs a from state");
    transitions.push_back(std::move(tr));
  }
  a.transitions = std::move(transitions);
  return true;
}

}  // namespace

void Animator::Describe(TypeBuilder<Animator>& t) {
  t.BuiltIn();
  t.CustomField("states", ReadStates);
  t.CustomField("clips", ReadClips);
  t.Field("defaultState", &Animator::defaultState);
  t.CustomField("transitions", ReadTransitions);
  t.Op("Play", &Animator::Play);
  t.Op("Rebind", &Animator::Rebind);
  t.Op("SetTrigger", &Animator::SetTrigger);
  t.Op("ResetTrigger", &Animator::ResetTrigger);
}
LIP_COMPONENT(Animator);

// ---------------------------------------------------------------------------------------------
// States and triggers

int Animator::FindState(const std::string& name) const {
  // The first of several states with the same name wins.
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == name) return static_cast<int>(i);
  return -1;
}

// The result refers into the states list, so copy it if the list may change. The range check
// covers an animator that has not started and a list that has since become shorter.
const std::string& Animator::currentState() const {
  static const std::string kNone;
  return run_.state >= 0 && run_.state < static_cast<int>(states.size()) ? states[run_.state].name : kNone;
}

// Only sets the playhead; the pose and any events at time 0 follow in the next Advance. The serial
// rises even when a state is entered again, which is how a running Advance notices a restart.
// Clearing restart means that a Play on a hidden node is kept when the node is shown.
void Animator::Enter(int state) {
  run_.state = state;
  run_.time = 0;
  run_.atStart = true;
  run_.ended = false;
  run_.restart = false;
  ++run_.serial;
}

// An unknown default state falls back to the first one with a warning. With no states at all,
// nothing changes.
void Animator::EnterDefault() {
  if (states.empty()) return;
  int i = defaultState.empty() ? 0 : FindState(defaultState);
  if (i < 0) {
    LogWarning("animator on \"{}\" has no default state \"{}\"", node()->Path(), defaultState);
    i = 0;
  }
  Enter(i);
}

// An unknown name leaves the current state playing.
void Animator::Play(std::string state) {
  const int i = FindState(state);
  if (i < 0) {
    LogWarning("animator on \"{}\" has no state \"{}\"", node() ? node()->Path() : "?", state);
    return;
  }
  Enter(i);
}

void Animator::Rebind() {
  run_.triggers.clear();
  EnterDefault();
}

// Each trigger is held once, so setting it twice before an update causes one transition, not two.
void Animator::SetTrigger(std::string trigger) {
  if (!triggerSet(trigger)) run_.triggers.push_back(std::move(trigger));
}

void Animator::ResetTrigger(std::string trigger) { std::erase(run_.triggers, trigger); }

bool Animator::triggerSet(const std::string& trigger) const {
  return std::find(run_.triggers.begin(), run_.triggers.end(), trigger) != run_.triggers.end();
}

// Takes at most one transition per call, the first in list order whose trigger is set and whose
// "from" fits. A trigger with no fitting transition stays set: "start" raised during Cheer waits
// for Idle if only Idle has a transition for it.
bool Animator::TakeTrigger() {
  for (const AnimatorTransition& t : transitions) {
    if (t.trigger.empty() || !triggerSet(t.trigger)) continue;
    if (!AnyState(t.from) && t.from != currentState()) continue;
    ResetTrigger(t.trigger);
    Play(t.to);
    return true;
  }
  return false;
}

void Animator::TakeEndTransition() {
  for (const AnimatorTransition& t : transitions) {
    if (t.trigger.empty() && t.from == currentState()) return Play(t.to);
  }
}

// ---------------------------------------------------------------------------------------------
// Lifecycle

void Animator::OnActivate() {
  // An animator paused by its own flag has a state and no restart mark, so it goes on from where
  // it was.
  if (run_.state < 0 || run_.restart) EnterDefault();
  // Going inactive does not remove the entry at once; Step does that later. The flag prevents a
  // second entry, and so a double advance per frame, when the animator wakes before then.
  if (!run_.registered) {
    run_.registered = true;
    node()->engine()->Module<Animations>().Add(this);
  }
}

void Animator::OnDeactivate() {
  // Still enabled: the node went inactive, rather than the flag pausing the animator.
  run_.restart = enabled();
}

// ---------------------------------------------------------------------------------------------
// Playing

bool Animator::FireEvents(const AnimationClip& clip, float from, float to, bool includeFrom) {
  if (clip.events.empty()) return true;
  Engine* engine = node()->engine();
  if (!engine) return true;
  const Handle<Animator> self(this);
  const uint64_t serial = run_.serial;
  for (const ClipEvent& e : clip.events) {
    // The start of the window is left out because the previous update already covered it: with
    // steps 0 to 0.5 and 0.5 to 1, an event at 0.5 fires in the first only. On entering a state or
    // a new pass, includeFrom lets events at the start fire.
    if (e.time < from || e.time > to || (!includeFrom && e.time == from)) continue;
    CallArg arg = e.arg;
    if (e.nodeArg) arg = Handle<Node>(e.nodePath.empty() ? node() : node()->Find(e.nodePath));
    engine->SendMessage(node(), e.op, arg);
    // The call may have destroyed us, switched us off or played another state.
    if (!self || !live() || run_.serial != serial) return false;
  }
  return true;
}

void Animator::Advance(float dt) {
  if (run_.state < 0) EnterDefault();
  if (run_.state < 0) return;
  // Triggers come before the state is looked up, so a new state already moves and poses in this
  // update.
  TakeTrigger();
  const AnimatorState& state = states[run_.state];
  if (!state.clip) return;
  const std::shared_ptr<const AnimationClip> clip = state.clip;  // an event may replace the states
  const float length = clip->length;
  const float from = run_.time;
  const float to = from + std::max(0.0f, dt * state.speed);
  const bool includeFrom = run_.atStart;
  run_.atStart = false;

  // A looping clip of zero length is handled here as well, since the wrap below divides by the
  // length.
  if (!clip->loop || length <= 0) {
    run_.time = std::min(to, length);
    // The pose is written before the events fire, so their handlers see the nodes where the clip
    // has put them.
    clip->Sample(node(), run_.time);
    if (!FireEvents(*clip, from, run_.time, includeFrom)) return;
    // The playhead then rests at the end: later updates rewrite the pose but fire nothing, and
    // ended keeps the transition from being looked for again.
    if (run_.time >= length && !run_.ended) {
      run_.ended = true;
      TakeEndTransition();
    }
    return;
  }

  if (to < length) {
    run_.time = to;
    clip->Sample(node(), to);
    FireEvents(*clip, from, to, includeFrom);
    return;
  }
  // Past the end: the rest of this pass, any whole passes a long update skipped, the new pass.
  const int wholePasses = static_cast<int>((to - length) / length);
  // With length 2, a step from 1.5 to 6.5 leaves the playhead at 0.5 and skips (6.5 - 2) / 2 = 2
  // whole passes. Events then fire for 1.5 to 2, twice for 0 to 2, and for 0 to 0.5.
  run_.time = std::fmod(to, length);
  clip->Sample(node(), run_.time);
  if (!FireEvents(*clip, from, length, includeFrom)) return;
  // Looked for at the end of the first pass only; if no transition fits, the clip goes on looping.
  if (!run_.ended) {
    run_.ended = true;
    const uint64_t serial = run_.serial;
    TakeEndTransition();
    // The serial is compared rather than the state index because a transition may lead back to the
    // same state. In either case the rest of the old pass must not fire.
    if (run_.serial != serial) return;
  }
  for (int i = 0; i < wholePasses; ++i)
    if (!FireEvents(*clip, 0, length, true)) return;
  FireEvents(*clip, 0, run_.time, true);
}

// ---------------------------------------------------------------------------------------------
// The module

void Animations::Add(Animator* animator) { animators_.push_back(animator); }

void Animations::Step(FramePhase phase) {
  if (phase != FramePhase::kAnimations) return;
  const float dt = engine_.time().deltaTime;
  // By index over the animators present now: an event may wake another one (appended) or put
  // one to sleep (pruned below).
  const size_t n = animators_.size();
  for (size_t i = 0; i < n; ++i) {
    Animator* a = animators_[i].get();
    if (a && a->live()) a->Advance(dt);
  }
  // Drops destroyed and sleeping animators only after the loop, so indices stay valid while events
  // run. Clearing registered lets OnActivate add a sleeper again.
  std::erase_if(animators_, [](const Handle<Animator>& h) {
    Animator* a = h.get();
    if (a && a->live()) return false;
    if (a) a->run_.registered = false;
    return true;
  });
}

}  // namespace lip
