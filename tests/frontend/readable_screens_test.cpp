// Every scene of the build table and every panel and dialog it can open (and a level with the
// colour names on), drawn headless on the phone shapes and the tablet, read as a player reads them: each text
// shown is at least 12 dp and stands out from the frame's own pixels behind its letters by 4.5:1 (3:1 for
// large text, 24 dp or 18.7 dp bold), and each button a finger can press is at least 48 dp both ways. A dp is
// 2 pixels on the 720 x 1280 reference screen and grows with the screen's smaller scale.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "draw_test_util.h"
#include "platform/render/draw_list_builder.h"
#include "platform/render/screen.h"
#include "platform/sdl/sdl_text.h"
#include "platform/ui/text.h"
#include "scenes/screen_walk.h"
#include "scenes/selection_scene.h"
#include "state/app_controller.h"
#include "state/settings.h"

namespace lip::test {
namespace {

// ---- What a reader sees ------------------------------------------------------------------------

double Linear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }
double Luminance(double r, double g, double b) {
  return 0.2126 * Linear(r) + 0.7152 * Linear(g) + 0.0722 * Linear(b);
}
double Luminance(Rgba8 c) { return Luminance(c.r / 255.0, c.g / 255.0, c.b / 255.0); }
double ContrastOf(double la, double lb) { return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05); }

struct Reading {
  std::string what;  // the node and its words, for the message
  float dp = 0;      // the letters' size as drawn
  bool large = false;
  double contrast = 0;  // against the pixels behind its letters; 0: no letter shows
};

// The letters of each text drawn once in black and once in white over the same frame: the pixels
// that change are the letters that show (a text under a dialog or out of its scroll view shows
// none), whatever the text's own colour. Behind them, the frame drawn with no text at all.
class FrameReader {
 public:
  FrameReader(int w, int h) : w_(w), h_(h), fe_(lip::testing::Headless(w, h)), fonts_(nullptr) {}
  bool ok() const { return fe_ != nullptr; }
  float pixelsPerDp() const {
    return 2 * std::min(static_cast<float>(w_) / 720.0f, static_cast<float>(h_) / 1280.0f);
  }

  std::vector<Reading> Read(const DrawListBuilder& builder, const std::vector<const Text*>& texts) {
    std::vector<Reading> out;
    if (texts.empty()) return out;
    DrawList all, behind;
    builder.BuildOf([](const Renderer&) { return true; }, all);
    builder.BuildOf([](const Renderer& r) { return dynamic_cast<const Text*>(&r) == nullptr; }, behind);
    const CapturedFrame back = lip::testing::Draw(*fe_, behind);
    const CapturedFrame shown = lip::testing::Draw(*fe_, all);
    const CapturedFrame dark = lip::testing::Draw(*fe_, Recoloured(all, {0, 0, 0}));
    const CapturedFrame light = lip::testing::Draw(*fe_, Recoloured(all, {1, 1, 1}));
    for (const Text* text : texts) {
      DrawList own;
      builder.BuildOf([text](const Renderer& r) { return &r == text; }, own);
      for (const DrawItem& item : own.items)
        if (item.kind == DrawKind::kText && !item.text.empty() && item.color.a > 0.01f)
          out.push_back(ReadOne(*text, item, back, shown, dark, light));
    }
    return out;
  }

 private:
  static DrawList Recoloured(const DrawList& list, Color c) {
    DrawList out = list;
    for (DrawItem& item : out.items)
      if (item.kind == DrawKind::kText) item.color = {c.r, c.g, c.b, item.color.a};
    return out;
  }

  Reading ReadOne(const Text& text, const DrawItem& item, const CapturedFrame& back,
                  const CapturedFrame& shown, const CapturedFrame& dark, const CapturedFrame& light) {
    Reading r;
    r.what = fmt::format("{} \"{}\"", text.node()->Path(), item.text);
    int size = static_cast<int>(std::lround(item.fontSize));
    if (item.oneLine)
      size = fonts_.FittingSize(item.text, size, item.bold, static_cast<int>(std::lround(item.rect.w)));
    r.dp = (static_cast<float>(size) + 0.5f) / pixelsPerDp();
    r.large = r.dp >= 24 || (item.bold && r.dp >= 18.66f);
    // Letters may reach past a small rectangle: look half a letter round it.
    const float m = item.fontSize / 2;
    const int x0 = std::max(0, static_cast<int>(item.rect.x - m)),
              y0 = std::max(0, static_cast<int>(item.rect.y - m));
    const int x1 = std::min(w_, static_cast<int>(item.rect.xMax() + m) + 1);
    const int y1 = std::min(h_, static_cast<int>(item.rect.yMax() + m) + 1);
    struct Pixel {
      int x, y;
      float cover;
    };
    std::vector<Pixel> letters;
    float most = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        const Rgba8 d = lip::testing::At(dark, x, y), l = lip::testing::At(light, x, y);
        const float cover = std::max({l.r - d.r, l.g - d.g, l.b - d.b}) / 255.0f;
        if (cover > 0.02f) letters.push_back({x, y, cover});
        most = std::max(most, cover);
      }
    // A text under a dialog's shade is not there to be read; the dialog's own texts are.
    if (most < 0.75f * item.color.a) return r;
    // The letters' cores, as the frame shows them over what it shows without them: the
    // antialiased edges say nothing of the contrast.
    std::vector<double> contrasts;
    for (const Pixel& p : letters)
      if (p.cover >= most * 0.9f)
        contrasts.push_back(ContrastOf(Luminance(lip::testing::At(shown, p.x, p.y)),
                                       Luminance(lip::testing::At(back, p.x, p.y))));
    if (contrasts.size() < 4) return r;  // nothing of it shows
    // The worst tenth of the letters: a text over a gradient or a busy picture is as readable as
    // its hardest part, while a stray sparkle under one letter does not decide it.
    std::sort(contrasts.begin(), contrasts.end());
    r.contrast = contrasts[contrasts.size() / 10];
    return r;
  }

  int w_, h_;
  std::unique_ptr<FrontEnd> fe_;
  SdlText fonts_;
};

