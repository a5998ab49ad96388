#include "platform/scene/scene_file.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <optional>

#include "platform/core/component.h"
#include "platform/core/log.h"
#include "platform/scene/shared_resources.h"

namespace lip {
namespace {

using nlohmann::json;

// Deeper trees than this are not hand-written content; the limit keeps a damaged file from
// exhausting the stack while the tree is built, copied or destroyed.
constexpr int kMaxNodeDepth = 128;
// Templates that name templates that name templates... (also what stops a file naming itself when
// no template cache is there to notice the cycle).
constexpr int kMaxTemplateNesting = 16;
// Kept outside the loader because each template file loaded from disk gets a loader of its own,
// and only a shared count sees the whole chain. With 16 templates already open on this thread, the
// next one is refused.
thread_local int g_templateNesting = 0;

// A field value waiting for the whole tree, so references may point anywhere in the file.
struct PendingField {
  // These pointers own nothing. The node and component stay put while roots_ grows, since the
  // vector moves only the unique_ptrs, and value points into the parsed document, which must live
  // until the field is applied.
  Node* node;
  Component* component;
  const FieldInfo* field;
  const json* value;
};

std::string NodeLabel(const Node* node) { return "/" + node->Path(); }

// Good for one Load: the roots are moved out at the end and the queued fields are not cleared. It
// passes itself to the field readers as their FieldContext, so paths inside values resolve against
// the tree being built.
class SceneFileLoader final : public FieldContext {
 public:
  SceneFileLoader(std::string_view file, const SceneFileOptions& options) : file_(file), options_(options) {}

  std::vector<std::unique_ptr<Node>> Load(std::string_view text) {
    json doc;
    try {
      // Comments in the JSON are accepted. The document is local to Load, and pending_ points into
      // it, so the fields have to be applied before this function returns.
      doc =
          json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/true, /*ignore_comments=*/true);
    } catch (const json::exception& e) {
      Problem(nullptr, "not valid JSON", std::string(e.what()) + "; nothing loaded");
      return {};
    }
    if (!doc.is_object()) {
      Problem(nullptr, "wrong shape", "expected an object with \"nodes\"; nothing loaded");
      return {};
    }
    for (const auto& [key, value] : doc.items()) {
      if (key != "nodes") Problem(nullptr, "\"" + key + "\"", "unknown key; ignored");
    }
    auto nodes = doc.find("nodes");
    if (nodes == doc.end() || !nodes->is_array()) {
      Problem(nullptr, "\"nodes\"", "expected a list of nodes; nothing loaded");
      return {};
    }
    // The pictures are decoded on the resource loader's workers while the nodes are built.
    GetResources().PrefetchPicturesOf(*nodes);
    for (size_t i = 0; i < nodes->size(); ++i) {
      // The source path is set on roots only, and after Build, so a root copied from a template
      // ends up carrying this file's path.
      if (Node* root = Build((*nodes)[i], nullptr, i, 0)) root->set_sourcePath(file_);
    }
    // Fields run in the order they were queued. When a component entry and an override set the
    // same field, the override was queued later and has the last word.
    for (const PendingField& p : pending_) ApplyField(p);
    return std::move(roots_);
  }

  // Walks from current_, which must be set for a relative path, or from the roots after a leading
  // '/'. From "/a/x", "../b" climbs to "/a" and finds its child "b", while "../../c" climbs past
  // the root and picks the root "c". An empty path gives current_ itself; "/" alone gives nullptr
  // because the file level is no node.
  Node* ResolveNode(std::string_view path) override {
    Node* at = current_;
    bool atFileLevel = false;  // above the roots: the next name picks a root
    if (!path.empty() && path.front() == '/') {
      atFileLevel = true;
      path.remove_prefix(1);
    }
    while (!path.empty()) {
      size_t slash = path.find('/');
      std::string_view part = path.substr(0, slash);
      path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
      // Empty parts are dropped, so "a//b" and "a/./b" both mean "a/b".
      if (part.empty() || part == ".") continue;
      if (part == "..") {
        if (atFileLevel) return nullptr;
        at = at->parent();
        // A root has no parent, so going up from it leads to the file level, where the next name
        // is looked up among the roots.
        atFileLevel = at == nullptr;
        continue;
      }
      Node* next = nullptr;
      if (atFileLevel) {
        // With duplicate names the first in order wins, here and among children. During building,
        // roots_ holds only the roots made so far.
        for (const auto& r : roots_)
          if (r->name() == part) {
            next = r.get();
            break;
          }
      } else {
        for (const auto& c : at->children())
          if (c->name() == part) {
            next = c.get();
            break;
          }
      }
      if (!next) return nullptr;
      at = next;
      atFileLevel = false;
    }
    return atFileLevel ? nullptr : at;
  }
  // The loads below go through the shared Resources, so a picture queued by the prefetch is
  // collected here and fields naming the same path share one object.
  std::shared_ptr<Sprite> LoadSprite(std::string_view path) override {
    return GetResources().LoadSprite(path);
  }
  std::shared_ptr<Texture> LoadTexture(std::string_view path) override {
    return GetResources().LoadTexture(path);
  }
  std::shared_ptr<SoundClip> LoadSound(std::string_view path) override {
    return GetResources().LoadSoundClip(path);
  }

