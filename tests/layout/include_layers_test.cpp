// The layers of the source tree, read from its #include lines: the engine knows nothing of the
// game or the program, only the SDL folder and the program include SDL's side, the program does
// not reach into the game, the game folders never include each other in a circle, and each of the
// engine's folders includes only the folders below it in kEngineOrder.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

const std::set<std::string> kGameFolders = {"state",  "flow",    "paint", "tools",
                                            "select", "rewards", "photo", "ads"};

// The engine's folders from the bottom up: each includes only those before it. The SDL backend
// sits on top of them all (it has its own rule above).
const std::vector<std::string> kEngineOrder = {"core",   "render", "audio",   "scene",    "anim",
                                               "device", "ui",     "physics", "services", "frontend"};

// The engine folder of a path under src/ ("core" for platform/core/node.h), or "" outside the engine.
std::string EngineFolderOf(const std::string& path) {
  if (path.rfind("platform/", 0) != 0) return "";
  const size_t start = std::string("platform/").size(), end = path.find('/', start);
  return end == std::string::npos ? "" : path.substr(start, end - start);
}

// The break of the engine's order by one include, or "" when it keeps it.
std::string EngineOrderBreak(const std::string& file, const std::string& target) {
  const std::string from = EngineFolderOf(file), to = EngineFolderOf(target);
  if (from.empty() || from == "sdl" || to.empty() || to == from) return "";
  auto rank = [](const std::string& folder) {
    return std::find(kEngineOrder.begin(), kEngineOrder.end(), folder) - kEngineOrder.begin();
  };
  const std::string where = file + " includes " + target;
  const auto size = static_cast<std::ptrdiff_t>(kEngineOrder.size());
  if (rank(from) == size) return "engine folder outside the order: " + from + " (" + where + ")";
  if (rank(to) == size) return "engine folder outside the order: " + to + " (" + where + ")";
  if (rank(to) > rank(from))
    return "engine folder reaches up: " + where + " (" + from + " is below " + to + ")";
  return "";
}

// "platform", "platform/sdl", "app" or a game folder, for a path under src/ ("" for anything else).
std::string LayerOf(const std::string& path) {
  // Tested before the path is cut at its first slash, which would turn "platform/sdl/drawer.h"
  // into plain "platform".
  if (path.rfind("platform/sdl/", 0) == 0) return "platform/sdl";
  // A name without a slash stays whole, so "main.cpp" matches no layer and yields "".
  const std::string top = path.substr(0, path.find('/'));
  if (top == "platform" || top == "app" || kGameFolders.count(top)) return top;
  return "";
}

bool IsGame(const std::string& layer) { return kGameFolders.count(layer) > 0; }

// Every break of the rules in the tree under `src`, one line each.
std::vector<std::string> LayerBreaks(const fs::path& src) {
  std::vector<std::string> breaks;
  std::map<std::string, std::set<std::string>> gameEdges;
  std::map<std::pair<std::string, std::string>, std::string> firstInclude;
  const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)")re");
  for (const auto& entry : fs::recursive_directory_iterator(src)) {
    if (!entry.is_regular_file()) continue;
    const std::string ext = entry.path().extension().string();
    if (ext != ".h" && ext != ".cpp") continue;
    const std::string file = fs::relative(entry.path(), src).generic_string();
    const std::string from = LayerOf(file);
    std::ifstream in(entry.path());
    std::string line;
    while (std::getline(in, line)) {
      std::smatch m;
      if (!std::regex_search(line, m, include)) continue;
      const std::string target = m[1];
      if (std::string b = EngineOrderBreak(file, target); !b.empty()) breaks.push_back(b);
      const std::string to = LayerOf(target);
      if (to.empty() || to == from) continue;
      const std::string where = file + " includes " + target;
      if (from == "platform" && to != "platform") breaks.push_back("engine reaches out: " + where);
      if (from == "platform/sdl" && to != "platform")
        breaks.push_back("the SDL backend reaches out: " + where);
      if (IsGame(from) && (to == "platform/sdl" || to == "app"))
        breaks.push_back("game reaches the program or SDL: " + where);
      if (from == "app" && IsGame(to)) breaks.push_back("the program reaches into the game: " + where);
      if (IsGame(from) && IsGame(to)) {
        gameEdges[from].insert(to);
        firstInclude.emplace(std::make_pair(from, to), where);
      }
    }
  }
  // A circle between game folders, reported once by the include that closes it.
  std::map<std::string, int> state;  // 0 unseen, 1 on the path, 2 done
  std::vector<std::string> path;
  std::function<void(const std::string&)> visit = [&](const std::string& folder) {
    state[folder] = 1;
    path.push_back(folder);
    for (const std::string& next : gameEdges[folder]) {
      if (state[next] == 1) {
        std::string circle;
        for (auto it = std::find(path.begin(), path.end(), next); it != path.end(); ++it)
          circle += *it + " -> ";
        breaks.push_back("game folders in a circle: " + circle + next + " (" + firstInclude[{folder, next}] +
                         ")");
      } else if (state[next] == 0) {
        visit(next);
      }
    }
    path.pop_back();
    state[folder] = 2;
  };
  for (const auto& [folder, edges] : gameEdges)
    if (state[folder] == 0) visit(folder);
  return breaks;
}

