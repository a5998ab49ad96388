/*
 * Builds two test scenes in code and lets them share one numbering with the content's scenes. Each
 * scene is a pair of root nodes, a pixel-sized camera and a panel tree, laid out from the screen
 * size at the moment of building. The probe components add draw items from their node's screen
 * rectangle, and a tap changes the colour that the next such item carries. ChainedCatalog asks the
 * content catalog first and shifts the second catalog's indices past it.
 */
#include "app/probe_scenes.h"

#include <algorithm>

#include "platform/render/screen_rect.h"
#include "platform/render/camera.h"
#include "platform/core/component.h"
#include "platform/ui/input.h"
#include "platform/render/screen.h"

namespace lip {

const Color ProbeTapCycle::kColors[4] = {
    {0.20f, 0.40f, 0.80f, 1}, {0.90f, 0.30f, 0.40f, 1}, {0.30f, 0.75f, 0.35f, 1}, {0.95f, 0.80f, 0.20f, 1}};

void ProbeQuad::Describe(TypeBuilder<ProbeQuad>& t) { t.Field("texture", &ProbeQuad::texture); }
LIP_COMPONENT(ProbeQuad);

void ProbeQuad::BuildDraw(DrawContext& ctx) {
  const Rect r = ScreenRectOf(*node());
  DrawItem item;
  item.kind = DrawKind::kQuad;
  item.texture = texture;
  item.color = color;
  // The corners run counter-clockwise from the bottom left, with y pointing up.
  item.corners[0] = {r.x, r.y};
  item.corners[1] = {r.xMax(), r.y};
  item.corners[2] = {r.xMax(), r.yMax()};
  item.corners[3] = {r.x, r.yMax()};
  ctx.list->items.push_back(std::move(item));
}

void ProbeLabel::Describe(TypeBuilder<ProbeLabel>& t) {
  t.Field("text", &ProbeLabel::text).Field("fontSize", &ProbeLabel::fontSize);
}
LIP_COMPONENT(ProbeLabel);

void ProbeLabel::BuildDraw(DrawContext& ctx) {
  DrawItem item;
  item.kind = DrawKind::kText;
  item.text = text;
  item.fontSize = fontSize;
  item.color = color;
  item.rect = ScreenRectOf(*node());
  ctx.list->items.push_back(std::move(item));
}

void ProbeTapCycle::Describe(TypeBuilder<ProbeTapCycle>& t) { t.Field("taps", &ProbeTapCycle::taps); }
LIP_COMPONENT(ProbeTapCycle);

// Does nothing unless a touch begins in this frame inside the Button child. The tap is counted
// even if the node has no quad to recolour.
void ProbeTapCycle::OnFrame() {
  const Input& input = Input::Get();
  Node* button = node()->Find("Button");
  if (!input.mouseDown() || !button || !ScreenRectOf(*button).Contains(input.mousePosition())) return;
  ++taps;
  // The first tap shows colour 1, and the fourth returns to colour 0, the one Colours starts with.
  if (auto* quad = GetComponent<ProbeQuad>()) quad->color = kColors[taps % 4];
}

namespace {

// With the pivot at (0, 0) the node's position is its lower left corner, so r can be given
// directly in the parent's pixels.
Node* Panel(Node* parent, std::string name, Rect r, Color c) {
  Node* n = parent->AddChild(std::move(name));
  n->SetPivot({0, 0});
  n->SetLocalPosition({r.x, r.y, 0});
  n->SetSize({r.w, r.h});
  n->AddComponent<ProbeQuad>()->color = c;
  return n;
}

// A main camera that shows one world unit per screen pixel, origin at the bottom left.
std::unique_ptr<Node> PixelCamera() {
  auto node = std::make_unique<Node>("Main Camera");
  const Vec2 s = Screen::size();
  // For a 720 x 1280 screen the camera stands at (360, 640) with a half height of 640, so the view
  // spans y from 0 to 1280. Both values must come from the same size, or the origin leaves the
  // corner.
  node->SetLocalPosition({s.x / 2, s.y / 2, -10});
  auto* camera = node->AddComponent<Camera>();
  camera->orthographicSize = s.y / 2;
  camera->backgroundColor = {0, 0, 0, 1};
  camera->isMain = true;
  return node;
}

std::unique_ptr<Node> Root(std::string name) {
  auto root = std::make_unique<Node>(std::move(name));
  root->SetPivot({0, 0});
  root->SetSize(Screen::size());
  return root;
}

std::vector<std::unique_ptr<Node>> Colours() {
  auto root = Root("Probe Colours");
  const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  // The quad and the tap cycle must sit on the same node, as the cycle recolours the quad beside
  // it; the button is a child and stays white.
  root->AddComponent<ProbeQuad>()->color = ProbeTapCycle::kColors[0];
  root->AddComponent<ProbeTapCycle>();
  Panel(root.get(), "Button", {w * 0.25f, h * 0.1f, w * 0.5f, h * 0.2f}, {1, 1, 1, 1});
  std::vector<std::unique_ptr<Node>> out;
  out.push_back(PixelCamera());
  out.push_back(std::move(root));
  return out;
}

std::vector<std::unique_ptr<Node>> Synthetic() {
  auto root = Root("Probe Synthetic");
  const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  // A full-screen picture with a soft gradient, as a backdrop is.
  auto picture = Texture::Create(Screen::width(), Screen::height(), "synthetic backdrop");
  // Multiplying before the integer division keeps the gradient: red climbs from 180 to at most 239
  // across the width, and green from 150 to at most 229 over the height.
  auto texels = picture->texels();
  for (int y = 0; y < picture->height(); ++y)
    for (int x = 0; x < picture->width(); ++x)
      texels[static_cast<size_t>(y) * picture->width() + x] = {
          static_cast<uint8_t>(180 + 60 * x / picture->width()), static_cast<uint8_t>(150 + 80 * y / picture->height()),
          200, 255};
  // The texels were written directly, so the changed area, here the whole picture, is marked
  // afterwards.
  picture->MarkChanged(picture->bounds());
  root->AddComponent<ProbeQuad>()->texture = picture;
  auto sprite = Texture::Create(64, 64, "synthetic sprite");
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      const int dx = x - 32, dy = y - 32;
      // A disc of radius 30 about (32, 32), transparent outside: x = 61 on the middle row gives 29
      // * 29 = 841 and is inside, x = 62 gives 900 and is not.
      sprite->SetPixel32(x, y, dx * dx + dy * dy < 30 * 30 ? Rgba8{240, 90, 140, 255} : Rgba8{0, 0, 0, 0});
    }
  // Six columns by ten rows with an 8 pixel margin. On 720 x 1280, quad 7 is in column 1, row 1,
  // at (128, 136) and 104 pixels square. All share one texture.
  for (int i = 0; i < 60; ++i) {
    Node* n = Panel(root.get(), "Quad " + std::to_string(i),
                    {(i % 6) * w / 6 + 8, (i / 6) * h / 10 + 8, w / 6 - 16, w / 6 - 16}, {1, 1, 1, 1});
    n->GetComponent<ProbeQuad>()->texture = sprite;
  }
  // Two columns by ten rows, each text in the upper half of its row: on 720 x 1280, text 3 starts
  // at (360, 192).
  for (int i = 0; i < 20; ++i) {
    Node* n = root->AddChild("Text " + std::to_string(i));
    n->SetPivot({0, 0});
    n->SetLocalPosition({(i % 2) * w / 2, (i / 2) * h / 10 + h / 20, 0});
    n->SetSize({w / 2, h / 20});
    auto* label = n->AddComponent<ProbeLabel>();
    label->text = "Level " + std::to_string(i + 1);
    label->fontSize = 36;
    label->color = {0.2f, 0.1f, 0.3f, 1};
  }
  std::vector<std::unique_ptr<Node>> out;
  out.push_back(PixelCamera());
  out.push_back(std::move(root));
  return out;
}

}  // namespace

