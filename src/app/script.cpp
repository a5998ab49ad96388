#include "app/script.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "app/hint_hand.h"
#include "platform/core/file_bytes.h"
#include "platform/core/log.h"
#include "platform/device/application_events.h"
#include "platform/device/screen_capture.h"
#include "platform/render/camera.h"
#include "platform/render/screen_rect.h"
#include "platform/ui/input.h"

namespace lip {
namespace {

using nlohmann::json;

constexpr double kDefaultSceneTimeout = 10;
// Steps are a few levels deep; anything deeper is not a script, and printing it would recurse as deep.
constexpr int kMaxDepth = 16;
constexpr size_t kMaxShownStep = 80;
// A pinch's two fingers start this many pixels apart; their ids are apart from the one finger's.
constexpr float kPinchSpan = 200;
constexpr int kPinchFingers[2] = {101, 102};

// A step as the error message shows it: its JSON, cut short.
std::string Shown(const json& step) {
  // Bytes that are not valid UTF-8 are replaced, as dump would otherwise throw while an error is
  // being reported. A longer text keeps 77 characters, and the dots bring it to 80.
  std::string text = step.dump(-1, ' ', false, json::error_handler_t::replace);
  if (text.size() > kMaxShownStep) text = text.substr(0, kMaxShownStep - 3) + "...";
  return text;
}

// Refuses every key of `j` that is not in `known` (a JSON object), naming the first stranger.
bool OnlyKeys(const json& j, const std::vector<std::string_view>& known, std::string_view what,
              std::string& why) {
  for (const auto& [key, value] : j.items()) {
    if (std::find(known.begin(), known.end(), key) != known.end()) continue;
    std::string list;
    for (std::string_view k : known) list += fmt::format("{}\"{}\"", list.empty() ? "" : ", ", k);
    why = fmt::format("unknown key \"{}\" ({} takes {})", key, what, list);
    return false;
  }
  return true;
}

// A missing key is fine and leaves out at its default; false means that the key is there but holds
// no number.
bool Number(const json& j, const char* key, float& out) {
  if (!j.contains(key)) return true;
  if (!j[key].is_number()) return false;
  out = j[key].get<float>();
  return true;
}

bool ReadPosition(const json& j, ScriptPosition& p, std::string& why) {
  if (!j.is_object()) {
    why = "a position must be {\"x\", \"y\"}, {\"node\"} or {\"hint\": true}";
    return false;
  }
  if (j.contains("hint")) {
    if (j["hint"] != true) {
      why = "\"hint\" must be true";
      return false;
    }
    p.hint = true;
    return OnlyKeys(j, {"hint"}, "a position of the hand", why);
  }
  if (j.contains("node")) {
    if (!j["node"].is_string() || j["node"].get<std::string>().empty()) {
      why = "\"node\" must be a node path";
      return false;
    }
    p.node = j["node"].get<std::string>();
    if (!Number(j, "u", p.u) || !Number(j, "v", p.v) || !Number(j, "dx", p.dx) || !Number(j, "dy", p.dy)) {
      why = "\"u\", \"v\", \"dx\" and \"dy\" must be numbers";
      return false;
    }
    return OnlyKeys(j, {"node", "u", "v", "dx", "dy"}, "a position on a node", why);
  }
  if (!j.contains("x") || !j.contains("y") || !j["x"].is_number() || !j["y"].is_number()) {
    why = "a position needs numbers \"x\" and \"y\", or a \"node\"";
    return false;
  }
  p.screen = Vec2{j["x"].get<float>(), j["y"].get<float>()};
  return OnlyKeys(j, {"x", "y"}, "a position on the screen", why);
}

// The reading of one step kind: its own key's value `v`, and the whole step `j` for the keys it
// may add.
using StepReader = bool (*)(const json& v, const json& j, ScriptStep& s, std::string& why);

// A non-empty text: a scene name, a node path or a file.
bool Text(const json& v, const char* key, ScriptStep& s, std::string& why) {
  if (!v.is_string() || v.get<std::string>().empty()) {
    why = fmt::format("\"{}\" must be a non-empty text", key);
    return false;
  }
  s.text = v.get<std::string>();
  return true;
}

// The seconds of an added key (a wait's timeout, the hand's watch), 10 s when it is left out.
bool Seconds(const json& j, const char* key, ScriptStep& s, std::string& why) {
  s.seconds = kDefaultSceneTimeout;
  if (!j.contains(key)) return true;
  if (!j[key].is_number() || j[key].get<double>() < 0) {
    why = fmt::format("\"{}\" must be seconds (0 or more)", key);
    return false;
  }
  s.seconds = j[key].get<double>();
  return true;
}

bool ReadFrames(const json& j, ScriptStep& s, std::string& why) {
  if (!j.contains("frames")) return true;
  const json& f = j["frames"];
  if (!f.is_number_integer() || f.get<int64_t>() < 1 || f.get<int64_t>() > std::numeric_limits<int>::max()) {
    why = "\"frames\" must be a whole number, 1 or more";
    return false;
  }
  s.frames = static_cast<int>(f.get<int64_t>());
  return true;
}

// Every step kind: its key, the keys it may add (besides "while" and "unless"), and its reading.
struct StepKind {
  const char* key;
  ScriptStep::Kind kind;
  std::vector<std::string_view> added;
  StepReader read;
};

// The optional end point of a two-finger or right-button move.
bool ReadTo(const json& j, ScriptStep& s, std::string& why) {
  if (!j.contains("to")) return true;
  s.hasTo = true;
  return ReadPosition(j["to"], s.to, why);
}

const StepKind kStepKinds[] = {
    {"wait",
     ScriptStep::kWait,
     {},
     [](const json& v, const json&, ScriptStep& s, std::string& why) {
       if (!v.is_number() || v.get<double>() < 0) {
         why = "\"wait\" must be seconds (0 or more)";
         return false;
       }
       s.seconds = v.get<double>();
       return true;
     }},
    {"waitScene",
     ScriptStep::kWaitScene,
     {"timeout"},
     [](const json& v, const json& j, ScriptStep& s, std::string& why) {
       return Seconds(j, "timeout", s, why) && Text(v, "waitScene", s, why);
     }},
    {"down",
     ScriptStep::kDown,
     {},
     [](const json& v, const json&, ScriptStep& s, std::string& why) {
       return ReadPosition(v, s.position, why);
     }},
    {"move",
     ScriptStep::kMove,
     {"frames"},
     [](const json& v, const json& j, ScriptStep& s, std::string& why) {
       return ReadFrames(j, s, why) && ReadPosition(v, s.position, why);
     }},
    {"up",
     ScriptStep::kUp,
     {},
     [](const json& v, const json&, ScriptStep&, std::string& why) {
       if (v.is_object() && v.empty()) return true;
       why = "\"up\" must be {}";
       return false;
     }},
    {"tap",
     ScriptStep::kTap,
     {},
     [](const json& v, const json&, ScriptStep& s, std::string& why) {
       return ReadPosition(v, s.position, why);
     }},
    {"pinch",
     ScriptStep::kPinch,
     {"scale", "to", "frames"},
     [](const json& v, const json& j, ScriptStep& s, std::string& why) {
       if (!Number(j, "scale", s.scale) || !(s.scale > 0)) {
         why = "\"scale\" must be a number above 0";
         return false;
       }
       return ReadFrames(j, s, why) && ReadTo(j, s, why) && ReadPosition(v, s.position, why);
     }},
    {"wheel",
     ScriptStep::kWheel,
     {"notches"},
     [](const json& v, const json& j, ScriptStep& s, std::string& why) {
       if (!Number(j, "notches", s.scale)) {
         why = "\"notches\" must be a number";
         return false;
       }
       return ReadPosition(v, s.position, why);
     }},
    {"rightDrag",
     ScriptStep::kRightDrag,
     {"to", "frames"},
     [](const json& v, const json& j, ScriptStep& s, std::string& why) {
       if (!j.contains("to")) {
         why = "a \"rightDrag\" step needs \"to\"";
         return false;
       }
       return ReadFrames(j, s, why) && ReadTo(j, s, why) && ReadPosition(v, s.position, why);
     }},
    {"back",
     ScriptStep::kBack,
     {},
     [](const json& v, const json&, ScriptStep&, std::string& why) {
       if (v == true) return true;
       why = "\"back\" must be true";
       return false;
     }},
    {"key",
     ScriptStep::kKey,
     {},
     [](const json& v, const json&, ScriptStep& s, std::string& why) { return Text(v, "key", s, why); }},
    {"focus",
     ScriptStep::kFocus,
     {},
     [](const json& v, const json&, ScriptStep& s, std::string& why) {
       if (!v.is_boolean()) {
         why = "\"focus\" must be true or false";
         return false;
       }
       s.focused = v.get<bool>();
       return true;
     }},
    {"screenshot",
     ScriptStep::kScreenshot,
     {},
     [](const json& v, const json&, ScriptStep& s, std::string& why) {
       return Text(v, "screenshot", s, why);
     }},
    {"dump",
     ScriptStep::kDump,
     {},
     [](const json& v, const json&, ScriptStep& s, std::string& why) { return Text(v, "dump", s, why); }},
    {"waitHint",
     ScriptStep::kWaitHint,
     {"timeout"},
     [](const json& v, const json& j, ScriptStep& s, std::string& why) {
       if (v != true) {
         why = "\"waitHint\" must be true";
         return false;
       }
       return Seconds(j, "timeout", s, why);
     }},
    {"waitShown",
     ScriptStep::kWaitShown,
     {"timeout"},
     [](const json& v, const json& j, ScriptStep& s, std::string& why) {
       return Text(v, "waitShown", s, why) && Seconds(j, "timeout", s, why);
     }},
    {"dragHint",
     ScriptStep::kDragHint,
     {"watch"},
     [](const json& v, const json& j, ScriptStep& s, std::string& why) {
       if (v != true && v != "again") {
         why = "\"dragHint\" must be true or \"again\"";
         return false;
       }
       s.again = v == "again";
       return Seconds(j, "watch", s, why);
     }},
};

bool ReadStep(const json& j, ScriptStep& s, std::string& why) {
  if (!j.is_object()) {
    why = "a step must be an object";
    return false;
  }
  const StepKind* kind = nullptr;
  for (const StepKind& k : kStepKinds) {
    if (!j.contains(k.key)) continue;
    if (kind) {
      why = fmt::format("a step is one kind, not both \"{}\" and \"{}\"", kind->key, k.key);
      return false;
    }
    kind = &k;
  }
  if (!kind) {
    std::string list;
    for (const StepKind& k : kStepKinds) list += fmt::format("{}{}", list.empty() ? "" : ", ", k.key);
    why = fmt::format("unknown step (one of {})", list);
    return false;
  }
  std::vector<std::string_view> known{kind->key};
  known.insert(known.end(), kind->added.begin(), kind->added.end());
  known.push_back("while");
  known.push_back("unless");
  if (!OnlyKeys(j, known, fmt::format("a \"{}\" step", kind->key), why)) return false;
  for (auto [key, path] : {std::pair{"while", &s.whileShown}, std::pair{"unless", &s.unlessShown}}) {
    if (!j.contains(key)) continue;
    if (!j[key].is_string() || j[key].get<std::string>().empty()) {
      why = fmt::format("\"{}\" must be a node path", key);
      return false;
    }
    *path = j[key].get<std::string>();
  }
  s.kind = kind->kind;
  return kind->read(j[kind->key], j, s, why);
}

}  // namespace

// On failure error is set and no steps are returned, not even the valid ones before the bad step.
// Step numbers count from 1, the same way as the runner's messages.
std::optional<Script> Script::Parse(std::string_view text, std::string& error) {
  bool tooDeep = false;
  // Returning false drops the value that is too deep and lets the parse go on, so the result would
  // look like a valid script with parts absent. The flag records that this happened.
  json::parser_callback_t depthCheck = [&tooDeep](int depth, json::parse_event_t, json&) {
    if (depth > kMaxDepth) tooDeep = true;
    return depth <= kMaxDepth;
  };
  // The last argument turns exceptions off; a syntax error then yields a discarded value.
  json j = json::parse(text, depthCheck, false);
  if (j.is_discarded()) {
    error = "the script is not JSON";
    return std::nullopt;
  }
  if (tooDeep) {
    error = fmt::format("the script nests deeper than {} levels", kMaxDepth);
    return std::nullopt;
  }
  if (!j.is_array()) {
    error = "a script is a JSON array of steps";
    return std::nullopt;
  }
  Script script;
  for (size_t i = 0; i < j.size(); ++i) {
    ScriptStep step;
    std::string why;
    if (!ReadStep(j[i], step, why)) {
      error = fmt::format("step {} ({}): {}", i + 1, Shown(j[i]), why);
      return std::nullopt;
    }
    script.steps.push_back(std::move(step));
  }
  return script;
}

std::optional<Script> Script::Load(const std::filesystem::path& file, std::string& error) {
  std::vector<uint8_t> bytes;
  if (!ReadFileBytes(file, bytes, uint64_t{16} << 20)) {
    error = fmt::format("cannot read the script {}", file.string());
    return std::nullopt;
  }
  // Parse only views the bytes, which live until this function returns. Its message gets the file
  // name put in front.
  auto script = Parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), error);
  if (!script) error = fmt::format("{}: {}", file.string(), error);
  return script;
}

