/*
 * Drives purchases in the booted game by tapping what its panels draw, then checks the wallet, the
 * purchase count and which panels remain open. ShopSession supplies the shared steps: wait for a
 * panel, tap an element, scroll an entry into view, and confirm a price. The tests that buy first
 * wait until the store accepts purchases, because a press before that could not complete.
 * Screenshots are written along the way.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "economy/catalogue/EconomyController.h"
#include "economy/chestreveal/ChestOpenPanel.h"
#include "economy/hearts/LifeController.h"
#include "economy/hearts/RefillPanel.h"
#include "economy/hearts/RefillPrice.h"
#include "economy/offers/SpecialOfferController.h"
#include "economy/offers/SpecialOfferPanel.h"
#include "economy/shop/MiniShopPanel.h"
#include "economy/shop/ShopPanel.h"
#include "economy/store/ShopBundleButton.h"
#include "engine/config/EnvironmentController.h"
#include "engine/text/AsciiCase.h"
#include "foundation/clock/TimeController.h"
#include "platform/canvas/RectTransform.h"
#include "platform/capture/FrameCapture.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "platform/files/FileWriter.h"
#include "platform/render/RenderSystem.h"
#include "playfield/aim/DragInput.h"
#include "playfield/director/PlaytimeOverseer.h"
#include "screens/continue/ContinuePanel.h"
#include "tests/app/PlayableGame.h"
#include "tests/support/ScreenTaps.h"
#include "ui/audio/SoundController.h"
#include "ui/dialogs/AreYouSurePopup.h"
#include "ui/dialogs/PleaseWaitPanel.h"
#include "ui/panels/CloseButton.h"
#include "ui/panels/MenuController.h"

namespace carom {
namespace {

namespace fs = std::filesystem;

constexpr const char* kCoinPack = "coins_pack_small";
constexpr int kCoinPackCoins = 500;

fs::path screenshotFolder() {
  // The folder is a sibling of the configured screenshot folder, and creating it again when it
  // already exists is harmless.
  const fs::path folder = fs::path(CAROM_SCREENSHOT_FOLDER).parent_path() / "shop";
  fs::create_directories(folder);
  return folder;
}

// The whole game at the phone's size, driven through what it draws.
class ShopSession : public PlayableGame {
 public:
  // A given data folder lets a session start from what an earlier one saved, which is how the
  // restart is played.
  explicit ShopSession(const fs::path& dataFolder = {}) : PlayableGame(dataFolder) {
    RenderSystem::current()->resize(1080, 1920);
  }
  // The fixture is a gtest test and needs a body to be instantiated. An empty one lets a plain
  // TEST create sessions itself, even two in a row.
  void TestBody() override {}
  using PlayableGame::bootToTheEnd;
  using PlayableGame::declineContinueOffers;
  using PlayableGame::kFramesPerSecond;
  using PlayableGame::stepSeconds;
  using PlayableGame::test;

  bool showing(const char* panel) {
    return stepSeconds([panel] { return MenuController::panelIsShowing(panel); }, 5);
  }
  bool gone(const char* panel) {
    return stepSeconds([panel] { return !MenuController::panelIsShowing(panel); }, 10);
  }
  // The second of game time before the tap lets a panel that has just opened settle, so the
  // element is looked up where it comes to rest. Returns false when the tap fails.
  bool tap(const char* panel, const std::string& element) {
    test.step(kFramesPerSecond);
    return ScreenTaps::tap(panel, element);
  }
  void screenshot(const std::string& name) {
    test.step(kFramesPerSecond);
    RenderSystem* render = RenderSystem::current();
    // The frame is requested first and the game stepped afterwards, so the capture reads a frame
    // drawn after the request.
    render->requestFrame();
    test.step(2);
    EXPECT_TRUE(FrameCapture::savePng(render->capture(), screenshotFolder() / (name + ".png"))) << name;
  }
  static int coins() { return PlaytimeOverseer::instance()->coinCount(); }
  // The shop entry of an item among the showing entries of a panel.
  static ShopBundleButton* entry(const char* panel, const char* itemID) {
    // The same item can be listed in several panels, so each button's ancestors are climbed until
    // one bears the panel's name. Reaching the root without a match rules the button out, as does
    // being inactive or having no item yet.
    for (ShopBundleButton* button : findObjectsOfType<ShopBundleButton>()) {
      const Transform* under = button->transform();
      while (under != nullptr && under->gameObject()->name() != panel) under = under->parent();
      if (under != nullptr && button->gameObject()->activeInHierarchy() && button->theItem != nullptr &&
          button->theItem->itemID == itemID)
        return button;
    }
    return nullptr;
  }
  // Scrolls the list until the entry stands at the top of its view.
  static void scrollTo(RectTransform* content, const ShopBundleButton& button) {
    const RectTransform* at = button.gameObject()->getComponent<RectTransform>();
    // Worked example: an entry at y -900 and 200 high has its top edge at -800. With the content's
    // pivot at 1 the list moves to 900 - 100 - 20 = 780, leaving a gap of 20 above the entry. With
    // a centred pivot and a content height of 3000, another 1500 comes off, giving -720.
    const float pivotOffset = content->pivot.y < 1.0f ? content->rect().height / 2.0f : 0.0f;
    content->setAnchoredPosition(
        {content->anchoredPosition().x, -at->anchoredPosition().y - at->sizeDelta.y / 2.0f - 20.0f - pivotOffset});
  }
  // A press on the entry's buy button and a yes to the price it asks.
  bool buy(const char* panel, const char* itemID) {
    // The panel places its list as it settles.
    test.step(kFramesPerSecond);
    ShopBundleButton* button = entry(panel, itemID);
    if (button == nullptr) return false;
    const Transform* list = button->transform()->parent();
    scrollTo(list->gameObject()->getComponent<RectTransform>(), *button);
    // Each step runs only if the one before it succeeded, so a missing confirmation popup yields
    // false without tapping for "Yes".
    return tap(panel, std::string("buy_") + itemID) && showing(AreYouSurePopup::kPanelName) &&
           tap(AreYouSurePopup::kPanelName, "Yes");
  }
};

TEST(ShopPlayTest, ACoinPackBoughtInTheShopRaisesTheWalletOnceAndSurvivesARestart) {
  std::string pattern = (fs::temp_directory_path() / "carom-shop-XXXXXX").string();
  // mkdtemp replaces the X characters inside the string itself, so the path is taken from the
  // pattern only after this call.
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const fs::path kept = pattern;
  int afterPurchase = 0;
  {
    // The inner scope ends the first session before the second is built, so the two games never
    // exist side by side.
    ShopSession game;
    ASSERT_TRUE(game.bootToTheEnd());
    ASSERT_TRUE(game.stepSeconds([] { return MenuController::panelIsShowing(MapPanel::kPanelName); }, 10));
    ASSERT_TRUE(game.stepSeconds([] { return EconomyController::canMakePurchase(); }, 10)) << "the store never started";
    // The top bar's coins open the shop.
    ASSERT_TRUE(game.tap("UI Root", "CoinButton"));
    ASSERT_TRUE(game.showing(ShopPanel::kPanelName));
    game.screenshot("shop");
    ShopBundleButton* pack = ShopSession::entry(ShopPanel::kPanelName, kCoinPack);
    ASSERT_NE(pack, nullptr) << "the shop lists the small coin pack";
    EXPECT_EQ(pack->cost->text, "$1.99");

    // The balance is noted before the purchase because the check is on the difference, whatever
    // the player starts with.
    const int before = ShopSession::coins();
    ShopBundleButton* button = ShopSession::entry(ShopPanel::kPanelName, kCoinPack);
    ShopSession::scrollTo(button->transform()->parent()->gameObject()->getComponent<RectTransform>(), *button);
    ASSERT_TRUE(game.tap(ShopPanel::kPanelName, std::string("buy_") + kCoinPack));
    ASSERT_TRUE(game.showing(AreYouSurePopup::kPanelName)) << "a purchase asks first";
    game.screenshot("shop_confirm");
    // The handler is called directly instead of through a tap, so no game time passes before the
    // second press below and the store has not yet answered.
    findObjectOfType<AreYouSurePopup>()->yesButtonWasPressed();
    ASSERT_TRUE(EconomyController::instance()->purchaseIsWaiting());
    // A second press while the store still answers buys nothing more.
    pack->purchaseWasConfirmed();
    ASSERT_TRUE(game.stepSeconds([&] { return ShopSession::coins() != before; }, 10)) << "the coins never came";
    // The condition is never true, so this just lets three more seconds pass. A second grant
    // arriving late would then show in the balance.
    game.stepSeconds([] { return false; }, 3);
    afterPurchase = ShopSession::coins();
    EXPECT_EQ(afterPurchase, before + kCoinPackCoins);
    EXPECT_EQ(EconomyController::instance()->economyItemPurchaseCount(kCoinPack), 1);
    EXPECT_FALSE(MenuController::panelIsShowing(ShopPanel::kPanelName)) << "a purchase closes the shop";
    EXPECT_FALSE(MenuController::panelIsShowing(PleaseWaitPanel::kPanelName));
    // Pending writes must reach the disk before the folder is copied, or the restart would begin
    // from an incomplete save.
    FileWriter::shared().drain();
    fs::copy(game.test.dataFolder(), kept, fs::copy_options::recursive);
  }
  ShopSession again(kept);
  ASSERT_TRUE(again.bootToTheEnd());
  // Gives the restarted game time to deliver the purchase a second time, if it were going to,
  // before the coins are compared.
  again.stepSeconds([] { return false; }, 3);
  EXPECT_EQ(ShopSession::coins(), afterPurchase) << "the coins are kept, and the purchase is not granted again";
  EXPECT_EQ(EconomyController::instance()->economyItemPurchaseCount(kCoinPack), 1);
}

TEST(ShopPlayTest, APlayerShortOfCoinsForAContinueBuysThemInTheMiniShop) {
  ShopSession game;
  // Continue offers are turned down by default in these sessions, and this test needs the offer to
  // stay open.
  game.declineContinueOffers = false;
  ASSERT_TRUE(game.bootToTheEnd());
  ASSERT_TRUE(game.stepSeconds([] { return EconomyController::canMakePurchase(); }, 10));
  // Set before the level starts, and to the number of the level played here, so that the death
  // below leads to a continue offer.
  EnvironmentController::instance().addEnvironmentValueForKey(std::string("1"), "continues available at level");
  MapPanel::tryStartLevel(1, "", "main");
  ASSERT_TRUE(game.stepSeconds([] { return DragInput::isActiveAndWaitingForDragInput(); }, 30));
  PlaytimeOverseer* director = PlaytimeOverseer::instance();
  // Spending the entire balance makes the continue unaffordable. It also makes the final balance
  // exact: 0 plus the pack's 500.
  director->wallet().useCoins(director->coinCount());
  director->endings().characterDiedEndLevel();
  ASSERT_TRUE(game.showing(ContinuePanel::kPanelName));
  ASSERT_TRUE(game.tap(ContinuePanel::kPanelName, "Continue"));
  ASSERT_TRUE(game.showing(MiniShopPanel::kPanelName)) << "too few coins for a continue open the mini shop";
  game.screenshot("mini_shop");
  ASSERT_TRUE(game.buy(MiniShopPanel::kPanelName, kCoinPack));
  game.screenshot("mini_shop_confirm");
  ASSERT_TRUE(game.stepSeconds([] { return ShopSession::coins() == kCoinPackCoins; }, 10));
  EXPECT_TRUE(game.gone(MiniShopPanel::kPanelName)) << "a purchase closes the mini shop";
}

// A refill short of coins sends the player to the mini shop; coins bought there pay for the refill
// on the way back, and a refill left without buying does not go through later on its own.
TEST(ShopPlayTest, ARefillShortOfCoinsCompletesOnlyOnTheReturnFromAPurchaseMadeForIt) {
  ShopSession game;
  ASSERT_TRUE(game.bootToTheEnd());
  ASSERT_TRUE(game.stepSeconds([] { return EconomyController::canMakePurchase(); }, 10));
  ASSERT_TRUE(game.stepSeconds([] { return MenuController::panelIsShowing(MapPanel::kPanelName); }, 10));
  LifeController* hearts = LifeController::instance();
  while (hearts->livesLeft() > 0) LifeController::removeLife();
  // One round trip from the refill panel to the mini shop and back, with or without a purchase. It
  // returns nothing because gtest's ASSERT macros leave the enclosing function with a bare return.
  const auto refillThenLeaveTheShop = [&](bool buy) {
    MenuController::showUI(RefillPanel::kPanelName);
    ASSERT_TRUE(game.showing(RefillPanel::kPanelName));
    ASSERT_TRUE(game.tap(RefillPanel::kPanelName, "Refill"));
    ASSERT_TRUE(game.showing(MiniShopPanel::kPanelName)) << "too few coins for a refill open the mini shop";
    if (buy) {
      ASSERT_TRUE(game.buy(MiniShopPanel::kPanelName, kCoinPack));
      ASSERT_TRUE(game.showing(ChestOpenPanel::kPanelName)) << "the purchase shows what it gave";
      ASSERT_TRUE(game.tap(ChestOpenPanel::kPanelName, "OpenButton"));
      // The claim button appears only some time after the chest is opened, so it is awaited before
      // being tapped.
      ASSERT_TRUE(game.stepSeconds(
          [] { return ScreenTaps::element(ChestOpenPanel::kPanelName, "ClaimButton") != nullptr; }, 10));
      ASSERT_TRUE(game.tap(ChestOpenPanel::kPanelName, "ClaimButton"));
    } else {
      CloseButton::instance()->closeButtonWasPressed();
    }
    ASSERT_TRUE(game.gone(MiniShopPanel::kPanelName));
    // Two idle seconds give a refill that would go through on its own the time to do so before the
    // hearts are counted.
    game.stepSeconds([] { return false; }, 2);
  };
  refillThenLeaveTheShop(false);
  EXPECT_EQ(hearts->livesLeft(), 0) << "no purchase, no refill";
  EXPECT_TRUE(MenuController::panelIsShowing(RefillPanel::kPanelName));
  // The refill panel is still open after the first trip and has to be closed, so that the second
  // trip opens it anew.
  MenuController::popUI();
  ASSERT_TRUE(game.gone(RefillPanel::kPanelName));
  refillThenLeaveTheShop(true);
  EXPECT_TRUE(game.stepSeconds([&] { return hearts->livesLeft() == hearts->maxLives(); }, 10))
      << "the coins bought for the refill pay for it on the return";
  // Only the pack's 500 coins less the refill price are expected, which holds for a player who had
  // no coins before the purchase.
  EXPECT_EQ(ShopSession::coins(), kCoinPackCoins - RefillPrice::coins());
}

TEST(ShopPlayTest, TheBottomBarOpensTheShopToItsOwnMusicAndLeavingItGivesTheMusicBack) {
  ShopSession game;
  ASSERT_TRUE(game.bootToTheEnd());
  ASSERT_TRUE(game.stepSeconds([] { return MenuController::panelIsShowing(MapPanel::kPanelName); }, 10));
  SoundController* sound = SoundController::instance();
  // The key is remembered from the map instead of being written out, so the test holds for
  // whichever music was playing there.
  const std::string before = sound->getCurrentMusicEventKey();
  ASSERT_TRUE(game.tap("UI Root", "Shop"));
  ASSERT_TRUE(game.showing(ShopPanel::kPanelName));
  game.stepSeconds([] { return false; }, 2);
  // The two names are compared without regard to case, unlike the check after leaving, where the
  // key must be exactly the one noted before.
  EXPECT_TRUE(AsciiCase::equal(sound->getCurrentMusicEventKey(), ShopPanel::kMusic));
  CloseButton::instance()->closeButtonWasPressed();
  ASSERT_TRUE(game.gone(ShopPanel::kPanelName));
  game.stepSeconds([] { return false; }, 2);
  EXPECT_EQ(sound->getCurrentMusicEventKey(), before);
}

TEST(ShopPlayTest, TheSpecialOfferShowsTheCurrentOfferWithItsCountdown) {
  ShopSession game;
  game.declineContinueOffers = false;
  ASSERT_TRUE(game.bootToTheEnd());
  ASSERT_TRUE(game.stepSeconds([] { return EconomyController::canMakePurchase(); }, 10));
  // The switch has to be in place before the offer is requested on the next line.
  EnvironmentController::instance().addEnvironmentValueForKey(std::string("true"), "enable special offers in release");
  SpecialOfferPanel::showOffer(true);
  ASSERT_TRUE(game.showing(SpecialOfferPanel::kPanelName));
  game.screenshot("special_offer");
  const ShopBundleButton* offer = nullptr;
  for (ShopBundleButton* button : findObjectsOfType<ShopBundleButton>()) {
    // Only an active button whose item is marked for specials counts, which leaves out entries of
    // hidden panels and buttons not yet given an item.
    if (button->gameObject()->activeInHierarchy() && button->theItem != nullptr && button->theItem->availableInSpecials)
      offer = button;
  }
  ASSERT_NE(offer, nullptr) << "the panel shows an item available in specials";
  ASSERT_TRUE(offer->calloutParent->activeSelf());
  // The expected text is computed from the same timer at the moment of the check, so no fixed time
  // is needed, but the label must be up to date with it.
  EXPECT_EQ(offer->calloutLabel->text,
            TimeController::getTimeUntilTimerEndsString(*SpecialOfferController::specialOfferTimer()))
      << "the callout counts the offer down";
}

}  // namespace
}  // namespace carom
