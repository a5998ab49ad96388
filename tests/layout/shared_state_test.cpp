// Everything the process shares lives in the state objects (the engine's, one per engine folder,
// and the game's): a class-wide field, a variable at file or namespace scope, or a static inside a
// function elsewhere fails here, named by file, line and name. Constants and references bound to
// a state object's fields are not state; the few places below that must stay outside are named
// with the reason.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// The homes of the shared state: their files may hold the one object each.
const std::vector<std::string> kStateHomes = {
    "platform/core/core_state.cpp",   "platform/render/render_state.cpp",
    "platform/scene/scene_state.cpp", "platform/device/device_state.cpp",
    "platform/ui/ui_state.cpp",       "platform/services/services_state.cpp",
    "state/game_state.cpp",           "app/program_state.cpp",
};

// "file name" -> why it stays outside the state objects.
const std::map<std::string, std::string> kAllowed = {
    {"platform/core/log.cpp state",
     "the log: written from the first line of main to the last destructor, the state objects' own included"},
    {"platform/core/object.cpp table",
     "the handle table, never freed so that handles stay valid while the process ends"},
    {"platform/core/component_type.cpp registry",
     "the component types, registered before main and only read afterwards"},
    {"platform/core/component.h type", "each component type's description, made once on its first use"},
    {"platform/core/node.h transformEpoch_",
     "the stamp of the latest move, only ever counting up: nodes' cached places are checked against it"},
    {"platform/render/texture.cpp nextSerial",
     "the pictures' serial numbers, unique for the process's life: the copy caches are keyed by them"},
    {"platform/core/row_bands.cpp helpers",
     "the helper threads that draw rows in bands: started once, they keep nothing between jobs"},
    {"select/casual_select.cpp readBy", "the content's preview index, read again at each scene load"},
    {"select/casual_select.cpp readUnder", "the content's preview index, read again at each scene load"},
    {"select/casual_select.cpp readAtLoad", "the content's preview index, read again at each scene load"},
    {"select/casual_select.cpp index", "the content's preview index, read again at each scene load"},
    {"platform/render/draw_order.cpp cache",
     "each component type's role in the draw walk, which never changes"},
    {"platform/scene/scene_file.cpp g_templateNesting",
     "how deep the scene file being read on this thread nests templates; zero between reads"},
    {"platform/render/blur.cpp divides", "scratch memory of this thread's blur"},
    {"platform/render/blur.cpp small", "scratch memory of this thread's blur"},
    {"platform/render/blur.cpp smallScratch", "scratch memory of this thread's blur"},
    {"platform/render/blur.cpp columnSums", "scratch memory of this thread's blur"},
    {"platform/render/stretch.cpp weights", "scratch memory of this thread's stretch"},
    {"platform/render/stretch.cpp stretched", "scratch memory of this thread's stretch"},
    {"platform/render/stretch.cpp left", "scratch memory of this thread's stretch"},
    {"platform/render/stretch.cpp right", "scratch memory of this thread's stretch"},
    {"platform/render/texture.cpp row", "scratch memory of this thread's picture filter"},
    {"platform/render/texture.cpp across", "scratch memory of this thread's picture filter"},
    {"platform/render/texture.cpp sum", "scratch memory of this thread's picture filter"},
    {"platform/scene/png.cpp inflater", "this thread's PNG inflater, reused from picture to picture"},
    {"paint/reveal_stroke.cpp rows", "scratch memory of this thread's brush stamp"},
    {"paint/reveal_stroke.cpp xs", "scratch memory of this thread's brush stamp"},
    {"paint/reveal_stroke.cpp ys", "scratch memory of this thread's brush stamp"},
};

