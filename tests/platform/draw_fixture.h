// A scene with a main camera at the origin on a 720 x 1280 screen (100 pixels per world unit, the
// centre at (360, 640)), and a scene-file context that loads small textures by name, for tests of
// components that draw.
#pragma once

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/core/component_type.h"
#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/render/draw_list.h"
#include "platform/render/renderer.h"
#include "platform/render/screen.h"
#include "platform/render/texture.h"

namespace lip {

class TestFieldContext : public FieldContext {
 public:
  Node* ResolveNode(std::string_view) override { return nullptr; }
  std::shared_ptr<Sprite> LoadSprite(std::string_view) override { return nullptr; }
  std::shared_ptr<Texture> LoadTexture(std::string_view path) override {
    return path == "missing" ? nullptr : Texture::Create(2, 2, std::string(path));
  }
  std::shared_ptr<SoundClip> LoadSound(std::string_view) override { return nullptr; }
};

class DrawTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Screen::SetSize(720, 1280);
    Node* cam = engine.CreateNode("Main Camera");
    cam->SetPosition({0, 0, -10});
    camera = cam->AddComponent<Camera>();
  }
  // What one renderer adds to an empty frame.
  DrawList Draw(Renderer& r, bool screenSpace = false) {
    DrawList list;
    DrawContext ctx;
    ctx.list = &list;
    ctx.camera = camera;
    ctx.screenSpace = screenSpace;
    r.BuildDraw(ctx);
    return list;
  }
  // Sets one field of a component as a scene file would; returns the reader's error ("" when read).
  static std::string ReadField(Component& c, const std::string& field, const nlohmann::json& value) {
    const FieldInfo* f = c.type().FindField(field);
    if (!f) return "no field " + field;
    TestFieldContext ctx;
    std::string error;
    return f->read(c, value, ctx, &error) ? "" : (error.empty() ? "failed" : error);
  }
  Engine engine;
  Camera* camera = nullptr;
};

inline void ExpectNear(Vec2 a, Vec2 b, float tol = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
}

}  // namespace lip
