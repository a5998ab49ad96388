// The selection scenes as the game loads them: a content root holding the build's generated
// scenes and interface pictures, plus a few small level templates written here (child 1 holds
// one sprite node per layer, the face sprite last), an empty preference store, no analytics, a
// device with enough memory, and helpers to touch a node where the player would.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "../platform/temp_folder.h"
#include "common/game_fixture.h"
#include "platform/audio/audio.h"
#include "platform/core/engine.h"
#include "platform/device/device.h"
#include "platform/render/screen_rect.h"
#include "platform/render/texture.h"
#include "platform/scene/content.h"
#include "platform/scene/png.h"
#include "platform/services/services.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/input.h"
#include "platform/ui/text.h"
#include "select/casual_select.h"
#include "select/main_catagory_hilight.h"
#include "select/main_level_selection.h"
#include "state/app_controller.h"

namespace lip::test {

namespace fs = std::filesystem;

// Templates written by the fixture: folder, level, layers.
struct TestDesign {
  const char* folder;
  int level;
  int layers;
};

class SelectionScene : public ::testing::Test {
 protected:
  static constexpr int kDesignsWithLayers = 4;

  void SetUp() override {
    ResetGameState();
    GetDevice().SetSystemMemoryMb(4096);
    MakeRoot();
    GetResources().SetRoot(root_.path());
    GetTemplates().Clear();
    engine_ = std::make_unique<Engine>();
    engine_->SetSceneCatalog(ContentSceneCatalog::Load());
  }
  void TearDown() override {
    engine_.reset();
    GetTemplates().Clear();
    GetDevice().SetSystemMemoryMb(4096);
  }

  Engine& engine() { return *engine_; }
  void Load(const std::string& scene) { ASSERT_TRUE(engine().LoadSceneNow(scene)) << scene; }
  void Frames(int n) { engine().RunFrames(n); }

  // A button of the matching selection: "Galaxy", level 4.
  Node* Level(const std::string& mode, int level) {
    return engine().FindNode("Canvas/Modes/" + mode + "/Scroll/Grid/Level " + std::to_string(level));
  }
  Node* SpecialLevel(int level) {
    return engine().FindNode("Canvas/Scroll/Grid/Level " + std::to_string(level));
  }

  void Tap(Node* n) {
    ASSERT_NE(n, nullptr);
    const Vec2 p = NodeToScreenPoint(*n, {0, 0, 0});
    Input& input = engine().Module<Input>();
    input.FingerDown(0, p);
    Frames(1);
    input.FingerUp(0, p);
    Frames(1);
  }

  static std::string LabelOf(Node* button) {
    Node* label = button->child(0);
    const Text* text = label ? label->GetComponent<Text>() : nullptr;
    return text ? text->text : "";
  }

 private:
  void MakeRoot() {
    const fs::path built = LIP_BINARY_DIR "/content";
    fs::copy(built / "scenes.json", root_.path() / "scenes.json");
    fs::create_directories(root_.path() / "scenes");
    for (const char* scene : {"04 ScreenSelection 1", "11 SpecialSelection"})
      fs::copy(built / "scenes" / (std::string(scene) + ".json"),
               root_.path() / "scenes" / (std::string(scene) + ".json"));
    fs::copy(built / "ui", root_.path() / "ui", fs::copy_options::recursive);
    fs::copy(built / "bg", root_.path() / "bg", fs::copy_options::recursive);
    fs::copy(built / "Common Click.wav", root_.path() / "Common Click.wav");
    fs::create_directories(root_.path() / "sfx");
    fs::copy(built / "sfx" / "locked.wav", root_.path() / "sfx" / "locked.wav");

    // One picture per layer: layer k is a 4 x 2 picture of grey k * 30.
    fs::create_directories(root_.path() / "test");
    for (int k = 1; k <= 7; ++k) {
      const uint8_t v = static_cast<uint8_t>(k * 30);
      std::vector<Rgba8> texels(8, Rgba8{v, v, v, 255});
      const std::vector<uint8_t> png = EncodePng(texels, 4, 2);
      std::ofstream(root_.path() / "test" / ("layer" + std::to_string(k) + ".png"), std::ios::binary)
          .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    }
    const TestDesign designs[] = {{"galaxy/galaxy", 1, 1},  {"galaxy/galaxy", 2, 2},
                                  {"galaxy/galaxy", 3, 2},  {"galaxy/galaxy", 4, 2},
                                  {"galaxy/galaxy", 10, 3}, {"Special/Special", 7, 4}};
    for (const TestDesign& d : designs) WriteDesign(d);
  }

 protected:
  // A file of the content root, `path` relative to it.
  void WriteContent(const std::string& path, const std::string& text) {
    const fs::path file = root_.path() / path;
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
  }

  // A level template of d.layers layers, each showing its test picture.
  void WriteDesign(const TestDesign& d) {
    std::string layers;
    for (int k = 1; k <= d.layers; ++k)
      layers += "{\"name\": \"Layer" + std::to_string(k) +
                "\", \"components\": [{\"type\": \"SpriteRenderer\", " + "\"sprite\": \"test/layer" +
                std::to_string(k) + "\"}]},";
    const std::string text =
        "{\"nodes\": [{\"name\": \"Level\", \"children\": [{\"name\": \"Canvas\"}, "
        "{\"name\": \"Design\", \"children\": [" +
        layers + "{\"name\": \"Face\", \"components\": [{\"type\": \"SpriteRenderer\"}]}]}]}]}";
    WriteContent("03 Level/" + std::string(d.folder) + " 1 (" + std::to_string(d.level) + ").json", text);
  }

 private:
  testing::TempFolder root_;
  std::unique_ptr<Engine> engine_;
};

}  // namespace lip::test
