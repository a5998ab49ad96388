// The photo's side of the screen capture: the file name, the request, and the routine both photo
// components run. Requests go to the front end's screen capture (the drawn frame, written as PNG
// off the main thread) unless a test installs its own.
#pragma once

#include <filesystem>
#include <functional>

#include "platform/core/routine.h"

namespace lip {
class Node;
}

namespace lip::photo {

inline constexpr const char* kPhotoFile = "screenshotmygame.png";

// Writes the picture of the frame being drawn to `path`, at the screen's own resolution, and runs
// `written` once the file is there (a capture a test installed reports nothing).
using CaptureRequest = std::function<void(const std::filesystem::path& path)>;
void SetScreenCapture(CaptureRequest request);
void RequestScreenCapture(const std::filesystem::path& path, std::function<void()> written = {});

// The persistent data folder + "/screenshotmygame.png".
std::filesystem::path PhotoPath();

// The photo frames' buttons are told apart by the element just pressed (or nullptr).
Node* SelectedElement();

// Capture, wait for the end of the frame, wait 1.5 s of real time, then `then`. The photo joins
// the gallery once it is written.
Routine TakeScreenshot(std::function<void()> then);

}  // namespace lip::photo
