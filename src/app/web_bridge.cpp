// The browser build's questions from its page (and the page's tests): where a node is on the
// screen, where the pointing hand points, the whole state dump; and a value stored as the game does. Each
// answer is JSON text, valid until the next question.
#if defined(__EMSCRIPTEN__)

#include <emscripten.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/hint_hand.h"
#include "app/program_state.h"
#include "app/state_dump.h"
#include "platform/core/engine.h"
#include "platform/core/file_bytes.h"
#include "platform/core/log.h"
#include "platform/core/node.h"
#include "platform/device/pref_store.h"
#include "platform/render/screen.h"
#include "platform/render/screen_rect.h"
#include "platform/services/services.h"
#include "platform/services/share_sheet.h"
#include "platform/ui/toast.h"

extern "C" {
// web/library_lipstudio.js: the browser's share sheet with the picture as a file where it has one,
// else the picture downloaded. 1: shared or downloaded, 0: neither could start.
int lip_web_share(const uint8_t* bytes, int size, const char* name, const char* subject, const char* text);
}

namespace {

// The phone's share sheet in the browser: the picture handed to the Web Share API, or downloaded.
class WebShareSheet final : public lip::ShareSheet {
 public:
  void Share(const lip::ShareRequest& request) override {
    lip::LogInfo("share sheet: {} file(s), subject \"{}\"", request.files.size(), request.subject);
    std::vector<uint8_t> bytes;
    if (!request.files.empty() && !lip::ReadFileBytes(request.files.front(), bytes)) {
      lip::LogWarning("share sheet: the picture {} cannot be read", request.files.front().string());
      return;
    }
    const std::string name = request.files.empty() ? "" : "Lip Studio.png";
    if (!lip_web_share(bytes.data(), static_cast<int>(bytes.size()), name.c_str(), request.subject.c_str(),
                       request.text.c_str()))
      lip::LogWarning("share sheet: the browser can neither share nor download the picture");
  }
};

std::string& Answer() { return lip::ProgramShared().webReply; }

const char* Reply(const nlohmann::json& j) {
  Answer() = j.dump();
  return Answer().c_str();
}

}  // namespace

namespace lip {
void InstallWebShareSheet() { SetShareSheet(std::make_unique<WebShareSheet>()); }
}  // namespace lip

// {"scene", "screen": [w, h], "node": {"shown", "rect": [x, y, w, h]} or null, "hint": [x, y, size] or
// null}, in screen pixels with the origin bottom-left.
extern "C" EMSCRIPTEN_KEEPALIVE const char* lip_web_where(const char* path) {
  lip::Engine& engine = lip::Engine::Current();
  nlohmann::json j;
  j["scene"] = engine.activeSceneName();
  j["screen"] = {lip::Screen::width(), lip::Screen::height()};
  j["node"] = nullptr;
  if (path && *path) {
    if (const lip::Node* node = engine.FindNode(path)) {
      const lip::Rect r = lip::ScreenRectOf(*node);
      j["node"] = {{"shown", node->activeInHierarchy()}, {"rect", {r.x, r.y, r.w, r.h}}};
    }
  }
  j["hint"] = nullptr;
  if (auto hand = lip::ShownHintHand(engine)) j["hint"] = {hand->fingertip.x, hand->fingertip.y, hand->size};
  return Reply(j);
}

// A value written through the game's store, as the game writes its own (the storage tests).
extern "C" EMSCRIPTEN_KEEPALIVE void lip_web_store_int(const char* key, int value) {
  lip::GetPrefs().SetInt(key, value);
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* lip_web_dump() {
  return Reply(lip::StateDump(lip::Engine::Current()));
}

#endif
