#include "photo/main_share.h"

#include "platform/ui/image.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/routine.h"
#include "platform/device/device.h"
#include "platform/render/sprite_renderer.h"
#include "platform/services/services.h"
#include "photo/photo_capture.h"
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
      .Op("FreeHandNoThanks", &MainShare::FreeHandNoThanks)
      .Op("sprite", &MainShare::sprite)
      .Op("FreeSprite", &MainShare::FreeSprite);
}
LIP_COMPONENT(MainShare);

MainShare* MainShareIn(Node* panel) { return panel ? panel->GetComponentInChildren<MainShare>(true) : nullptr; }

// The panel starts hidden; the photo shows it.
void MainShare::OnFirstRun() {
  if (freeShare || once) return;
  once = true;
  if (Node* panel = node()->parent()) panel->SetActive(false);
}

void MainShare::ShareClick() { LogInfo("share requested from \"{}\" (the share sheet is not built yet)", node()->Path()); }

namespace {
constexpr const char* kSharedFile = "sharedImg.png";
constexpr float kFreeShareWait = 2.0f;  // game seconds between the share sheet and a fresh board
}  // namespace

void MainShare::FreeShareClick() {
  AppMetricaReportEvent::ReportEvent("FreeStyle", "Share");
  // Out of the panel, so hiding the panel cannot stop the share routine that runs on this node.
  node()->SetParent(nullptr, true);
  if (!gm.empty()) SetShown(gm[0], false);
  StartRoutine(FreeShareRoutine());
}

// Captures the frame without the hidden button, hands the picture on, then opens a fresh board.
// The share sheet itself belongs to the device's services.
Routine MainShare::FreeShareRoutine() {
  co_await EndOfFrame();
  const std::filesystem::path file = GetDevice().CacheFolder() / kSharedFile;
  photo::RequestScreenCapture(file);
  LogInfo("share: \"{}\" with \"{}\"", file.string(), shareBody);
  co_await WaitSeconds(kFreeShareWait);
  FreeShareClick1();
}

void MainShare::FreeShareClick1() {
  AppController::VideoAdCall = true;
  Engine::Current().LoadScene("06 FreeHand");
}

void MainShare::FreeHandNoThanks() {
  AppMetricaReportEvent::ReportEvent("FreeStyle", "NoThanks");
  AppController::VideoAdCall = true;
  Engine::Current().LoadScene("03 ScreenSelection");
}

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