// The text with comments, string and character literals blanked and preprocessor lines emptied;
// line breaks are kept so that positions still give line numbers.
std::string CodeOnly(const std::string& text) {
  std::string out = text;
  enum { kCode, kLine, kBlock, kString, kChar, kRaw } mode = kCode;
  std::string rawEnd;
  bool lineStart = true;
  for (size_t i = 0; i < out.size(); ++i) {
    const char c = out[i], next = i + 1 < out.size() ? out[i + 1] : '\0';
    if (c == '\n') {
      if (mode == kLine) mode = kCode;
      lineStart = true;
      continue;
    }
    switch (mode) {
      case kCode:
        if (lineStart && c == '#') {
          mode = kLine;
          out[i] = ' ';
        } else if (c == '/' && next == '/') {
          mode = kLine;
          out[i] = ' ';
        } else if (c == '/' && next == '*') {
          mode = kBlock;
          out[i] = ' ';
        } else if (c == 'R' && next == '"' &&
                   (i == 0 || !std::isalnum(static_cast<unsigned char>(out[i - 1])))) {
          const size_t open = out.find('(', i);
          rawEnd = ")" + out.substr(i + 2, open - i - 2) + "\"";
          mode = kRaw;
          out[i] = ' ';
        } else if (c == '"') {
          mode = kString;
        } else if (c == '\'' && !(i > 0 && std::isxdigit(static_cast<unsigned char>(out[i - 1])))) {
          mode = kChar;
        }
        break;
      case kLine: out[i] = ' '; break;
      case kBlock:
        if (c == '*' && next == '/') {
          out[i] = out[i + 1] = ' ';
          ++i;
          mode = kCode;
        } else {
          out[i] = ' ';
        }
        break;
      case kString:
      case kChar:
        if (c == '\\') {
          out[i] = ' ';
          if (i + 1 < out.size() && out[i + 1] != '\n') out[++i] = ' ';
        } else if ((mode == kString && c == '"') || (mode == kChar && c == '\'')) {
          mode = kCode;
        } else {
          out[i] = ' ';
        }
        break;
      case kRaw:
        if (out.compare(i, rawEnd.size(), rawEnd) == 0) {
          for (size_t k = 0; k + 1 < rawEnd.size(); ++k) out[i + k] = ' ';
          i += rawEnd.size() - 1;
          mode = kCode;
        } else {
          out[i] = ' ';
        }
        break;
    }
    if (!std::isspace(static_cast<unsigned char>(c))) lineStart = false;
  }
  return out;
}

struct Found {
  int line;
  std::string name, kind;
};

