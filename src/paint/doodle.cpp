#include "paint/doodle.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/render/camera.h"
#include "platform/render/line_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/event_system.h"
#include "platform/ui/input.h"

namespace lip {

namespace {

Vec3 PointerInWorld() {
  Camera* cam = Camera::main();
  if (!cam) return {};
  Vec2 mouse = Input::Get().mousePosition();
  Vec3 p = cam->ScreenToWorldPoint({mouse.x, mouse.y, 0});
  // Depth is forced to 0, so line points and distances stay in one plane. Without a camera the
  // pointer counts as the world origin.
  return {p.x, p.y, 0};
}

}  // namespace

// The eraser ---------------------------------------------------------------------------------

void ColorTest::Describe(TypeBuilder<ColorTest>& t) {
  t.Field("erSize", &ColorTest::erSize);
  t.Op("UpdateTexture", &ColorTest::UpdateTexture)
      .Op("Renew", &ColorTest::Renew)
      .Op("EraseAll", &ColorTest::EraseAll);
}
LIP_COMPONENT(ColorTest);

// An editable copy of the picture replaces it.
void ColorTest::OnFirstRun() {
  spriteRend = GetComponent<SpriteRenderer>();
  SpriteRenderer* r = spriteRend.get();
  if (!r || !r->sprite || !r->sprite->texture) {
    LogError("eraser on \"{}\" has no picture to erase", node()->Path());
    return;
  }
  original_ = r->sprite->texture;
  const Texture& source = *original_;
  m_Colors = source.GetPixels32();
  m_Texture = Texture::Create(source.width(), source.height(), source.name() + " (erased)");
  // The card blends between its texels and stops at its edges, whatever its picture does.
  m_Texture->set_filterMode(FilterMode::Bilinear);
  m_Texture->set_wrapMode(WrapMode::Clamp);
  m_Texture->SetPixels32(m_Colors);
  m_Texture->Apply();
  r->sprite = Sprite::Create(m_Texture, r->sprite->rect, {0.5f, 0.5f}, 100);
}

void ColorTest::OnFrame() {
  if (!Input::Get().mouseHeld()) {
    // Ends the stroke, so the next press starts with a disc and is not joined to the place where
    // the last one ended.
    Drawing = false;
    return;
  }
  Vec3 p = PointerInWorld();
  // A ray of zero length tests just the point under the pointer.
  hit = Physics2D::Raycast(p.xy(), {0, 0}, 0);
  if (!hit) return;  // off every collider: the stroke joins up when the pointer comes back
  UpdateTexture();
  // Set after the call, because UpdateTexture must still see false on the first frame of a press.
  Drawing = true;
}

// One drawing frame erases a capsule of radius erSize from the previous texel to this one (a
// disc on the first frame of a press).
void ColorTest::UpdateTexture() {
  if (!m_Texture || !hit.collider) return;
  const int W = m_Texture->width(), H = m_Texture->height(), r = erSize;
  const Rect b = hit.collider->bounds();
  // The hit's place within the collider's bounds is scaled to the texture. With bounds 4 units
  // wide starting at -2 and 200 texels across, a hit at x = 1 gives (1 + 2) * 200 / 4 = 150.
  const int x = static_cast<int>((hit.point.x - b.x) * static_cast<float>(W) / b.w);
  const int y = static_cast<int>((hit.point.y - b.y) * static_cast<float>(H) / b.h);
  if (!Drawing) lastPos = {x, y};
  const TexelPos a = lastPos;

  // The box around both ends, widened by the radius and cut to the texture, keeps the loops and
  // the copy small and within the array. The upper limits are exclusive: x = 5 at both ends with
  // radius 10 gives columns 0 to 14.
  const int i0 = std::clamp(std::min(x, a.x) - r, 0, W), i1 = std::clamp(std::max(x, a.x) + r, 0, W);
  const int j0 = std::clamp(std::min(y, a.y) - r, 0, H), j1 = std::clamp(std::max(y, a.y) + r, 0, H);
  const float dx = static_cast<float>(x - a.x), dy = static_cast<float>(y - a.y);
  const float len2 = dx * dx + dy * dy;
  const float r2 = static_cast<float>(r) * static_cast<float>(r);
  // While drawing, a pointer that has not moved leaves the segment undefined: nothing is erased
  // (its disc went when the pointer got there).
  const bool still = Drawing && len2 == 0;
  for (int i = i0; i < i1 && !still; ++i)
    for (int j = j0; j < j1; ++j) {
      float nx = static_cast<float>(x), ny = static_cast<float>(y);
      if (Drawing) {
        // Projects the texel onto the segment to find the nearest point. From (10, 10) to (20,
        // 10), texel (14, 13) gives t = 40 / 100 = 0.4 and the point (14, 10), 3 texels away, so a
        // radius of 3 or more erases it. len2 is not 0 here, since the still case skips the loop.
        float t = ((static_cast<float>(i - a.x)) * dx + (static_cast<float>(j - a.y)) * dy) / len2;
        // Texels beyond an end measure to that end, which gives the stroke its round caps.
        t = std::clamp(t, 0.0f, 1.0f);
        nx = static_cast<float>(a.x) + dx * t;
        ny = static_cast<float>(a.y) + dy * t;
      }
      const float ex = static_cast<float>(i) - nx, ey = static_cast<float>(j) - ny;
      // Both sides are squared, which saves a root per texel. Rows lie one after another, W texels
      // each.
      if (ex * ex + ey * ey <= r2) m_Colors[static_cast<size_t>(j) * W + i] = zeroAlpha;
    }
  lastPos = {x, y};

  // Only the rows of the box go back into the texture: the rest of the copy did not change.
  if (i0 < i1 && j0 < j1) {
    std::span<Rgba8> out = m_Texture->texels();
    for (int j = j0; j < j1; ++j)
      std::copy_n(m_Colors.begin() + static_cast<ptrdiff_t>(j) * W + i0, i1 - i0,
                  out.begin() + static_cast<ptrdiff_t>(j) * W + i0);
    m_Texture->MarkChanged({i0, j0, i1 - i0, j1 - j0});
  }
  m_Texture->Apply();
  if (SpriteRenderer* sr = spriteRend.get(); sr && sr->sprite)
    sr->sprite = Sprite::Create(m_Texture, sr->sprite->rect, {0.5f, 0.5f}, 100);
}

void ColorTest::Renew() {
  if (!m_Texture || !original_) return;
  m_Colors = original_->GetPixels32();
  m_Texture->SetPixels32(m_Colors);
  m_Texture->Apply();
  Drawing = false;
}

void ColorTest::EraseAll() {
  if (!m_Texture) return;
  std::fill(m_Colors.begin(), m_Colors.end(), zeroAlpha);
  m_Texture->SetPixels32(m_Colors);
  m_Texture->Apply();
}

// Line drawing -------------------------------------------------------------------------------

void DrawPhysicsLine::Describe(TypeBuilder<DrawPhysicsLine>& t) {
  t.Field("startColor", &DrawPhysicsLine::startColor).Field("endColor", &DrawPhysicsLine::endColor);
  t.Op("ClearLines", &DrawPhysicsLine::ClearLines);
}
LIP_COMPONENT(DrawPhysicsLine);

void DrawPhysicsLine::OnFrame() {
  Input& in = Input::Get();
  mousePos = PointerInWorld();
  if (in.mouseDown()) {
    // A press on a control (the tabs, Clear, Candies) is the control's, not a line's start.
    if (!EventSystem::Get().RaycastAll(in.mousePosition()).empty()) return;
    if (!line) createLine();
    if (LineRenderer* l = line.get()) l->SetPosition(0, mousePos);
    startPos = mousePos;
  } else if (in.mouseUp()) {
    if (LineRenderer* l = line.get()) {
      l->SetPosition(1, mousePos);
      endPos = mousePos;
      if (startPos == endPos) {
        // A tap draws nothing: no line to see, so no edge of no length for the candies to meet.
        Engine::Current().Destroy(l->node());
        std::erase_if(lines_, [&](const Handle<Node>& n) { return n.get() == l->node(); });
      } else {
        addColliderToLine();
      }
      line = nullptr;  // it stays on the board
    }
  } else if (in.mouseHeld()) {
    if (LineRenderer* l = line.get()) l->SetPosition(1, mousePos);
  }
}

void DrawPhysicsLine::createLine() {
  Node* n = node()->AddChild("Line");
  LineRenderer* l = n->AddComponent<LineRenderer>();
  l->SetPositionCount(2);
  l->startWidth = l->endWidth = kWidth;
  l->startColor = startColor;
  l->endColor = endColor;
  // The points are world positions, so the node's own place must not shift them.
  l->useWorldSpace = true;
  l->SetPosition(0, mousePos);
  l->SetPosition(1, mousePos);
  line = l;
  lines_.push_back(n);
}

// An edge as long as the line, through its middle, turned to its slope.
void DrawPhysicsLine::addColliderToLine() {
  LineRenderer* l = line.get();
  if (!l) return;
  Node* c = l->node()->AddChild("Collider");
  const float length = Length(endPos - startPos);
  c->SetPosition((startPos + endPos) * 0.5f);
  const float dx = std::abs(startPos.x - endPos.x), dy = std::abs(startPos.y - endPos.y);
  if (dx != 0 || dy != 0) {
    // A vertical line has no finite slope; the arc tangent of infinity gives the 90 degrees it
    // needs.
    float slope = dx == 0 ? INFINITY : dy / dx;
    // The absolute differences lost the direction, so a line that falls from left to right gets
    // its sign back. From (0, 0) to (3, -3) the slope is 1, turned to -1, and the angle is -45
    // degrees. Swapping the ends gives the same angle, which suits an edge that is symmetric about
    // its middle.
    if ((startPos.y < endPos.y && startPos.x > endPos.x) || (startPos.y > endPos.y && startPos.x < endPos.x))
      slope = -slope;
    c->SetLocalEulerAngles({0, 0, std::atan(slope) * 57.29578f});
  }
  // The points are local to the turned node at the middle, so a length of 4 runs from -2 to 2.
  c->AddComponent<EdgeCollider2D>()->SetPoints({{-length / 2, 0}, {length / 2, 0}});
}

void DrawPhysicsLine::ClearLines() {
  for (const Handle<Node>& n : lines_)
    if (Node* line = n.get()) Engine::Current().Destroy(line);
  lines_.clear();
  // A line being drawn is dropped as well, and nothing more is drawn until the next press.
  line = nullptr;
}

size_t DrawPhysicsLine::lineCount() const {
  // Handles whose node has been destroyed are not counted.
  return static_cast<size_t>(
      std::count_if(lines_.begin(), lines_.end(), [](const Handle<Node>& n) { return n.get(); }));
}

// Candies --------------------------------------------------------------------------------------

void CandyFall::Describe(TypeBuilder<CandyFall>& t) {
  t.Field("candies", &CandyFall::candies)
      .Field("count", &CandyFall::count)
      .Field("radius", &CandyFall::radius)
      .Field("spawnY", &CandyFall::spawnY)
      .Field("spawnHalfWidth", &CandyFall::spawnHalfWidth)
      .Field("lowestY", &CandyFall::lowestY)
      .Field("interval", &CandyFall::interval);
  t.Op("DropCandies", &CandyFall::DropCandies);
}
LIP_COMPONENT(CandyFall);

void CandyFall::DropCandies() {
  // Only the shortfall is created, so a second drop reuses the candies already there and restarts
  // them all.
  while (static_cast<int>(bodies_.size()) < count) {
    Node* candy = node()->AddChild("Candy");
    if (!candies.empty()) {
      auto* r = candy->AddComponent<SpriteRenderer>();
      // The size before the push is the new candy's index, so the pictures repeat in turn: with
      // three pictures, index 3 gets picture 0 again.
      r->sprite = candies[bodies_.size() % candies.size()];
      r->sortingOrder = 5;
    }
    auto* collider = candy->AddComponent<CircleCollider2D>();
    collider->SetRadius(radius);
    collider->SetBounciness(0.2f);
    collider->SetFriction(0.3f);
    candy->AddComponent<Rigidbody2D>();
    bodies_.push_back(candy);
    // Waits and bodies are matched by index, so both lists have to grow together.
    waits_.push_back(0);
  }
  // The waits are staggered so the candies fall one after another: at an interval of 0.2, index 5
  // starts after 1 second.
  for (size_t i = 0; i < bodies_.size(); ++i)
    if (Node* c = bodies_[i].get()) Respawn(c, interval * static_cast<float>(i));
}

// Out of sight until its turn, then back at the top with no speed.
void CandyFall::Respawn(Node* candy, float delay) {
  for (size_t i = 0; i < bodies_.size(); ++i)
    if (bodies_[i].get() == candy) waits_[i] = delay;
  candy->SetActive(false);
  const float x = GameRandom().Range(-spawnHalfWidth, spawnHalfWidth);
  candy->SetPosition({x, spawnY, 0});
  candy->SetLocalEulerAngles({0, 0, GameRandom().Range(0.0f, 360.0f)});
  if (auto* rb = candy->GetComponent<Rigidbody2D>()) {
    // The body is reused, so without this it would start again with the speed of its last fall.
    rb->SetVelocity({0, 0});
    rb->SetAngularVelocity(0);
  }
}

void CandyFall::OnFrame() {
  const float dt = Engine::Current().time().deltaTime;
  for (size_t i = 0; i < bodies_.size(); ++i) {
    Node* c = bodies_[i].get();
    if (!c) continue;
    // Being inactive is what marks a candy as waiting; there is no separate flag.
    if (!c->activeSelf()) {
      waits_[i] -= dt;
      if (waits_[i] <= 0) c->SetActive(true);
    } else if (c->position().y < lowestY || std::abs(c->position().x) > 6) {
      // A candy that left the area waits a single interval, whatever its index, so the rain goes
      // on without end.
      Respawn(c, interval);
    }
  }
}

}  // namespace lip
