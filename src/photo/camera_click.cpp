#include "photo/camera_click.h"

#include <string_view>

#include "ads/ads_manager.h"
#include "photo/main_share.h"
#include "photo/photo_capture.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/node.h"
#include "platform/device/pref_store.h"
#include "platform/render/blur.h"
#include "platform/scene/resources.h"
#include "platform/services/services.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/picture.h"
#include "select/casual_select.h"
#include "state/analytics_events.h"
#include "state/app_controller.h"
#include "state/level_end.h"
#include "state/level_folders.h"

namespace lip {

using photo::SelectedElement;

namespace {

constexpr std::string_view kPlayScene = "05 MatchingPlay";
constexpr std::string_view kFreeScene = "06 FreeHand";
constexpr std::string_view kSelectionScene = "03 ScreenSelection";
constexpr std::string_view kNoThanks = "no-thankx";

// Where the lips sit in the frame's holder.
constexpr Vec3 kLipsInFrame{66.9f, 22.1f, 0};
constexpr Vec3 kLipsTilt{0, 0, -3.33f};
constexpr Vec3 kLipsScale{0.5407434f, 0.5407434f, 0};

// Gives nullptr for a null node and for an index past the last child: with three children, index 2
// is the last that answers.
Node* ChildOf(Node* n, size_t index) { return n && n->childCount() > index ? n->child(index) : nullptr; }

}  // namespace

// Each root is compared before its descendants, and the first match ends the search, so a second
// node of that name is never returned.
Node* FindBlackPatii() {
  for (Node* root : Engine::Current().Roots()) {
    if (root->name() == "BlackPatii") return root;
    if (Node* n = root->FindDescendant("BlackPatii")) return n;
  }
  return nullptr;
}

void CameraClick::Describe(TypeBuilder<CameraClick>& t) {
  t.Field("freeHand", &CameraClick::freeHand)
      .Field("share", &CameraClick::share)
      .Field("lips", &CameraClick::lips)
      .Field("blackPati", &CameraClick::blackPati)
      .Field("ShowImage", &CameraClick::ShowImage)
      .Field("bars", &CameraClick::bars)
      .Field("endParticles", &CameraClick::endParticles)
      .Field("bg", &CameraClick::bg)
      .Field("faceButton", &CameraClick::faceButton)
      .Field("look", &CameraClick::look);
  t.Op("Photo", &CameraClick::Photo)
      .Op("GetPhoto", &CameraClick::GetPhoto)
      .Op("CameraEndMainShare", &CameraClick::CameraEndMainShare)
      .Op("CameraEnd", &CameraClick::CameraEnd)
      .Op("ShowAd", &CameraClick::ShowAd)
      .Op("CameraEnd1", &CameraClick::CameraEnd1)
      .Op("flaseMe", &CameraClick::flaseMe);
}
LIP_COMPONENT(CameraClick);

MainShare* CameraClick::sharePanel() const { return MainShareIn(share.get()); }

// The result screen shows the camera: in a level the photo is taken at once.
void CameraClick::OnFirstRun() {
  if (freeHand) {
    SetShown(endParticles, false);
    return;
  }
  if (Button* button = GetComponent<Button>()) button->Click();
}

void CameraClick::Photo() {
  const std::string& scene = Engine::Current().activeSceneName();
  if (!freeHand && scene == kPlayScene) {
    if (CasualSelect::SpecialOrMatching == "Matching")
      QuizAnalytics::ReportEvent("Matching_" + CasualSelect::LevelName + "_Complete");
    else
      QuizAnalytics::ReportEvent("SpecialMode_Level " + std::to_string(AppController::currentLevelSelected) +
                                 "_Complete");
  } else if (freeHand && scene == kFreeScene) {
    QuizAnalytics::ReportEvent("FreeStyleComplete");
  }
  if (!freeHand) SetShown(faceButton, false);
  MainShare* panel = sharePanel();
  // Only the panel's interface pictures go off; its sprite renderers (otherButtons) stay as they
  // are, since nothing in the frame turns them on again.
  if (freeHand) {
    if (panel) panel->SetButtonImages(false);
    SetShown(bars, false);
  }
  if (panel) panel->lips = lips;
  blackPati = FindBlackPatii();
  SetShown(blackPati, false);
  if (Image* icon = GetComponent<Image>()) icon->SetEnabled(false);
  if (freeHand && panel) panel->SetButtonImage(MainShare::kFreeStyleButton, false);
  Handle<CameraClick> self = this;
  StartRoutine(photo::TakeScreenshot(
      [self] {
        if (CameraClick* c = self.get()) c->GetPhoto();
      },
      LookSubject()));
}

ScreenCapture::Subject CameraClick::LookSubject() const {
  std::vector<Handle<Node>> shows = look.empty() ? std::vector<Handle<Node>>{lips} : look;
  std::erase_if(shows, [](const Handle<Node>& h) { return !h.get(); });
  if (shows.empty()) return {};
  return photo::PhotoSubject(std::move(shows));
}

ScreenCapture::Subject CameraClick::ShareSubject() const {
  const Node* frame = ShowImage.get();
  if (!frame || !frame->activeInHierarchy()) return LookSubject();
  return photo::PhotoSubject({ShowImage}, {bg, endParticles});
}

void CameraClick::GetPhoto() {
  frameState_ = FrameState::kOpen;
  MainShare* panel = sharePanel();
  if (freeHand && panel) panel->SetButtonImages(false);
  SetShown(blackPati, true);
  SetShown(ShowImage, true);
  if (freeHand) {
    SetShown(endParticles, true);
    if (panel) panel->SetButtonImage(MainShare::kFreeStyleButton, true);
  }
  SetShown(share, true);
  Node* frame = ShowImage.get();
  if (Node* face = ChildOf(frame, 1)) face->SetActive(true);
  if (Node* background = bg.get()) {
    try {
      if (BlurEffect* blur = background->GetComponent<BlurEffect>()) blur->SetEnabled(true);
    } catch (const std::exception& e) {
      LogWarning("photo: background blur failed: {}", e.what());
    }
  }
  Node* l = lips.get();
  if (l) {
    Node* holder = ChildOf(frame, 2);
    if (holder && l->parent() != holder) {
      lipsHome_ = LipsHome{l->parent(),           l->siblingIndex(), l->localPosition(),
                           l->localEulerAngles(), l->localScale(),   nullptr};
      l->SetParent(holder);
    }
    if (l->childCount() > 0) {
      Node* last = l->child(l->childCount() - 1);
      if (lipsHome_ && last->activeSelf()) lipsHome_->hidden = last;
      last->SetActive(false);
    }
  }
  if (!freeHand) {
    Resources& resources = GetResources();
    SetPicture(ChildOf(frame, 1), resources.LoadSprite("03 Level/SS/" + AppController::faceSelected));
    SetPicture(ChildOf(frame, 3), resources.LoadSprite("03 Level/SS/0" + AppController::faceSelected));
  }
  if (l) {
    l->SetLocalPosition(kLipsInFrame);
    l->SetLocalEulerAngles(kLipsTilt);
    l->SetLocalScale(kLipsScale);
  }
}

void CameraClick::CameraEndMainShare() {
  Node* selected = SelectedElement();
  // Leaves frameState_ alone, so this neither ends the level nor uses up the claim on it.
  if (selected && selected->name() == kNoThanks) SetShown(ShowImage, false);
}

void CameraClick::CameraEnd() {
  Node* selected = SelectedElement();
  if (!selected) return;
  if (frameState_ == FrameState::kLevelEnding) {
    LogDebug("photo frame: \"{}\" ignored, the level is already ending", selected->name());
    return;
  }
  if (selected->name() != kNoThanks) {
    frameState_ = FrameState::kClosed;
    LipsBackOnTheFace();
    SetShown(share, false);
    SetShown(ShowImage, false);
    if (Image* icon = GetComponent<Image>()) icon->SetEnabled(true);
    return;
  }
  if (!ClaimLevelEnd("photo frame no-thanks")) {
    // The share prompt in the middle of a level: no-thanks only closes it.
    SetShown(share, false);
    return;
  }
  if (!CasualSelect::SpecialOrMatching.empty()) {
    const int n = LevelEnd::ProgressBefore() + 1;
    const std::string level = CasualSelect::SpecialOrMatching == "Matching"
                                  ? CasualSelect::ModeName + "_Level " + std::to_string(n)
                                  : "Level " + std::to_string(n);
    AppMetricaReportEvent::ReportEvent(CasualSelect::SpecialOrMatching, level);
  }
  RaiseProgress();
  Invoke("ShowAd", 0.8f);
  Invoke("CameraEnd1", 1.0f);
}

void CameraClick::BackToPainting() {
  frameState_ = FrameState::kClosed;
  SetShown(ShowImage, false);
  SetShown(share, false);
  SetShown(endParticles, false);
  if (Node* background = bg.get())
    if (BlurEffect* blur = background->GetComponent<BlurEffect>()) blur->SetEnabled(false);
  LipsBackOnTheFace();
  if (MainShare* panel = sharePanel()) panel->SetButtonImages(true);
  SetShown(bars, true);
  if (Image* icon = GetComponent<Image>()) icon->SetEnabled(true);
}

bool CameraClick::ClaimLevelEnd(std::string_view ending) {
  if (frameState_ != FrameState::kOpen || !LevelEnd::Claim(ending)) return false;
  frameState_ = FrameState::kLevelEnding;
  return true;
}

void CameraClick::RaiseProgress() { LevelEnd::Count(); }

// Back where they were painted, as they were, with the face under them again.
void CameraClick::LipsBackOnTheFace() {
  if (!lipsHome_) return;
  const LipsHome home = *lipsHome_;
  lipsHome_.reset();
  Node* l = lips.get();
  if (!l) return;
  l->SetParent(home.parent.get(), false);
  l->SetSiblingIndex(home.siblingIndex);
  l->SetLocalPosition(home.position);
  l->SetLocalEulerAngles(home.eulerAngles);
  l->SetLocalScale(home.scale);
  if (Node* hidden = home.hidden.get()) hidden->SetActive(true);
}

void CameraClick::ShowAd() {
  if (AdsManager* ads = AdsManager::Instance.get())
    ads->ShowVideoAdOnTimer(Engine::Current().activeSceneName());
  else
    LogDebug("photo: no ad manager for a timed ad");
}

void CameraClick::CameraEnd1() {
  // On true, CheckLevels has already advanced the level, so the play scene opens the next one; on
  // false it has requested the selection scene itself.
  if (CheckLevels()) {
    LogInfo("next level {} of \"{}\"", AppController::currentLevelSelected, AppController::folderlevelName);
    Engine::Current().LoadScene(kPlayScene);
  } else {
    LogInfo("last level of \"{}\" done: back to the selection", AppController::folderlevelName);
  }
}

// The last level of each folder moves on to the selection scene: a next level exists while the
// current one is below the folder's level count.
bool CameraClick::CheckLevels() {
  const LevelFolder* folder = FindLevelFolder(AppController::folderlevelName);
  // In a folder of 10 levels, 9 becomes 10 and returns true, while 10 leads to the selection, as
  // does an unknown folder. Each successful call advances the level, so call this once per
  // finished level.
  if (folder && AppController::currentLevelSelected < folder->levels) {
    LogDebug("{}", AppController::folderlevelName);
    ++AppController::currentLevelSelected;
    // The next level is entered as its level button would: its events name it.
    if (CasualSelect::SpecialOrMatching == "Matching")
      CasualSelect::EnterMatchingLevel(CasualSelect::ModeName, AppController::currentLevelSelected);
    return true;
  }
  Engine::Current().LoadScene(kSelectionScene);
  return false;
}

// Loads the play scene with the chosen level and the progress left as they are.
void CameraClick::flaseMe() { Engine::Current().LoadScene(kPlayScene); }

}  // namespace lip
