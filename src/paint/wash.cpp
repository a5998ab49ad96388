#include "paint/wash.h"

#include <algorithm>
#include <cmath>

#include "paint/minigame_ending.h"
#include "platform/anim/tween.h"
#include "platform/audio/audio.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/physics/physics3d.h"
#include "platform/render/camera.h"
#include "platform/render/line_renderer.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/event_system.h"
#include "platform/ui/input.h"
#include "platform/ui/text.h"
#include "state/app_controller.h"

namespace lip {

// The tally ---------------------------------------------------------------------------------

void WashTally::Reset(const Texture& dirty, const Texture* clean, std::vector<uint8_t> counted) {
  clean_ = clean;
  equal_ = 0;
  total_ = dirty.width() * dirty.height();
  counted_ = std::move(counted);
  if (!clean || clean->width() * clean->height() != total_) {
    clean_ = nullptr;  // textures of different sizes never count as washed
    return;
  }
  if (!counted_.empty() && counted_.size() != static_cast<size_t>(total_)) {
    LogError("washing: {} texel flags for a texture of {} texels; every texel counts", counted_.size(),
             total_);
    counted_.clear();
  }
  if (!counted_.empty()) total_ = static_cast<int>(std::count(counted_.begin(), counted_.end(), 1));
  std::span<const Rgba8> a = dirty.texels(), b = clean->texels();
  for (size_t i = 0; i < a.size(); ++i) equal_ += a[i] == b[i] && (counted_.empty() || counted_[i]);
}

void WashTally::Count(size_t index, Rgba8 before, Rgba8 after) {
  if (!clean_ || (!counted_.empty() && !counted_[index])) return;
  const Rgba8 c = clean_->texels()[index];
  equal_ += static_cast<int>(after == c) - static_cast<int>(before == c);
}

float WashTally::percentage() const {
  // Without a usable clean look the share stays 0, so the washing cannot be reported as finished.
  // The check on total_ also avoids dividing by zero.
  if (!clean_ || total_ == 0) return 0;
  return static_cast<float>(equal_) / static_cast<float>(total_) * 100.0f;
}

// What a mesh shows ------------------------------------------------------------------------------

std::vector<uint8_t> SeenTexels(const Mesh& mesh, const Node& node, int width, int height, float step,
                                Vec2 origin) {
  std::vector<uint8_t> seen(static_cast<size_t>(width) * height, 0);
  if (!mesh.hasUvs() || width < 1 || height < 1 || !(step > 0)) return seen;
  std::vector<Vec3> world;
  world.reserve(mesh.positions().size());
  for (const Vec3& p : mesh.positions()) world.push_back(node.TransformPoint(p));
  Vec2 lo{INFINITY, INFINITY}, hi{-INFINITY, -INFINITY};
  for (const Vec3& p : world)
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)}, hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  if (!(hi.x >= lo.x && hi.y >= lo.y)) return seen;
  // Pixel centres lie at origin + (i + 0.5, j + 0.5) * step; the grid spans the mesh's box.
  const int i0 = static_cast<int>(std::floor((lo.x - origin.x) / step)) - 1;
  const int j0 = static_cast<int>(std::floor((lo.y - origin.y) / step)) - 1;
  const int cols = static_cast<int>(std::ceil((hi.x - lo.x) / step)) + 3;
  const int rows = static_cast<int>(std::ceil((hi.y - lo.y) / step)) + 3;
  if (static_cast<int64_t>(cols) * rows > 16'000'000) {
    LogError("washing: a mesh of {} x {} pixels is too large to measure", cols, rows);
    return seen;
  }
  std::vector<float> depth(static_cast<size_t>(cols) * rows, INFINITY);
  std::vector<Vec2> uv(depth.size());
  std::vector<uint8_t> sharp(depth.size(), 0);
  const std::vector<int>& tri = mesh.triangles();
  // Texels per unit of screen on each triangle, and over the whole object.
  std::vector<float> density(tri.size() / 3, 0);
  double allTexels = 0, allArea = 0;
  for (size_t t = 0; t + 2 < tri.size(); t += 3) {
    const Vec3 a = world[tri[t]], b = world[tri[t + 1]], c = world[tri[t + 2]];
    const Vec2 ua = mesh.uvs()[tri[t]], ub = mesh.uvs()[tri[t + 1]], uc = mesh.uvs()[tri[t + 2]];
    const float area = std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y));
    const float texels = std::abs((ub.x - ua.x) * (uc.y - ua.y) - (uc.x - ua.x) * (ub.y - ua.y));
    density[t / 3] = area > 0 ? texels / area : INFINITY;
    allTexels += texels;
    allArea += area;
  }
  const float usual = allArea > 0 ? static_cast<float>(allTexels / allArea) : 0;
  for (size_t t = 0; t + 2 < tri.size(); t += 3) {
    const Vec3 a = world[tri[t]], b = world[tri[t + 1]], c = world[tri[t + 2]];
    const float area = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
    if (area == 0) continue;  // edge on: it shows no pixel
    const Vec2 ua = mesh.uvs()[tri[t]], ub = mesh.uvs()[tri[t + 1]], uc = mesh.uvs()[tri[t + 2]];
    // Where the texture is squeezed far tighter than over the rest of the object (a fold's corner
    // pressed into the outline), its pixels show a blur of texels, none on its own: those pixels
    // do not count. The surface still hides what lies behind it.
    const bool shows = density[t / 3] <= kMostSqueeze * usual;
    const float tx0 = std::min({a.x, b.x, c.x}), tx1 = std::max({a.x, b.x, c.x});
    const float ty0 = std::min({a.y, b.y, c.y}), ty1 = std::max({a.y, b.y, c.y});
    const int ci0 = std::max(0, static_cast<int>(std::floor((tx0 - origin.x) / step - 0.5f)) - i0);
    const int ci1 = std::min(cols - 1, static_cast<int>(std::ceil((tx1 - origin.x) / step - 0.5f)) - i0);
    const int cj0 = std::max(0, static_cast<int>(std::floor((ty0 - origin.y) / step - 0.5f)) - j0);
    const int cj1 = std::min(rows - 1, static_cast<int>(std::ceil((ty1 - origin.y) / step - 0.5f)) - j0);
    for (int cj = cj0; cj <= cj1; ++cj)
      for (int ci = ci0; ci <= ci1; ++ci) {
        const float px = origin.x + (static_cast<float>(ci + i0) + 0.5f) * step;
        const float py = origin.y + (static_cast<float>(cj + j0) + 0.5f) * step;
        // Barycentric weights; a point on a shared edge belongs to both triangles (with room for
        // the rounding of either).
        const float wb = ((px - a.x) * (c.y - a.y) - (c.x - a.x) * (py - a.y)) / area;
        const float wc = ((b.x - a.x) * (py - a.y) - (px - a.x) * (b.y - a.y)) / area;
        const float wa = 1 - wb - wc;
        constexpr float kEdge = -1e-5f;
        if (wa < kEdge || wb < kEdge || wc < kEdge) continue;
        const float z = wa * a.z + wb * b.z + wc * c.z;
        const size_t k = static_cast<size_t>(cj) * cols + ci;
        if (z >= depth[k]) continue;  // behind a nearer surface
        depth[k] = z;
        sharp[k] = shows;
        uv[k] = {wa * ua.x + wb * ub.x + wc * uc.x, wa * ua.y + wb * ub.y + wc * uc.y};
      }
  }
  for (size_t k = 0; k < depth.size(); ++k) {
    if (depth[k] == INFINITY || !sharp[k]) continue;
    const float fx = uv[k].x * static_cast<float>(width), fy = uv[k].y * static_cast<float>(height);
    if (!(fx >= 0 && fy >= 0 && fx < static_cast<float>(width) && fy < static_cast<float>(height))) continue;
    seen[static_cast<size_t>(fy) * width + static_cast<size_t>(fx)] = 1;
  }
  return seen;
}

