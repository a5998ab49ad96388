#include "platform/services/share_sheet.h"

#include <system_error>

#include <fmt/format.h>

#include "platform/core/engine.h"
#include "platform/core/file_bytes.h"
#include "platform/core/log.h"
#include "platform/device/device.h"
#include "platform/services/services_state.h"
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
  const std::filesystem::path base = Device::PicturesFolder();
  return base.empty() ? base : base / kSubfolder;
}

std::filesystem::path DesktopShareSheet::CopyInto(const std::filesystem::path& picture,
                                                  const std::filesystem::path& folder, std::string& error) {
  // Another copy of the game (another data folder) may be sharing into this folder now: only the
  // unfinished copies of runs that ended are removed.
  RemoveLeftTemporaryFiles(folder, kFilePrefix, true);
  const auto copy = CopyIntoNewFile(
      picture, folder, [](uint64_t n) { return fmt::format("{}{}.png", kFilePrefix, n); }, 1, kLastNumber,
      error);
  return copy ? copy->path : std::filesystem::path();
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
  if (error.empty()) {
    LogDebug("share sheet: copying the picture into {}", folder.string());
    lastCopy_ = CopyInto(request.files.front(), folder, error);
  }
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
std::unique_ptr<ShareSheet>& Slot() { return ServicesShared().shareSheet; }
}  // namespace

ShareSheet& GetShareSheet() {
  if (!Slot()) Slot() = std::make_unique<DesktopShareSheet>();
  return *Slot();
}
void SetShareSheet(std::unique_ptr<ShareSheet> sheet) { Slot() = std::move(sheet); }

}  // namespace lip
