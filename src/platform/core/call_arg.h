// The one argument an operation called by name may take: none, or a value a scene can bind.
#pragma once

#include <memory>
#include <string>
#include <variant>

#include "platform/core/object.h"

namespace lip {

class Node;
struct SoundClip;

enum class ArgKind { kNone, kInt, kFloat, kBool, kText, kNode, kSound };

using CallArg =
    std::variant<std::monostate, int, float, bool, std::string, Handle<Node>, std::shared_ptr<SoundClip>>;

inline ArgKind KindOf(const CallArg& a) { return static_cast<ArgKind>(a.index()); }
const char* ArgKindName(ArgKind kind);

}  // namespace lip
