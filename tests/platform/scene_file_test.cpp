// Scene and template files: the node tree and its placement, fields of every kind, references by
// path resolved after the whole file, and the rule that a bad value costs one log line and that
// field only.
#include "platform/scene/scene_file.h"

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/scene_probe.h"
#include "platform/services/services.h"
#include "platform/temp_folder.h"

namespace lip::testing {

// Both component types that the scene texts name under "type" get their LIP_COMPONENT line here,
// outside the unnamed namespace; scene_file_fuzz_test.cpp uses the same types and has no such
// line.
LIP_COMPONENT(SceneProbe);
LIP_COMPONENT(SceneTag);

namespace {

namespace fs = std::filesystem;

// Writes a small content folder and collects the problem lines of each parse in one shared list.
// Tests that parse several texts clear that list between them, so their counts cover one text at a
// time.
class SceneFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = folder.path() / "content";
    WriteProbeResources(root);
    GetResources().SetRoot(root);
  }

  std::vector<std::unique_ptr<Node>> Parse(const std::string& text) {
    // The templates option stays unset, so template files are read the loader's default way. The
    // name given here, "scenes/test", is what problem lines and sourcePath report.
    SceneFileOptions options;
    options.problems = &problems;
    return ParseSceneFile(text, "scenes/test", options);
  }
  // One root with the given node body keys (without braces), plus a sibling that must always load.
  std::vector<std::unique_ptr<Node>> ParseNode(const std::string& body) {
    // The body is spliced in after the name, so it must be one or more complete keys with no comma
    // at either end. Paths in it count from Holder: "../After" is the sibling.
    return Parse(R"({"nodes": [{"name": "Root", "children": [{"name": "Holder", )" + body +
                 R"(}, {"name": "After", "components": [{"type": "SceneTag", "tag": "still here"}]}]}]})");
  }

  LogCapture quiet;
  TempFolder folder;
  fs::path root;
  std::vector<std::string> problems;
};

