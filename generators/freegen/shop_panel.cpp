#include "shop_panel.h"

#include <string>

namespace freegen {

namespace {

using lip::scene_json::Add;
using lip::scene_json::Handler;
using lip::scene_json::ImageComponent;
using lip::scene_json::Node;
using lip::scene_json::Placed;
using lip::scene_json::TintComponent;
using lip::scene_json::With;

constexpr const char* kInk = "#5a3d66ff";
constexpr int kColumns = 4;
constexpr double kCardW = 132, kCardH = 164, kPitchX = 140, kPitchY = 176, kFirstRowY = 190;

Json TextC(const std::string& text, int fontSize, bool bold = true) {
  return Json{{"type", "Text"}, {"text", text},  {"fontSize", fontSize},
              {"bold", bold},   {"color", kInk}, {"oneLine", true}};
}

Json Click() { return Json{{"type", "SoundSource"}, {"clip", "Common Click"}, {"playOnAwake", false}}; }

Json Card(const ShopEntry& item, size_t index) {
  const int column = static_cast<int>(index) % kColumns, row = static_cast<int>(index) / kColumns;
  Json card = Placed(Node("Item " + std::to_string(index + 1)), (column - (kColumns - 1) / 2.0) * kPitchX,
                     kFirstRowY - row * kPitchY, kCardW, kCardH);
  With(card, ImageComponent("ui/panel", true));
  With(card, {{"type", "Button"}, {"onClick", Json::array({Handler(".", "ShopItem", "Offer")})}});
  With(card, Click());
  With(card, {{"type", "ShopItem"}, {"price", item.price}, {"path", item.path}, {"ObjectName", item.name}});
  // Child 0, which goes once the item is had: the lock and the price.
  Json lock = Placed(Node("Lock"), 0, 0, kCardW, kCardH);
  Json icon = Placed(Node("Icon"), 50, 62, 30, 30);
  With(icon, ImageComponent("ui/icon_lock", false));
  Add(lock, std::move(icon));
  Json price = Placed(Node("Price"), 0, -56, 116, 38);
  With(price, ImageComponent("ui/button_yellow", false));
  Json coin = Placed(Node("Coin"), -36, 0, 28, 28);
  With(coin, ImageComponent("ui/icon_coin", false));
  Add(price, std::move(coin));
  Json amount = Placed(Node("Amount"), 14, 1, 66, 32);
  With(amount, TextC(std::to_string(item.price), 24));
  Add(price, std::move(amount));
  Add(lock, std::move(price));
  Add(card, std::move(lock));
  const bool wide = item.kind == "Pattern";
  Json picture = Placed(Node("Picture"), 0, 22, wide ? 110 : 80, wide ? 56 : 80);
  With(picture, ImageComponent(item.picture, false));
  Add(card, std::move(picture));
  Json kind = Placed(Node("Kind"), 0, -26, 128, 28);
  With(kind, TextC(item.kind, 24, false));
  Add(card, std::move(kind));
  Json owned = Placed(Node("Owned"), 0, -56, 40, 40);
  owned["active"] = false;
  With(owned, ImageComponent("ui/icon_check", false));
  Add(card, std::move(owned));
  return card;
}

}  // namespace

Json ShopPanel(const std::vector<ShopEntry>& items) {
  Json shop = Node("Shop");
  shop["active"] = false;
  With(shop, {{"type", "Canvas"}, {"renderMode", "ScreenSpaceOverlay"}, {"sortingOrder", 12}});
  With(shop, {{"type", "CanvasScaler"}, {"referenceResolution", {720, 1280}}, {"matchWidthOrHeight", 0.5}});
  With(shop, {{"type", "DialogEnable"}});

  Json dim = Placed(Node("Dim"), 0, 0, 720, 1280);
  With(dim, TintComponent("#3b2a46a0", true));
  With(dim, {{"type", "StretchToParent"}, {"left", 0}, {"right", 0}, {"bottom", 0}, {"top", 0}});
  With(dim, {{"type", "CloseOnBackdrop"}});
  Add(shop, std::move(dim));

  const int rows = (static_cast<int>(items.size()) + kColumns - 1) / kColumns;
  const double height = 300 + rows * kPitchY;
  // As narrow as the settings' window: a 9:20 phone's canvas is 644 units wide.
  Json window = Placed(Node("Window"), 0, 0, 600, height);
  With(window, ImageComponent("ui/dialog", true));
  With(window, {{"type", "ShopShelf"}, {"sale", "../CoinSale"}, {"coins", "Wallet/Count"}});
  const double top = height / 2;
  Json title = Placed(Node("Title"), 0, top - 80, 540, 70);
  With(title, TextC("Shop", 44));
  Add(window, std::move(title));
  Json close = Placed(Node("Close"), 262, top - 50, 80, 80);
  Json closeImage = ImageComponent("ui/icon_close", true);
  closeImage["raycastPadding"] = {8, 8};  // a finger's size
  With(close, std::move(closeImage));
  With(close, {{"type", "Button"},
               {"onClick", Json::array({Handler(".", "MenuSound", "MenuSoundPlay"),
                                        Handler("..", "ShopShelf", "Close")})}});
  With(close, Click());
  With(close, {{"type", "MenuSound"}});
  With(close, {{"type", "BackKeyButton"}});
  Add(window, std::move(close));
  Json wallet = Placed(Node("Wallet"), 0, top - 170, 400, 60);
  Json coin = Placed(Node("Coin"), -60, 0, 56, 56);
  With(coin, ImageComponent("ui/icon_coin", false));
  Add(wallet, std::move(coin));
  Json count = Placed(Node("Count"), 40, 0, 140, 56);
  With(count, TextC("0", 36));
  Add(wallet, std::move(count));
  Add(window, std::move(wallet));
  Json line = Placed(Node("Line"), 0, top - 225, 560, 34);
  With(line, TextC("Open these for free style with your coins", 24, false));
  Add(window, std::move(line));
  Json grid = Placed(Node("Grid"), 0, top - 250 - kFirstRowY - kCardH / 2, 580, rows * kPitchY);
  for (size_t i = 0; i < items.size(); ++i) Add(grid, Card(items[i], i));
  Add(window, std::move(grid));
  Add(shop, std::move(window));

  Json sale = {{"template", "rewards/CoinSale"}, {"name", "CoinSale"}, {"active", false}};
  Add(shop, std::move(sale));
  return Json{{"nodes", Json::array({std::move(shop)})}};
}

}  // namespace freegen