 private:
  // A null node marks a problem of the file as a whole. The line is logged before it is moved into
  // the caller's optional list.
  void Problem(const Node* node, std::string_view where, std::string_view what) {
    std::string line =
        node ? fmt::format("scene file \"{}\": node \"{}\", {}: {}", file_, NodeLabel(node), where, what)
             : fmt::format("scene file \"{}\": {}: {}", file_, where, what);
    LogError("{}", line);
    if (options_.problems) options_.problems->push_back(std::move(line));
  }

  // Builds one node object (and its subtree) under parent, or as a root. Returns the node, or
  // nullptr when the value is no node at all.
  Node* Build(const json& j, Node* parent, size_t index, int depth) {
    if (!j.is_object()) {
      Problem(parent, fmt::format("{} {}", parent ? "child" : "root", index),
              "expected a node object; skipped");
      return nullptr;
    }
    std::unique_ptr<Node> made;
    std::string templateProblem;
    // The template is copied before the node joins the tree, so its problem is held back until the
    // node has a place and a name to report.
    if (auto t = j.find("template"); t != j.end()) made = FromTemplate(*t, &templateProblem);
    if (!made) made = std::make_unique<Node>("Node");
    Node* n = nullptr;
    // Attached before its keys are read, so labels show the full path and the children have a
    // parent in the tree.
    if (parent) {
      n = parent->AdoptChild(std::move(made));
    } else {
      roots_.push_back(std::move(made));
      n = roots_.back().get();
    }
    // The name first, so every later problem of this node already names it.
    if (auto name = j.find("name"); name != j.end()) {
      if (name->is_string() && !name->get_ref<const std::string&>().empty())
        n->set_name(name->get<std::string>());
      else
        Problem(n, "\"name\"", "expected a non-empty text; default kept");
    }
    if (!templateProblem.empty()) Problem(n, "\"template\"", templateProblem);
    // A json object iterates in key order, not file order: "children" comes before "components",
    // and both before "overrides". An override can therefore reach children and components added
    // by this same node.
    for (const auto& [key, value] : j.items()) {
      if (key == "name" || key == "template") continue;
      if (key == "active") {
        if (value.is_boolean())
          n->SetActive(value.get<bool>());
        else
          Problem(n, "\"active\"", "expected true or false; default kept");
      } else if (key == "position" || key == "rotation" || key == "scale" || key == "size" ||
                 key == "pivot") {
        ReadPlacement(*n, key, value);
      } else if (key == "components") {
        ReadComponents(*n, value);
      } else if (key == "overrides") {
        ReadOverrides(*n, value);
      } else if (key == "children") {
        if (!value.is_array()) {
          // Roots have depth 0, so a node at depth 127 is the deepest one built and its children
          // are refused. An empty list passes at any depth.
          Problem(n, "\"children\"", "expected a list of nodes; ignored");
        } else if (depth + 1 >= kMaxNodeDepth && !value.empty()) {
          Problem(n, "\"children\"", fmt::format("nested deeper than {} nodes; ignored", kMaxNodeDepth));
        } else {
          for (size_t i = 0; i < value.size(); ++i) Build(value[i], n, i, depth + 1);
        }
      } else {
        Problem(n, "\"" + key + "\"", "unknown key; ignored");
      }
    }
    return n;
  }

  // A copy of the template's root, or nullptr with the reason in *problem.
  std::unique_ptr<Node> FromTemplate(const json& t, std::string* problem) {
    if (!t.is_string()) {
      *problem = "expected a template path; plain node made";
      return nullptr;
    }
    const std::string& path = t.get_ref<const std::string&>();
    if (g_templateNesting >= kMaxTemplateNesting) {
      *problem =
          fmt::format("\"{}\" nests templates deeper than {}; plain node made", path, kMaxTemplateNesting);
      return nullptr;
    }
    ++g_templateNesting;
    std::unique_ptr<Node> copy;
    // The caller's prototype is cloned and stays with the caller. Without a lookup the file is
    // loaded anew, its first root is taken and further roots are dropped; the inner options have
    // no lookup either, so deeper templates load the same way but report to the same list.
    if (options_.templates) {
      if (const Node* prototype = options_.templates(path)) copy = prototype->CloneTree();
    } else {
      SceneFileOptions inner;
      inner.problems = options_.problems;
      auto roots = LoadSceneFile(path, inner);
      if (!roots.empty()) copy = std::move(roots.front());
    }
    --g_templateNesting;
    if (!copy) *problem = "no template \"" + path + "\"; plain node made";
    return copy;
  }

