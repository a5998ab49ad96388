#include "photo/gallery_screen.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/file_bytes.h"
#include "platform/core/log.h"
#include "platform/core/node.h"
#include "platform/render/sprite.h"
#include "platform/render/texture.h"
#include "platform/scene/content.h"
#include "platform/scene/png.h"
#include "platform/services/ad_kit.h"
#include "platform/services/share_sheet.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/input.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"
#include "state/app_controller.h"

namespace lip {

namespace {

// A kept photo as a texture, or nullptr after one log line (a file removed or damaged since).
std::shared_ptr<Texture> ReadPhoto(const photo::KeptPhoto& photo) {
  std::vector<uint8_t> bytes;
  if (!ReadFileBytes(photo.file, bytes)) return nullptr;
  return DecodePng(bytes, photo.file.filename().string());
}

std::shared_ptr<Sprite> WholeSprite(std::shared_ptr<Texture> texture) {
  const IntRect whole = texture->bounds();
  return Sprite::Create(std::move(texture), whole);
}

}  // namespace

void GalleryScreen::Describe(TypeBuilder<GalleryScreen>& t) {
  t.Field("grid", &GalleryScreen::grid)
      .Field("tile", &GalleryScreen::tile)
      .Field("scroll", &GalleryScreen::scroll)
      .Field("empty", &GalleryScreen::empty)
      .Field("viewer", &GalleryScreen::viewer)
      .Field("viewerPicture", &GalleryScreen::viewerPicture)
      .Field("viewerDate", &GalleryScreen::viewerDate)
      .Field("columns", &GalleryScreen::columns)
      .Field("pitch", &GalleryScreen::pitch)
      .Field("margin", &GalleryScreen::margin)
      .Field("thumbnailWidth", &GalleryScreen::thumbnailWidth)
      .Field("homeIndex", &GalleryScreen::homeIndex)
      .Field("shareBody", &GalleryScreen::shareBody);
  t.Op("ShowPhoto", &GalleryScreen::ShowPhoto)
      .Op("CloseViewer", &GalleryScreen::CloseViewer)
      .Op("ShareShown", &GalleryScreen::ShareShown)
      .Op("Home", &GalleryScreen::Home);
}
LIP_COMPONENT(GalleryScreen);

void GalleryScreen::OnFirstRun() {
  if (shareBody.empty()) shareBody = GetSettings().game().storePage;
  gallery_ = photo::Gallery::OfDevice();
  photos_ = gallery_.List();
  LogInfo("gallery: {} photo(s)", photos_.size());
  SetShown(viewer, false);
  SetShown(empty, photos_.empty());
  Lay();
}

// One copy of the tile per photo, row by row from the grid's top edge; the grid grows to hold them
// and the view starts at the newest.
void GalleryScreen::Lay() {
  Node* prototype = tile.get();
  Node* content = grid.get();
  if (!prototype || !content) {
    LogWarning("gallery: no tile or grid to lay {} photo(s) in", photos_.size());
    return;
  }
  prototype->SetActive(false);
  const int across = std::max(1, columns);
  Engine& engine = Engine::Current();
  for (size_t i = 0; i < photos_.size(); ++i) {
    Node* copy = engine.Instantiate(*prototype, content);
    copy->set_name("Photo " + std::to_string(i + 1));
    const int column = static_cast<int>(i) % across, row = static_cast<int>(i) / across;
    copy->SetLocalPosition(
        {(column - (across - 1) / 2.0f) * pitch.x, -(margin + pitch.y / 2 + row * pitch.y), 0});
    if (Node* date = copy->Find("Date"))
      if (Text* text = date->GetComponent<Text>()) text->text = photo::DateText(photos_[i].taken);
    if (Button* button = copy->GetComponent<Button>()) {
      Handle<GalleryScreen> self = this;
      const int index = static_cast<int>(i);
      button->AddListener([self, index] {
        if (GalleryScreen* screen = self.get()) screen->ShowPhoto(index);
      });
    }
    copy->SetActive(true);
    tiles_.push_back(copy);
  }
  const int rows = (static_cast<int>(photos_.size()) + across - 1) / across;
  content->SetSize({content->size().x, 2 * margin + rows * pitch.y});
  if (ScrollRect* view = scroll.get()) view->SetVerticalNormalizedPosition(1);
}

void GalleryScreen::OnFrame() {
  LoadNextThumbnail();
  if (!Input::Get().backReleased()) return;
  if (shown_ >= 0) {
    AppController::soundCheck(node());
    CloseViewer();
  } else if (!AppController::IsDialog) {
    AppController::soundCheck(node());
    Home();
  }
}

// A picture takes up to tens of milliseconds to read: one per frame, in the grid's order.
void GalleryScreen::LoadNextThumbnail() {
  if (nextThumbnail_ >= tiles_.size()) return;
  const size_t i = nextThumbnail_++;
  Node* copy = tiles_[i].get();
  Node* picture = copy ? copy->Find("Picture") : nullptr;
  Image* image = picture ? picture->GetComponent<Image>() : nullptr;
  if (!image) return;
  if (auto small = SmallPicture(photos_[i])) image->SetOverrideSprite(WholeSprite(std::move(small)));
}

// The small copy kept from an earlier visit, else the photo shrunk now (and its copy kept).
std::shared_ptr<Texture> GalleryScreen::SmallPicture(const photo::KeptPhoto& photo) {
  const std::filesystem::path copy = gallery_.SmallCopyOf(photo);
  std::error_code ec;
  if (std::filesystem::is_regular_file(copy, ec))
    if (auto small = ReadPngFile(copy); small && small->width() <= thumbnailWidth) return small;
  auto whole = ReadPhoto(photo);
  if (!whole) return nullptr;
  // Shrunk by a whole factor, so it is at most thumbnailWidth texels across.
  const int factor = std::max(1, (whole->width() + thumbnailWidth - 1) / std::max(1, thumbnailWidth));
  auto small = ReducedCopy(*whole, whole->width() / factor, whole->height() / factor);
  if (!smallCopiesFail_) {
    std::filesystem::create_directories(copy.parent_path(), ec);
    // A failed write has said why in one line; the grid still shows the picture.
    if (ec || !WritePngFile(copy, *small, {.level = 1, .opaque = true})) smallCopiesFail_ = true;
  }
  return small;
}

void GalleryScreen::ShowPhoto(int index) {
  if (index < 0 || static_cast<size_t>(index) >= photos_.size()) return;
  auto whole = ReadPhoto(photos_[index]);
  if (!whole) return;
  shown_ = index;
  if (Image* image = viewerPicture.get()) image->SetOverrideSprite(WholeSprite(std::move(whole)));
  if (Text* date = viewerDate.get()) date->text = photo::DateText(photos_[index].taken);
  SetShown(viewer, true);
}

void GalleryScreen::CloseViewer() {
  shown_ = -1;
  SetShown(viewer, false);
  // The whole picture is let go; its tile keeps the small one.
  if (Image* image = viewerPicture.get()) image->SetOverrideSprite(nullptr);
}

void GalleryScreen::ShareShown() {
  if (shown_ < 0) return;
  // Coming back from the share sheet must not open an app-open ad.
  if (AdKit* kit = GetAdKit()) kit->suppressAppOpen = true;
  NativeShare().AddFile(photos_[shown_].file).SetSubject(shareBody).SetText(shareBody).Share();
}

void GalleryScreen::Home() { Engine::Current().LoadScene(homeIndex); }

}  // namespace lip
