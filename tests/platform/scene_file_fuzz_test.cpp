// Damaged scene files, made by mutating a valid one at random (bytes, truncations and whole JSON
// values), must load without a crash, a stray memory access (run under the sanitizers) or an
// exception, into well-formed trees whose references never leave the file.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <unordered_set>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/scene/content.h"
#include "platform/scene/scene_file.h"
#include "platform/scene_probe.h"
#include "platform/services/services.h"
#include "platform/temp_folder.h"

namespace lip::testing {
namespace {

using nlohmann::json;

// The starting text of the three damage tests. It mixes accepted forms, such as rotation as one
// number and as a list, and references that go up or start at the roots. Exactly one reference,
// "Missing", leads nowhere, and the unmutated test counts on that, so anything added here must
// load without a problem line.
const char* kValidScene = R"({"nodes": [
  {"name": "Root", "position": [0, 1], "rotation": 15, "scale": [1, 2], "size": [720, 1280], "pivot": [0.5, 0],
   "children": [
     {"name": "Panel", "active": false, "children": [
        {"name": "Button", "rotation": [0, 10, 20], "components": [
           {"type": "SceneProbe", "enabled": false, "count": 3, "speed": 0.5, "on": true, "label": "go",
            "offset": [1, 2], "axis": {"x": 1, "z": 2}, "tint": "#ff8800", "target": "/Root/Panel",
            "peer": "../../Probe", "picture": "bg/Faces/03", "texture": "bg/Faces/03", "click": "Common Click",
            "steps": [1, 2], "targets": ["..", "/Second", null], "mode": "erase",
            "records": [{"label": "a", "at": ".."}, {"label": "b", "at": "/Root"}]},
           {"type": "SceneTag", "tag": "button"}]}]},
     {"name": "Probe", "components": [{"type": "SceneProbe", "target": "Missing"}]},
     {"template": "stickers/heart", "name": "Sticker", "position": [2, 2],
      "overrides": [{"node": "Glow", "active": false}, {"node": "Glow", "type": "SceneProbe", "peer": "/Root/Probe"}],
      "children": [{"name": "Extra"}]}]},
  {"name": "Second", "scale": 2, "components": [{"type": "SceneTag", "tag": "second"}]}]})";

// Both references stay inside the template: ".." is Heart itself, and "/Heart" counts from the
// template's own root. The scene renames its copy to "Sticker", so "/Heart" matches no root of the
// scene.
const char* kHeart = R"({"nodes": [{"name": "Heart", "children": [
  {"name": "Glow", "components": [{"type": "SceneProbe", "target": "..", "targets": ["/Heart"]}]}]}]})";

class SceneFileFuzzTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = folder.path() / "content";
    WriteProbeResources(root);
    WriteText(root / "stickers" / "heart.json", kHeart);
    GetResources().SetRoot(root);
    // The template cache is reached through a global accessor and outlives a fixture, while each
    // test has its own folder; without clearing, a template read from an earlier folder could be
    // served.
    GetTemplates().Clear();
  }
  void TearDown() override { GetTemplates().Clear(); }

  // Loads the text and checks what came out; the same text goes once through the template cache.
  void LoadAndCheck(const std::string& text) {
    std::vector<std::unique_ptr<Node>> roots;
    SceneFileOptions options;
    // The counter alternates two routes from one call to the next: loads 1, 3, 5 fetch templates
    // through the cache, loads 2, 4, 6 leave the option unset.
    if (++loads % 2) options.templates = [](std::string_view p) { return GetTemplates().LoadTemplate(p); };
    // A failed ASSERT returns from this function alone, not from the test, which is why the
    // callers look at HasFatalFailure after each call.
    ASSERT_NO_THROW(roots = ParseSceneFile(text, "scenes/fuzz", options));
    std::unordered_set<const Object*> inFile;
    std::function<void(const Node&)> collect = [&](const Node& n) {
      inFile.insert(&n);
      for (const auto& c : n.components()) inFile.insert(c.get());
      for (const auto& c : n.children()) {
        ASSERT_EQ(c->parent(), &n);
        collect(*c);
      }
    };
    for (const auto& r : roots) {
      ASSERT_EQ(r->parent(), nullptr);
      collect(*r);
    }
    // Null passes: a damaged path may leave a reference unset, but a set one must point at
    // something built from this text.
    auto inside = [&](const Object* o) { return o == nullptr || inFile.contains(o); };
    for (const Object* o : inFile) {
      auto* p = dynamic_cast<const SceneProbe*>(o);
      if (!p) continue;
      EXPECT_TRUE(inside(p->target.get()));
      EXPECT_TRUE(inside(p->peer.get()));
      for (const auto& t : p->targets) EXPECT_TRUE(inside(t.get()));
      for (const auto& s : p->records) EXPECT_TRUE(inside(s.at.get()));
    }
    // What loads must also come to life and go again.
    for (auto& r : roots) engine.Attach(std::move(r));
    engine.Frame(1.0f / 60);
    for (Node* r : engine.Roots()) engine.Destroy(r);
    engine.Frame(1.0f / 60);
  }

  LogCapture quiet;
  TempFolder folder;
  std::filesystem::path root;
  Engine engine;
  int loads = 0;
};

