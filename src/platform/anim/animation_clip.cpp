#include "platform/anim/animation_clip.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <utility>

#include "platform/core/component.h"
#include "platform/core/log.h"
#include "platform/core/node.h"
#include "platform/render/renderer.h"
#include "platform/scene/shared_resources.h"

namespace lip {

namespace {

using nlohmann::json;

// ReadTrack matches these names exactly and rejects a track whose property is not listed. A new
// property needs an entry here and its own case in both ReadKeyValue and Sample.
constexpr std::array<std::pair<ClipProperty, const char*>, 7> kProperties{{
    {ClipProperty::kPosition, "position"},
    {ClipProperty::kLocalPosition, "localPosition"},
    {ClipProperty::kScale, "scale"},
    {ClipProperty::kRotationZ, "rotationZ"},
    {ClipProperty::kColor, "color"},
    {ClipProperty::kAlpha, "alpha"},
    {ClipProperty::kActive, "active"},
}};

using detail::Fail;

// Packs each kind of value into the same four floats: vectors use slots 0 to 2, single numbers
// slot 0, colours all four as r, g, b, a, and a flag is 1 or 0 in slot 0. Sample must unpack them
// by the same layout.
bool ReadKeyValue(ClipProperty p, const json& j, ClipKey& key, std::string* error) {
  switch (p) {
    case ClipProperty::kPosition:
    case ClipProperty::kLocalPosition:
    case ClipProperty::kScale: return detail::ReadFloats(j, key.value, 3, "xyz", error);
    case ClipProperty::kRotationZ:
    case ClipProperty::kAlpha:
      if (!j.is_number()) return Fail(error, "expected a number");
      key.value[0] = j.get<float>();
      return true;
    case ClipProperty::kColor: {
      Color c;
      if (!detail::ReadColor(j, c, error)) return false;
      key.value[0] = c.r, key.value[1] = c.g, key.value[2] = c.b, key.value[3] = c.a;
      return true;
    }
    case ClipProperty::kActive:
      if (!j.is_boolean()) return Fail(error, "expected true or false");
      key.value[0] = j.get<bool>() ? 1.0f : 0.0f;
      return true;
  }
  return false;
}

bool ReadTrack(const json& j, ClipTrack& track, std::string* error) {
  if (!j.is_object()) return Fail(error, "expected an object");
  track.path = j.value("path", "");
  const std::string property = j.value("property", "");
  auto it = std::find_if(kProperties.begin(), kProperties.end(),
                         [&](const auto& p) { return property == p.second; });
  if (it == kProperties.end()) return Fail(error, "unknown property \"" + property + "\"");
  track.property = it->first;
  if (!j.contains("keys") || !j["keys"].is_array() || j["keys"].empty()) return Fail(error, "expected keys");
  for (const json& k : j["keys"]) {
    ClipKey key;
    if (!k.is_object() || !k.contains("time") || !k["time"].is_number() || !k.contains("value"))
      return Fail(error, "a key needs a time and a value");
    key.time = k["time"].get<float>();
    std::string inner;
    if (!ReadKeyValue(track.property, k["value"], key, &inner)) return Fail(error, "key value: " + inner);
    track.keys.push_back(key);
  }
  // Evaluate searches the keys by binary search, so they must be in time order. The stable sort
  // keeps keys with equal times in file order, which allows a jump: with values 5 then 9 both at
  // time 1, the track runs up to 5 and reads 9 from time 1 on.
  std::stable_sort(track.keys.begin(), track.keys.end(),
                   [](const ClipKey& a, const ClipKey& b) { return a.time < b.time; });
  return true;
}

// An event carries at most one argument; if several are given, "sound" wins over "node" and "node"
// over "arg". A node is stored as a path only, to be looked up when the event fires.
bool ReadEvent(const json& j, ClipEvent& event, std::string* error) {
  if (!j.is_object() || !j.contains("time") || !j["time"].is_number())
    return Fail(error, "an event needs a time");
  event.time = j["time"].get<float>();
  event.op = j.value("op", "");
  if (event.op.empty()) return Fail(error, "an event needs an op");
  if (j.contains("sound")) {
    if (!j["sound"].is_string()) return Fail(error, "expected a sound path");
    // A missing sound is logged by the resources; the event still fires, as a silent one.
    event.arg = GetResources().LoadSoundClip(j["sound"].get<std::string>());
  } else if (j.contains("node")) {
    if (!j["node"].is_string()) return Fail(error, "expected a node path");
    event.nodePath = j["node"].get<std::string>();
    event.nodeArg = true;
  } else if (j.contains("arg")) {
    const json& a = j["arg"];
    // Integers are tested before numbers in general because an integer passes both tests: 1 has to
    // arrive as an int and 1.5 as a float.
    if (a.is_boolean())
      event.arg = a.get<bool>();
    else if (a.is_number_integer())
      event.arg = a.get<int>();
    else if (a.is_number())
      event.arg = a.get<float>();
    else if (a.is_string())
      event.arg = a.get<std::string>();
    else
      return Fail(error, "an event argument is a number, true/false or a text");
  }
  return true;
}

// Linear between the keys around t; the first and last keys hold before and after.
void Evaluate(const ClipTrack& track, float t, float out[4]) {
  const auto& keys = track.keys;
  // Finds the first key strictly later than t, so the key before it is at or before t. The two
  // times therefore differ and the division below cannot be by zero, even with duplicate key
  // times.
  auto next =
      std::upper_bound(keys.begin(), keys.end(), t, [](float v, const ClipKey& k) { return v < k.time; });
  if (next == keys.begin()) {
    std::copy(keys.front().value, keys.front().value + 4, out);
    return;
  }
  const ClipKey& a = *(next - 1);
  // A flag holds the previous key's value until the next key's time; blending it would flip the
  // node halfway between the keys.
  if (next == keys.end() || track.property == ClipProperty::kActive) {
    std::copy(a.value, a.value + 4, out);
    return;
  }
  const ClipKey& b = *next;
  // With keys 10 at time 0 and 20 at time 2, t = 0.5 gives u = 0.25 and a value of 12.5.
  const float u = (t - a.time) / (b.time - a.time);
  for (int i = 0; i < 4; ++i) out[i] = a.value[i] + (b.value[i] - a.value[i]) * u;
}

}  // namespace

// The comma in the failing returns stores the message in *error and then yields nullptr, so a
// half-read clip is dropped.
std::shared_ptr<AnimationClip> AnimationClip::Parse(const json& j, std::string* error) {
  if (!j.is_object()) return Fail(error, "a clip is an object"), nullptr;
  auto clip = std::make_shared<AnimationClip>();
  clip->name = j.value("name", "");
  clip->loop = j.value("loop", false);
  float last = 0;
  if (j.contains("tracks")) {
    if (!j["tracks"].is_array()) return Fail(error, "tracks: expected a list"), nullptr;
    for (size_t i = 0; i < j["tracks"].size(); ++i) {
      ClipTrack track;
      std::string inner;
      if (!ReadTrack(j["tracks"][i], track, &inner))
        return Fail(error, "track " + std::to_string(i) + ": " + inner), nullptr;
      // ReadTrack refuses a track without keys and sorts the rest, so back() exists and is the
      // track's latest key.
      last = std::max(last, track.keys.back().time);
      clip->tracks.push_back(std::move(track));
    }
  }
  if (j.contains("events")) {
    if (!j["events"].is_array()) return Fail(error, "events: expected a list"), nullptr;
    for (size_t i = 0; i < j["events"].size(); ++i) {
      ClipEvent event;
      std::string inner;
      if (!ReadEvent(j["events"][i], event, &inner))
        return Fail(error, "event " + std::to_string(i) + ": " + inner), nullptr;
      last = std::max(last, event.time);
      clip->events.push_back(std::move(event));
    }
    std::stable_sort(clip->events.begin(), clip->events.end(),
                     [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
  }
  // A given length wins even if it is shorter than the content, and the animator keeps its
  // playhead within it, so events after it do not fire. Without one, a last key at 1.5 and a last
  // event at 2.0 give 2.0; an empty clip gets 0.
  if (j.contains("length")) {
    if (!j["length"].is_number() || j["length"].get<float>() < 0)
      return Fail(error, "length: expected seconds"), nullptr;
    clip->length = j["length"].get<float>();
  } else {
    clip->length = last;
  }
  return clip;
}

std::shared_ptr<AnimationClip> AnimationClip::Load(std::string_view path) {
  std::optional<std::string> text = GetResources().LoadText(path, "json");
  if (!text) return nullptr;  // the resources said why
  // Exceptions are switched off, so bad text gives a discarded value. Parse is then not called and
  // the preset "not JSON" is what gets logged.
  json j = json::parse(*text, nullptr, false);
  std::string error = "not JSON";
  std::shared_ptr<AnimationClip> clip = j.is_discarded() ? nullptr : Parse(j, &error);
  if (!clip) {
    LogError("animation clip \"{}\": {}", path, error);
    return nullptr;
  }
  // The name is the part after the last slash, so "anim/intro" becomes "intro". The animator's
  // "clips" shorthand uses it as the state's name.
  if (clip->name.empty()) {
    const size_t slash = path.rfind('/');
    clip->name = std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
  }
  return clip;
}

// Paths are resolved again on every call, so nodes may come and go between updates. Tracks are
// written in list order and the last one wins where two overlap: an alpha track must follow a
// colour track on the same node to have an effect.
void AnimationClip::Sample(Node* root, float time) const {
  for (const ClipTrack& track : tracks) {
    Node* n = track.path.empty() ? root : root->Find(track.path);
    if (!n) continue;
    float v[4];
    Evaluate(track, time, v);
    switch (track.property) {
      case ClipProperty::kPosition: n->SetPosition({v[0], v[1], v[2]}); break;
      case ClipProperty::kLocalPosition: n->SetLocalPosition({v[0], v[1], v[2]}); break;
      case ClipProperty::kScale: n->SetLocalScale({v[0], v[1], v[2]}); break;
      case ClipProperty::kRotationZ: n->SetLocalRotation(Quat::FromZ(v[0])); break;
      case ClipProperty::kColor:
        if (auto* r = n->GetComponent<Renderer>()) r->color = {v[0], v[1], v[2], v[3]};
        break;
      case ClipProperty::kAlpha:
        if (auto* r = n->GetComponent<Renderer>()) r->color.a = v[0];
        break;
      case ClipProperty::kActive:
        // Flags are stored as 0 or 1, so 0.5 separates them. The call is made only on a change
        // because a running animator samples on every update.
        if (n->activeSelf() != (v[0] > 0.5f)) n->SetActive(v[0] > 0.5f);
        break;
    }
  }
}

}  // namespace lip
