// Writing the generators' outputs: through a temporary file and a rename, so an interrupted run or
// a reader at the wrong moment never sees half a file under the final name.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace lip::text_files {

// Writes `size` bytes to `file`, making its folder; false with the reason in *error.
inline bool WriteFileAtomically(const std::filesystem::path& file, const void* data, size_t size,
                                std::string* error) {
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  const std::filesystem::path tmp = file.string() + ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!out.flush()) {
      *error = "cannot write " + tmp.string();
      return false;
    }
  }
  std::filesystem::rename(tmp, file, ec);
  if (ec) {
    *error = "cannot rename " + tmp.string() + ": " + ec.message();
    return false;
  }
  return true;
}

// As above, but leaves a file that already holds exactly `text` alone, so an unchanged run touches
// nothing; `written` (when given) tells whether the file was written.
inline bool WriteTextIfChanged(const std::filesystem::path& file, const std::string& text, std::string* error,
                               bool* written = nullptr) {
  if (written) *written = false;
  {
    std::ifstream in(file, std::ios::binary);
    if (in) {
      std::ostringstream old;
      old << in.rdbuf();
      if (old.str() == text) return true;
    }
  }
  if (!WriteFileAtomically(file, text.data(), text.size(), error)) return false;
  if (written) *written = true;
  return true;
}

}  // namespace lip::text_files