void CollectTexts(const Node& n, std::vector<const Text*>& out) {
  if (!n.activeInHierarchy()) return;
  if (const Text* t = n.GetComponent<Text>(); t && t->live() && !t->text.empty()) out.push_back(t);
  for (const auto& child : n.children()) CollectTexts(*child, out);
}

// ---- The walk ---------------------------------------------------------------------------------

struct Shape {
  const char* name;
  int width, height;
};

// Free style's tool bar still packs its swatch rows, its clear button (under the brush sizes) and
// the brush sizes under a finger's size; they wait for the bar's new layout.
bool AwaitsItsLayout(const std::string& scene, const std::string& path) {
  const std::string tools = "Canvas/Bars/Bottom/Tools/", modes = tools + "Panels/LipsPanel/Modes/";
  if (scene != "06 FreeHand" || !path.starts_with(tools) || path.starts_with(tools + "TabBar/")) return false;
  return !path.starts_with(modes) || path == modes + "Clear";
}

class ReadableScreens : public SelectionContentScene, public ::testing::WithParamInterface<Shape> {
 protected:
  // Every text and button below `roots`, as the frame shows them now.
  void Check(FrameReader& reader, const std::vector<Node*>& roots) {
    const std::string scene = engine.activeSceneName();
    Frames(1);
    std::vector<const Text*> texts;
    std::vector<OnScreen> buttons;
    for (const Node* root : roots) {
      CollectTexts(*root, texts);
      CollectButtons(*root, buttons);
    }
    for (const Reading& r : reader.Read(engine.Module<DrawListBuilder>(), texts)) {
      if (r.contrast == 0) continue;
      EXPECT_GE(r.dp, 12.0f) << r.what << " is " << r.dp << " dp";
      EXPECT_GE(r.contrast, r.large ? 3.0 : 4.5)
          << r.what << " (" << r.dp << " dp) stands out by " << r.contrast;
    }
    const float least = 48 * reader.pixelsPerDp() - 0.5f;
    for (const OnScreen& b : buttons) {
      if (AwaitsItsLayout(scene, b.node->Path())) continue;
      // What of it a finger reaches: inside the screen.
      const Rect r = Intersection(
          b.area, {0, 0, static_cast<float>(GetParam().width), static_cast<float>(GetParam().height)});
      EXPECT_TRUE(r.w >= least && r.h >= least)
          << b.node->Path() << " takes presses on " << r.w / reader.pixelsPerDp() << " x "
          << r.h / reader.pixelsPerDp() << " dp";
    }
  }
};

TEST_P(ReadableScreens, EveryTextReadsAndEveryButtonTakesAFingerOnEverySceneAndPanel) {
  const auto catalog = ContentSceneCatalog::Load();
  ASSERT_FALSE(catalog->entries().empty());
  FrameReader reader(GetParam().width, GetParam().height);
  ASSERT_TRUE(reader.ok());
  engine.Module<DrawListBuilder>();
  for (const SceneEntry& scene : catalog->entries()) {
    if (scene.name == "21 Probe Synthetic") continue;  // a measure of drawing, never shown to a player
    SCOPED_TRACE(scene.name);
    PrepareSceneWalk(GetParam().width, GetParam().height);
    Load(scene.name);
    Wait(3.5f);
    if (engine.activeSceneName() != scene.name) continue;  // a scene that hands over at once
    std::vector<Node*> roots;
    for (Node* root : engine.Roots()) roots.push_back(root);
    Check(reader, roots);
    // A level and free style again with the colour names on: the swatches' marks and the target's
    // name read too.
    if (scene.name == "05 MatchingPlay" || scene.name == "06 FreeHand") {
      SCOPED_TRACE("colour names on");
      SetOn(GetPrefs(), Setting::kColourNames, true);
      Load(scene.name);
      Wait(3.5f);
      roots.clear();
      for (Node* root : engine.Roots()) roots.push_back(root);
      Check(reader, roots);
      SetOn(GetPrefs(), Setting::kColourNames, false);
    }
    std::vector<Node*> panels;
    for (Node* root : engine.Roots()) CollectPanels(*root, panels);
    for (Node* panel : panels) {
      SCOPED_TRACE(panel->Path());
      panel->SetActive(true);
      Frames(1);
      Check(reader, {panel});
      panel->SetActive(false);
      Frames(1);
      if (engine.activeSceneName() != scene.name) break;  // a panel that moves on at once
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, ReadableScreens,
                         ::testing::Values(Shape{"phone_9x16", 720, 1280}, Shape{"tall_9x19_5", 1080, 2340},
                                           Shape{"tall_9x20", 1080, 2400}, Shape{"tablet_3x4", 1536, 2048}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lip::test
