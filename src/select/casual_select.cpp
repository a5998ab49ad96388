#include "select/casual_select.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "ads/ads_defination.h"
#include "ads/ads_manager.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/node.h"
#include "platform/device/device.h"
#include "platform/render/screen_rect.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/content.h"
#include "platform/services/services.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "select/layer_pictures.h"
#include "state/analytics_events.h"
#include "state/app_controller.h"
#include "state/level_folders.h"
#include "state/pref_keys.h"

namespace lip {

namespace {
constexpr const char* kMatchingSelection = "04 ScreenSelection 1";
constexpr const char* kPlayScene = "05 MatchingPlay";
constexpr float kGridTopWhenFar = 426;  // the container's y once ten or more levels are open
constexpr Color kOpenLabelColor{0.0625f, 0.4765625f, 0.75390625f, 1};
}  // namespace

bool IsDeviceValid() { return GetDevice().systemMemoryMb() >= AdsDefination::kMemoryThresholdMb; }

void CasualSelect::Describe(TypeBuilder<CasualSelect>& t) {
  t.Field("levelName", &CasualSelect::levelName)
      .Field("levelCall", &CasualSelect::levelCall)
      .Field("Special", &CasualSelect::Special)
      .Field("isSpecial", &CasualSelect::isSpecial)
      .Field("parent", &CasualSelect::parent)
      .Field("hand", &CasualSelect::hand)
      .Field("firstChild", &CasualSelect::firstChild);
  t.Op("LevelClick", &CasualSelect::LevelClick)
      .Op("SpecialLevelClick", &CasualSelect::SpecialLevelClick)
      .Op("PanelPosition", &CasualSelect::PanelPosition);
}
LIP_COMPONENT(CasualSelect);

void CasualSelect::OnCreate() {
  Node* n = node();
  if (hand && n->childCount() > 4) handNode_ = n->child(4);
  // A small device never shows previews: the preview nodes go for good.
  if (!parent && !IsDeviceValid()) {
    Node* container = n->childCount() > 3 ? n->child(3) : nullptr;
    Node* withPreview = n->childCount() > 2 ? n->child(2) : nullptr;
    if (container) Engine::Current().Destroy(container);
    if (withPreview) Engine::Current().Destroy(withPreview);
  }
  PrefetchPreview();
  if (Engine::Current().activeSceneName() == kMatchingSelection) {
    Node* up = n->parent();
    if (up) up = up->parent();
    if (up) up = up->parent();
    if (up) modeName = up->name();
  }
}

void CasualSelect::OnActivate() {
  if (hand) {
    if (GetPrefs().HasKey(keys::kHand)) {
      SetShown(handNode_.get(), false);
    } else {
      GetPrefs().SetInt(keys::kHand, 1);
    }
  }
  if (firstChild) PanelPosition();
}

void CasualSelect::PanelPosition() {
  Node* grid = node()->parent();
  if (!grid) return;
  if (GetPrefs().GetInt(levelName) > 9) {
    const Vec3 p = grid->localPosition();
    grid->SetLocalPosition({p.x, kGridTopWhenFar, 0});
    LogDebug("dk");
  }
}

void CasualSelect::OnFirstRun() {
  if (parent) return;
  PrefStore& prefs = GetPrefs();
  if (!prefs.HasKey(levelName)) prefs.SetInt(levelName, 1);

  t = node()->siblingIndex() + 1;
  if (Node* label = node()->child(0)) {
    if (Text* text = label->GetComponent<Text>()) text->text = "Level " + std::to_string(t);
  }

  if (isSpecial) {
    if (!prefs.HasKey(Special)) prefs.SetInt(Special, 1);
    if (IsDeviceValid()) {
      BuildPreview(LevelTemplatePath(keys::kSpecial, t), false);
    } else {
      PlainOpenLook();
    }
    return;
  }

  const int v = prefs.GetInt(levelName);
  if (v >= t) {
    if (IsDeviceValid()) {
      BuildPreview(LevelTemplatePath(levelName, t), false);
    } else {
      PlainOpenLook();
    }
    return;
  }
  // Locked: label and lock stay as the scene made them, unless locked designs are shown too. A
  // small device has no preview nodes, so its locked buttons keep the scene's look either way.
  if (prefs.GetInt(keys::kAllowMatchDesign) != 1) return;
  if (IsDeviceValid()) BuildPreview(LevelTemplatePath(levelName, t), true);
}

namespace {

// The preview index the content was built with, read once a scene load (every button of a grid
// asks); null when the content has none or it is not an object (logged once a load).
const nlohmann::json& PreviewIndex() {
  static const Resources* readBy = nullptr;
  static std::string readUnder;
  static uint64_t readAtLoad = 0;
  static nlohmann::json index;
  Resources& resources = GetResources();
  const uint64_t load = Engine::Current().scenesLoaded();
  if (readBy == &resources && readUnder == resources.root().string() && readAtLoad == load) return index;
  readBy = &resources, readUnder = resources.root().string(), readAtLoad = load;
  index = nullptr;
  if (!resources.Exists(kPreviewIndexPath, ".json")) return index;
  if (auto text = resources.LoadText(kPreviewIndexPath, ".json"))
    index = nlohmann::json::parse(*text, nullptr, /*allow_exceptions=*/false);
  if (!index.is_object()) {
    LogWarning("preview index \"{}.json\" is not a JSON object; the grid reads each level's template",
               kPreviewIndexPath);
    index = nullptr;
  }
  return index;
}

// The picture paths of a design's layer nodes, at most `count`: from the preview index, else read
// straight from the template file. A grid shows dozens of previews, and building each whole
// template (its interface, palette and pictures) for them is most of the grid's start, parsing
// each whole file much of the rest. Nothing when the file is not the plain shape this reads; the
// caller then builds the template.
std::optional<std::vector<std::string>> LayerPicturePaths(const std::string& templatePath, size_t count) {
  std::optional<std::vector<std::string>> paths = IndexedLayerPictures(PreviewIndex(), templatePath);
  if (!paths) {
    Resources& resources = GetResources();
    if (!resources.Exists(templatePath, ".json")) return std::nullopt;
    auto text = resources.LoadText(templatePath, ".json");
    if (!text) return std::nullopt;
    paths = LayerPicturesOf(
        nlohmann::json::parse(*text, nullptr, /*allow_exceptions=*/false, /*ignore_comments=*/true));
  }
  if (paths && paths->size() > count) paths->resize(count);
  return paths;
}

size_t PreviewPictureCount(const Node* button) {
  return button->childCount() > 3 ? button->child(3)->childCount() : 0;
}

// The pixels a preview picture is drawn at: a fraction of its design's layer, which the preview
// then holds as a reduced copy. A grid waiting at scale zero behind the one in front counts at its
// laid-out size.
Vec2 ShownSize(const Node& picture) {
  const Rect onScreen = ScreenRectOf(picture);
  if (onScreen.w >= 1 && onScreen.h >= 1) return {onScreen.w, onScreen.h};
  const Canvas* canvas = Canvas::RootOf(picture);
  Vec2 size = picture.size() * (canvas ? canvas->mapping().scale.x : 1.0f);
  for (const Node* n = &picture; n && (!canvas || n != canvas->node()); n = n->parent()) {
    const Vec3 s = n->localScale();
    if (s.x != 0 && s.y != 0) size = {size.x * std::fabs(s.x), size.y * std::fabs(s.y)};
  }
  return size;
}

// Whole pixels, rounded up so the copy is never drawn larger than it is.
std::pair<int, int> ShownPixels(const Node& picture) {
  const Vec2 s = ShownSize(picture);
  return {static_cast<int>(std::ceil(s.x)), static_cast<int>(std::ceil(s.y))};
}

}  // namespace

// The template the first run builds the preview from, or "" when it shows none, read without
// writing anything (a missing progress key reads as the 1 the first run writes).
std::string CasualSelect::PreviewTemplate() const {
  if (parent || !IsDeviceValid()) return "";
  const int level = node()->siblingIndex() + 1;
  if (isSpecial) return LevelTemplatePath(keys::kSpecial, level);
  PrefStore& prefs = GetPrefs();
  const int v = prefs.HasKey(levelName) ? prefs.GetInt(levelName) : 1;
  if (v >= level || prefs.GetInt(keys::kAllowMatchDesign) == 1) return LevelTemplatePath(levelName, level);
  return "";
}

// Every button of a grid is created before the first of them runs: the preview pictures of all of
// them start decoding on the loader's workers here, and each first run only takes its own.
void CasualSelect::PrefetchPreview() {
  previewTemplate_ = PreviewTemplate();
  if (previewTemplate_.empty()) return;
  previewPaths_ = LayerPicturePaths(previewTemplate_, PreviewPictureCount(node()));
  if (!previewPaths_) return;
  const Node* container = node()->child(3);
  previewSizes_.clear();
  for (size_t i = 0; i < previewPaths_->size(); ++i) {
    previewSizes_.push_back(ShownPixels(*container->child(i)));
    if (!(*previewPaths_)[i].empty())
      GetResources().PrefetchShownAt((*previewPaths_)[i], previewSizes_[i].first, previewSizes_[i].second);
  }
}

void CasualSelect::BuildPreview(const std::string& templatePath, bool locked) {
  Node* n = node();
  // The sizes are those the pictures were prefetched at, so the first run takes what is decoding.
  if (previewTemplate_ != templatePath || !previewPaths_) {
    previewPaths_ = LayerPicturePaths(templatePath, PreviewPictureCount(n));
    previewSizes_.clear();
    for (size_t i = 0; previewPaths_ && i < previewPaths_->size(); ++i)
      previewSizes_.push_back(ShownPixels(*n->child(3)->child(i)));
  }
  std::optional<std::vector<std::string>> layerPictures = std::move(previewPaths_);
  previewPaths_.reset();
  const Node* design = layerPictures ? nullptr : GetTemplates().LoadTemplate(templatePath);
  if (!design && !layerPictures) {
    // The design is not in this build: an open level still reads as open.
    LogInfo("level button \"{}\": no design template \"{}\", preview skipped", n->Path(), templatePath);
    if (!locked) PlainOpenLook();
    return;
  }
  Node* container = n->childCount() > 3 ? n->child(3) : nullptr;
  if (!container) {
    LogWarning("level button \"{}\" has no preview container", n->Path());
    return;
  }
  if (!locked) {
    SetShown(n->child(0), false);
    SetShown(n->child(1), false);
  }
  SetShown(n->child(2), true);
  SetShown(container, true);
  Matching = container;

  const Node* layers = design && design->childCount() > 1 ? design->child(1) : nullptr;
  // A button on a panel at scale nothing (a category behind the one in front) or below the
  // screen takes its pictures in later frames: the grid's first frame waits only for what shows.
  const bool shows = ShowsOnScreen(*container);
  waiting_.clear();
  for (size_t i = 0; i < container->childCount(); ++i) {
    Image* picture = container->child(i)->GetComponent<Image>();
    if (!picture) continue;
    if (layerPictures) {
      const std::string* path = i < layerPictures->size() ? &(*layerPictures)[i] : nullptr;
      const auto [w, h] = i < previewSizes_.size() ? previewSizes_[i] : ShownPixels(*container->child(i));
      if (path && !path->empty() && !shows) {
        waiting_.push_back({i, *path, w, h});
        picture->sprite = nullptr;
        picture->SetEnabled(false);
        continue;
      }
      picture->sprite = path && !path->empty() ? GetResources().LoadSpriteShownAt(*path, w, h) : nullptr;
    } else {
      const Node* layer = layers && i < layers->childCount() ? layers->child(i) : nullptr;
      const SpriteRenderer* sprite = layer ? layer->GetComponent<SpriteRenderer>() : nullptr;
      picture->sprite = sprite ? sprite->sprite : nullptr;
    }
    if (!picture->sprite) picture->SetEnabled(false);
  }

  if (locked) {
    // Label, then lock, to the end of the children: both are drawn above the preview.
    n->child(0)->SetAsLastSibling();
    n->child(0)->SetAsLastSibling();
  }
}

// After the frame's tweens have moved the carousel, so a panel coming to the front this frame is
// seen on the screen before it is drawn.
void CasualSelect::OnLateFrame() {
  if (!waiting_.empty()) TakeWaitingPictures();
}

void CasualSelect::TakeWaitingPictures() {
  const Node* container = Matching.get();
  if (!container) {
    waiting_.clear();
    return;
  }
  const bool shows = ShowsOnScreen(*container);
  Resources& resources = GetResources();
  std::erase_if(waiting_, [&](const WaitingPicture& p) {
    if (!shows && !resources.ShownAtReady(p.path, p.w, p.h)) return false;
    Image* picture =
        p.index < container->childCount() ? container->child(p.index)->GetComponent<Image>() : nullptr;
    if (picture) {
      picture->sprite = resources.LoadSpriteShownAt(p.path, p.w, p.h);
      picture->SetEnabled(picture->sprite != nullptr);
    }
    return true;
  });
}

void CasualSelect::PlainOpenLook() {
  Node* n = node();
  if (Node* label = n->child(0)) {
    label->SetLocalPosition({0, -2, 0});
    if (Text* text = label->GetComponent<Text>()) text->color = kOpenLabelColor;
  }
  SetShown(n->child(1), false);
}

void CasualSelect::LevelClick() {
  Engine& engine = Engine::Current();
  if (GetPrefs().GetInt(levelName) < t) {
    AppController::soundCheck(node());
    return;
  }
  const int n = node()->siblingIndex() + 1;
  AppController::levelName = std::string(kLevelRoot) + levelName;
  AppController::currentLevelSelected = n;
  AppController::folderlevelName = levelName;
  const std::string level = "Level " + std::to_string(n);
  if (engine.activeSceneName() == kMatchingSelection && !modeName.empty()) {
    EnterMatchingLevel(modeName, n);
    AppMetricaReportEvent::ReportEvent("Matching_" + modeName, level);
    SpecialOrMatching = "Matching";
  }
  SceneWhereYouGo = engine.activeSceneName();
  PrefetchLevel();
  engine.LoadScene(kPlayScene);
  AdsManager::RequestTimedAd();
}

void CasualSelect::EnterMatchingLevel(const std::string& mode, int n) {
  ModeName = mode;
  LevelName = mode + "Level " + std::to_string(n);
}

// The level's pictures start decoding on the loader's workers while the play scene is on its way.
void CasualSelect::PrefetchLevel() {
  Resources& resources = GetResources();
  // The play scene takes the first face when none was chosen.
  const std::string face = AppController::faceSelected.empty() ? "1" : AppController::faceSelected;
  resources.Prefetch(FaceBackgroundPath(face));
  resources.Prefetch(FaceSpritePath(face));
  if (auto text = resources.LoadText(
          LevelTemplateUnder(AppController::levelName, AppController::currentLevelSelected), ".json")) {
    const nlohmann::json doc =
        nlohmann::json::parse(*text, nullptr, /*allow_exceptions=*/false, /*ignore_comments=*/true);
    if (!doc.is_discarded()) resources.PrefetchPicturesOf(doc);
  }
}

void CasualSelect::SpecialLevelClick(std::string) {
  Engine& engine = Engine::Current();
  const int n = node()->siblingIndex() + 1;
  AppController::levelName = std::string(kLevelRoot) + levelCall;
  AppMetricaReportEvent::ReportEvent("Special", "Level " + std::to_string(n));
  SpecialOrMatching = "Special";
  AppController::currentLevelSelected = n;
  AppController::folderlevelName = levelName;
  SceneWhereYouGo = engine.activeSceneName();
  PrefetchLevel();
  engine.LoadScene(kPlayScene);
}

}  // namespace lip
