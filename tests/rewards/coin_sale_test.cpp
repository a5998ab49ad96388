// The coin-sale dialog dropped into a scene (tests/rewards/scenes/coin_sale.json): buying with
// enough coins and with too few, tapped as the player taps.
#include <fstream>
#include <sstream>
#include <string>

#include "ads/rewarded_video_ad_caller.h"
#include "platform/core/log.h"
#include "platform/render/screen_rect.h"
#include "platform/scene/scene_file.h"
#include "platform/ui/input.h"
#include "rewards/coin_sale_purchase.h"
#include "rewards_fixture.h"

namespace lip::test {
namespace {

constexpr const char* kUnlockKey = "GamePlay/nail paints/Glitter/gold";

class CoinSaleTest : public RewardsTest {
 protected:
  void SetUp() override {
    RewardsTest::SetUp();
    GetTemplates().Clear();
    std::ifstream in(LIP_SOURCE_DIR "/tests/rewards/scenes/coin_sale.json");
    std::stringstream text;
    text << in.rdbuf();
    SceneFileOptions options;
    options.templates = [](std::string_view path) { return GetTemplates().LoadTemplate(path); };
    options.problems = &problems;
    for (auto& root : ParseSceneFile(text.str(), "tests/rewards/scenes/coin_sale", options))
      engine.Attach(std::move(root));
    Frames(1);
  }
  Node* Find(std::string_view path) {
    Node* n = engine.FindNode(path);
    EXPECT_NE(n, nullptr) << path;
    return n;
  }
  void Tap(std::string_view path) {
    Node* n = Find(path);
    if (!n) return;
    Rect r = ScreenRectOf(*n);
    Vec2 p{r.x + r.w / 2, r.y + r.h / 2};
    engine.Module<Input>().FingerDown(0, p);
    Frames(1);
    engine.Module<Input>().FingerUp(0, p);
    Frames(1);
  }
  std::string TextOf(std::string_view path) {
    Node* n = Find(path);
    Text* t = n ? n->GetComponent<Text>() : nullptr;
    return t ? t->text : "";
  }
  bool Shown(std::string_view path) {
    Node* n = Find(path);
    return n && n->activeInHierarchy();
  }
  std::vector<std::string> problems;
};

TEST_F(CoinSaleTest, TheDialogLoadsWithoutProblemsAndShowsThePriceAndTheTotal) {
  EXPECT_TRUE(problems.empty()) << problems.front();
  GetPrefs().SetInt(keys::kTotalCoin, 420);
  Tap("Canvas/Palette/gold");
  ASSERT_TRUE(Shown("Canvas/CoinSale"));
  EXPECT_TRUE(AppController::IsDialog);
  EXPECT_EQ(TextOf("Canvas/CoinSale/Panel/Price/Amount"), "300");
  EXPECT_EQ(TextOf("Canvas/CoinSale/Panel/Wallet/Count"), "420");
  EXPECT_FALSE(Shown("Canvas/CoinSale/Panel/NotEnough"));
  Tap("Canvas/CoinSale/Close");
  EXPECT_FALSE(Shown("Canvas/CoinSale"));
  EXPECT_FALSE(AppController::IsDialog);
  EXPECT_EQ(Total(), 420);
}

// The sale may close while another panel is still up (the video it offered, a panel over it): the
// dialog flag then stays raised, so the painting behind still ignores touches.
TEST_F(CoinSaleTest, ClosingTheSaleKeepsTheFlagWhileAnotherPanelIsUp) {
  Tap("Canvas/Palette/gold");
  AppController::DialogOpened();  // a panel over the sale
  Tap("Canvas/CoinSale/Close");
  EXPECT_FALSE(Shown("Canvas/CoinSale"));
  EXPECT_TRUE(AppController::IsDialog);
  AppController::DialogClosed();
  EXPECT_FALSE(AppController::IsDialog);
}

TEST_F(CoinSaleTest, WithEnoughCoinsBuyingTakesThePriceOpensTheItemAndCloses) {
  GetPrefs().SetInt(keys::kTotalCoin, 420);
  Tap("Canvas/Palette/gold");
  Tap("Canvas/CoinSale/Buy");
  EXPECT_EQ(Total(), 120);
  EXPECT_EQ(GetPrefs().GetInt(kUnlockKey), 1);
  EXPECT_FALSE(Find("Canvas/Palette/gold/Lock")->activeSelf());
  EXPECT_FALSE(Shown("Canvas/CoinSale"));
  EXPECT_FALSE(AppController::IsDialog);

  // Opening it again takes nothing: the item is had.
  Tap("Canvas/Palette/gold");
  Tap("Canvas/CoinSale/Buy");
  EXPECT_EQ(Total(), 120);
}

// The sound form of the sale: a price above the total takes nothing, opens nothing, and offers the
// video for coins; after the video the player has enough and buys.
TEST_F(CoinSaleTest, WithTooFewCoinsNothingIsTakenAndTheVideoForCoinsIsOffered) {
  GetPrefs().SetInt(keys::kTotalCoin, 120);
  Tap("Canvas/Palette/gold");
  Tap("Canvas/CoinSale/Buy");
  EXPECT_EQ(Total(), 120);
  EXPECT_EQ(GetPrefs().GetInt(kUnlockKey), 0);
  EXPECT_FALSE(GetPrefs().HasKey(kUnlockKey));
  EXPECT_TRUE(Find("Canvas/Palette/gold/Lock")->activeSelf());
  EXPECT_TRUE(Shown("Canvas/CoinSale"));
  EXPECT_TRUE(Shown("Canvas/CoinSale/Panel/NotEnough"));

  // The offer starts the video; the ad kit's reward then arrives as the offer's VideoWatches.
  Tap("Canvas/CoinSale/Panel/NotEnough/VideoCoins");
  Find("Canvas/CoinSale/Panel/CoinRun")->GetComponent<RewardedVideoAdCaller>()->VideoWatches();
  Frames(1);
  EXPECT_EQ(Total(), 620);
  Seconds(2.0f);
  EXPECT_EQ(TextOf("Canvas/CoinSale/Panel/Wallet/Count"), "620");
  EXPECT_FALSE(Shown("Canvas/CoinSale/Panel/NotEnough")) << "620 covers the price: enough coins now";
  Tap("Canvas/CoinSale/Buy");
  EXPECT_EQ(Total(), 320);
  EXPECT_EQ(GetPrefs().GetInt(kUnlockKey), 1);
  EXPECT_FALSE(Shown("Canvas/CoinSale"));
}

TEST_F(CoinSaleTest, ResetMyPosAndFalseMeMoveAndHideTheDialog) {
  auto* sale = Find("Canvas/CoinSale")->GetComponent<CoinSalePurchase>();
  ASSERT_NE(sale, nullptr);
  sale->node()->SetActive(true);
  sale->ResetMyPos();
  EXPECT_EQ(sale->node()->localPosition().x, -1100);
  sale->FalseMe();
  EXPECT_FALSE(sale->node()->activeSelf());
}

}  // namespace
}  // namespace lip::test
