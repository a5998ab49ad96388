// A small interface scene for tests: an engine with the main camera at the origin, a
// 720 x 1280 screen, and helpers to build canvases and images and to touch the screen.
#pragma once

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>

#include "platform/audio/sound_clip.h"
#include "platform/render/camera.h"
#include "platform/render/draw_list_builder.h"
#include "platform/render/screen.h"
#include "platform/render/sprite.h"
#include "platform/render/texture.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/input.h"

namespace lip::test {

// Resolves node paths as the scene loader does, within one tree.
class TreeContext : public FieldContext {
 public:
  TreeContext(Node* root, Node* self) : root_(root), self_(self) {}
  Node* ResolveNode(std::string_view path) override {
    Node* n = self_;
    if (!path.empty() && path[0] == '/') {
      n = root_;
      path.remove_prefix(1);
    }
    while (!path.empty() && n) {
      const size_t cut = path.find('/');
      const std::string_view part = path.substr(0, cut);
      if (part == "..")
        n = n->parent();
      else if (part != "." && !part.empty())
        n = n->Find(part);
      path = cut == std::string_view::npos ? std::string_view{} : path.substr(cut + 1);
    }
    return n;
  }
  std::shared_ptr<Sprite> LoadSprite(std::string_view) override { return nullptr; }
  std::shared_ptr<Texture> LoadTexture(std::string_view) override { return nullptr; }
  std::shared_ptr<SoundClip> LoadSound(std::string_view path) override {
    auto clip = std::make_shared<SoundClip>();
    clip->name = std::string(path);
    return clip;
  }

 private:
  Node* root_;
  Node* self_;
};

// Sets one scene-file field; the error text when it fails ("" when it worked).
inline std::string ReadField(Component& c, const std::string& field, const nlohmann::json& value,
                             Node* root) {
  const FieldInfo* f = c.type().FindField(field);
  if (!f) return "no field " + field;
  TreeContext ctx(root, c.node());
  std::string error;
  return f->read(c, value, ctx, &error) ? "" : (error.empty() ? "failed" : error);
}

class UiScene : public ::testing::Test {
 protected:
  void SetUp() override {
    Screen::SetSize(720, 1280);
    cameraNode = engine.CreateNode("Main Camera");
    camera = cameraNode->AddComponent<Camera>();
    cameraNode->SetLocalPosition({0, 0, -10});
  }
  void TearDown() override { Screen::SetSize(720, 1280); }

  // A root canvas (overlay unless told) with a scaler at the 720 x 1280 reference.
  Canvas* MakeCanvas(const std::string& name, CanvasRenderMode mode = CanvasRenderMode::kScreenSpaceOverlay,
                     int order = 0) {
    Node* n = engine.CreateNode(name);
    n->AddComponent<CanvasScaler>();
    Canvas* c = n->AddComponent<Canvas>();
    c->renderMode = mode;
    c->sortingOrder = order;
    c->Layout();
    return c;
  }
  // An interface node with an image: centre at `pos` (reference pixels from the parent's pivot).
  Image* MakeImage(Node* parent, const std::string& name, Vec2 pos, Vec2 size) {
    Node* n = parent->AddChild(name);
    n->SetSize(size);
    n->SetLocalPosition({pos.x, pos.y, 0});
    return n->AddComponent<Image>();
  }
  static std::shared_ptr<Sprite> MakeSprite(int w, int h, Vec2 pivot = {0.5f, 0.5f},
                                            std::string name = "pic") {
    return Sprite::Create(Texture::Create(w, h, std::move(name)), {}, pivot);
  }

  void Frame() { engine.Frame(1 / 60.f); }
  void Down(Vec2 p) {
    input().FingerDown(0, p);
    Frame();
  }
  void MoveTo(Vec2 p) {
    input().FingerMove(0, p);
    Frame();
  }
  void Up(Vec2 p) {
    input().FingerUp(0, p);
    Frame();
  }
  void Tap(Vec2 p) {
    Down(p);
    Up(p);
  }
  Input& input() { return engine.Module<Input>(); }
  EventSystem& events() { return engine.Module<EventSystem>(); }
  const DrawList& drawn() { return engine.Module<DrawListBuilder>().lastList(); }

  Engine engine;
  Node* cameraNode = nullptr;
  Camera* camera = nullptr;
};

inline void ExpectNear(Vec2 a, Vec2 b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps) << "x";
  EXPECT_NEAR(a.y, b.y, eps) << "y";
}

}  // namespace lip::test
