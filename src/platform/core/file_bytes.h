// Whole files as bytes, for the decoders of pictures and sounds and for captures.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

namespace lip {

// A missing or unreadable file, or one larger than maxBytes, logs one line and gives false.
bool ReadFileBytes(const std::filesystem::path& path, std::vector<uint8_t>& out,
                   uint64_t maxBytes = uint64_t{256} << 20);
// Writes a temporary file beside the target and renames it over the target, so a reader never sees
// half a file and a failed write leaves the old file as it was. Logs and gives false on failure.
bool WriteFileBytes(const std::filesystem::path& path, std::span<const uint8_t> bytes);

}  // namespace lip
