// The selection screens and the play scene of the game's own content, with the level context,
// the carousels and the analytics journal fresh for each test.
#pragma once

#include <string>

#include "content_scene.h"
#include "select/casual_select.h"
#include "select/main_catagory_hilight.h"
#include "select/main_level_selection.h"

namespace lip::test {

class SelectionContentScene : public ContentScene {
 protected:
  void SetUp() override { ContentScene::SetUp(); }

  bool Shown(const std::string& path) {
    Node* n = Find(path);
    return n && n->activeInHierarchy();
  }

  // From the matching selection into the first galaxy level, past its loading screen (the brush
  // has come to rest).
  void EnterFirstGalaxyLevel() {
    Load("04 ScreenSelection 1");
    Frames(1);
    Tap("Canvas/Modes/Galaxy/Scroll/Grid/Level 1");
    Frames(2);
    ASSERT_EQ(engine.activeSceneName(), "05 MatchingPlay");
    Wait(3.2f);
  }
};

}  // namespace lip::test
