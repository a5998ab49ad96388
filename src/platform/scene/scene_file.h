// Scene and template files: JSON node trees a person can read and edit (the format is written down
// in content/README.md). Loading builds detached trees that no engine owns yet; the scene catalog
// hands them to the engine, templates are kept as prototypes and copied with Engine::Instantiate.
//
// A bad value never stops a file: an unknown component type, an unknown field, a wrong value type
// or a broken reference is one log line naming the file, the node path and the field, and the
// field keeps its default. Malformed JSON or a file of the wrong shape loads as nothing.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/node.h"

namespace lip {

struct SceneFileOptions {
  // The prototype tree of a template named by a node's "template" key, or nullptr when it cannot be
  // had. Without it such nodes load from the template file afresh each time.
  std::function<const Node*(std::string_view path)> templates;
  // When set, every problem reported to the log is also appended here (tools and tests read them).
  std::vector<std::string>* problems = nullptr;
};

// Builds the trees of a scene file's text; `file` names it in log lines and becomes the roots'
// source path.
std::vector<std::unique_ptr<Node>> ParseSceneFile(std::string_view text, std::string_view file,
                                                  const SceneFileOptions& options = {});

// Reads `<path>.json` through the process resources and builds its trees; a missing or unreadable
// file is nothing (logged by the resources).
std::vector<std::unique_ptr<Node>> LoadSceneFile(std::string_view path, const SceneFileOptions& options = {});

}  // namespace lip