  // Reads 1..3 finite numbers: a single number (when allowed) or a list of 2 or 3.
  bool ReadNumbers(const Node& n, std::string_view key, const json& v, float* out, size_t minCount,
                   size_t maxCount, bool single) {
    auto finite = [](const json& x, float& f) {
      if (!x.is_number()) return false;
      double d = x.get<double>();
      // Checked as a double before narrowing, because converting a value beyond the float range is
      // undefined: 1e39 is refused here.
      if (!std::isfinite(d) || std::fabs(d) > FLT_MAX) return false;
      f = static_cast<float>(d);
      return true;
    };
    // Values are collected here first, so a bad entry late in a list leaves out untouched. The
    // array holds three, which is the most maxCount may be.
    float values[3];
    bool ok = false;
    size_t count = 0;
    if (single && v.is_number()) {
      ok = finite(v, values[0]);
      count = 1;
    } else if (v.is_array() && v.size() >= minCount && v.size() <= maxCount) {
      ok = true;
      count = v.size();
      for (size_t i = 0; ok && i < count; ++i) ok = finite(v[i], values[i]);
    }
    if (!ok) {
      std::string want = minCount == maxCount ? fmt::format("a list of {} numbers", minCount)
                                              : fmt::format("a list of {} to {} numbers", minCount, maxCount);
      if (single) want = "a number or " + want;
      Problem(&n, "\"" + std::string(key) + "\"", "expected " + want + "; default kept");
      return false;
    }
    // Only the numbers given are written; a list of 2 leaves out[2] as the caller set it.
    for (size_t i = 0; i < count; ++i) out[i] = values[i];
    return true;
  }

  // Starting from the node's current values lets a short list keep the rest: position [5, 7] on a
  // node at z = 2 gives (5, 7, 2). The address of x is passed as an array, so the components must
  // lie next to each other in order.
  void ReadPlacement(Node& n, const std::string& key, const json& v) {
    if (key == "position") {
      Vec3 p = n.localPosition();
      if (ReadNumbers(n, key, v, &p.x, 2, 3, false)) n.SetLocalPosition(p);
    } else if (key == "rotation") {
      // A plain number is the turn in the screen's plane; a list is a full set of angles.
      if (v.is_number()) {
        float z = 0;
        if (ReadNumbers(n, key, v, &z, 1, 1, true)) n.SetLocalEulerAngles({0, 0, z});
      } else {
        Vec3 e;
        // A single number was handled above; the final true only makes the error text mention that
        // form as well.
        if (ReadNumbers(n, key, v, &e.x, 3, 3, true)) n.SetLocalEulerAngles(e);
      }
    } else if (key == "scale") {
      Vec3 s = n.localScale();
      if (v.is_number()) {
        float k = 1;
        // One number scales all axes, so 2 gives (2, 2, 2), whereas [2, 3] keeps the current z.
        if (ReadNumbers(n, key, v, &k, 2, 3, true)) n.SetLocalScale({k, k, k});
      } else if (ReadNumbers(n, key, v, &s.x, 2, 3, true)) {
        n.SetLocalScale(s);
      }
    } else if (key == "size") {
      Vec2 s = n.size();
      if (ReadNumbers(n, key, v, &s.x, 2, 2, false)) n.SetSize(s);
    } else if (key == "pivot") {
      Vec2 p = n.pivot();
      if (ReadNumbers(n, key, v, &p.x, 2, 2, false)) n.SetPivot(p);
    }
  }

  void ReadComponents(Node& n, const json& list) {
    if (!list.is_array()) {
      Problem(&n, "\"components\"", "expected a list of components; ignored");
      return;
    }
    for (size_t i = 0; i < list.size(); ++i) {
      const json& entry = list[i];
      std::string where = fmt::format("component {}", i);
      if (!entry.is_object()) {
        Problem(&n, where, "expected an object with \"type\"; skipped");
        continue;
      }
      auto type = entry.find("type");
      if (type == entry.end() || !type->is_string()) {
        Problem(&n, where, "expected \"type\" with a component type name; skipped");
        continue;
      }
      const std::string& typeName = type->get_ref<const std::string&>();
      // Looked up first so that an unknown name is reported by its text rather than showing up
      // only as a null component.
      if (!ComponentRegistry::Get().Find(typeName)) {
        Problem(&n, where, "unknown component type \"" + typeName + "\"; skipped");
        continue;
      }
      Component* c = n.AddComponent(typeName);
      if (c) ReadComponentKeys(n, *c, entry, /*skip=*/{"type"});
    }
  }

