#include "platform/services/share_sheet.h"

#include <cstdlib>
#include <system_error>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/device/device.h"
#include "platform/ui/toast.h"

namespace lip {

NativeShare& NativeShare::AddFile(std::filesystem::path file) {
  request_.files.push_back(std::move(file));
  return *this;
}
NativeShare& NativeShare::SetSubject(std::string subject) {
  request_.subject = std::move(subject);
  return *this;
}
NativeShare& NativeShare::SetText(std::string text) {
  request_.text = std::move(text);
  return *this;
}
void NativeShare::Share() { GetShareSheet().Share(request_); }

std::filesystem::path DesktopShareSheet::PicturesFolder() {
  std::filesystem::path base;
  const char* pictures = std::getenv("XDG_PICTURES_DIR");
  const char* home = std::getenv("HOME");
  if (pictures && pictures[0] == '/')
    base = pictures;
  else if (home && home[0] == '/')
    base = std::filesystem::path(home) / "Pictures";
  else
    return {};
  return base / kSubfolder;
}

std::filesystem::path DesktopShareSheet::CopyInto(const std::filesystem::path& picture,
                                                  const std::filesystem::path& folder, std::string& error) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) {
    error = ec.message();
    return {};
  }
  // copy_file without overwrite fails on an existing name, so two shares never meet in one file.
  for (int n = 1; n <= 9999; ++n) {
    std::filesystem::path target = folder / ("Lip Studio " + std::to_string(n) + ".png");
    if (std::filesystem::exists(target, ec)) continue;
    if (std::filesystem::copy_file(picture, target, std::filesystem::copy_options::none, ec)) return target;
    if (ec != std::errc::file_exists) {
      error = ec.message();
      return {};
    }
  }
  error = "no free file name";
  return {};
}

namespace {

// The folder as a player knows it, "Pictures/Lip Studio": its own name and its parent's. The whole
// path goes to the log; on the screen it would run over the share bar.
std::string FolderName(const std::filesystem::path& folder) {
  const std::filesystem::path parent = folder.parent_path().filename();
  const std::string own = folder.filename().string();
  return parent.empty() || parent == "/" ? own : parent.string() + "/" + own;
}

}  // namespace

void DesktopShareSheet::Share(const ShareRequest& request) {
  requests_.push_back(request);
  lastCopy_.clear();
  LogInfo("share sheet: {} file(s), subject \"{}\"", request.files.size(), request.subject);
  if (request.files.empty()) return;
  const std::filesystem::path folder = PicturesFolder();
  std::string error = folder.empty() ? "no pictures folder (HOME is not set)" : "";
  std::error_code ec;
  if (error.empty() && !std::filesystem::is_regular_file(request.files.front(), ec))
    error = "the picture is missing";
  if (error.empty()) lastCopy_ = CopyInto(request.files.front(), folder, error);
  Toast* toast = Engine::CurrentOrNull() ? &Toast::Get() : nullptr;
  if (lastCopy_.empty()) {
    LogWarning("share sheet: picture not saved in {}: {}", folder.string(), error);
    if (toast) toast->Show("Could not save your picture in\n" + FolderName(folder) + "\n(" + error + ")");
    return;
  }
  LogInfo("share sheet: picture saved as {}", lastCopy_.string());
  if (toast) toast->Show("Picture saved in " + FolderName(folder) + "\nas " + lastCopy_.filename().string());
  GetDevice().OpenFolder(folder);
}

namespace {
std::unique_ptr<ShareSheet>& Slot() {
  static std::unique_ptr<ShareSheet> sheet;
  return sheet;
}
}  // namespace

ShareSheet& GetShareSheet() {
  if (!Slot()) Slot() = std::make_unique<DesktopShareSheet>();
  return *Slot();
}
void SetShareSheet(std::unique_ptr<ShareSheet> sheet) { Slot() = std::move(sheet); }

}  // namespace lip
