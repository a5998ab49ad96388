// Keyframed animation of a node tree: tracks on nodes named by path below the animated node,
// sampled by linear interpolation between keys (the active flag steps), and events at times that
// call an operation by name on the animated node's components, as a named message does.
//
// Clips are JSON, inline in a scene file or in a clip file under the content root ("anim/intro"
// is anim/intro.json):
//   {
//     "name": "intro",                  optional; a clip file is named after its file
//     "length": 2.0,                    seconds; optional, else the last key or event
//     "loop": false,
//     "tracks": [
//       {"path": "hand", "property": "localPosition",
//        "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [1, 2, 0]}]},
//       {"path": "", "property": "active", "keys": [{"time": 1.5, "value": false}]}
//     ],
//     "events": [
//       {"time": 2.0, "op": "SceneChange"},
//       {"time": 0.5, "op": "CircleAnimation", "arg": 1},        number, true/false or text
//       {"time": 1.0, "op": "SoundChanger", "sound": "Common Click"},
//       {"time": 1.0, "op": "Show", "node": "a/b"}               a node below the animated node
//     ]
//   }
// Properties and their values: "position" (world), "localPosition", "scale" (local) [x, y, z];
// "rotationZ" local degrees; "color" of the node's renderer [r, g, b, a] or "#rrggbbaa";
// "alpha" of that colour; "active" true/false. "" is the animated node itself.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/call_arg.h"

namespace lip {

class Node;

enum class ClipProperty { kPosition, kLocalPosition, kScale, kRotationZ, kColor, kAlpha, kActive };

struct ClipKey {
  float time = 0;
  float value[4] = {0, 0, 0, 0};
};

struct ClipTrack {
  std::string path;
  ClipProperty property = ClipProperty::kLocalPosition;
  std::vector<ClipKey> keys;  // by time
};

struct ClipEvent {
  float time = 0;
  std::string op;
  CallArg arg;           // a value, or a sound clip loaded with the clip
  std::string nodePath;  // when the argument is a node: found below the animated node when it fires
  bool nodeArg = false;
};

struct AnimationClip {
  std::string name;
  float length = 0;
  bool loop = false;
  std::vector<ClipTrack> tracks;
  std::vector<ClipEvent> events;  // by time

  // nullptr with the reason in *error when the JSON does not describe a clip.
  static std::shared_ptr<AnimationClip> Parse(const nlohmann::json& j, std::string* error);
  // A clip file by resource path; nullptr (and one log line) when missing or malformed.
  static std::shared_ptr<AnimationClip> Load(std::string_view path);

  // Writes every track's value at `time` (0..length) to the nodes below root. A path that names
  // no node is skipped: content may hide or move parts the clip does not need.
  void Sample(Node* root, float time) const;
};

}  // namespace lip