std::string Squeeze(const std::string& s) {
  std::string out;
  for (char c : s) {
    if (std::isspace(static_cast<unsigned char>(c))) {
      if (!out.empty() && out.back() != ' ') out += ' ';
    } else {
      out += c;
    }
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

// The declared names of a declaration (the last word before each initializer or comma at the top
// level), "" when it declares a function.
std::vector<std::string> DeclaredNames(const std::string& decl, bool inFunction) {
  std::vector<std::string> names;
  int angle = 0, round = 0;
  std::string word, last;
  bool inInit = false;
  auto endWord = [&] {
    if (!word.empty() && !inInit && round == 0) last = word;
    word.clear();
  };
  for (char c : decl + ",") {
    if (std::isalnum(static_cast<unsigned char>(c)) || c == '_') {
      word += c;
      continue;
    }
    endWord();
    if (c == '<') ++angle;
    if (c == '>' && angle > 0) --angle;
    if (c == '(' || c == '[' || c == '{') {
      if (c == '(' && round == 0 && angle == 0 && !inInit && !inFunction) return {};  // a function
      ++round;
      if (c != '[' && round == 1 && angle == 0) inInit = true;
    }
    if (c == ')' || c == ']' || c == '}') --round;
    if (c == '=' && round == 0 && angle == 0) inInit = true;
    if (c == ',' && round == 0 && angle == 0) {
      if (!last.empty()) names.push_back(last);
      last.clear();
      inInit = false;
    }
  }
  return names;
}

bool StartsWithWord(const std::string& s, const std::string& w) {
  return s.rfind(w, 0) == 0 &&
         (s.size() == w.size() ||
          !(std::isalnum(static_cast<unsigned char>(s[w.size()])) || s[w.size()] == '_'));
}

// A declaration that holds no state: a constant, a type, an alias, a function, or a reference
// bound to a state object's field.
bool HoldsNoState(const std::string& decl) {
  static const std::regex constant(
      R"(^((static|inline|extern|thread_local)\s+)*(constexpr|const|consteval)\b)");
  static const std::regex stateReference(R"(&\s*\w+\s*=\s*g_\w*[sS]tate\b)");
  static const std::regex notAVariable(
      R"(^(using|typedef|template|friend|namespace|class|struct|union|enum|return|static_assert|extern|public|private|protected|case|default|goto)\b)");
  // A pointer to constant data is a variable all the same ("const T* p"; "const T* const p" is not).
  static const std::regex mutablePointer(R"(^[^=({]*\*\s*(?!const\b)\w)");
  static const std::regex constantExpression(R"(\b(constexpr|consteval|constinit)\b)");
  if (std::regex_search(decl, constantExpression)) return decl.find("constinit") == std::string::npos;
  if (std::regex_search(decl, mutablePointer)) return false;
  return std::regex_search(decl, constant) || std::regex_search(decl, notAVariable) ||
         std::regex_search(decl, stateReference) || decl.find(" const ") != std::string::npos ||
         decl.find("operator") != std::string::npos;
}

// Every piece of shared state the file declares outside the state objects.
std::vector<Found> SharedStateIn(const std::string& text) {
  const std::string code = CodeOnly(text);
  enum Kind { kNamespace, kClass, kFunction, kInit };
  std::vector<Kind> scopes;
  std::string statement;
  size_t statementStart = 0;
  std::vector<Found> found;
  auto lineOf = [&](size_t pos) {
    return 1 + static_cast<int>(std::count(code.begin(), code.begin() + pos, '\n'));
  };
  auto inFunction = [&] {
    return std::any_of(scopes.begin(), scopes.end(), [](Kind k) { return k == kFunction || k == kInit; });
  };
  auto look = [&] {
    static const std::regex label(R"(^(\[\[[^\]]*\]\]\s*)+)");
    const std::string decl = std::regex_replace(Squeeze(statement), label, "");
    if (decl.empty()) return;
    const Kind scope = scopes.empty() ? kNamespace : scopes.back();
    const bool isStatic = StartsWithWord(decl, "static") || StartsWithWord(decl, "thread_local") ||
                          StartsWithWord(decl, "inline static");
    std::string kind;
    if (inFunction()) {
      if (!isStatic) return;
      kind = "static inside a function";
    } else if (scope == kClass) {
      if (!isStatic) return;
      kind = "class-wide field";
    } else if (scope == kNamespace) {
      kind = "variable outside any function";
    } else {
      return;
    }
    if (HoldsNoState(decl)) return;
    for (const std::string& name : DeclaredNames(decl, inFunction()))
      found.push_back({lineOf(statementStart), name, kind});
  };
  static const std::regex accessLabel("public|private|protected");
  for (size_t i = 0; i < code.size(); ++i) {
    const char c = code[i];
    if (c == ':' && !scopes.empty() && scopes.back() == kClass &&
        std::regex_match(Squeeze(statement), accessLabel)) {
      statement.clear();
    } else if (c == ';') {
      if (!scopes.empty() && scopes.back() == kInit) {
        statement += c;
        continue;
      }
      look();
      statement.clear();
    } else if (c == '{') {
      const Kind scope = scopes.empty() ? kNamespace : scopes.back();
      const std::string before = Squeeze(statement);
      static const std::regex ns(R"((^|\s)(namespace|extern)\b[^(]*$)");
      static const std::regex type(R"(^(template\s*<.*>\s*)?(class|struct|union|enum)\b[^=(]*$)");
      static const std::regex variable(R"((^[^(]*(\w|>|\])$)|(^[^(]*=))");
      Kind kind = kFunction;
      if (scope == kInit)
        kind = kInit;
      else if (scope == kFunction)
        look();  // a static with a braced start value, or a lambda in one
      else if (std::regex_search(before, ns))
        kind = kNamespace;
      else if (std::regex_search(before, type))
        kind = kClass;
      else if (std::regex_search(before, variable))
        kind = kInit;
      scopes.push_back(kind);
      if (kind == kInit) {
        statement += c;
      } else {
        statement.clear();
        statementStart = i + 1;
      }
    } else if (c == '}') {
      const Kind closed = scopes.empty() ? kNamespace : scopes.back();
      if (!scopes.empty()) scopes.pop_back();
      if (closed == kInit) {
        statement += c;
      } else {
        statement.clear();
        statementStart = i + 1;
      }
    } else {
      if (Squeeze(statement).empty() && !std::isspace(static_cast<unsigned char>(c))) statementStart = i;
      statement += c;
    }
  }
  return found;
}

// "file:line: name (kind)" for every piece of state outside the homes and the allowed places.
std::vector<std::string> StrayState(const fs::path& src) {
  std::vector<std::string> strays;
  for (const auto& entry : fs::recursive_directory_iterator(src)) {
    const std::string ext = entry.path().extension().string();
    if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
    const std::string file = fs::relative(entry.path(), src).generic_string();
    if (std::find(kStateHomes.begin(), kStateHomes.end(), file) != kStateHomes.end()) continue;
    std::ifstream in(entry.path());
    std::stringstream text;
    text << in.rdbuf();
    for (const Found& f : SharedStateIn(text.str())) {
      if (kAllowed.count(file + " " + f.name)) continue;
      strays.push_back(file + ":" + std::to_string(f.line) + ": " + f.name + " (" + f.kind + ")");
    }
  }
  std::sort(strays.begin(), strays.end());
  return strays;
}

TEST(SharedStateTest, NothingProcessWideLivesOutsideTheStateObjects) {
  for (const std::string& stray : StrayState(fs::path(LIP_SOURCE_DIR) / "src"))
    ADD_FAILURE() << stray << ": shared state belongs in a state object";
}

TEST(SharedStateTest, EveryKindOfStrayStateIsFound) {
  const std::string text = R"(
namespace lip {
namespace {
int g_count = 0;
constexpr int kLimit = 3;
const char* const kName = "a;b{";
const char* g_last = nullptr;
using Map = std::map<int, int>;
std::vector<int> g_list{1, 2};
}  // namespace

class Player {
 public:
  static int lives;
  static constexpr int kMax = 9;
  static void Reset();
  static inline bool& ready = g_gameState.player.ready;
  inline static std::string title = "x";
  int own = 0;
  std::vector<int> list{1, 2};
  Player() : own{2} {}
};

int Player::lives = 3;

int Count() {
  static int calls = 0;
  static const int kOnce = 1;
  int local = 0;  // static int notThis;
  auto f = [] { static float inside = 0; return inside; };
  return ++calls + local + kOnce + f();
}
}  // namespace lip
)";
  std::vector<std::string> names;
  for (const Found& f : SharedStateIn(text))
    names.push_back(std::to_string(f.line) + " " + f.name + " " + f.kind);
  EXPECT_EQ(names, (std::vector<std::string>{
                       "4 g_count variable outside any function",
                       "7 g_last variable outside any function",
                       "9 g_list variable outside any function",
                       "14 lives class-wide field",
                       "18 title class-wide field",
                       "24 lives variable outside any function",
                       "27 calls static inside a function",
                       "30 inside static inside a function",
                   }));
}

// A planted field in a scratch tree is named with its file and line.
TEST(SharedStateTest, AStrayInTheTreeIsNamedWithItsPlace) {
  const fs::path root = fs::temp_directory_path() / ("shared_state_" + std::to_string(::getpid()));
  fs::remove_all(root);
  fs::create_directories(root / "rewards");
  std::ofstream(root / "rewards" / "daily_gift.h")
      << "#pragma once\nclass DailyGift {\n  static int streak;\n};\n";
  const std::vector<std::string> strays = StrayState(root);
  fs::remove_all(root);
  EXPECT_EQ(strays, std::vector<std::string>{"rewards/daily_gift.h:3: streak (class-wide field)"});
}

}  // namespace