// Keeps the first message; later failures do not replace it. It uses the current index, so it has
// to be called before Next.
void ScriptRunner::Fail(std::string message) {
  if (error_.empty()) error_ = fmt::format("script step {}: {}", index_ + 1, message);
}

// A frame count of 0 is what marks the first frame of a step, so every change of step must go
// through here.
void ScriptRunner::Next() {
  ++index_;
  frame_ = 0;
}

// Gives a point in screen pixels, or records the failure and returns nothing. Callers must then
// send no input.
std::optional<Vec2> ScriptRunner::Resolve(const ScriptPosition& p) {
  if (p.screen) return *p.screen;
  if (p.hint) {
    if (auto hand = ShownHintHand(engine_)) return hand->fingertip;
    Fail(fmt::format("no pointing hand is shown in scene \"{}\"", engine_.activeSceneName()));
    return std::nullopt;
  }
  Node* node = engine_.FindNode(p.node);
  if (!node) {
    Fail(fmt::format("node \"{}\" not found in scene \"{}\"", p.node, engine_.activeSceneName()));
    return std::nullopt;
  }
  // u and v are fractions of the node's screen rectangle, dx and dy offsets in the node's own
  // units. For a rectangle at (100, 200) of 300 x 60 and a scale of 2, u = v = 0.5 with dx = 10
  // and dy = 0 gives (270, 230).
  const Rect r = ScreenRectOf(*node);
  const Vec2 pixelsPerUnit = MappingOf(*node).scale;
  return Vec2{r.x + p.u * r.w + p.dx * pixelsPerUnit.x, r.y + p.v * r.h + p.dy * pixelsPerUnit.y};
}

