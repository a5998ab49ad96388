#include "select/main_catagory_hilight.h"

#include "platform/core/log.h"
#include "platform/ui/button.h"
#include "state/level_folders.h"

namespace lip {

namespace {
constexpr Color kChosen{200 / 255.0f, 200 / 255.0f, 200 / 255.0f, 1};
}

void MainCatagoryHilight::Describe(TypeBuilder<MainCatagoryHilight>& t) {
  t.Op("myName", &MainCatagoryHilight::myName);
}
LIP_COMPONENT(MainCatagoryHilight);

void MainCatagoryHilight::myName(std::string name) { mainCatagory = std::move(name); }

void MainCatagoryHilight::OnCreate() {
  // Until a category is chosen, the buttons keep their scene colours.
  if (!mainCatagory) return;
  for (const LevelFolder& folder : kLevelFolders) {
    // The sign is tested here because the cast below would turn -1 into a huge child index.
    if (folder.highlightChild < 0 || folder.categoryId != *mainCatagory) continue;
    Node* category = node()->child(static_cast<size_t>(folder.highlightChild));
    Button* button = category ? category->GetComponent<Button>() : nullptr;
    if (!button) {
      LogWarning("category highlight \"{}\": no button at child {}", node()->Path(), folder.highlightChild);
      continue;
    }
    button->normalColor = kChosen;
  }
}

}  // namespace lip