// The component ------------------------------------------------------------------------------

void TextureReplacerScript::Describe(TypeBuilder<TextureReplacerScript>& t) {
  t.Field("OriginalTexture", &TextureReplacerScript::OriginalTexture)
      .Field("OriginalTextureCopy", &TextureReplacerScript::OriginalTextureCopy)
      .Field("MeshRenderers", &TextureReplacerScript::MeshRenderers)
      .Field("mappingTexture", &TextureReplacerScript::mappingTexture)
      .Field("Pipe", &TextureReplacerScript::Pipe)
      .Field("line", &TextureReplacerScript::line)
      .Field("WaterSplash", &TextureReplacerScript::WaterSplash)
      .Field("SoapSplash", &TextureReplacerScript::SoapSplash)
      .Field("Size", &TextureReplacerScript::Size)
      .Field("CleanTexture", &TextureReplacerScript::CleanTexture)
      .Field("SoapTexture", &TextureReplacerScript::SoapTexture)
      .Field("PercentageText", &TextureReplacerScript::PercentageText);
  t.Op("SwapTexture", &TextureReplacerScript::SwapTexture)
      .Op("DisablrPipe_particles", &TextureReplacerScript::DisablrPipe_particles)
      .Op("moveObjecttoOriginal", &TextureReplacerScript::moveObjecttoOriginal)
      .Op("moveObjecttoright", &TextureReplacerScript::moveObjecttoright)
      .Op("moveObjecttoleft", &TextureReplacerScript::moveObjecttoleft);
}
LIP_COMPONENT(TextureReplacerScript);

