// Components for the scene-file tests: one field of every kind a scene can set, and a small record
// list read by a custom field, the way game components describe themselves.
#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/audio/sound_clip.h"
#include "platform/core/component.h"
#include "platform/render/sprite.h"
#include "platform/render/texture.h"
#include "platform/scene/png.h"

namespace lip::testing {

enum class ProbeMode { kPaint, kWipe, kErase };

struct ProbeStep {
  std::string label;
  Handle<Node> at;
};

class SceneProbe : public Component {
 public:
  int count = 7;
  float speed = 1.5f;
  bool on = false;
  std::string label = "plain";
  Vec2 offset{1, 2};
  Vec3 axis{0, 0, 1};
  Color tint = Color::White();
  Handle<Node> target;
  Handle<SceneProbe> peer;
  std::shared_ptr<Sprite> picture;
  std::shared_ptr<Texture> texture;
  std::shared_ptr<SoundClip> click;
  std::vector<int> steps{9};
  std::vector<Handle<Node>> targets;
  ProbeMode mode = ProbeMode::kPaint;
  std::vector<ProbeStep> records;

  static void Describe(TypeBuilder<SceneProbe>& t) {
    t.Field("count", &SceneProbe::count);
    t.Field("speed", &SceneProbe::speed);
    t.Field("on", &SceneProbe::on);
    t.Field("label", &SceneProbe::label);
    t.Field("offset", &SceneProbe::offset);
    t.Field("axis", &SceneProbe::axis);
    t.Field("tint", &SceneProbe::tint);
    t.Field("target", &SceneProbe::target);
    t.Field("peer", &SceneProbe::peer);
    t.Field("picture", &SceneProbe::picture);
    t.Field("texture", &SceneProbe::texture);
    t.Field("click", &SceneProbe::click);
    t.Field("steps", &SceneProbe::steps);
    t.Field("targets", &SceneProbe::targets);
    t.CustomField("mode", [](SceneProbe& p, const nlohmann::json& j, FieldContext&, std::string* e) {
      static const char* kNames[] = {"paint", "wipe", "erase"};
      for (int i = 0; i < 3; ++i)
        if (j == kNames[i]) return p.mode = static_cast<ProbeMode>(i), true;
      return detail::Fail(e, "expected paint, wipe or erase");
    });
    t.CustomField(
        "records",
        [](SceneProbe& p, const nlohmann::json& j, FieldContext& ctx, std::string* e) {
          if (!j.is_array()) return detail::Fail(e, "expected a list of records");
          std::vector<ProbeStep> read;
          for (const auto& r : j) {
            ProbeStep s;
            // .at() throws on a missing key: the loader must survive a reader that throws.
            if (!FieldCodec<std::string>::Read(r.at("label"), ctx, s.label, e)) return false;
            if (!FieldCodec<Handle<Node>>::Read(r.at("at"), ctx, s.at, e)) return false;
            read.push_back(std::move(s));
          }
          p.records = std::move(read);
          return true;
        },
        [](SceneProbe& p, const HandleRemap& r) {
          for (auto& s : p.records) FieldCodec<Handle<Node>>::Remap(s.at, r);
        });
  }
};

// A second type, so references to components can name the wrong one.
class SceneTag : public Component {
 public:
  std::string tag;
  static void Describe(TypeBuilder<SceneTag>& t) { t.Field("tag", &SceneTag::tag); }
};

inline void WriteText(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

// A content root with one picture and one sound, for the resource fields.
inline void WriteProbeResources(const std::filesystem::path& root) {
  std::filesystem::create_directories(root / "bg" / "Faces");
  auto picture = Texture::Create(2, 2);
  WritePngFile(root / "bg" / "Faces" / "03.png", *picture);
  WriteWavFile(root / "Common Click.wav", SoundClip{.sampleRate = 8000, .samples = {1, 2, 3}});
}

}  // namespace lip::testing