// A name's position is its index. Build compares against the same names, so a new scene has to be
// added in both places.
ProbeCatalog::ProbeCatalog() : names_{"Probe Colours", "Probe Synthetic"} {}

int ProbeCatalog::IndexOf(std::string_view name) const {
  for (size_t i = 0; i < names_.size(); ++i)
    if (names_[i] == name) return static_cast<int>(i);
  return -1;
}

// An index out of range, negative ones included, gives an empty name; ChainedCatalog relies on
// that.
std::string ProbeCatalog::NameOf(int index) const {
  return index >= 0 && index < static_cast<int>(names_.size()) ? names_[index] : "";
}

std::vector<std::unique_ptr<Node>> ProbeCatalog::Build(std::string_view name) {
  if (name == "Probe Colours") return Colours();
  if (name == "Probe Synthetic") return Synthetic();
  return {};
}

// One past the highest index, not the number of entries: indices 0, 1 and 5 give 6, so that gaps
// in the table cannot lead to a clash.
int ChainedCatalog::FirstCount() const {
  int n = 0;
  if (first_)
    for (const SceneEntry& e : first_->entries()) n = std::max(n, e.index + 1);
  return n;
}

// On a shared name the first catalog wins. With a first count of 6, "Probe Synthetic", index 1 in
// its own catalog, becomes 7.
int ChainedCatalog::IndexOf(std::string_view name) const {
  if (first_)
    if (int i = first_->IndexOf(name); i >= 0) return i;
  const int i = second_ ? second_->IndexOf(name) : -1;
  return i < 0 ? -1 : FirstCount() + i;
}

std::string ChainedCatalog::NameOf(int index) const {
  if (first_)
    if (std::string n = first_->NameOf(index); !n.empty()) return n;
  // Undoes the shift made in IndexOf: 7 - 6 = 1. An index in a gap of the first table, such as 3,
  // turns negative here and ends as an empty name.
  return second_ ? second_->NameOf(index - FirstCount()) : "";
}

std::vector<std::unique_ptr<Node>> ChainedCatalog::Build(std::string_view name) {
  // The choice rests on the name, not on the result, so a content scene that builds no nodes is
  // not replaced by a probe.
  if (first_ && first_->IndexOf(name) >= 0) return first_->Build(name);
  return second_ ? second_->Build(name) : std::vector<std::unique_ptr<Node>>{};
}

}  // namespace lip