TEST(IncludeLayersTest, TheSourceTreeKeepsItsLayers) {
  const std::vector<std::string> breaks = LayerBreaks(fs::path(LIP_SOURCE_DIR) / "src");
  for (const std::string& b : breaks) ADD_FAILURE() << b;
}

// A folder the layers do not name would escape every rule above.
TEST(IncludeLayersTest, EveryFolderOfTheSourceTreeIsALayer) {
  for (const auto& entry : fs::directory_iterator(fs::path(LIP_SOURCE_DIR) / "src")) {
    if (!entry.is_directory()) continue;
    const std::string folder = entry.path().filename().string();
    EXPECT_FALSE(LayerOf(folder + "/x.h").empty()) << "src/" << folder << " is in no layer";
  }
  for (const auto& entry : fs::directory_iterator(fs::path(LIP_SOURCE_DIR) / "src" / "platform")) {
    const std::string folder = entry.path().filename().string();
    if (!entry.is_directory() || folder == "sdl") continue;
    EXPECT_NE(std::find(kEngineOrder.begin(), kEngineOrder.end(), folder), kEngineOrder.end())
        << "src/platform/" << folder << " is not in the engine's order";
  }
}

TEST(IncludeLayersTest, EachKindOfBreakIsFound) {
  const fs::path root = fs::temp_directory_path() / ("include_layers_" + std::to_string(::getpid()));
  fs::remove_all(root);
  auto put = [&](const std::string& file, const std::string& text) {
    fs::create_directories((root / file).parent_path());
    std::ofstream(root / file) << text;
  };
  put("platform/core/node.h", "#include \"flow/play.h\"\n");
  put("platform/sdl/drawer.cpp", "#include \"app/app.h\"\n#include \"platform/core/node.h\"\n");
  put("paint/brush.cpp", "#include \"platform/sdl/drawer.h\"\n#include \"tools/palette.h\"\n");
  put("tools/palette.cpp", "#include \"select/grid.h\"\n");
  put("select/grid.cpp", "#include \"paint/brush.h\"\n");
  put("app/app.cpp", "  #  include \"flow/play.h\"\n#include \"platform/sdl/drawer.h\"\n");
  put("platform/render/order.cpp", "#include \"platform/ui/canvas.h\"\n#include \"platform/core/node.h\"\n");
  put("platform/ui/canvas.cpp", "#include \"platform/render/order.h\"\n#include \"platform/gadgets/g.h\"\n");
  const std::vector<std::string> breaks = LayerBreaks(root);
  fs::remove_all(root);
  auto found = [&](const std::string& text) {
    return std::any_of(breaks.begin(), breaks.end(),
                       [&](const std::string& b) { return b.find(text) != std::string::npos; });
  };
  EXPECT_TRUE(found("engine reaches out: platform/core/node.h includes flow/play.h"));
  EXPECT_TRUE(found("the SDL backend reaches out: platform/sdl/drawer.cpp includes app/app.h"));
  EXPECT_TRUE(found("game reaches the program or SDL: paint/brush.cpp includes platform/sdl/drawer.h"));
  EXPECT_TRUE(found("the program reaches into the game: app/app.cpp includes flow/play.h"));
  EXPECT_TRUE(found("game folders in a circle: paint -> tools -> select -> paint"));
  EXPECT_TRUE(
      found("engine folder reaches up: platform/render/order.cpp includes platform/ui/canvas.h "
            "(render is below ui)"));
  EXPECT_TRUE(
      found("engine folder outside the order: gadgets (platform/ui/canvas.cpp includes "
            "platform/gadgets/g.h)"));
  EXPECT_EQ(breaks.size(), 7u) << ::testing::PrintToString(breaks);
}

}  // namespace
