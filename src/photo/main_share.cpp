#include "photo/main_share.h"

#include <memory>
#include <system_error>

#include "photo/camera_click.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/device/device.h"
#include "platform/device/screen_capture.h"
#include "platform/render/blur.h"
#include "platform/render/screen.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/content.h"
#include "platform/services/ad_kit.h"
#include "platform/services/services.h"
#include "platform/services/share_sheet.h"
#include "platform/ui/image.h"
#include "platform/ui/toast.h"
#include "select/casual_select.h"
#include "state/analytics_events.h"
#include "state/app_controller.h"

namespace lip {

void MainShare::Describe(TypeBuilder<MainShare>& t) {
  t.Field("freeShare", &MainShare::freeShare)
      .Field("gm", &MainShare::gm)
      .Field("otherButtons", &MainShare::otherButtons)
      .Field("otherButtons1", &MainShare::otherButtons1)
      .Field("camera", &MainShare::camera)
      .Field("lips", &MainShare::lips)
      .Field("shareBody", &MainShare::shareBody)
      .Field("once", &MainShare::once);
  t.Op("ShareClick", &MainShare::ShareClick)
      .Op("FreeShareClick", &MainShare::FreeShareClick)
      .Op("sprite", &MainShare::sprite)
      .Op("FreeSprite", &MainShare::FreeSprite)
      .Op("sprite1", &MainShare::sprite1)
      .Op("FreeHandNoThanks", &MainShare::FreeHandNoThanks);
}
LIP_COMPONENT(MainShare);

MainShare* MainShareIn(Node* panel) {
  return panel ? panel->GetComponentInChildren<MainShare>(true) : nullptr;
}

// The panel starts hidden; the photo shows it. Without a text of its own a share carries the
// game's store page.
void MainShare::OnFirstRun() {
  if (shareBody.empty()) shareBody = GetSettings().game().storePage;
  if (freeShare || once) return;
  once = true;
  if (Node* panel = node()->parent()) panel->SetActive(false);
}

namespace {
constexpr std::string_view kPlayScene = "05 MatchingPlay";
constexpr std::string_view kFreeScene = "06 FreeHand";
constexpr std::string_view kSelectionScene = "03 ScreenSelection";
constexpr float kLevelDoneSeconds = 1;
constexpr float kFreeReopenSeconds = 2;

// Coming back from the share sheet must not open an app-open ad.
void SuppressAppOpen() {
  if (AdKit* kit = GetAdKit()) kit->suppressAppOpen = true;
}
}  // namespace

std::filesystem::path MainShare::SharedPath() { return GetDevice().CacheFolder() / kSharedFile; }

void MainShare::ShareClick() {
  if (!CasualSelect::SpecialOrMatching.empty())
    AppMetricaReportEvent::ReportEvent(CasualSelect::SpecialOrMatching, "Share");
  SuppressAppOpen();
  Node* cameraNode = camera.get();
  CameraClick* photo = cameraNode ? cameraNode->GetComponent<CameraClick>() : nullptr;
  if (photo)
    if (Node* black = photo->blackPati.get()) black->SetActive(false);
  if (cameraNode) cameraNode->SetActive(false);
  if (photo)
    if (Node* background = photo->bg.get())
      if (BlurEffect* blur = background->GetComponent<BlurEffect>()) blur->SetEnabled(false);
  // This button and the one before it leave the picture.
  if (Image* own = node()->GetComponent<Image>()) own->SetEnabled(false);
  if (Node* panel = node()->parent(); panel && node()->siblingIndex() > 0)
    if (Node* before = panel->child(node()->siblingIndex() - 1))
      if (Image* image = before->GetComponent<Image>()) image->SetEnabled(false);
  StartRoutine(TakeSSAndShare());
  // The level ends once per opening of its photo frame; the same panel as a prompt in the middle of
  // a level (or a second tap) shares the face as it is and completes nothing.
  if (photo && photo->ClaimLevelEnd("photo frame share")) Invoke("sprite1", kLevelDoneSeconds);
  if (photo)
    if (Node* black = photo->blackPati.get()) black->SetActive(true);
}

void MainShare::FreeShareClick() {
  AppMetricaReportEvent::ReportEvent("FreeStyle", "Share");
  SuppressAppOpen();
  // The share runs on this node: at the scene's root, hiding the panel cannot stop it.
  panel_ = node()->parent();
  panelIndex_ = node()->siblingIndex();
  node()->SetParent(nullptr, true);
  if (!gm.empty())
    if (Node* first = gm[0].get()) first->SetActive(false);
  StartRoutine(TakeSSAndShare());
}

// The picture of the frame in which share was pressed, as drawn (everything hidden above is
// missing from it), RGB without alpha at the screen's size.
Routine MainShare::TakeSSAndShare() {
  co_await EndOfFrame();
  const std::filesystem::path path = SharedPath();
  written_.reset();
  Handle<MainShare> self = this;
  // The picture is the look on the frame's card, as the player sees it in the frame.
  Node* cameraNode = camera.get();
  const CameraClick* photo = cameraNode ? cameraNode->GetComponent<CameraClick>() : nullptr;
  ScreenCapture::Get().RequestCapture(
      path,
      [self](bool ok) {
        if (MainShare* share = self.get()) share->written_ = ok;
      },
      true, photo ? photo->ShareSubject() : ScreenCapture::Subject{});
  co_await WaitUntil([this] { return written_.has_value(); });
  if (!*written_) {
    LogWarning("share: \"{}\" was not written; nothing shared", path.string());
    NotShared(path);
    co_return;
  }
  NativeShare().AddFile(path).SetSubject(shareBody).SetText(shareBody).Share();
  co_await WaitSeconds(kFreeReopenSeconds);
  FreeShareClick1();
}

// Nothing went to the share sheet. A level goes on as after a share; free style gives the board
// back as it was, with everything painted on it, to paint on or to try the photo again.
void MainShare::NotShared(const std::filesystem::path& path) {
  std::error_code ec;
  const std::filesystem::space_info space = std::filesystem::space(path.parent_path(), ec);
  const uintmax_t picture =
      static_cast<uintmax_t>(Screen::width()) * static_cast<uintmax_t>(Screen::height()) * 3;
  const std::string why = !ec && space.available < picture
                              ? "the disk is full"
                              : "it cannot be written in " + path.parent_path().string();
  Toast::Get().Show("Your picture could not be saved to share it:\n" + why);
  if (!freeShare) return;
  if (Node* panel = panel_.get()) {
    node()->SetParent(panel, true);
    node()->SetSiblingIndex(panelIndex_);
  }
  if (Node* cameraNode = camera.get())
    if (CameraClick* photo = cameraNode->GetComponent<CameraClick>()) photo->BackToPainting();
}

void MainShare::FreeShareClick1() {
  AppController::VideoAdCall = true;
  Engine::Current().LoadScene(kFreeScene);
}

void MainShare::FreeHandNoThanks() {
  AppMetricaReportEvent::ReportEvent("FreeStyle", "NoThanks");
  AppController::VideoAdCall = true;
  Engine::Current().LoadScene(kSelectionScene);
}

// The level counts as done after a share, exactly as after no-thanks.
void MainShare::sprite1() {
  QuizAnalytics::LogGameComplete(AppController::levelName);
  CameraClick::RaiseProgress();
  AppController::VideoAdCall = true;
  if (CheckLevels()) {
    LogInfo("share: next level {} of \"{}\"", AppController::currentLevelSelected,
            AppController::folderlevelName);
    Engine::Current().LoadScene(kPlayScene);
  } else {
    LogInfo("share: last level of \"{}\" done", AppController::folderlevelName);
  }
}

bool MainShare::CheckLevels() { return CameraClick::CheckLevels(); }

void MainShare::sprite(bool value) {
  FreeSprite(value);
  if (Node* l = lips.get()) l->SetActive(true);
  for (const Handle<Node>& h : gm)
    if (Node* n = h.get()) n->SetActive(value);
}

void MainShare::FreeSprite(bool value) {
  for (const auto& h : otherButtons)
    if (SpriteRenderer* r = h.get()) r->SetEnabled(value);
  SetButtonImages(value);
}

void MainShare::SetButtonImages(bool enabled) {
  for (const auto& h : otherButtons1)
    if (Image* i = h.get()) i->SetEnabled(enabled);
}

void MainShare::SetButtonImage(size_t index, bool enabled) {
  if (index < otherButtons1.size())
    if (Image* i = otherButtons1[index].get()) i->SetEnabled(enabled);
}

}  // namespace lip
