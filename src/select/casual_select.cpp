#include "select/casual_select.h"

namespace lip {

std::string CasualSelect::SceneWhereYouGo;
std::string CasualSelect::LevelName;
std::string CasualSelect::ModeName;
std::string CasualSelect::SpecialOrMatching;

void CasualSelect::ResetLevelContextForTests() {
  SceneWhereYouGo.clear();
  LevelName.clear();
  ModeName.clear();
  SpecialOrMatching.clear();
}

}  // namespace lip
