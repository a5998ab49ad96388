/*
 * Small operations on scenes, nodes, sound and preferences, registered by name in Describe so they
 * can be called through those names. The hand hints are linked: HandAnimation on the hand's node
 * calls FreeMainBarActive on the tool bar's own component, and OnFirstRun may trigger it at once.
 * SwitchScene is shared by SceneChange, which tests it, and handFalse, which increments it.
 * Several operations log a line and carry on when a node or component they need is absent.
 */
#include "flow/animation_function_calling.h"

#include <exception>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/services/services.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "state/app_controller.h"
#include "state/pref_keys.h"
#include "tools/matching.h"

namespace lip {

namespace {
constexpr const char* kMainSelection = "03 ScreenSelection";
constexpr int kHintLoops = 9;
constexpr int kFreeToolGroups = 5;
}  // namespace

// Invoke below passes the same strings as the Op entries, so an operation renamed here has to be
// renamed there too.
void AnimationFunctionCalling::Describe(TypeBuilder<AnimationFunctionCalling>& t) {
  t.Field("SwitchScene", &AnimationFunctionCalling::SwitchScene);
  t.Field("freeHand", &AnimationFunctionCalling::freeHand);
  t.Field("finger", &AnimationFunctionCalling::finger);
  t.Field("particals", &AnimationFunctionCalling::particals);
  t.Field("share", &AnimationFunctionCalling::share);
  t.Field("commonObject", &AnimationFunctionCalling::commonObject);
  t.Field("DirectHomeChangeScene", &AnimationFunctionCalling::DirectHomeChangeScene);
  t.Op("SceneChange", &AnimationFunctionCalling::SceneChange);
  t.Op("Splash", &AnimationFunctionCalling::Splash);
  t.Op("DirectHome", &AnimationFunctionCalling::DirectHome);
  t.Op("NewFolder", &AnimationFunctionCalling::NewFolder);
  t.Op("NewFolder1", &AnimationFunctionCalling::NewFolder1);
  t.Op("Home", &AnimationFunctionCalling::Home);
  t.Op("HomeSoundThenExit", &AnimationFunctionCalling::HomeSoundThenExit);
  t.Op("handFalse", &AnimationFunctionCalling::handFalse);
  t.Op("KillMe", &AnimationFunctionCalling::KillMe);
  t.Op("HandAnimation", &AnimationFunctionCalling::HandAnimation);
  t.Op("FreeMainBarActive", &AnimationFunctionCalling::FreeMainBarActive);
  t.Op("freeHandBlinking", &AnimationFunctionCalling::freeHandBlinking);
  t.Op("PrivicyDialog", &AnimationFunctionCalling::PrivicyDialog);
  t.Op("delay", &AnimationFunctionCalling::delay);
  t.Op("SoundChanger", &AnimationFunctionCalling::SoundChanger);
  // Photo operations (photo/animation_function_calling_photo.cpp).
  t.Op("Photo", &AnimationFunctionCalling::Photo);
  t.Op("GetPhoto", &AnimationFunctionCalling::GetPhoto);
  t.Op("CameraEndMainShare", &AnimationFunctionCalling::CameraEndMainShare);
  t.Op("CameraEnd", &AnimationFunctionCalling::CameraEnd);
}
LIP_COMPONENT(AnimationFunctionCalling);

void AnimationFunctionCalling::SceneChange() {
  Engine& engine = Engine::Current();
  if (SwitchScene != -1 && engine.activeSceneName() == "0 Loading") engine.LoadScene(kMainSelection);
}

void AnimationFunctionCalling::Splash() { Engine::Current().LoadScene(kMainSelection); }

void AnimationFunctionCalling::DirectHome() { Engine::Current().LoadScene(DirectHomeChangeScene); }

// The name is stored, not just used once, so a later DirectHome or NewFolder1 on this component
// loads the same scene.
void AnimationFunctionCalling::NewFolder(std::string sceneName) {
  DirectHomeChangeScene = std::move(sceneName);
  NewFolder1();
}

void AnimationFunctionCalling::NewFolder1() { Engine::Current().LoadScene(DirectHomeChangeScene); }

// The click is a one-shot that does not ask the sound setting; the listener volume still
// silences it when sound is off.
void AnimationFunctionCalling::Home() {
  if (SoundSource* source = GetComponent<SoundSource>()) {
    if (auto click = GetResources().LoadSoundClip("Common Click")) source->PlayOneShot(click);
  } else {
    LogDebug("home click of \"{}\": no sound source", node()->name());
  }
  AppController::soundCheck(node());
  Invoke("HomeSoundThenExit", 1.0f);
}

void AnimationFunctionCalling::HomeSoundThenExit() { AppController::VideoAdCall = true; }

// From the default 0, the ninth call makes the counter 9 and hides the node. The test is for
// equality and the counter is not reset here, so later calls only count. Starting at -1, the first
// call gives 0, which also lifts the block on SceneChange.
void AnimationFunctionCalling::handFalse() {
  ++SwitchScene;
  if (SwitchScene == kHintLoops) node()->SetActive(false);
}

void AnimationFunctionCalling::KillMe() {
  Engine::Current().Destroy(node());
  if (Node* effect = particals.get()) effect->SetActive(true);
}

// Free style's tool bar hint shows on first use only: once it has been shown, a returning player
// gets the usable tool bar at once.
void AnimationFunctionCalling::OnFirstRun() {
  // HasKey asks whether the hint was stored, whatever its value; HandAnimation writes that key on
  // its freeHand path.
  if (freeHand && particals.get() && GetPrefs().HasKey(keys::kFreeHandHint)) HandAnimation();
}

void AnimationFunctionCalling::HandAnimation() {
  if (freeHand) {
    Node* bar = particals.get();
    AnimationFunctionCalling* calling = bar ? bar->GetComponent<AnimationFunctionCalling>() : nullptr;
    if (calling)
      calling->FreeMainBarActive();
    else
      LogWarning("hand hint \"{}\": no tool bar to make usable", node()->name());
    // Written even when no tool bar was found, so the hint counts as shown either way.
    GetPrefs().SetInt(keys::kFreeHandHint, 1);
    // Free style's hand carries no design slot: handing one to a finger is the matching mode's.
    node()->SetActive(false);
    return;
  }
  // These two steps come before the finger is looked up, so the hand is hidden even when there is
  // no finger.
  if (Node* s = share.get()) s->SetActive(true);
  node()->SetActive(false);
  Node* target = finger.get();
  if (!target) {
    LogWarning("hand hint \"{}\": no finger", node()->name());
    return;
  }
  int slot = NailClick::fingerNumber;
  // A negative slot is ruled out before the cast to size_t, which would turn it into a huge index.
  // With three children, slots 0 to 2 pass and 3 is logged.
  if (slot >= 0 && static_cast<size_t>(slot) < node()->childCount())
    node()->child(slot)->SetParent(target, true);
  else
    LogWarning("hand hint \"{}\": no child {}", node()->name(), slot);
  // The scale goes to the finger's first child, whether or not this call moved it there.
  if (target->childCount() > 0) target->child(0)->SetLocalScale({1, 1, 1});
  target->SetActive(true);
}

// Runs on the tool bar's node and looks for the buttons under child 1, then child 0. Each level's
// count is checked before indexing, and the node is activated even when that path is absent.
void AnimationFunctionCalling::FreeMainBarActive() {
  Node* holder = node()->childCount() > 1 ? node()->child(1) : nullptr;
  Node* bar = holder && holder->childCount() > 0 ? holder->child(0) : nullptr;
  if (bar) {
    std::vector<Button*> buttons;
    bar->GetComponentsInChildren<Button>(buttons, true);
    for (Button* b : buttons) b->interactable = true;
  } else {
    LogWarning("tool bar \"{}\": no buttons under child 0 of child 1", node()->name());
  }
  node()->SetActive(true);
}

void AnimationFunctionCalling::freeHandBlinking() {
  size_t groups = std::min<size_t>(kFreeToolGroups, node()->childCount());
  for (size_t i = 0; i < groups; ++i) {
    Node* group = node()->child(i);
    if (Image* picture = group->GetComponent<Image>()) picture->raycastTarget = true;
    // The emptiness check keeps childCount() - 1 from wrapping around on an unsigned zero.
    if (group->childCount() > 0) group->child(group->childCount() - 1)->SetActive(true);
  }
}

void AnimationFunctionCalling::PrivicyDialog() { Invoke("delay", 1.0f); }

void AnimationFunctionCalling::delay() {}

void AnimationFunctionCalling::SoundChanger(std::shared_ptr<SoundClip> clip) {
  LogDebug("sound changer on \"{}\"", node()->name());
  try {
    Node* common = commonObject.get();
    SoundSource* source = common ? common->GetComponent<SoundSource>() : nullptr;
    if (!source) {
      LogWarning("sound changer \"{}\": no sound source on commonObject", node()->name());
      return;
    }
    // The clip is set before soundCheck gets the node, so the check meets the new sound.
    source->clip = std::move(clip);
    AppController::soundCheck(common);
  } catch (const std::exception& e) {
    LogWarning("sound changer \"{}\": {}", node()->name(), e.what());
  }
}

}  // namespace lip