  // Changes made to the copy of a template: a node inside it by path, its active flag, and fields of
  // its first component of a type.
  void ReadOverrides(Node& n, const json& list) {
    if (!list.is_array()) {
      Problem(&n, "\"overrides\"", "expected a list of overrides; ignored");
      return;
    }
    for (size_t i = 0; i < list.size(); ++i) {
      const json& entry = list[i];
      std::string where = fmt::format("override {}", i);
      if (!entry.is_object()) {
        Problem(&n, where, "expected an object; skipped");
        continue;
      }
      Node* target = &n;
      if (auto path = entry.find("node"); path != entry.end()) {
        // ResolveNode starts from current_, so it must be this node while the override's path is
        // read. Without "node" the override applies to this node itself.
        current_ = &n;
        target = path->is_string() ? ResolveNode(path->get_ref<const std::string&>()) : nullptr;
        if (!target) {
          Problem(&n, where, "\"node\" names no node below this one; skipped");
          continue;
        }
      }
      // Applied before "type" is examined, so the active flag changes even when the component part
      // of the entry is then skipped.
      if (auto active = entry.find("active"); active != entry.end()) {
        if (active->is_boolean())
          target->SetActive(active->get<bool>());
        else
          Problem(target, where + " \"active\"", "expected true or false; not changed");
      }
      auto type = entry.find("type");
      // Without a type there is no component to receive fields, so the remaining keys can only be
      // reported.
      if (type == entry.end()) {
        for (const auto& [key, value] : entry.items())
          if (key != "node" && key != "active")
            Problem(target, where + " \"" + key + "\"", "unknown key; ignored");
        continue;
      }
      Component* c = type->is_string() ? target->GetComponent(type->get_ref<const std::string&>()) : nullptr;
      if (!c) {
        Problem(target, where, "no component of type " + type->dump() + " on this node; skipped");
        continue;
      }
      ReadComponentKeys(*target, *c, entry, /*skip=*/{"type", "node", "active"});
    }
  }

  void ReadComponentKeys(Node& n, Component& c, const json& entry,
                         std::initializer_list<std::string_view> skip) {
    for (const auto& [key, value] : entry.items()) {
      if (std::find(skip.begin(), skip.end(), key) != skip.end()) continue;
      // Takes effect at once, unlike the fields, since it needs nothing from the rest of the tree.
      if (key == "enabled") {
        if (value.is_boolean())
          c.SetEnabled(value.get<bool>());
        else
          Problem(&n, c.type().name + ".enabled", "expected true or false; default kept");
        continue;
      }
      const FieldInfo* field = c.type().FindField(key);
      if (!field) {
        Problem(&n, c.type().name + "." + key, "unknown field; ignored");
        continue;
      }
      pending_.push_back({&n, &c, field, &value});
    }
  }

  void ApplyField(const PendingField& p) {
    // Relative node paths in a field start from the node that owns the component.
    current_ = p.node;
    std::string error;
    bool ok = false;
    try {
      ok = p.field->read(*p.component, *p.value, *this, &error);
    } catch (const std::exception& e) {
      // A custom reader that trips over a value must not take the rest of the file with it.
      error = e.what();
    }
    if (!ok) Problem(p.node, p.component->type().name + "." + p.field->name, error + "; default kept");
  }

  std::string file_;
  // A reference, so the options must outlive the loader; both ParseSceneFile and the nested
  // template load keep them alive for the whole call.
  const SceneFileOptions& options_;
  std::vector<std::unique_ptr<Node>> roots_;
  std::vector<PendingField> pending_;
  Node* current_ = nullptr;
};

}  // namespace

std::vector<std::unique_ptr<Node>> ParseSceneFile(std::string_view text, std::string_view file,
                                                  const SceneFileOptions& options) {
  SceneFileLoader loader(file, options);
  return loader.Load(text);
}

// Unreadable text gives an empty list and adds nothing to options.problems. FromTemplate takes an
// empty list as a missing template and makes a plain node.
std::vector<std::unique_ptr<Node>> LoadSceneFile(std::string_view path, const SceneFileOptions& options) {
  std::optional<std::string> text = GetResources().LoadText(path, ".json");
  if (!text) return {};
  return ParseSceneFile(*text, path, options);
}

}  // namespace lip
