// A small catalog of scenes built in code, for the front end's own tests, benchmarks and for
// starting the program before any content is built. Their components draw in screen pixels (the
// scenes have their own camera, one world unit per pixel).
//   "Probe Colours": a full-screen panel that steps through four colours on every tap, and a button
//                    node "Probe Colours/Button" in the lower half.
//   "Probe Synthetic": a full-screen picture, 60 quads and 20 texts (the frame-time measure).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/scene/content.h"
#include "platform/core/engine.h"
#include "platform/render/renderer.h"

namespace lip {

// A filled rectangle (its node's screen rectangle), optionally with a picture.
class ProbeQuad : public Renderer {
 public:
  std::shared_ptr<Texture> texture;
  static void Describe(TypeBuilder<ProbeQuad>& t);
  void BuildDraw(DrawContext& ctx) override;
};

class ProbeLabel : public Renderer {
 public:
  std::string text;
  float fontSize = 32;
  static void Describe(TypeBuilder<ProbeLabel>& t);
  void BuildDraw(DrawContext& ctx) override;
};

// Steps the colour of the ProbeQuad on its node when a touch begins inside the child "Button".
class ProbeTapCycle : public Component {
 public:
  int taps = 0;
  static void Describe(TypeBuilder<ProbeTapCycle>& t);
  static const Color kColors[4];

 protected:
  void OnFrame() override;
};

class ProbeCatalog : public SceneCatalog {
 public:
  ProbeCatalog();
  int IndexOf(std::string_view name) const override;
  std::string NameOf(int index) const override;
  std::vector<std::unique_ptr<Node>> Build(std::string_view name) override;

 private:
  std::vector<std::string> names_;
};

// The scene table of the content first, then the probes, numbered after the table's highest
// build index.
class ChainedCatalog : public SceneCatalog {
 public:
  ChainedCatalog(std::shared_ptr<ContentSceneCatalog> first, std::shared_ptr<SceneCatalog> second)
      : first_(std::move(first)), second_(std::move(second)) {}
  int IndexOf(std::string_view name) const override;
  std::string NameOf(int index) const override;
  std::vector<std::unique_ptr<Node>> Build(std::string_view name) override;

 private:
  int FirstCount() const;
  std::shared_ptr<ContentSceneCatalog> first_;
  std::shared_ptr<SceneCatalog> second_;
};

}  // namespace lip
