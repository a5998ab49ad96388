#include "paint/wipe_off.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "paint/reveal_mask.h"
#include "paint/texel_mapping.h"
#include "platform/core/engine.h"
#include "platform/core/field_codecs.h"
#include "platform/core/log.h"
#include "platform/physics/physics2d.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/render/sprite_renderer.h"
#include "state/app_controller.h"
#include "state/touch.h"

namespace lip {

void newColoring::Describe(TypeBuilder<newColoring>& t) {
  t.Field("sparcals", &newColoring::sparcals)
      .Field("updateDesign", &newColoring::updateDesign)
      .Field("brushTexture", &newColoring::brushTexture)
      .CustomField("workOn",
                   [](newColoring& c, const nlohmann::json& j, FieldContext&, std::string* e) {
                     // Either the name or its number is accepted. The comma expression assigns the
                     // value first and then returns true; anything else reports an error and
                     // leaves the field as it was.
                     if (j == "CLICK" || j == 0) return c.workOn = WORK_ON::CLICK, true;
                     if (j == "DRAG" || j == 1) return c.workOn = WORK_ON::DRAG, true;
                     return detail::Fail(e, "expected CLICK or DRAG");
                   })
      .CustomField("action",
                   [](newColoring& c, const nlohmann::json& j, FieldContext&, std::string* e) {
                     if (j == "APPEAR" || j == 0) return c.action = ACTION::APPEAR, true;
                     if (j == "DISAPPEAR" || j == 1) return c.action = ACTION::DISAPPEAR, true;
                     return detail::Fail(e, "expected APPEAR or DISAPPEAR");
                   })
      .Field("stepSize", &newColoring::stepSize)
      .Field("isColor", &newColoring::isColor);
  t.Op("doneWork", &newColoring::doneWork)
      .Op("Unlock", &newColoring::Unlock)
      .Op("CreateDummySprite", &newColoring::CreateDummySprite)
      .Op("FirstTime", &newColoring::FirstTime)
      .Op("burshWork", &newColoring::burshWork);
}
LIP_COMPONENT(newColoring);

// Every activation shows the whole design again; the wiped count carries on.
void newColoring::OnActivate() {
  // This must run first, because FirstTime writes into the mask created here. FirstTime also
  // replaces the transparent start that is laid down when updateDesign is off.
  CreateDummySprite();
  FirstTime();
}

void newColoring::CreateDummySprite() {
  SpriteRenderer* r = GetComponent<SpriteRenderer>();
  if (!r || !r->sprite || !r->sprite->texture) {
    LogError("wipe-off painter on \"{}\" has no picture to wipe", node()->Path());
    return;
  }
  originalSprite_ = r->sprite;
  originalSpriteTexture_ = r->sprite->texture;
  const Texture& design = *originalSpriteTexture_;
  maskedSpriteTexture_ = Texture::Create(design.width(), design.height(), design.name() + " (wipe)");
  pix_ = design.GetPixels32();
  if (!updateDesign)
    for (Rgba8& t : pix_) t.a = 0;
  maskedSpriteTexture_->SetPixels32(pix_);
  maskedSpriteTexture_->Apply();
  // The new sprite keeps the design's rectangle but takes a centred pivot and 100 texels per unit,
  // whatever the old sprite used.
  r->sprite = Sprite::Create(maskedSpriteTexture_, originalSprite_->rect, {0.5f, 0.5f}, 100);

  // The node's local position read as a world position: the scene keeps the node at its root.
  Vec2 s{0, 0};
  if (Camera* cam = Camera::main()) s = cam->WorldToScreenPoint(node()->localPosition()).xy();
  transformPixelPosition_ = s;
  // Texels per pixel through the camera, as for the reveal painters: (1, 1) on the reference
  // screen, so there the mapping is the one the game always had, and elsewhere the wipe stays
  // under the finger.
  texelsPerPixel_ = TexelsPerPixel(*node(), *r->sprite, false);
  // The anchor depends on the two values just measured, so it comes last. All three are stored,
  // and strokes rely on them until the next activation; moving the camera or the node in between
  // does not update them.
  targetRectPosition_BottomLeft_ =
      RevealAnchor(s, design.width(), design.height(), Screen::size(), texelsPerPixel_);
}

void newColoring::FirstTime() {
  if (!originalSpriteTexture_ || !maskedSpriteTexture_) return;
  maskedSpriteTexture_->SetPixels32(originalSpriteTexture_->GetPixels32());
  maskedSpriteTexture_->Apply();
}

void newColoring::OnFrame() {
  Input& input = Input::Get();
  // This runs before the dialog check, and on counts from earlier frames. The comparison is
  // strict: 382574 wiped texels are not enough, 382575 are.
  if (input.touchCount() > 0 && input.GetTouch(0)->phase == TouchPhase::Moved && pixelCount_ > kFinishAfter) {
    doneWork();
    if (Node* s = sparcals.get()) {
      s->SetActive(true);
      AppController::soundCheck(s);
    }
  }
  if (!Utility::isTouched() || AppController::IsDialog) return;
  touchPos_ = Utility::getPositionVector2();
  std::optional<TouchPhase> phase = Utility::getTouched_Phase2D(0);
  // A press without movement wipes nothing.
  if (!phase || *phase != TouchPhase::Moved || workOn != WORK_ON::DRAG) return;
  Collider2D* own = GetComponent<Collider2D>();
  // All colliders under the finger are searched, so one overlapping the design does not block the
  // wipe.
  for (Collider2D* c : Physics2D::OverlapPointAll(touchPos_))
    if (c == own) {
      Vec2 mouse = input.mousePosition();
      PaintIt(mouse.x, mouse.y);
    }
}

void newColoring::PaintIt(float x, float y) {
  if (action != ACTION::APPEAR || !maskedSpriteTexture_ || !originalSpriteTexture_ || !brushTexture) return;
  AppController::soundCheck(node());
  Texture& mask = *maskedSpriteTexture_;
  const Texture& design = *originalSpriteTexture_;
  const Texture& stamp = *brushTexture;
  const float sw = static_cast<float>(Screen::width()), sh = static_cast<float>(Screen::height());
  const Vec3 scale = node()->localScale();

  // The touch un-scaled around the node, then into texels. Unlike the reveal painters the
  // vertical axis goes by the screen's height.
  const Vec2 tp = transformPixelPosition_, anchor = targetRectPosition_BottomLeft_;
  float X = tp.x + (x - tp.x) / scale.x - anchor.x;
  float Y = tp.y + (y - tp.y) / scale.y - anchor.y;
  float u = X * 100.0f / sw / 100.0f * (sw * texelsPerPixel_.x);
  float v = Y * 100.0f / sh / 100.0f * (sh * texelsPerPixel_.y);

  // The block around the touch, clipped to the design; rounding is half to even.
  const float halfW = static_cast<float>(stamp.width() / 2), halfH = static_cast<float>(stamp.height() / 2);
  const float W = static_cast<float>(mask.width()), H = static_cast<float>(mask.height());
  // A touch this far off (a recorded script, a broken camera) is outside any design; the block's
  // edges would not fit an integer.
  constexpr float kFarOff = 1 << 30;
  if (!(std::abs(u) < kFarOff && std::abs(v) < kFarOff)) return;
  const int left = static_cast<int>(std::nearbyint(std::max(u - halfW, 0.0f)));
  const int right = static_cast<int>(std::nearbyint(std::min(u + halfW, W)));
  const int bottom = static_cast<int>(std::nearbyint(std::max(v - halfH, 0.0f)));
  const int top = static_cast<int>(std::nearbyint(std::min(v + halfH, H)));
  const int bw = right - left, bh = top - bottom;
  if (bw < 0 || bh < 0) return;

  // The stamp is read from its own lower-left corner, even where the block was clipped.
  if (!isColor) {
    std::span<Rgba8> m = mask.texels();
    std::span<const Rgba8> d = design.texels(), s = stamp.texels();
    for (int j = 0; j < bh && j < stamp.height(); ++j)
      for (int i = 0; i < bw && i < stamp.width(); ++i) {
        Rgba8& t = m[static_cast<size_t>(bottom + j) * mask.width() + left + i];
        if (t.a == 0) continue;
        if (s[static_cast<size_t>(j) * stamp.width() + i].a != 0) {
          t.a = 0;
          ++pixelCount_;
        } else {
          t = d[static_cast<size_t>(bottom + j) * design.width() + left + i];
        }
      }
  }
  mask.MarkChanged({left, bottom, bw, bh});
  mask.Apply();
}

void newColoring::doneWork() {
  if (!originalSpriteTexture_ || !maskedSpriteTexture_) return;
  std::vector<Rgba8> texels = originalSpriteTexture_->GetPixels32();
  // With updateDesign off, fully opaque texels vanish while partly transparent ones stay; with it
  // on, the whole design returns. Either way the result replaces the wiped mask.
  if (!updateDesign)
    for (Rgba8& t : texels)
      if (t.a == 255) t.a = 0;
  maskedSpriteTexture_->SetPixels32(texels);
  maskedSpriteTexture_->Apply();
  // The method is named by a string, so renaming it means changing this text and the entry in
  // Describe together.
  Invoke("Unlock", 4);
}

void newColoring::Unlock() { Engine::Current().LoadScene(2); }

}  // namespace lip
