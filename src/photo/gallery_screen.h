// The gallery screen: the kept photos in a scrolling grid, newest first, each with its date; a
// tapped photo opens large with its date, a share button (the device's share sheet) and a close
// button. The back key closes the large photo, or leaves for the main selection. With no photo
// kept, a friendly text says where photos come from.
//
// The scene holds one hidden tile (a button with a picture and a date) that is copied once per
// photo. Pictures are read one per frame, newest first, and shrunk to the tile's size, so a long
// gallery opens at once and keeps little memory. A whole photo takes tens of milliseconds to read
// on a tall phone, so its small copy is kept beside it for the next visit.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "photo/gallery.h"
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace lip {

class Image;
class ScrollRect;
class Text;
class Texture;

class GalleryScreen : public Component {
 public:
  Handle<Node> grid;  // the scroll view's content; its tiles are laid out from its top edge
  Handle<Node> tile;  // the hidden tile copied per photo: children "Picture" (image) and "Date" (text)
  Handle<ScrollRect> scroll;
  Handle<Node> empty;   // shown while no photo is kept
  Handle<Node> viewer;  // the large photo
  Handle<Image> viewerPicture;
  Handle<Text> viewerDate;
  int columns = 2;
  Vec2 pitch{330, 500};      // from one tile's centre to the next, across and down
  float margin = 20;         // above the first row and below the last
  int thumbnailWidth = 240;  // texels across a tile's picture, at most
  int homeIndex = 3;         // the main selection
  std::string shareBody;     // the subject and text of a share; the store page when empty

  static void Describe(TypeBuilder<GalleryScreen>& t);

  // Buttons of the large photo, and the screen's way home.
  void ShowPhoto(int index);
  void CloseViewer();
  void ShareShown();
  void Home();

  size_t photoCount() const { return photos_.size(); }
  // The photo open in the viewer, or -1.
  int shownIndex() const { return shown_; }

 protected:
  void OnFirstRun() override;
  void OnFrame() override;

 private:
  void Lay();
  void LoadNextThumbnail();

  std::shared_ptr<Texture> SmallPicture(const photo::KeptPhoto& photo);

  photo::Gallery gallery_{std::filesystem::path()};
  std::vector<photo::KeptPhoto> photos_;
  bool smallCopiesFail_ = false;  // stop writing them after one failed write (a full disk)
  std::vector<Handle<Node>> tiles_;
  size_t nextThumbnail_ = 0;
  int shown_ = -1;
};

}  // namespace lip