// Start-up: the nozzle to the middle, the dirty look on the object, no gloss.
void TextureReplacerScript::OnFirstRun() {
  moveObjecttoOriginal();
  if (OriginalTexture && OriginalTextureCopy) {
    if (OriginalTexture->width() != OriginalTextureCopy->width() ||
        OriginalTexture->height() != OriginalTextureCopy->height())
      LogError("washing on \"{}\": the working texture is not the size of the starting look", node()->Path());
    else
      OriginalTextureCopy->SetPixels32(OriginalTexture->GetPixels32());
    OriginalTextureCopy->Apply();
    ApplyCopiedTextureToMaterials(MeshRenderers, OriginalTextureCopy);
    std::vector<uint8_t> seen = Seen();
    tally_.Reset(*OriginalTextureCopy, CleanTexture.get(), seen);
    lather_.Reset(*OriginalTextureCopy, SoapTexture.get(), std::move(seen));
  }
  ApplySmoothnessToMaterials(MeshRenderers, 0);
  LogDebug("initial");
  ShowPercentage();
}

// One washing step: where the nozzle points, the disc of the target look goes in.
void TextureReplacerScript::SwapTexture() {
  Node* pipe = Pipe.get();
  if (!pipe) return;
  const Ray ray{pipe->position(), Rotate(pipe->rotation(), {0, 0, 1})};
  std::optional<RaycastHit> hit = Physics3D::Raycast(ray, kReach);
  if (!hit || !hit->node) return;
  if (hit->node->name() != "1") {
    LogDebug("Not Hit");
    return;
  }
  LogDebug("Hit");
  MeshRenderer* renderer = hit->node->GetComponent<MeshRenderer>();
  if (!renderer || !renderer->texture || !hit->textureCoord || !mappingTexture) return;
  Texture& target = *renderer->texture;
  const int x = static_cast<int>(hit->textureCoord->x * static_cast<float>(target.width()));
  const int y = static_cast<int>(hit->textureCoord->y * static_cast<float>(target.height()));
  const bool tallied = renderer->texture == OriginalTextureCopy;
  DrawCircle(target, *mappingTexture, x, y, kRadius, tallied ? &tally_ : nullptr,
             tallied ? &lather_ : nullptr);
  target.Apply();
  ShowPercentage();
}

Texture& TextureReplacerScript::DrawCircle(Texture& tex, const Texture& maptex, int x, int y, int radius,
                                           WashTally* tally, WashTally* lather) {
  const float r2 = static_cast<float>(radius) * static_cast<float>(radius);
  // Only the part of the disc's box that lies on the texture is visited.
  const int i0 = std::max(x - radius, 0), i1 = std::min(x + radius, tex.width() - 1);
  const int j0 = std::max(y - radius, 0), j1 = std::min(y + radius, tex.height() - 1);
  if (i0 > i1 || j0 > j1) return tex;
  std::span<Rgba8> out = tex.texels();
  for (int j = j0; j <= j1; ++j) {
    const float dy = static_cast<float>(y - j);
    for (int i = i0; i <= i1; ++i) {
      const float dx = static_cast<float>(x - i);
      if (!(dx * dx + dy * dy < r2)) continue;
      const size_t index = static_cast<size_t>(j) * tex.width() + i;
      const Rgba8 after = maptex.GetPixel32(i, j);
      if (tally) tally->Count(index, out[index], after);
      if (lather) lather->Count(index, out[index], after);
      out[index] = after;
    }
  }
  tex.MarkChanged({i0, j0, i1 - i0 + 1, j1 - j0 + 1});
  return tex;
}