bool ScriptRunner::Shown(const std::string& path) const {
  const Node* n = engine_.FindNode(path);
  return n && n->activeInHierarchy();
}

// Called once per frame while watching. It collects a fingertip for each pressed frame and returns
// true once, in the frame where a press of at least two points has ended.
bool ScriptRunner::WatchHand() {
  // The hand shrinks a little while it presses: what it does pressed is the gesture. A press
  // already under way when the watch starts is not taken (its start is unseen); the next one is.
  const auto hand = ShownHintHand(engine_);
  const bool seenBefore = handSize_ > 0;
  // The largest size seen stands for the hand at rest. If that is 100, a width of 96 counts as
  // pressed and 98 does not. A hand that disappears counts as released.
  if (hand) handSize_ = std::max(handSize_, hand->size);
  const bool pressed = hand && seenBefore && hand->size < handSize_ * 0.97f;
  if (pressed) {
    watched_.push_back(hand->fingertip);
    return false;
  }
  // A copy stays in gesture_ after the replay, for later "again" steps. A press with a single
  // point is dropped.
  if (watched_.size() >= 2) {
    gesture_ = watched_;
    watched_.clear();
    return true;
  }
  watched_.clear();
  return false;
}

void ScriptRunner::BeforeFrame() {
  if (finished()) return;
  const ScriptStep& s = script_.steps[index_];
  Input& input = engine_.Module<Input>();
  const bool first = frame_ == 0;
  if (first) {
    started_ = engine_.time().realtime;
    skipped_ =
        (!s.whileShown.empty() && !Shown(s.whileShown)) || (!s.unlessShown.empty() && Shown(s.unlessShown));
  }
  if (skipped_) return;
  switch (s.kind) {
    case ScriptStep::kWait:
    case ScriptStep::kWaitScene:
    case ScriptStep::kWaitHint:
    case ScriptStep::kWaitShown:
    case ScriptStep::kDump: break;
    case ScriptStep::kDragHint:
      if (first) {
        replaying_ = s.again;
        replay_ = 0;
        watched_.clear();
        handSize_ = 0;
        if (s.again && gesture_.empty()) Fail("no pointing hand's gesture was seen before");
      }
      if (!replaying_) break;
      if (!s.whileShown.empty() && !Shown(s.whileShown)) {
        // What the gesture was for is done: the finger lifts and the step ends.
        if (down_) input.FingerUp(0, finger_);
        down_ = false;
        replay_ = gesture_.size() + 1;
        break;
      }
      // One point of the gesture per frame, as the hand moved; the finger lifts after the last.
      if (replay_ < gesture_.size()) {
        finger_ = gesture_[replay_];
        if (replay_ == 0) {
          input.FingerDown(0, finger_);
        } else {
          input.FingerMove(0, finger_);
        }
        down_ = true;
      } else {
        input.FingerUp(0, finger_);
        down_ = false;
      }
      ++replay_;
      break;
    case ScriptStep::kDown:
      if (auto p = Resolve(s.position)) {
        input.FingerDown(0, *p);
        finger_ = *p;
        down_ = true;
      }
      break;
    case ScriptStep::kMove:
      if (first) {
        auto p = Resolve(s.position);
        if (!p) return;
        from_ = finger_;
        to_ = *p;
      }
      finger_ = Vec2{Lerp(from_.x, to_.x, static_cast<float>(frame_ + 1) / s.frames),
                     Lerp(from_.y, to_.y, static_cast<float>(frame_ + 1) / s.frames)};
      if (down_) input.FingerMove(0, finger_);
      break;
    case ScriptStep::kUp:
      if (down_) input.FingerUp(0, finger_);
      down_ = false;
      break;
    case ScriptStep::kTap:
      if (first) {
        auto p = Resolve(s.position);
        if (!p) return;
        finger_ = *p;
        input.FingerDown(0, finger_);
      } else {
        input.FingerUp(0, finger_);
      }
      down_ = false;
      break;
    case ScriptStep::kPinch: {
      // Two fingers of their own (the one finger of the other steps is left as it is), side by
      // side across the point, spreading (or closing) by `scale` as their middle goes to `to`.
      if (first) {
        auto p = Resolve(s.position);
        if (!p) return;
        from_ = *p;
        to_ = *p;
        if (s.hasTo) {
          auto q = Resolve(s.to);
          if (!q) return;
          to_ = *q;
        }
      }
      const float t = static_cast<float>(frame_) / static_cast<float>(s.frames);
      const Vec2 mid{Lerp(from_.x, to_.x, t), Lerp(from_.y, to_.y, t)};
      const float half = kPinchSpan / 2 * Lerp(1.0f, s.scale, t);
      const Vec2 a{mid.x - half, mid.y}, b{mid.x + half, mid.y};
      if (frame_ == 0) {
        input.FingerDown(kPinchFingers[0], a);
        input.FingerDown(kPinchFingers[1], b);
      } else if (frame_ < s.frames) {
        input.FingerMove(kPinchFingers[0], a);
        input.FingerMove(kPinchFingers[1], b);
      } else {
        input.FingerUp(kPinchFingers[0], a);
        input.FingerUp(kPinchFingers[1], b);
      }
      break;
    }
    case ScriptStep::kWheel:
      if (auto p = Resolve(s.position)) input.Wheel(*p, s.scale);
      break;
    case ScriptStep::kRightDrag: {
      if (first) {
        auto p = Resolve(s.position);
        auto q = p ? Resolve(s.to) : std::nullopt;
        if (!q) return;
        from_ = *p;
        to_ = *q;
      }
      const float t0 = static_cast<float>(frame_) / static_cast<float>(s.frames);
      const float t1 = static_cast<float>(frame_ + 1) / static_cast<float>(s.frames);
      input.RightDrag(Vec2{(to_.x - from_.x) * (t1 - t0), (to_.y - from_.y) * (t1 - t0)});
      break;
    }
    case ScriptStep::kBack: input.PressBack(); break;
    case ScriptStep::kFocus: {
      // As the window does when the player switches away: fingers lifted, the game paused.
      Application& app = engine_.Module<Application>();
      if (!s.focused) {
        input.CancelAll();
        app.SetFocused(false);
        app.SetPaused(true);
      } else {
        app.SetPaused(false);
        app.SetFocused(true);
      }
      break;
    }
    case ScriptStep::kKey:
      if (!key || !key(s.text)) Fail(fmt::format("the key \"{}\" cannot be pressed here", s.text));
      break;
    case ScriptStep::kScreenshot: {
      std::string path = s.text;
      engine_.Module<ScreenCapture>().RequestCapture(path, [this, path](bool written) {
        if (written) {
          LogInfo("Screenshot {}", path);
        } else {
          ++failedScreenshots_;
          LogError("Screenshot {} was not written", path);
        }
      });
      break;
    }
  }
}

