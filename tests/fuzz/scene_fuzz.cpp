// Feeds arbitrary text to the scene-file loader. Whatever it is, loading must not crash or touch
// stray memory, must give well-formed trees, and no reference may point outside what was loaded.
// Nodes naming a template get a copy of one fixed prototype, so copies and overrides are reached too.
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string_view>
#include <unordered_set>

#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/scene/scene_file.h"

namespace {

class FuzzProbe : public lip::Component {
 public:
  int count = 0;
  float speed = 0;
  bool on = false;
  std::string label;
  lip::Vec2 offset;
  lip::Vec3 axis;
  lip::Color tint;
  lip::Handle<lip::Node> target;
  lip::Handle<FuzzProbe> peer;
  std::shared_ptr<lip::Sprite> picture;
  std::shared_ptr<lip::SoundClip> click;
  std::vector<int> steps;
  std::vector<lip::Handle<lip::Node>> targets;
  static void Describe(lip::TypeBuilder<FuzzProbe>& t) {
    t.Field("count", &FuzzProbe::count);
    t.Field("speed", &FuzzProbe::speed);
    t.Field("on", &FuzzProbe::on);
    t.Field("label", &FuzzProbe::label);
    t.Field("offset", &FuzzProbe::offset);
    t.Field("axis", &FuzzProbe::axis);
    t.Field("tint", &FuzzProbe::tint);
    t.Field("target", &FuzzProbe::target);
    t.Field("peer", &FuzzProbe::peer);
    t.Field("picture", &FuzzProbe::picture);
    t.Field("click", &FuzzProbe::click);
    t.Field("steps", &FuzzProbe::steps);
    t.Field("targets", &FuzzProbe::targets);
  }
};
LIP_COMPONENT(FuzzProbe);

const char* kPrototype = R"({"nodes": [{"name": "T", "children": [
  {"name": "A", "components": [{"type": "FuzzProbe", "target": "..", "targets": ["/T/B"]}]}, {"name": "B"}]}]})";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool quiet = [] {
    lip::ConfigureLog({.toStderr = false, .keepInMemory = 16});
    return true;
  }();
  (void)quiet;
  static lip::Engine engine;
  static std::unique_ptr<lip::Node> prototype =
      std::move(lip::ParseSceneFile(kPrototype, "prototype").front());

  lip::SceneFileOptions options;
  options.templates = [](std::string_view) { return prototype.get(); };
  auto roots =
      lip::ParseSceneFile(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz", options);

  std::unordered_set<const lip::Object*> loaded;
  std::function<void(const lip::Node&)> walk = [&](const lip::Node& n) {
    loaded.insert(&n);
    for (const auto& c : n.components()) loaded.insert(c.get());
    for (const auto& c : n.children()) {
      if (c->parent() != &n) std::abort();
      walk(*c);
    }
  };
  for (const auto& r : roots) walk(*r);
  auto inside = [&](const lip::Object* o) { return !o || loaded.contains(o); };
  for (const lip::Object* o : loaded) {
    if (auto* p = dynamic_cast<const FuzzProbe*>(o)) {
      if (!inside(p->target.get()) || !inside(p->peer.get())) std::abort();
      for (const auto& t : p->targets)
        if (!inside(t.get())) std::abort();
    }
  }
  for (auto& r : roots) engine.Attach(std::move(r));
  engine.Frame(1.0f / 60);
  for (lip::Node* r : engine.Roots()) engine.Destroy(r);
  engine.Frame(1.0f / 60);
  return 0;
}
