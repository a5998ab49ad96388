// What the program itself shares across the process: the desktop openers it started (reaped when
// the next one starts and at exit) and, in the browser, the last reply handed to the page (kept
// until the page has read it). One object, made at its first use.
#pragma once

#include <string>
#include <vector>

#include <sys/types.h>

namespace lip {

struct ProgramState {
  std::vector<pid_t> openers;
  std::string webReply;
};

ProgramState& ProgramShared();

}  // namespace lip