TEST_F(SceneFileTest, BuildsTheTreeWithPlacementAndFieldsOfEveryKind) {
  auto roots = Parse(R"({
    // Comments are allowed: people edit these files.
    "nodes": [{
      "name": "Root",
      "children": [
        {"name": "Panel", "active": false, "position": [1.5, -2], "rotation": 90, "scale": [2, 3],
         "size": [720, 1280], "pivot": [0, 1],
         "children": [{"name": "Button", "rotation": [10, 20, 30], "scale": 0.5, "position": [0, 0, -4]}]},
        {"name": "Probe", "components": [
          {"type": "SceneProbe", "enabled": false, "count": -12, "speed": 2, "on": true, "label": "héllo",
           "offset": [3, 4], "axis": {"y": 5}, "tint": "#ff000080", "target": "/Root/Panel/Button",
           "peer": "/Root/Other", "picture": "bg/Faces/03", "texture": "bg/Faces/03", "click": "Common Click",
           "steps": [1, 2, 3], "targets": ["..", "../Panel", null], "mode": "wipe",
           "records": [{"label": "first", "at": "../Panel"}]},
          {"type": "SceneTag", "tag": "second"}
        ]},
        {"name": "Other", "components": [{"type": "SceneProbe"}]}
      ]
    }]
  })");
  // Compared with an empty list instead of asking empty(), so a failure prints the lines
  // themselves.
  EXPECT_EQ(problems, std::vector<std::string>{});
  ASSERT_EQ(roots.size(), 1u);
  Node* r = roots[0].get();
  EXPECT_EQ(r->sourcePath(), "scenes/test");
  ASSERT_EQ(r->childCount(), 3u);

  Node* panel = r->Find("Panel");
  EXPECT_FALSE(panel->activeSelf());
  // Two numbers set x and y and leave z at 0; in scale below, the missing z stays 1.
  EXPECT_EQ(panel->localPosition(), (Vec3{1.5f, -2, 0}));
  // A single rotation number turns about z; a list of three, as on Button, gives x, y and z.
  EXPECT_NEAR(panel->localEulerAngles().z, 90, 1e-3);
  EXPECT_EQ(panel->localScale(), (Vec3{2, 3, 1}));
  EXPECT_EQ(panel->size(), (Vec2{720, 1280}));
  EXPECT_EQ(panel->pivot(), (Vec2{0, 1}));
  Node* button = r->Find("Panel/Button");
  Vec3 e = button->localEulerAngles();
  EXPECT_NEAR(e.x, 10, 1e-3);
  EXPECT_NEAR(e.y, 20, 1e-3);
  EXPECT_NEAR(e.z, 30, 1e-3);
  // A single scale number applies to each of the three axes.
  EXPECT_EQ(button->localScale(), (Vec3{0.5f, 0.5f, 0.5f}));
  EXPECT_EQ(button->localPosition(), (Vec3{0, 0, -4}));

  Node* probeNode = r->Find("Probe");
  auto* p = probeNode->GetComponent<SceneProbe>();
  ASSERT_NE(p, nullptr);
  EXPECT_FALSE(p->enabled());
  EXPECT_EQ(p->count, -12);
  EXPECT_EQ(p->speed, 2.0f);
  EXPECT_TRUE(p->on);
  EXPECT_EQ(p->label, "héllo");
  EXPECT_EQ(p->offset, (Vec2{3, 4}));
  EXPECT_EQ(p->axis, (Vec3{0, 5, 1}));  // the object form leaves missing axes alone
  // Two hex digits per channel with alpha last: ff gives 1, 00 gives 0, and 80 is byte 128 turned
  // into a fraction by FromByte.
  EXPECT_EQ(p->tint, (Color{1, 0, 0, FromByte(0x80)}));
  EXPECT_EQ(p->target.get(), button);
  // A component reference is written as a node path and yields the SceneProbe on that node. Other
  // stands after Probe in the file, so the path can be resolved only once the later node is there.
  EXPECT_EQ(p->peer.get(), r->Find("Other")->GetComponent<SceneProbe>());
  ASSERT_NE(p->picture, nullptr);
  EXPECT_EQ(p->picture->texture, p->texture);
  ASSERT_NE(p->click, nullptr);
  EXPECT_EQ(p->click->samples.size(), 3u);
  EXPECT_EQ(p->steps, (std::vector<int>{1, 2, 3}));
  // A null item keeps its place in the list, so three written items give three entries, the last
  // of them unset.
  ASSERT_EQ(p->targets.size(), 3u);
  EXPECT_EQ(p->targets[0].get(), r);
  EXPECT_EQ(p->targets[1].get(), panel);
  EXPECT_EQ(p->targets[2].get(), nullptr);
  EXPECT_EQ(p->mode, ProbeMode::kWipe);
  ASSERT_EQ(p->records.size(), 1u);
  EXPECT_EQ(p->records[0].at.get(), panel);
  EXPECT_EQ(probeNode->GetComponent<SceneTag>()->tag, "second");
}