// Compares every texel afresh, without using the tally. Textures with different texel counts, or
// with none, give 0.
float TextureReplacerScript::CalculateWashingPercentage(const Texture& dirtyTex, const Texture& cleanTex) {
  std::vector<Color> a = dirtyTex.GetPixels(), b = cleanTex.GetPixels();
  if (a.size() != b.size() || a.empty()) return 0;
  size_t same = 0;
  for (size_t i = 0; i < a.size(); ++i) {
    const float dr = a[i].r - b[i].r, dg = a[i].g - b[i].g, db = a[i].b - b[i].b, da = a[i].a - b[i].a;
    // The limit is 0.00001 squared. One step of an 8-bit channel is 1/255, about 0.0000154 when
    // squared, far above it, so a texel differing by a single step does not count.
    same += dr * dr + dg * dg + db * db + da * da < 9.99999944e-11f;
  }
  return static_cast<float>(same) / static_cast<float>(a.size()) * 100.0f;
}

void TextureReplacerScript::ApplyCopiedTextureToMaterials(const std::vector<Handle<MeshRenderer>>& meshes,
                                                          const std::shared_ptr<Texture>& tex) {
  // The renderers share one texture, so what is washed through one mesh shows on the others too.
  // Handles that no longer resolve are skipped.
  for (const Handle<MeshRenderer>& m : meshes)
    if (MeshRenderer* r = m.get()) r->texture = tex;
}

void TextureReplacerScript::ApplySmoothnessToMaterials(const std::vector<Handle<MeshRenderer>>& meshes,
                                                       float smoothnessValue) {
  for (const Handle<MeshRenderer>& m : meshes)
    if (MeshRenderer* r = m.get()) {
      r->smoothness = smoothnessValue;
      LogDebug("Set Smoothness");
    }
}

// The working texture's texels that the objects showing it put on the reference screen (720 x 1280
// pixels over the main camera's view); without a mesh to measure, every texel counts.
std::vector<uint8_t> TextureReplacerScript::Seen() const {
  const Camera* cam = Camera::main();
  const float step = (cam ? cam->orthographicSize : 6.4f) * 2 / 1280;
  const Vec2 origin = cam ? cam->node()->position().xy() : Vec2{0, 0};
  std::vector<uint8_t> seen;
  for (const Handle<MeshRenderer>& m : MeshRenderers) {
    const MeshRenderer* r = m.get();
    const MeshFilter* f = r ? r->node()->GetComponent<MeshFilter>() : nullptr;
    if (!f || !f->mesh) continue;
    std::vector<uint8_t> own = SeenTexels(*f->mesh, *r->node(), OriginalTextureCopy->width(),
                                          OriginalTextureCopy->height(), step, origin);
    if (seen.empty())
      seen = std::move(own);
    else
      for (size_t i = 0; i < seen.size(); ++i) seen[i] |= own[i];
  }
  if (!seen.empty() && std::count(seen.begin(), seen.end(), 1) == 0) seen.clear();  // nothing on screen
  return seen;
}

void TextureReplacerScript::DisablrPipe_particles() {
  if (LineRenderer* l = line.get()) l->node()->SetActive(false);
  if (Node* w = WaterSplash.get()) w->SetActive(false);
  if (Node* s = SoapSplash.get()) s->SetActive(false);
}

void TextureReplacerScript::moveObjecttoOriginal() { MoveNozzle(0); }
void TextureReplacerScript::moveObjecttoright() { MoveNozzle(1); }
void TextureReplacerScript::moveObjecttoleft() { MoveNozzle(-1); }

void TextureReplacerScript::MoveNozzle(float x) {
  // The move is in the parent's space, so the nozzle can slide sideways while the finger carries
  // its parent.
  if (Node* pipe = Pipe.get()) Engine::Current().Module<Tweens>().LocalMoveX(pipe, x, 1.5f);
}

bool TextureReplacerScript::IsPointerOverUIObject() {
  return !EventSystem::Get().RaycastAll(Input::Get().mousePosition()).empty();
}

// The label shows whole percents; 100 only once every texel is clean.
void TextureReplacerScript::ShowPercentage() {
  Text* label = PercentageText.get();
  if (!label) return;
  const int percent = static_cast<int>(std::floor(tally_.percentage()));
  // The washer calls this after each stamp; an unchanged whole percent leaves the label's text
  // alone.
  if (percent == shownPercent_) return;
  shownPercent_ = percent;
  label->text = "Washed " + std::to_string(percent) + "%";
}

// The scene around the nozzle --------------------------------------------------------------------

