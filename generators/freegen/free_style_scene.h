// The free-style scene "06 FreeHand": the face with its three painters (lips, blush on the cheeks,
// eye shadow), the tool bar with a panel per painter and the sticker and diamond rows, the photo
// frame with its share panel, and the face panel.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "common/scene_json.h"

namespace freegen {

using Json = lip::scene_json::Json;

// The palette table the content generator writes (palette.json), as far as this scene needs it.
struct Palette {
  std::vector<std::string> plain, glitter, patterns, blush, shadows;
  std::map<std::string, std::string> labels;    // colour name -> what a colour-name tag reads
  std::vector<std::string> stickers, diamonds;  // picture paths
};

Palette ReadPalette(const nlohmann::json& table);
// The board wants at least 12 colours, 8 glitters, 8 patterns, 10 stickers, 8 diamonds and a few
// blushes and eye shadows.
bool PaletteIsComplete(const Palette& palette, std::string* error);

// `dialogs` is the shared video dialogs' root node ("Dialogs", as the play scene has it), which the
// locked items' videos open.
Json FreeStyleScene(const Palette& palette, Json dialogs);

}  // namespace freegen