TEST_F(SceneFileTest, ResolvesPathsFromTheRootsFromTheHolderAndUpwards) {
  struct Case {
    const char* path;
    const char* expected;  // path of the node from its root, or nullptr for none
  };
  // The holder is B at /Root/A/B. One ".." leads to A, two to Root and three to the level of the
  // roots, which is no node itself but from which a name can still pick a root. So
  // "../../../Second" resolves and "../../.." does not.
  const Case cases[] = {
      {"/Root/A/B", "Root/A/B"},   // from the file's roots
      {"/Second", "Second"},       // another root of the same file
      {"Deep", "Root/A/B/Deep"},   // below the holder (B)
      {"Deep/", "Root/A/B/Deep"},  // a trailing slash changes nothing
      {"", "Root/A/B"},            // the holder itself
      {".", "Root/A/B"},
      {"..", "Root/A"},
      {"../../Later", "Root/Later"},  // a node further on in the file
      {"../B/./Deep", "Root/A/B/Deep"},
      {"../../../Second", "Second"},  // up past the root, then to a sibling root
      {"Missing", nullptr},
      {"/Root/Missing", nullptr},
      {"/Missing", nullptr},
      {"/", nullptr},
      {"../../..", nullptr},  // above the roots is not a node
      {"../../../..", nullptr},
      {"/Root/../..", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    problems.clear();
    nlohmann::json target = c.path;
    auto roots = Parse(R"({"nodes": [
      {"name": "Root", "children": [
        {"name": "A", "children": [{"name": "B", "children": [{"name": "Deep"}],
                                   "components": [{"type": "SceneProbe", "target": )" +
                       target.dump() + R"(}]}]},
        {"name": "Later"}]},
      {"name": "Second"}]})");
    ASSERT_EQ(roots.size(), 2u);
    auto* p = roots[0]->Find("A/B")->GetComponent<SceneProbe>();
    if (c.expected) {
      ASSERT_NE(p->target.get(), nullptr);
      EXPECT_EQ(p->target->Path(), c.expected);
      EXPECT_TRUE(problems.empty());
    } else {
      EXPECT_EQ(p->target.get(), nullptr);
      ASSERT_EQ(problems.size(), 1u);
      EXPECT_NE(problems[0].find("node \"/Root/A/B\", SceneProbe.target"), std::string::npos) << problems[0];
    }
  }
}

// Every bad value is one log line naming the file, the node path and the field; the field keeps its
// default and everything after it still loads.
TEST_F(SceneFileTest, ABadValueCostsOneLineAndThatValueOnly) {
  struct Case {
    std::string body;      // keys of the node "Holder"
    std::string expected;  // part of the one problem line after the node's path
  };
  const Case cases[] = {
      {R"("components": [{"type": "NoSuchThing", "x": 1}])",
       R"(component 0: unknown component type "NoSuchThing")"},
      {R"("components": [{"type": "SceneProbe", "cuont": 3}])", "SceneProbe.cuont: unknown field"},
      {R"("components": [{"type": "SceneProbe", "count": 2.5}])", "SceneProbe.count: expected an integer"},
      {R"("components": [{"type": "SceneProbe", "count": "3"}])", "SceneProbe.count: expected an integer"},
      {R"("components": [{"type": "SceneProbe", "on": 1}])", "SceneProbe.on: expected true or false"},
      {R"("components": [{"type": "SceneProbe", "label": null}])", "SceneProbe.label: expected a text"},
      {R"("components": [{"type": "SceneProbe", "offset": [5, "6"]}])",
       "SceneProbe.offset: expected numbers"},
      {R"("components": [{"type": "SceneProbe", "offset": {"x": 5, "y": "6"}}])",
       "SceneProbe.offset: expected"},
      {R"("components": [{"type": "SceneProbe", "offset": [5]}])", "SceneProbe.offset: expected a list of 2"},
      {R"("components": [{"type": "SceneProbe", "tint": "#12345"}])", "SceneProbe.tint: expected a colour"},
      {R"("components": [{"type": "SceneProbe", "tint": "#12zz56"}])", "SceneProbe.tint: bad hex digit"},
      {R"("components": [{"type": "SceneProbe", "target": "../Nope"}])",
       R"(SceneProbe.target: no node at path "../Nope")"},
      {R"("components": [{"type": "SceneProbe", "target": 4}])", "SceneProbe.target: expected a node path"},
      {R"("components": [{"type": "SceneProbe", "peer": "../After"}])",
       "SceneProbe.peer: node \"../After\" has no such"},
      {R"("components": [{"type": "SceneProbe", "picture": "bg/Faces/99"}])",
       R"(SceneProbe.picture: no picture "bg/Faces/99")"},
      {R"("components": [{"type": "SceneProbe", "click": "Silence"}])",
       R"(SceneProbe.click: no sound "Silence")"},
      {R"("components": [{"type": "SceneProbe", "steps": [1, "two"]}])",
       "SceneProbe.steps: item 1: expected an integer"},
      {R"("components": [{"type": "SceneProbe", "mode": "scrub"}])",
       "SceneProbe.mode: expected paint, wipe or erase"},
      {R"("components": [{"type": "SceneProbe", "records": [{"label": "x"}]}])", "SceneProbe.records:"},
      {R"("components": [{"type": "SceneProbe", "enabled": "yes"}])",
       "SceneProbe.enabled: expected true or false"},
      {R"("components": [{"type": "Image", "raycastPadding": [4]}])",
       "Image.raycastPadding: expected [x, y] or [left, bottom, right, top]"},
      {R"("components": [{"type": "Image", "raycastPadding": [4, "6"]}])", "Image.raycastPadding: expected"},
      {R"("components": [{"type": "Image", "raycastPadding": [4, 1e300, 0, 0]}])",
       "Image.raycastPadding: expected"},
      {R"("components": [7])", "component 0: expected an object"},
      {R"("components": [{"kind": "SceneProbe"}])", "component 0: expected \"type\""},
      {R"("components": {"type": "SceneProbe"})", "\"components\": expected a list"},
      {R"("children": {"name": "x"})", "\"children\": expected a list"},
      {R"("children": [3])", "child 0: expected a node object"},
      {R"("active": "no")", "\"active\": expected true or false"},
      {R"("position": [1])", "\"position\": expected a list of 2 to 3 numbers"},
      {R"("position": [1, 2, 3, 4])", "\"position\": expected"},
      {R"("position": [1, 1e300])", "\"position\": expected"},
      {R"("rotation": "90")", "\"rotation\": expected a number or a list of 3 numbers"},
      {R"("scale": [1, null])", "\"scale\": expected"},
      {R"("size": {"w": 3})", "\"size\": expected a list of 2 numbers"},
      {R"("pivot": 0.5)", "\"pivot\": expected a list of 2 numbers"},
      {R"("postion": [1, 2])", "\"postion\": unknown key"},
      {R"("template": 5)", "\"template\": expected a template path"},
      {R"("overrides": [{"node": "Nope", "active": false}])", "override 0: \"node\" names no node"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    problems.clear();
    LogCapture log;
    auto roots = ParseNode(c.body);
    ASSERT_EQ(problems.size(), 1u) << (problems.empty() ? "" : problems[1]);
    const std::string& line = problems[0];
    EXPECT_NE(line.find("scene file \"scenes/test\""), std::string::npos) << line;
    EXPECT_NE(line.find("node \"/Root/Holder\", " + c.expected), std::string::npos) << line;
    EXPECT_TRUE(log.Contains(line));

    ASSERT_EQ(roots.size(), 1u);
    Node* holder = roots[0]->Find("Holder");
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->localPosition(), (Vec3{}));
    EXPECT_EQ(holder->localScale(), (Vec3{1, 1, 1}));
    EXPECT_EQ(holder->size(), (Vec2{100, 100}));
    EXPECT_EQ(holder->pivot(), (Vec2{0.5f, 0.5f}));
    EXPECT_TRUE(holder->activeSelf());
    if (auto* p = holder->GetComponent<SceneProbe>()) {
      SceneProbe fresh;
      EXPECT_EQ(p->count, fresh.count);
      EXPECT_EQ(p->on, fresh.on);
      EXPECT_EQ(p->label, fresh.label);
      EXPECT_EQ(p->offset, fresh.offset);
      EXPECT_EQ(p->tint, fresh.tint);
      EXPECT_EQ(p->target.get(), nullptr);
      EXPECT_EQ(p->peer.get(), nullptr);
      EXPECT_EQ(p->picture, nullptr);
      EXPECT_EQ(p->click, nullptr);
      EXPECT_EQ(p->steps, fresh.steps);
      EXPECT_EQ(p->mode, fresh.mode);
      EXPECT_TRUE(p->records.empty());
      EXPECT_TRUE(p->enabled());
    }
    Node* after = roots[0]->Find("After");
    ASSERT_NE(after, nullptr);
    ASSERT_NE(after->GetComponent<SceneTag>(), nullptr);
    EXPECT_EQ(after->GetComponent<SceneTag>()->tag, "still here");
  }
}

// label and speed come after count both as written and in alphabetical order, so the test holds
// whichever of the two orders the keys are visited in.
TEST_F(SceneFileTest, FieldsAfterABadOneOnTheSameComponentStillLoad) {
  auto roots =
      ParseNode(R"("components": [{"type": "SceneProbe", "count": "x", "label": "kept", "speed": 4}])");
  auto* p = roots[0]->Find("Holder")->GetComponent<SceneProbe>();
  EXPECT_EQ(p->count, 7);
  EXPECT_EQ(p->label, "kept");
  EXPECT_EQ(p->speed, 4.0f);
  EXPECT_EQ(problems.size(), 1u);
}

TEST_F(SceneFileTest, MalformedTextOrWrongShapeLoadsNothingWithOneLine) {
  // Three kinds of failure: text that does not parse, JSON whose top level is no object, and an
  // object whose "nodes" is missing or no list.
  const char* texts[] = {
      "",
      "{",
      R"({"nodes": [{"name": "Root", "children": [)",
      "null",
      "[]",
      R"([{"name": "Root"}])",
      R"({"nodes": 3})",
      R"({"nodes": {"name": "Root"}})",
      R"({"roots": []})",
      "\xff\xfe{}",
  };
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    problems.clear();
    auto roots = Parse(text);
    EXPECT_TRUE(roots.empty());
    EXPECT_GE(problems.size(), 1u);
    for (const auto& line : problems) EXPECT_NE(line.find("scene file \"scenes/test\""), std::string::npos);
  }
  // Entries of the list that are no nodes are left out one by one.
  problems.clear();
  auto roots = Parse(R"({"nodes": [1, {"name": "Kept"}, "x"]})");
  ASSERT_EQ(roots.size(), 1u);
  EXPECT_EQ(roots[0]->name(), "Kept");
  EXPECT_EQ(problems.size(), 2u);
}

TEST_F(SceneFileTest, DeepNestingIsCutWithALineInsteadOfExhaustingTheStack) {
  std::string text = R"({"nodes": [)";
  const int depth = 5000;
  for (int i = 0; i < depth; ++i) text += R"({"name": "n", "children": [)";
  for (int i = 0; i < depth; ++i) text += "]}";
  text += "]}";
  auto roots = Parse(text);
  ASSERT_EQ(roots.size(), 1u);
  int levels = 0;
  // Follows the first child down to a node without children, counting the root as level 1.
  for (Node* n = roots[0].get(); n; n = n->childCount() ? n->child(0) : nullptr) ++levels;
  // The nodes below level 128, 4872 of the 5000, are dropped together for one problem line, not
  // one each.
  EXPECT_EQ(levels, 128);
  EXPECT_EQ(problems.size(), 1u);
}

TEST_F(SceneFileTest, LoadsFilesByResourcePathAndNamesTheFile) {
  // The resource path leaves out the .json ending, and the space in the name checks that it is
  // taken as it stands.
  WriteText(root / "scenes" / "02 Wash.json", R"({"nodes": [{"name": "Sponge", "bad": 1}]})");
  SceneFileOptions options;
  options.problems = &problems;
  auto roots = LoadSceneFile("scenes/02 Wash", options);
  ASSERT_EQ(roots.size(), 1u);
  EXPECT_EQ(roots[0]->sourcePath(), "scenes/02 Wash");
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].find("scene file \"scenes/02 Wash\": node \"/Sponge\", \"bad\""), std::string::npos);

  // The two loads below pass no options, so their failure shows in the empty result and in the
  // log.
  LogCapture log;
  EXPECT_TRUE(LoadSceneFile("scenes/missing").empty());
  EXPECT_TRUE(LoadSceneFile("../outside").empty());
  EXPECT_TRUE(log.Contains("refused"));
}

TEST_F(SceneFileTest, ATemplateNodeCopiesTheFileAndTakesOverrides) {
  WriteText(root / "stickers" / "heart.json",
            R"({"nodes": [{"name": "Heart", "position": [1, 1], "children": [
      {"name": "Glow", "components": [{"type": "SceneProbe", "label": "glow", "target": ".."}]},
      {"name": "Shadow"}]}]})");
  // An override without "type" changes the node it names, here Shadow's active flag; with "type"
  // it sets fields on that node's component, here count and peer on Glow.
  auto roots = Parse(R"({"nodes": [{"name": "Root", "children": [
      {"template": "stickers/heart", "position": [0, 2],
       "overrides": [{"node": "Shadow", "active": false},
                     {"node": "Glow", "type": "SceneProbe", "count": 3, "peer": "/Root/Plain"}],
       "children": [{"name": "Extra"}],
       "components": [{"type": "SceneTag", "tag": "added"}]},
      {"template": "stickers/heart", "name": "Heart 2"},
      {"name": "Plain", "components": [{"type": "SceneProbe", "target": "../Heart/Glow"}]}]}]})");
  EXPECT_EQ(problems, std::vector<std::string>{});
  Node* r = roots[0].get();
  Node* heart = r->child(0);
  // No name is given in the scene, so the template's own stays; the position is given and replaces
  // [1, 1].
  EXPECT_EQ(heart->name(), "Heart");
  EXPECT_EQ(heart->localPosition(), (Vec3{0, 2, 0}));
  // The copied root reports the template's path, not that of the scene it was placed in.
  EXPECT_EQ(heart->sourcePath(), "stickers/heart");
  ASSERT_EQ(heart->childCount(), 3u);
  EXPECT_EQ(heart->child(2)->name(), "Extra");
  EXPECT_FALSE(heart->Find("Shadow")->activeSelf());
  EXPECT_EQ(heart->GetComponent<SceneTag>()->tag, "added");
  auto* glow = heart->Find("Glow")->GetComponent<SceneProbe>();
  EXPECT_EQ(glow->label, "glow");
  EXPECT_EQ(glow->count, 3);
  EXPECT_EQ(glow->target.get(), heart);  // the copy's reference points into the copy
  // A path written in an override is resolved in the scene, so "/Root/Plain" can reach a node
  // outside the copy.
  EXPECT_EQ(glow->peer.get(), r->Find("Plain")->GetComponent<SceneProbe>());

  Node* second = r->child(1);
  EXPECT_EQ(second->name(), "Heart 2");
  // The second copy keeps the template's position and an active Shadow: what the first copy
  // changed must not leak into the template or its other copies.
  EXPECT_EQ(second->localPosition(), (Vec3{1, 1, 0}));
  EXPECT_TRUE(second->Find("Shadow")->activeSelf());
  EXPECT_EQ(second->Find("Glow")->GetComponent<SceneProbe>()->target.get(), second);
  EXPECT_EQ(r->Find("Plain")->GetComponent<SceneProbe>()->target.get(), heart->Find("Glow"));
}

