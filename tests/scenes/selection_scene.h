// The selection screens and the play scene of the game's own content, with the level context,
// the carousels and the analytics journal fresh for each test.
#pragma once

#include <string>

#include "content_scene.h"
#include "flow/scene_helpers.h"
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
};

}  // namespace lip::test
