#include "paint/color_appear.h"

#include <algorithm>
#include <span>
#include <utility>

#include "ads/ads_manager.h"
#include "paint/brush_stamp.h"
#include "paint/celebration.h"
#include "paint/reveal_mask.h"
#include "paint/reveal_stroke.h"
#include "paint/texel_mapping.h"
#include "platform/anim/animator.h"
#include "platform/anim/tween.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/physics/physics2d.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "state/app_controller.h"
#include "state/touch.h"

namespace lip {

void ColorAppear::Describe(TypeBuilder<ColorAppear>& t) {
  t.Field("counterUndo", &ColorAppear::counterUndo)
      .Field("counterUndo1", &ColorAppear::counterUndo1)
      .Field("burshDrag", &ColorAppear::burshDrag)
      .Field("nextDesign", &ColorAppear::nextDesign)
      .Field("endDesign", &ColorAppear::endDesign)
      .Field("barCompletion", &ColorAppear::barCompletion)
      .Field("particles", &ColorAppear::particles)
      .Field("circleAnimationFlow", &ColorAppear::circleAnimationFlow)
      .Field("blush", &ColorAppear::blush)
      .Field("isFreeScene", &ColorAppear::isFreeScene)
      .Field("dummyTexture", &ColorAppear::dummyTexture)
      .Field("stampScale", &ColorAppear::stampScale)
      .Field("stampStrength", &ColorAppear::stampStrength)
      .Field("dabSpacing", &ColorAppear::dabSpacing)
      .Field("glitter", &ColorAppear::glitter)
      .Field("isTexture", &ColorAppear::isTexture)
      .Field("erasing", &ColorAppear::erasing)
      .Field("ownUndo", &ColorAppear::ownUndo)
      .Field("rest", &ColorAppear::rest);
  t.Op("BurshDelay", &ColorAppear::BurshDelay)
      .Op("doneWork", &ColorAppear::doneWork)
      .Op("changeTexture", &ColorAppear::changeTexture)
      .Op("CreateDummyTexture", &ColorAppear::CreateDummyTexture)
      .Op("Undo", &ColorAppear::Undo)
      .Op("NullWork", &ColorAppear::NullWork);
}
LIP_COMPONENT(ColorAppear);

// First run --------------------------------------------------------------------------------

void ColorAppear::OnFirstRun() {
  ca = this;
  if (!isFreeScene && !nextDesign && ParticlesWorking::g) particles = ParticlesWorking::g;
  if (Node* p = particles.get()) p->SetActive(false);
  if (Node* bar = barCompletion.get())
    if (Node* marker = bar->child(0)) marker->SetActive(false);
  SetBarFill(0);
  CreateDummySprite(true);
  if (isFreeScene) {
    if (!isTexture && keepsUndo()) {
      history().clear();
      if (maskedSpriteTexture_) history().push_back(maskedSpriteTexture_->GetPixels32());
    }
  } else {
    Invoke("BurshDelay", 0.5f);
  }
  setUp_ = true;
}

// A design layer set up with its level and shown at its step's hand-over: its step starts now, so
// it becomes the current painter and the brush comes back half a second later, as after a set-up.
void ColorAppear::OnActivate() {
  if (!setUp_ || isFreeScene || pixelCountStop_) return;
  ca = this;
  Invoke("BurshDelay", 0.5f);
}

// Mask creation: the node shows a transparent copy of its design from now on.
void ColorAppear::CreateDummySprite(bool countDesign) {
  myRenderer_ = GetComponent<Image>();
  myRenderer1_ = GetComponent<SpriteRenderer>();
  std::shared_ptr<Sprite> current;
  if (blush) {
    if (Image* image = myRenderer_.get()) current = image->sprite;
  } else if (SpriteRenderer* r = myRenderer1_.get()) {
    current = r->sprite;
  }
  if (!current || !current->texture) {
    LogError("painter on \"{}\" has no picture to paint", node()->Path());
    return;
  }
  originalSprite_ = current;
  originalSpriteTexture_ = current->texture;
  const Texture& design = *originalSpriteTexture_;

  maskedSpriteTexture_ = Texture::Create(design.width(), design.height(), design.name() + " (mask)");
  std::vector<Rgba8> texels = design.GetPixels32();
  const bool designLevel = countDesign && !isFreeScene;
  if (designLevel) saveColoredArea_.assign(texels.size(), 0);
  for (size_t i = 0; i < texels.size(); ++i) {
    if (texels[i].a == 0) continue;
    texels[i].a = 0;
    if (countDesign) {
      if (designLevel) saveColoredArea_[i] = 1;
      ++totalPixel_;
    }
  }
  maskedSpriteTexture_->SetPixels32(texels);
  maskedSpriteTexture_->Apply();

  auto masked = Sprite::Create(maskedSpriteTexture_, originalSprite_->rect, {0.5f, 0.5f}, 100);
  if (blush) {
    if (Image* image = myRenderer_.get()) image->sprite = masked;
  } else if (SpriteRenderer* r = myRenderer1_.get()) {
    r->sprite = masked;
  }
  maskedSprite_ = maskedSpriteTexture_;

  // The anchor of the screen-to-texel mapping; it stays put if the camera or the node move later.
  // It is taken in the camera's whole view, as strokes are, so a closer look never shifts it.
  Vec2 s{0, 0};
  if (Camera* cam = Camera::main()) s = cam->WorldToWholeViewPoint(node()->position()).xy();
  texelsPerPixel_ = TexelsPerPixel(*node(), *masked, blush);
  rectPositionMin_ = RevealAnchor(s, maskedSpriteTexture_->width(), maskedSpriteTexture_->height(),
                                  Screen::size(), texelsPerPixel_);
}

// Frame ------------------------------------------------------------------------------------

void ColorAppear::OnFrame() {
  // The bar was filled by an earlier frame's stroke, so completion comes at the next check and not
  // inside EatIt. With 4100 of 5000 texels opaque the fill is 0.82 and the design completes. A
  // painter without a bar image reads 0 and never gets here.
  if (barFill() >= 0.8f && !pixelCountStop_) {
    Complete();
    if (nextDesign || endDesign) return;
  }
  if (!Utility::isTouched() || AppController::IsDialog) return;
  touchPos_ = Utility::getPositionVector2();
  std::optional<TouchPhase> phase = Utility::getTouched_Phase2D(0);
  if (!phase) return;
  switch (*phase) {
    case TouchPhase::Began: TouchBegan(); break;
    case TouchPhase::Moved: TouchMoved(); break;
    case TouchPhase::Ended:
    case TouchPhase::Canceled:
      // Lifting a finger that never held the brush must not start the return tween or add an undo
      // snapshot.
      if (detected_) ReleaseBrush();
      break;
    case TouchPhase::Stationary: break;
  }
}

// A touch anywhere on the brush (its handle too) picks it up; a touch on the lips paints at once
// where the brush is.
void ColorAppear::TouchBegan() {
  dabbed_ = false;
  Node* brush = burshDrag.get();
  if (brush && brush->activeInHierarchy() && Utility::isPressedOn(brush)) PickUpBrush();
  Collider2D* own = GetComponent<Collider2D>();
  bool onOwnCollider = false;
  if (own)
    for (Collider2D* c : Engine::Current().Module<Physics2D>().OverlapPointAll(touchPos_))
      if (c == own) onOwnCollider = true;
  if (onOwnCollider && CollidersTouch() && brush && brush->activeInHierarchy()) StrokeAtBrush();
}

void ColorAppear::PickUpBrush() {
  Node* brush = burshDrag.get();
  AppController::soundCheck(brush);
  // This local is the brush's first child and hides the member of the same name, which is the
  // waiting position.
  if (Node* rest = brush->child(0)) rest->SetActive(false);
  detected_ = true;
  // A call still pending from the first run or the last release would otherwise put the brush back
  // to rest in the middle of the stroke.
  CancelInvoke("BurshDelay");
  if (!isFreeScene)
    brush->SetLocalScale({111, -111, 111});
  else if (brush->name() == "ColorBrush")
    brush->SetLocalScale({84.09091f, -84.09091f, 111});
  // Moves the brush at once, so TouchBegan tests the colliders with the brush already at the
  // finger.
  FollowPointer();
}

// The held brush follows the finger; wherever it covers the lips it paints.
void ColorAppear::TouchMoved() {
  Node* brush = burshDrag.get();
  if (brush && brush->activeInHierarchy() && detected_) FollowPointer();
  // Painting depends on overlap only, so a held brush away from the lips moves without leaving
  // paint.
  if (CollidersTouch()) StrokeAtBrush();
}

void ColorAppear::ReleaseBrush() {
  detected_ = false;
  dabbed_ = false;
  Node* brush = burshDrag.get();
  if (!isFreeScene) Invoke("BurshDelay", 1.5f);
  if (brush) {
    TweenOptions options;
    options.ease = Ease::OutElastic;
    Engine::Current().Module<Tweens>().Move(brush, rest, 0.5f, options);
  }
  if (isFreeScene && brush && brush->activeInHierarchy() && !isTexture) RecordUndo();
}

// A free-style painter switched off while its brush is held (the palette switches painters) ends
// the stroke as a release would, so the brush does not stay stuck to a finger that no longer
// paints. A design level switches its painter off only at completion, with the brush hidden.
void ColorAppear::OnDeactivate() {
  if (detected_ && isFreeScene) ReleaseBrush();
}

// The brush rides 1.2 units above the finger, at the painted node's depth. In a closer look the
// world is drawn larger, so the brush rides as far above the finger on the screen as it does in
// the whole view (1.2 units there), not further.
void ColorAppear::FollowPointer() {
  Node* brush = burshDrag.get();
  Camera* cam = Camera::main();
  if (!brush || !cam) return;
  Vec2 mouse = Engine::Current().Module<Input>().mousePosition();
  Vec3 p = cam->ScreenToWorldPoint({mouse.x, mouse.y, 0});
  const float above = cam->zoom > 1 ? 1.2f / cam->zoom : 1.2f;
  brush->SetPosition({p.x, p.y + above, node()->position().z});
}

bool ColorAppear::CollidersTouch() const {
  Collider2D* own = GetComponent<Collider2D>();
  Node* brush = burshDrag.get();
  Collider2D* brushCollider = brush ? brush->GetComponent<Collider2D>() : nullptr;
  if (!own || !brushCollider || !own->live() || !brushCollider->live()) return false;
  // Bounding boxes are compared, not outlines, so painting can start slightly before the visible
  // shapes meet.
  return own->bounds().Overlaps(brushCollider->bounds());
}

// Paints where the brush is drawn, not under the finger: the brush's place in the whole view,
// where the mask's anchor was taken, whatever the zoom.
void ColorAppear::StrokeAtBrush() {
  Node* brush = burshDrag.get();
  Camera* cam = Camera::main();
  if (!brush || !cam) return;
  Vec3 s = cam->WorldToWholeViewPoint(brush->position());
  EatIt(s.x, s.y + 1.2f);
}

const Texture* ColorAppear::stamp() {
  if (!dummyTexture) return nullptr;
  Vec2 scale{stampScale, stampScale};
  // Round on the screen: as many texels across as a circle needs on a picture stretched wider
  // (or taller) than its texels.
  if (dabSpacing > 0 && texelsPerPixel_.y > 0) scale.x *= texelsPerPixel_.x / texelsPerPixel_.y;
  if (scale.x == 1 && scale.y == 1 && stampStrength == 1) return dummyTexture.get();
  if (!sizedStamp_ || sizedScale_.x != scale.x || sizedScale_.y != scale.y ||
      sizedStrength_ != stampStrength) {
    sizedStamp_ = SizedStamp(*dummyTexture, scale, stampStrength);
    sizedScale_ = scale;
    sizedStrength_ = stampStrength;
  }
  return sizedStamp_ ? sizedStamp_.get() : dummyTexture.get();
}

void ColorAppear::EatIt(float x, float y) {
  AppController::soundCheck(node());
  const Texture* brushStamp = stamp();
  if (!maskedSpriteTexture_ || !originalSpriteTexture_ || !brushStamp) return;
  StrokeInput in;
  in.mask = maskedSpriteTexture_.get();
  in.source = originalSpriteTexture_.get();
  in.stamp = brushStamp;
  in.centre = ScreenToTexel({x, y}, rectPositionMin_, static_cast<float>(Screen::width()), texelsPerPixel_);
  if (dabSpacing > 0) {
    const float apart = dabSpacing * static_cast<float>(brushStamp->height());
    Vec2 d = in.centre - lastDab_;
    if (texelsPerPixel_.x > 0) d.x *= texelsPerPixel_.y / texelsPerPixel_.x;  // as far on the screen
    if (dabbed_ && d.x * d.x + d.y * d.y < apart * apart) return;             // still on the last dab
    lastDab_ = in.centre;
    dabbed_ = true;
  }
  in.mode = !isFreeScene ? RevealMode::kDesign
            : erasing    ? RevealMode::kErase
            : isTexture  ? RevealMode::kFreeTexture
                         : RevealMode::kFreeColour;
  StrokeResult r = RevealStroke(in);
  if (!isFreeScene && r.newlyOpaque > 0) {
    pixelCount_ += r.newlyOpaque;
    SetBarFill(static_cast<float>(pixelCount_) / static_cast<float>(totalPixel_));
  }
  maskedSpriteTexture_->Apply();
}

// Completion -------------------------------------------------------------------------------

void ColorAppear::Complete() {
  CancelInvoke("BurshDelay");
  SetBarFill(1);
  if (Node* bar = barCompletion.get())
    if (Node* marker = bar->child(0)) {
      marker->SetActive(true);
      AppController::soundCheck(marker);
    }
  LogInfo("done");
  AdsManager::RequestTimedAd();
  // The bar now stands at 1 and would pass the 0.8 test on every later frame; this flag makes
  // completion happen once.
  pixelCountStop_ = true;
  if (Node* brush = burshDrag.get()) brush->SetActive(false);
  // Has to be read before doneWork, which fills the mask and empties the map that coverage counts
  // with.
  coverageAtCompletion_ = coverage();
  doneWork();
  if (ColorAppear* current = ca.get()) current->SetEnabled(false);
  if (Node* p = particles.get()) {
    p->SetActive(true);
    AppController::soundCheck(p);
  }
  // The next step is started by clicking its button in code. endDesign gets its message only when
  // there is no next step.
  if (Node* next = nextDesign.get()) {
    if (Button* button = next->GetComponent<Button>()) button->Click();
    if (Node* parent = next->parent())
      if (Animator* anim = parent->GetComponent<Animator>()) {
        anim->SetEnabled(true);
        // Rebind puts the animator back to its starting state, so the flow plays from the
        // beginning even if it ran before.
        anim->Rebind();
        anim->Play(circleAnimationFlow);
      }
  } else if (Node* end = endDesign.get()) {
    Engine::Current().SendMessage(end, "MatchingComplete");
  }
}

float ColorAppear::coverage() const {
  if (coverageAtCompletion_ >= 0) return coverageAtCompletion_;
  if (!maskedSpriteTexture_ || saveColoredArea_.empty() || totalPixel_ <= 0) return 0;
  const std::span<const Rgba8> mask = std::as_const(*maskedSpriteTexture_).texels();
  int touched = 0;
  // Any alpha above 0 counts here, while the bar counts texels reported as newly opaque, so the
  // two shares can differ. With 1000 design texels of which 850 carry some paint, the result is
  // 0.85.
  for (size_t i = 0; i < mask.size() && i < saveColoredArea_.size(); ++i)
    if (saveColoredArea_[i] == 1 && mask[i].a > 0) ++touched;
  return static_cast<float>(touched) / static_cast<float>(totalPixel_);
}

// The whole design shows, fully opaque wherever it has any opacity.
void ColorAppear::doneWork() {
  if (!originalSpriteTexture_ || !maskedSpriteTexture_) return;
  std::vector<Rgba8> texels = originalSpriteTexture_->GetPixels32();
  for (size_t i = 0; i < texels.size() && i < saveColoredArea_.size(); ++i)
    if (saveColoredArea_[i] == 1) texels[i].a = 255;
  maskedSpriteTexture_->SetPixels32(texels);
  maskedSpriteTexture_->Apply();
  saveColoredArea_.clear();
}

void ColorAppear::changeTexture() {
  // Later strokes and doneWork take their texels from the glitter; what is already on the mask
  // stays as it is.
  if (glitter) originalSpriteTexture_ = glitter;
}

void ColorAppear::CreateDummyTexture() { CreateDummySprite(false); }

// Free style -------------------------------------------------------------------------------

void ColorAppear::BurshDelay() { ShowBrushAtRest(burshDrag.get(), rest); }

// The snapshots are of the painted mask, whether a sprite or an interface image shows it. Only a
// painter that shows undo counters keeps a history: the lips the class-wide one; the blush and the
// eye shadow, whose masks are of other sizes, each one of their own (ownUndo), so their strokes
// never enter the lips' history.
bool ColorAppear::keepsUndo() const { return counterUndo || counterUndo1; }

void ColorAppear::RecordUndo() {
  if (!maskedSpriteTexture_ || !keepsUndo()) return;
  std::vector<std::vector<Rgba8>>& saves = history();
  if (saves.size() < kUndoSteps) {
    saves.push_back(maskedSpriteTexture_->GetPixels32());
    SetUndoLabels(saves.size() - 1);
  } else {
    saves.erase(saves.begin());
    saves.push_back(maskedSpriteTexture_->GetPixels32());
  }
}

void ColorAppear::Undo() {
  // With one snapshot there is nothing before it: the first one is never removed.
  std::vector<std::vector<Rgba8>>& saves = history();
  if (saves.size() < 2 || !maskedSpriteTexture_) return;
  const std::vector<Rgba8>& before = saves[saves.size() - 2];
  if (before.size() != static_cast<size_t>(maskedSpriteTexture_->width()) * maskedSpriteTexture_->height()) {
    LogWarning("painter on \"{}\": the undo history holds another painter's mask", node()->Path());
    return;
  }
  maskedSpriteTexture_->SetPixels32(before);
  maskedSpriteTexture_->Apply();
  saves.pop_back();
  SetUndoLabels(saves.size() - 1);
}

void ColorAppear::NullWork() {
  // After changeTexture the picture passed here is the glitter.
  if (originalSpriteTexture_ && maskedSpriteTexture_)
    ClearMask(*originalSpriteTexture_, *maskedSpriteTexture_);
}

void ColorAppear::SetUndoLabels(size_t value) {
  std::string text = std::to_string(value);
  if (Text* a = counterUndo.get()) a->text = text;
  if (Text* b = counterUndo1.get()) b->text = text;
}

// The completion bar -----------------------------------------------------------------------

Image* ColorAppear::barImage() const {
  Node* bar = barCompletion.get();
  return bar ? bar->GetComponent<Image>() : nullptr;
}

float ColorAppear::barFill() const {
  Image* image = barImage();
  // The image itself stores the progress OnFrame tests, so anything else that sets its fill also
  // affects completion.
  return image ? image->fillAmount() : 0;
}

void ColorAppear::SetBarFill(float fill) {
  if (Image* image = barImage()) image->SetFillAmount(fill);
}

}  // namespace lip
