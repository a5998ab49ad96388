// The share sheet: hands a picture, a subject and a text to other apps. A request is built and
// sent in the phone kits' order (add a file, set the subject, set the text, share); the caller
// does not wait and does not learn whether the player shared.
//
// The desktop sheet has no other apps to offer: it copies the picture into the player's pictures
// folder (the desktop's, as the device finds it) under "Lip Studio" with a name of its own, opens
// that folder with the device's file viewer and says where the picture went in a toast.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace lip {

struct ShareRequest {
  std::vector<std::filesystem::path> files;
  std::string subject;
  std::string text;
};

class ShareSheet {
 public:
  virtual ~ShareSheet() = default;
  virtual void Share(const ShareRequest& request) = 0;
};

// A request in the making.
class NativeShare {
 public:
  NativeShare& AddFile(std::filesystem::path file);
  NativeShare& SetSubject(std::string subject);
  NativeShare& SetText(std::string text);
  void Share();

 private:
  ShareRequest request_;
};

class DesktopShareSheet : public ShareSheet {
 public:
  static constexpr const char* kSubfolder = "Lip Studio";
  static constexpr const char* kFilePrefix = "Lip Studio ";
  static constexpr uint64_t kLastNumber = 9999;

  void Share(const ShareRequest& request) override;
  // Every request, in order (tests and state dumps read them).
  const std::vector<ShareRequest>& requests() const { return requests_; }
  // Where the last picture went ("" when it could not be copied).
  const std::filesystem::path& lastCopy() const { return lastCopy_; }

  // The device's pictures folder (Device::PicturesFolder), then "Lip Studio".
  static std::filesystem::path PicturesFolder();
  // Copies `picture` into `folder` under a name nothing there has ("Lip Studio 1.png", ...),
  // never replacing a file, whole or not at all (see CopyIntoNewFile). The new file, or "" with
  // `error` set ("the disk is full: ..." when it ran out of room).
  static std::filesystem::path CopyInto(const std::filesystem::path& picture,
                                        const std::filesystem::path& folder, std::string& error);

 private:
  std::vector<ShareRequest> requests_;
  std::filesystem::path lastCopy_;
};

// The sheet of this process: the desktop one unless another was set.
ShareSheet& GetShareSheet();
void SetShareSheet(std::unique_ptr<ShareSheet> sheet);

}  // namespace lip