void ScriptRunner::AfterFrame() {
  if (finished()) return;
  const ScriptStep& s = script_.steps[index_];
  ++frame_;
  if (skipped_) {
    skipped_ = false;
    Next();
    return;
  }
  const double elapsed = engine_.time().realtime - started_;
  switch (s.kind) {
    case ScriptStep::kWait:
      // A hair of slack: sixty steps of 1/60 s add up to a little less than one second.
      if (elapsed + 1e-6 >= s.seconds) Next();
      break;
    case ScriptStep::kWaitScene:
      WaitFor(engine_.activeSceneName() == s.text, elapsed, s.seconds, [&] {
        return fmt::format("scene \"{}\" was not loaded within {} s (the scene is \"{}\")", s.text, s.seconds,
                           engine_.activeSceneName());
      });
      break;
    case ScriptStep::kMove:
      if (frame_ >= s.frames) Next();
      break;
    case ScriptStep::kTap:
      if (frame_ >= 2) Next();
      break;
    case ScriptStep::kPinch:
      if (frame_ > s.frames) Next();
      break;
    case ScriptStep::kRightDrag:
      if (frame_ >= s.frames) Next();
      break;
    case ScriptStep::kDump:
      if (!dump || !dump(s.text)) Fail(fmt::format("the state dump {} was not written", s.text));
      Next();
      break;
    case ScriptStep::kWaitShown:
      WaitFor(Shown(s.text), elapsed, s.seconds, [&] {
        return fmt::format("\"{}\" was not shown within {} s in scene \"{}\"", s.text, s.seconds,
                           engine_.activeSceneName());
      });
      break;
    case ScriptStep::kWaitHint:
      WaitFor(ShownHintHand(engine_).has_value(), elapsed, s.seconds, [&] {
        return fmt::format("no pointing hand showed within {} s in scene \"{}\"", s.seconds,
                           engine_.activeSceneName());
      });
      break;
    case ScriptStep::kDragHint:
      if (replaying_) {
        if (replay_ > gesture_.size()) {
          replaying_ = false;
          replay_ = 0;
          Next();
        }
      } else if (WatchHand()) {
        replaying_ = true;
        replay_ = 0;
      } else if (elapsed > s.seconds) {
        Fail(fmt::format("the pointing hand made no gesture within {} s in scene \"{}\"", s.seconds,
                         engine_.activeSceneName()));
      }
      break;
    default: Next(); break;
  }
}

}  // namespace lip
