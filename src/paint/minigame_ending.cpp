#include "paint/minigame_ending.h"

#include <algorithm>
#include <cmath>

#include "paint/doodle.h"
#include "paint/test_color.h"
#include "paint/texture_appear.h"
#include "paint/wipe_off.h"
#include "platform/anim/tween.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/device/pref_store.h"
#include "platform/render/sprite_renderer.h"
#include "platform/services/services.h"
#include "platform/ui/text.h"
#include "state/app_controller.h"

namespace lip {

namespace {

// Whole percents of a share, 100 only when it is all there.
int WholePercent(float share) { return static_cast<int>(std::floor(std::clamp(share, 0.0f, 1.0f) * 100)); }

void SetLabel(Text* label, int& shown, int percent, const std::string& before,
              const std::string& after = "") {
  if (!label || percent == shown) return;
  shown = percent;
  label->text = before + std::to_string(percent) + "%" + after;
}

}  // namespace

// The ending ------------------------------------------------------------------------------------

void MiniGameEnding::Describe(TypeBuilder<MiniGameEnding>& t) {
  t.Field("doneKey", &MiniGameEnding::doneKey)
      .Field("panel", &MiniGameEnding::panel)
      .Field("celebration", &MiniGameEnding::celebration)
      .Field("hide", &MiniGameEnding::hide)
      .Field("delay", &MiniGameEnding::delay);
  t.Op("Finish", &MiniGameEnding::Finish)
      .Op("ShowPanel", &MiniGameEnding::ShowPanel)
      .Op("Again", &MiniGameEnding::Again)
      .Op("Reset", &MiniGameEnding::Reset);
}
LIP_COMPONENT(MiniGameEnding);

void MiniGameEnding::OnFirstRun() {
  if (Node* p = panel.get()) p->SetActive(false);
}

void MiniGameEnding::Finish() {
  if (finished_) return;
  finished_ = true;
  if (!doneKey.empty()) GetPrefs().SetInt(doneKey, 1);
  if (Node* h = hide.get()) h->SetActive(false);
  if (Node* c = celebration.get()) {
    c->SetActive(true);
    AppController::soundCheck(c);
  }
  Invoke("ShowPanel", delay);
}

void MiniGameEnding::ShowPanel() {
  if (Node* p = panel.get()) p->SetActive(true);
}

void MiniGameEnding::Again() {
  Engine& engine = Engine::Current();
  engine.LoadScene(std::string(engine.activeSceneName()));
}

void MiniGameEnding::Reset() {
  CancelInvoke("ShowPanel");
  finished_ = false;
  if (Node* p = panel.get()) p->SetActive(false);
  if (Node* c = celebration.get()) c->SetActive(false);
  if (Node* h = hide.get()) h->SetActive(true);
}

// The mark on the panel ---------------------------------------------------------------------------

void FinishedMark::Describe(TypeBuilder<FinishedMark>& t) {
  t.Field("key", &FinishedMark::key).Field("mark", &FinishedMark::mark);
}
LIP_COMPONENT(FinishedMark);

void FinishedMark::OnActivate() {
  if (Node* m = mark.get()) m->SetActive(!key.empty() && GetPrefs().GetInt(key) == 1);
}

// A fading copy ----------------------------------------------------------------------------------

void FadeOutCopy(Node* node, const Texture& texels, float seconds) {
  if (!node) return;
  SpriteRenderer* r = node->GetComponent<SpriteRenderer>();
  if (!r) {
    LogWarning("\"{}\" has no picture to fade", node->Path());
    return;
  }
  std::shared_ptr<Texture> copy =
      Texture::FromTexels(texels.width(), texels.height(), texels.GetPixels32(), texels.name() + " (fading)");
  if (!copy) return;
  copy->Apply();
  r->sprite = Sprite::Create(copy, {}, {0.5f, 0.5f}, 100);
  r->color.a = 1;
  node->SetActive(true);
  TweenOptions options;
  options.onComplete = [handle = Handle<Node>(node)] {
    if (Node* n = handle.get()) n->SetActive(false);
  };
  Engine::Current().Module<Tweens>().Fade(r, 0, seconds, std::move(options));
}

// The wipe-off -----------------------------------------------------------------------------------

void WipeOffProgress::Describe(TypeBuilder<WipeOffProgress>& t) {
  t.Field("wipe", &WipeOffProgress::wipe)
      .Field("label", &WipeOffProgress::label)
      .Field("fade", &WipeOffProgress::fade)
      .Field("ending", &WipeOffProgress::ending)
      .Field("fadeSeconds", &WipeOffProgress::fadeSeconds);
}
LIP_COMPONENT(WipeOffProgress);

int WipeOffProgress::percent() const {
  const newColoring* w = wipe.get();
  if (!w) return 0;
  return WholePercent(static_cast<float>(w->pixelCount()) /
                      static_cast<float>(newColoring::kFinishAfter + 1));
}

void WipeOffProgress::OnFrame() {
  newColoring* w = wipe.get();
  if (!w) return;
  MiniGameEnding* end = ending.get();
  if (end && end->finished()) return;
  SetLabel(label.get(), shown_, percent(), "Wiped ");
  // The clay as it looked when enough was wiped, before the finish takes the rest of it away.
  if (!lastLook_ && w->pixelCount() > newColoring::kFinishAfter && w->maskedSpriteTexture()) {
    const Texture& m = *w->maskedSpriteTexture();
    lastLook_ = Texture::FromTexels(m.width(), m.height(), m.GetPixels32(), m.name());
  }
  const Node* sparkle = w->sparcals.get();
  if (sparkle && sparkle->activeSelf()) {
    if (lastLook_) FadeOutCopy(fade.get(), *lastLook_, fadeSeconds);
    lastLook_.reset();
    if (end) end->Finish();
  }
}

// The scratch card -------------------------------------------------------------------------------

void ScratchCard::Describe(TypeBuilder<ScratchCard>& t) {
  t.Field("eraser", &ScratchCard::eraser)
      .Field("label", &ScratchCard::label)
      .Field("fade", &ScratchCard::fade)
      .Field("ending", &ScratchCard::ending)
      .Field("share", &ScratchCard::share)
      .Field("fadeSeconds", &ScratchCard::fadeSeconds);
  t.Op("Renew", &ScratchCard::Renew);
}
LIP_COMPONENT(ScratchCard);

float ScratchCard::scratched() const {
  return cover_ > 0 ? static_cast<float>(erased_) / static_cast<float>(cover_) : 0;
}

void ScratchCard::Measure() {
  ColorTest* e = eraser.get();
  if (!e || !e->texture() || !e->original()) return;
  const Texture& now = *e->texture();
  if (now.version() == seen_ && cover_ > 0) return;
  seen_ = now.version();
  std::span<const Rgba8> fresh = e->original()->texels(), left = now.texels();
  if (fresh.size() != left.size()) return;
  cover_ = erased_ = 0;
  for (size_t i = 0; i < fresh.size(); ++i)
    if (fresh[i].a != 0) ++cover_, erased_ += left[i].a == 0;
}

void ScratchCard::OnFrame() {
  Measure();
  if (cleared_) return;
  SetLabel(label.get(), shown_, WholePercent(scratched()), "Scratched ");
  if (cover_ == 0 || scratched() < share) return;
  // Enough: what is left of the cover (and its "Scratch me!") fades off the picture.
  cleared_ = true;
  ColorTest* e = eraser.get();
  if (e && e->texture()) FadeOutCopy(fade.get(), *e->texture(), fadeSeconds);
  if (e) e->EraseAll();
  SetLabel(label.get(), shown_, 100, "Scratched ");
  if (MiniGameEnding* end = ending.get()) end->Finish();
}

void ScratchCard::Renew() {
  if (ColorTest* e = eraser.get()) e->Renew();
  if (MiniGameEnding* end = ending.get()) end->Reset();
  cleared_ = false;
  seen_ = 0;
  shown_ = -1;
  Measure();
}

// The practice board -----------------------------------------------------------------------------

void PracticeGoal::Describe(TypeBuilder<PracticeGoal>& t) {
  t.Field("colour", &PracticeGoal::colour)
      .Field("pattern", &PracticeGoal::pattern)
      .Field("patternPicture", &PracticeGoal::patternPicture)
      .Field("colourLabel", &PracticeGoal::colourLabel)
      .Field("patternLabel", &PracticeGoal::patternLabel)
      .Field("ending", &PracticeGoal::ending)
      .Field("peekSeconds", &PracticeGoal::peekSeconds);
  t.Op("PeekPattern", &PracticeGoal::PeekPattern).Op("EndPeek", &PracticeGoal::EndPeek);
}
LIP_COMPONENT(PracticeGoal);

float PracticeGoal::colourShare() const {
  const TestColor* c = colour.get();
  if (!c || !c->maskedSpriteTexture() || c->shownTexels() == 0) return 0;
  int opaque = 0;
  for (Rgba8 t : c->maskedSpriteTexture()->texels()) opaque += t.a == 255;
  return static_cast<float>(opaque) / static_cast<float>(c->shownTexels());
}

float PracticeGoal::patternShare() const {
  const TextureAppear* p = pattern.get();
  if (!p || !p->maskedSpriteTexture() || p->shownTexels() == 0 || !beforePeek_.empty()) return 0;
  int shown = 0;
  for (Rgba8 t : p->maskedSpriteTexture()->texels()) shown += t.a != 0;
  return std::min(1.0f, static_cast<float>(shown) / static_cast<float>(p->shownTexels()));
}

void PracticeGoal::OnFrame() {
  MiniGameEnding* end = ending.get();
  if (!beforePeek_.empty() || (end && end->finished())) return;
  const float c = colourShare(), p = patternShare();
  SetLabel(colourLabel.get(), colourShown_, WholePercent(c / kGoal), "Colour ");
  SetLabel(patternLabel.get(), patternShown_, WholePercent(p / kGoal), "Pattern ");
  if (c >= kGoal && p >= kGoal && end) end->Finish();
}

// The pattern's own texels on the lips (none of the clear ones round them), for a moment.
void PracticeGoal::PeekPattern() {
  TextureAppear* p = pattern.get();
  if (!p || !p->maskedSpriteTexture() || !patternPicture || !beforePeek_.empty()) return;
  Texture& mask = *p->maskedSpriteTexture();
  if (patternPicture->width() != mask.width() || patternPicture->height() != mask.height()) {
    LogWarning("practice: the pattern picture is not the size of the pattern lips");
    return;
  }
  beforePeek_ = mask.GetPixels32();
  std::vector<Rgba8> peek = beforePeek_;
  std::span<const Rgba8> source = patternPicture->texels();
  for (size_t i = 0; i < peek.size(); ++i)
    if (source[i].a != 0) peek[i] = source[i];
  mask.SetPixels32(peek);
  mask.Apply();
  Invoke("EndPeek", peekSeconds);
}

void PracticeGoal::EndPeek() {
  TextureAppear* p = pattern.get();
  if (beforePeek_.empty()) return;
  if (p && p->maskedSpriteTexture()) {
    p->maskedSpriteTexture()->SetPixels32(beforePeek_);
    p->maskedSpriteTexture()->Apply();
  }
  beforePeek_.clear();
}

}  // namespace lip
