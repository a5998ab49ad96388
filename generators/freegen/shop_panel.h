// The shop of the main selection ("shop/Shop", a template the main selection places): a card for
// every locked item of free style's tool bar with its price, and the one coin-sale dialog the
// cards open.
#pragma once

#include <vector>

#include "free_style_scene.h"

namespace freegen {

Json ShopPanel(const std::vector<ShopEntry>& items);

}  // namespace freegen