TEST_F(SceneFileFuzzTest, TheUnmutatedSceneLoadsCleanly) {
  std::vector<std::string> problems;
  SceneFileOptions options;
  options.problems = &problems;
  auto roots = ParseSceneFile(kValidScene, "scenes/fuzz", options);
  ASSERT_EQ(roots.size(), 2u);
  ASSERT_EQ(problems.size(), 1u);  // only the deliberate broken path "Missing"
  EXPECT_NE(problems[0].find("SceneProbe.target"), std::string::npos);
}

TEST_F(SceneFileFuzzTest, EveryTruncationLoads) {
  const std::string text = kValidScene;
  // Starts at 0, the empty text, and stops one byte short of the full one, so cuts fall inside
  // keys, numbers and nested lists alike.
  for (size_t n = 0; n < text.size(); ++n) {
    LoadAndCheck(text.substr(0, n));
    if (HasFatalFailure()) FAIL() << "cut at " << n;
  }
}

TEST_F(SceneFileFuzzTest, RandomByteDamageLoads) {
  // JSON punctuation, digits and the letters of true, false and null make edits that can still
  // parse in part; the last two bytes are a control character and a byte that valid UTF-8 does not
  // contain.
  static const char kAlphabet[] = "{}[]\",:./0123456789-+eE tfnulrsa\\\n\x01\xff";
  Random random(20240611);
  const std::string valid = kValidScene;
  for (int round = 0; round < 3000; ++round) {
    std::string text = valid;
    int edits = random.Range(1, 6);
    for (int e = 0; e < edits && !text.empty(); ++e) {
      int at = random.Range(0, static_cast<int>(text.size()));
      switch (random.Range(0, 4)) {
        // Range leaves out its upper bound, so with sizeof counting the terminating zero, minus 1
        // keeps that zero from being picked.
        case 0: text[at] = kAlphabet[random.Range(0, sizeof(kAlphabet) - 1)]; break;
        case 1: text.insert(text.begin() + at, kAlphabet[random.Range(0, sizeof(kAlphabet) - 1)]); break;
        case 2: text.erase(at, random.Range(1, 40)); break;
        case 3:
          // substr makes a copy of 1 to 79 bytes first, so the source may overlap the insertion
          // point. Repeated pieces can give duplicate keys and unbalanced brackets.
          text.insert(at, text.substr(random.Range(0, static_cast<int>(text.size())), random.Range(1, 80)));
          break;
      }
    }
    LoadAndCheck(text);
    if (HasFatalFailure()) FAIL() << "round " << round << ": " << text;
  }
}

