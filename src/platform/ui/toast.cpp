/*
 * Builds a small canvas with a strip and a label for each message and removes it when its time is
 * up. Show clears the previous toast first, and Step checks the deadline after each frame.
 */
#include "platform/ui/toast.h"

#include "platform/core/log.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace lip {

namespace {
constexpr int kSortingOrder = 1000;  // above every scene's canvases and ad cards
}  // namespace

Toast::~Toast() = default;

void Toast::Show(std::string message, float seconds) {
  Hide();
  LogInfo("toast: {}", message);
  Node* root = engine_.CreateNode("Toast");
  engine_.KeepAlive(root);
  Canvas* canvas = root->AddComponent<Canvas>();
  canvas->sortingOrder = kSortingOrder;
  CanvasScaler* scaler = root->AddComponent<CanvasScaler>();
  scaler->referenceResolution = {720, 1280};
  scaler->matchWidthOrHeight = 0.5f;
  root->SetSize({720, 1280});

  Node* strip = root->AddChild("Strip");
  strip->SetLocalPosition({0, -420, 0});
  strip->SetSize({680, 150});
  Image* back = strip->AddComponent<Image>();
  back->color = {0.23f, 0.16f, 0.27f, 0.92f};
  back->raycastTarget = false;

  Node* label = strip->AddChild("Message");
  label->SetSize({640, 130});
  Text* text = label->AddComponent<Text>();
  // Copied here because the message is moved into shown_ further down.
  text->text = message;
  text->fontSize = 26;
  text->color = Color::White();

  node_ = root;
  shown_ = std::move(message);
  // Shown at 10 s for 3.5 s, the toast goes in the first check at 13.5 s or later.
  hideAt_ = engine_.time().realtime + seconds;
}

void Toast::Hide() {
  if (Node* n = node_.get()) engine_.Destroy(n);
  node_ = nullptr;
  shown_.clear();
}

void Toast::Step(FramePhase phase) {
  if (phase != FramePhase::kAfterFrame || shown_.empty()) return;
  // If something else destroyed the node, Hide still runs, so shown() does not keep reporting a
  // message that is gone.
  if (!node_.get() || engine_.time().realtime >= hideAt_) Hide();
}

}  // namespace lip
