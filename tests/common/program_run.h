// Runs the game program headless through an input script, in a fresh folder that holds its data
// cache and state folders, its output and whatever the script writes (screenshots, dumps).
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/temp_folder.h"

namespace lip::testing {

inline std::string ShellQuote(const std::string& s) {
  std::string out = "'";
  for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

struct ProgramRun {
  int exitCode = -1;   // -1: the program did not exit normally
  std::string output;  // stdout and stderr
};

// A shell command run in `dir`, its output in out.txt there.
inline ProgramRun RunCommand(const TempFolder& dir, const std::string& command) {
  const std::string d = dir.path().string();
  const std::string cmd =
      "cd " + ShellQuote(d) + " && " + command + " >" + ShellQuote(d + "/out.txt") + " 2>&1";
  ProgramRun run;
  const int status = std::system(cmd.c_str());
  if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
  std::ifstream out(dir.path() / "out.txt");
  run.output.assign(std::istreambuf_iterator<char>(out), std::istreambuf_iterator<char>());
  return run;
}

// `script` is a file under the source tree's tests/; `extraArguments` go on the command line as
// they stand (quote them with ShellQuote). `program` is the game program to run.
inline ProgramRun RunScriptWith(const std::string& program, const TempFolder& dir, const std::string& script,
                                const std::string& extraArguments = "") {
  const std::string d = dir.path().string();
  return RunCommand(dir, ShellQuote(program) + " --headless --script " +
                             ShellQuote(std::string(LIP_SOURCE_DIR "/tests/") + script) + " --data-dir " +
                             ShellQuote(d + "/data") + " --cache-dir " + ShellQuote(d + "/cache") +
                             " --state-dir " + ShellQuote(d + "/state") + " " + extraArguments);
}

#ifdef LIP_PROGRAM
inline ProgramRun RunScript(const TempFolder& dir, const std::string& script,
                            const std::string& extraArguments = "") {
  return RunScriptWith(LIP_PROGRAM, dir, script, extraArguments);
}
#endif

// A state dump the script wrote (null when it is missing or not JSON).
inline nlohmann::json ReadDump(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) return nullptr;
  nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
  return j.is_discarded() ? nlohmann::json(nullptr) : j;
}

// The node of a dump by its path, and whether it is shown.
inline const nlohmann::json* DumpedNode(const nlohmann::json& dump, const std::string& path) {
  for (const nlohmann::json& n : dump["nodes"])
    if (n["path"] == path) return &n;
  return nullptr;
}
inline bool DumpShows(const nlohmann::json& dump, const std::string& path) {
  const nlohmann::json* n = DumpedNode(dump, path);
  return n && (*n)["activeInHierarchy"].get<bool>();
}

}  // namespace lip::testing
