#include "app/state_dump.h"

#include "app/hint_hand.h"
#include "platform/core/file_bytes.h"
#include "platform/core/log.h"
#include "platform/render/screen_rect.h"
#include "platform/services/analytics.h"
#include "platform/services/services.h"

namespace lip {
namespace {

using nlohmann::json;

// Appends to one flat array, each parent before its children, so the tree's shape is carried by
// the paths. Inactive nodes are not filtered out here; the two active flags tell them apart.
void AddNodes(const Node& node, json& out) {
  const Vec3 p = node.position();
  const Rect r = ScreenRectOf(node);
  out.push_back({{"path", node.Path()},
                 {"activeSelf", node.activeSelf()},
                 {"activeInHierarchy", node.activeInHierarchy()},
                 {"position", {p.x, p.y, p.z}},
                 {"screenRect", {r.x, r.y, r.w, r.h}}});
  for (const auto& child : node.children()) AddNodes(*child, out);
}

}  // namespace

json StateDump(const Engine& engine) {
  // The store's writer has had its turn at every change, so a dump shows what waits for the disk
  // whatever the timing of the run.
  GetPrefs().SettleAll();
  json dump;
  dump["scene"] = {{"name", engine.activeSceneName()}, {"buildIndex", engine.activeSceneIndex()}};
  dump["frame"] = engine.time().frameCount;
  dump["time"] = engine.time().time;
  dump["realtime"] = engine.time().realtime;
  json prefs = json::object();
  for (const PrefEntry& e : GetPrefs().Entries())
    std::visit([&](const auto& v) { prefs[e.key] = v; }, e.value);
  dump["prefs"] = std::move(prefs);
  dump["prefsUnsaved"] = GetPrefs().unsaved();
  dump["analytics"] = GetAnalytics().events();
  dump["log"] = RecentLogLines();
  json nodes = json::array();
  for (Node* root : engine.Roots()) AddNodes(*root, nodes);
  dump["nodes"] = std::move(nodes);
  // The pointing hands a player sees now, and where their fingertips are.
  json hints = json::array();
  for (const HintHand& h : ShownHintHands(engine))
    hints.push_back({{"path", h.path}, {"fingertip", {h.fingertip.x, h.fingertip.y}}, {"size", h.size}});
  dump["hints"] = std::move(hints);
  return dump;
}

bool WriteStateDump(const Engine& engine, const std::filesystem::path& file) {
  // Text from the game (keys, log lines) may hold bytes that are not UTF-8; they are replaced.
  const std::string text = StateDump(engine).dump(2, ' ', false, json::error_handler_t::replace) + "\n";
  if (!WriteFileBytes(file, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()))) {
    LogError("State dump {} was not written", file.string());
    return false;
  }
  return true;
}

}  // namespace lip