void WashControls::Describe(TypeBuilder<WashControls>& t) {
  t.Field("washer", &WashControls::washer)
      .Field("carriage", &WashControls::carriage)
      .Field("outlet", &WashControls::outlet)
      .Field("soap", &WashControls::soap)
      .Field("water", &WashControls::water)
      .Field("done", &WashControls::done)
      .Field("ending", &WashControls::ending)
      .Field("hint", &WashControls::hint)
      .Field("aimOffset", &WashControls::aimOffset);
  t.Op("UseSoap", &WashControls::UseSoap).Op("UseWater", &WashControls::UseWater);
}
LIP_COMPONENT(WashControls);

void WashControls::OnFirstRun() {
  SetLook(true);  // soap first, then rinse
  Spray(false);
  if (Node* d = done.get()) d->SetActive(false);
}

void WashControls::SetLook(bool soapy) {
  soapy_ = soapy;
  if (TextureReplacerScript* w = washer.get()) w->mappingTexture = soapy ? soap : water;
  Spray(spraying_);
  hintPercent_ = -1;
  ShowHint();
}

// The line under the sponge says what the chosen spray does and how far it got.
void WashControls::ShowHint() {
  Text* label = hint.get();
  const TextureReplacerScript* w = washer.get();
  if (!label || !w) return;
  const float share = soapy_ ? w->lather().percentage() : w->tally().percentage();
  const int percent = static_cast<int>(std::floor(share));
  if (percent == hintPercent_) return;
  hintPercent_ = percent;
  if (finished_)
    label->text = "Sparkling clean!";
  else if (soapy_)
    label->text = percent >= 90 ? "Lathered! Now tap Rinse"
                                : "Soap: lather the sponge (" + std::to_string(percent) + "% soapy)";
  else
    label->text = "Rinse: spray until it is 100% clean";
}

// The washer runs only while the finger sprays; otherwise its jet and splashes are hidden.
void WashControls::Spray(bool on) {
  spraying_ = on;
  TextureReplacerScript* w = washer.get();
  if (!w) return;
  w->SetEnabled(on);
  // Everything is hidden first, so that after a change of look the previous splash does not stay
  // on beside the new one.
  w->DisablrPipe_particles();
  if (!on) {
    if (SoundSource* s = GetComponent<SoundSource>()) s->Stop();
    return;
  }
  AppController::soundCheck(node());  // the spray's loop
  if (LineRenderer* l = w->line.get()) l->node()->SetActive(true);
  if (Node* splash = soapy_ ? w->SoapSplash.get() : w->WaterSplash.get()) splash->SetActive(true);
}

void WashControls::OnFrame() {
  Input& in = Input::Get();
  TextureReplacerScript* w = washer.get();
  if (!w) return;
  // A press on a control never sprays; a press anywhere else does until the finger lifts.
  const TouchPhase phase = in.touchCount() == 1 ? in.GetTouch(0)->phase : TouchPhase::Canceled;
  if (phase == TouchPhase::Began && !AppController::IsDialog)
    Spray(!TextureReplacerScript::IsPointerOverUIObject());
  else if ((phase == TouchPhase::Ended || phase == TouchPhase::Canceled) && spraying_)
    Spray(false);
  Camera* cam = Camera::main();
  if (spraying_ && cam) {
    Vec2 p = cam->ScreenToWorldPoint({in.mousePosition().x, in.mousePosition().y, 0}).xy() + aimOffset;
    if (Node* c = carriage.get()) c->SetPosition({p.x, p.y, c->position().z});
    // The jet from the outlet down to where the nozzle's ray lands.
    Node* pipe = w->Pipe.get();
    if (pipe) {
      const Vec3 target{pipe->position().x, pipe->position().y, 0};
      if (LineRenderer* l = w->line.get()) {
        l->SetPositionCount(2);
        if (Node* o = outlet.get()) l->SetPosition(0, {o->position().x, o->position().y, 0});
        l->SetPosition(1, target);
      }
      for (Node* splash : {w->WaterSplash.get(), w->SoapSplash.get()})
        if (splash) splash->SetPosition(target);
    }
  }
  if (!finished_ && w->tally().percentage() >= 100) {
    finished_ = true;
    hintPercent_ = -1;
    if (Node* d = done.get()) {
      d->SetActive(true);
      AppController::soundCheck(d);
    }
    if (MiniGameEnding* e = ending.get()) e->Finish();
  }
  ShowHint();
}

}  // namespace lip
