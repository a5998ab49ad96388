// The ad kit's banners as the menu asks for them. The ad kit is not part of this build yet: the
// requests are logged and the last state is kept so a dump or a test can read it.
#pragma once

namespace lip {

enum class AdPosition { Top = 0, Bottom = 1 };

class AdBanners {
 public:
  // Every banner at this position.
  static void ShowBannerAll(AdPosition position);
  static void ShowBigBanner();
  static void HideBigBanner();

  static AdPosition position() { return position_; }
  static bool bigBannerShown() { return bigBanner_; }
  static void ResetForTests();

 private:
  static AdPosition position_;
  static bool bigBanner_;
};

}  // namespace lip