TEST_F(SceneFileTest, ATemplateNamingItselfStopsWithALine) {
  // Loop contains a node made from the same file, so expanding it would go on without end if
  // nothing limited the depth.
  WriteText(root / "loop.json", R"({"nodes": [{"name": "Loop", "children": [{"template": "loop"}]}]})");
  auto roots = Parse(R"({"nodes": [{"template": "loop"}, {"template": "nowhere"}]})");
  // Both nodes are still built: the first from the template until the nesting limit stops it, the
  // second, whose template does not exist, as a plain node with the default name.
  ASSERT_EQ(roots.size(), 2u);
  EXPECT_EQ(roots[0]->name(), "Loop");
  EXPECT_EQ(roots[1]->name(), "Node");
  bool nestingNamed = false, missingNamed = false;
  for (const auto& p : problems) {
    nestingNamed = nestingNamed || p.find("nests templates deeper than 16") != std::string::npos;
    missingNamed = missingNamed || p.find("no template \"nowhere\"") != std::string::npos;
  }
  EXPECT_TRUE(nestingNamed);
  EXPECT_TRUE(missingNamed);
}

TEST_F(SceneFileTest, LoadedTreesComeToLifeInAnEngine) {
  auto roots = Parse(R"({"nodes": [{"name": "Root", "children": [
      {"name": "On", "components": [{"type": "SceneProbe", "target": "../Off"}]},
      {"name": "Off", "active": false, "components": [{"type": "SceneProbe"}]}]}]})");
  Engine engine;
  // Attach takes ownership and leaves roots[0] null; the returned pointer is the one to use from
  // here on.
  Node* r = engine.Attach(std::move(roots[0]));
  EXPECT_TRUE(r->Find("On")->GetComponent<SceneProbe>()->live());
  // A component on an inactive node is not live, yet references to that node still resolve, as the
  // next check shows.
  EXPECT_FALSE(r->Find("Off")->GetComponent<SceneProbe>()->live());
  EXPECT_EQ(r->Find("On")->GetComponent<SceneProbe>()->target.get(), r->Find("Off"));
  engine.RunFrames(2);
}

}  // namespace
}  // namespace lip::testing