// Whole values swapped for values of other kinds reach far more of the validation than bytes do:
// the JSON stays well-formed and only its shape is wrong.
json RandomValue(Random& random, int depth) {
  static const char* kTexts[] = {"",
                                 ".",
                                 "..",
                                 "/",
                                 "/Root",
                                 "../..",
                                 "Panel/Button",
                                 "/Second/..",
                                 "bg/Faces/03",
                                 "Common Click",
                                 "stickers/heart",
                                 "SceneProbe",
                                 "SceneTag",
                                 "#ff00ff",
                                 "wipe",
                                 "../../../../x",
                                 "scenes/fuzz",
                                 "\xc3\xa9",
                                 "#zz"};
  // Past depth 3 the draw is 0 to 6, plain values, which ends the recursion at depth 4; up to
  // there 7 gives a list and 8 an object.
  switch (random.Range(0, depth > 3 ? 7 : 9)) {
    case 0: return nullptr;
    case 1: return random.Range(0, 2) == 1;
    case 2: return random.Range(-5, 5);
    case 3: return random.Range(-1e6f, 1e6f);
    // 1e300 is beyond a float, and the other, about -3.7e19, is below the 64-bit integer range.
    case 4: return random.Range(0, 2) ? 1e300 : -9223372036854775807.0 * 4;
    case 5: return static_cast<uint64_t>(18446744073709551615ull);
    case 6: return kTexts[random.Range(0, std::size(kTexts))];
    case 7: {
      json a = json::array();
      for (int i = random.Range(0, 4); i > 0; --i) a.push_back(RandomValue(random, depth + 1));
      return a;
    }
    default: {
      static const char* kKeys[] = {"name",     "children",  "components", "type",   "target",
                                    "template", "overrides", "node",       "active", "position",
                                    "x",        "at",        "label"};
      json o = json::object();
      for (int i = random.Range(0, 4); i > 0; --i)
        o[kKeys[random.Range(0, std::size(kKeys))]] = RandomValue(random, depth + 1);
      return o;
    }
  }
}

// Every value in the document, in a stable order, for picking one at random.
void AllValues(json& j, std::vector<json*>& out) {
  // Parents come before their children, and the first entry is the document itself, so an edit can
  // replace it whole. The pointers hold until the document is next changed.
  out.push_back(&j);
  if (j.is_structured())
    for (auto& child : j) AllValues(child, out);
}

TEST_F(SceneFileFuzzTest, RandomlyReshapedValuesLoad) {
  Random random(7);
  const json valid = json::parse(kValidScene);
  for (int round = 0; round < 3000; ++round) {
    json doc = valid;
    int edits = random.Range(1, 5);
    for (int e = 0; e < edits; ++e) {
      // Collected afresh for each edit, since the one before may have freed or moved the values
      // pointed to.
      std::vector<json*> values;
      AllValues(doc, values);
      json* target = values[random.Range(0, static_cast<int>(values.size()))];
      switch (random.Range(0, 4)) {
        case 0:  // a value of another kind
          *target = RandomValue(random, 0);
          break;
        // The assignment takes its source by value, so the copy is complete before the target
        // changes, even when one contains the other.
        case 1:  // a copy of another part of the file in its place (nodes in component lists and so on)
          *target = *values[random.Range(0, static_cast<int>(values.size()))];
          break;
        case 2:  // a key dropped
          if (target->is_object() && !target->empty()) {
            auto it = target->begin();
            std::advance(it, random.Range(0, static_cast<int>(target->size())));
            target->erase(it.key());
          }
          break;
        case 3:  // a list grown with one of its own items
          if (target->is_array() && !target->empty() && target->size() < 64)
            target->push_back((*target)[random.Range(0, static_cast<int>(target->size()))]);
          break;
      }
    }
    // dump throws on text that is not valid UTF-8, so additions to kTexts must be valid UTF-8.
    LoadAndCheck(doc.dump());
    if (HasFatalFailure()) FAIL() << "round " << round << ": " << doc.dump();
  }
}

}  // namespace
}  // namespace lip::testing
