// The local stand-in of the remote config and remote settings services reads its values from a
// JSON file named on the command line. The program stores the file here; the services read it.
#pragma once

#include <filesystem>

namespace lip {

// Empty when no file was given (the services then use their defaults).
const std::filesystem::path& RemoteValuesFile();
void SetRemoteValuesFile(std::filesystem::path file);

}  // namespace lip
