// The photo's side of the screen capture: the file name, the request, and the routine both photo
// components run. Requests go to the front end's screen capture (the drawn frame, written as PNG
// off the main thread) unless a test installs its own.
#pragma once

#include <filesystem>
#include <functional>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/device/screen_capture.h"

namespace lip {
class Node;
}

namespace lip::photo {

inline constexpr const char* kPhotoFile = "screenshotmygame.png";

// Writes the picture of the frame being drawn to `path`, at the screen's own resolution, and runs
// `written` once the file is there (a capture a test installed reports nothing).
using CaptureRequest = std::function<void(const std::filesystem::path& path)>;
void SetScreenCapture(CaptureRequest request);
// `subject`: what the picture shows (none: the whole screen).
void RequestScreenCapture(const std::filesystem::path& path, std::function<void()> written = {},
                          ScreenCapture::Subject subject = {});

// A photo shows the look, not the game: only what is drawn under the `shows` nodes, and of that
// neither what is under `leavesOut`, nor a sticker's edit frame and handles, nor a button (the
// frame's own before-and-after), nor particles.
ScreenCapture::Subject PhotoSubject(std::vector<Handle<Node>> shows,
                                    std::vector<Handle<Node>> leavesOut = {});

// The persistent data folder + "/screenshotmygame.png".
std::filesystem::path PhotoPath();

// The photo frames' buttons are told apart by the element just pressed (or nullptr).
Node* SelectedElement();

// Capture (of `subject`, none: the whole screen), wait for the end of the frame, wait 1.5 s of
// real time, then `then`. The photo joins the gallery once it is written.
Routine TakeScreenshot(std::function<void()> then, ScreenCapture::Subject subject = {});

}  // namespace lip::photo
