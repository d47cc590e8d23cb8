/*
 * Plays the free gift and the timed offer through the whole booted game, with taps on screen
 * elements and a clock the tests set. Both tests build a GiftSession, call boot, then step frames
 * until a panel shows or a balance changes. The gift test uses two sessions in turn: the first
 * claims a crate and has its data folder copied, the second boots from that copy to see what was
 * kept. The offer test schedules a sale by command and then moves trusted time past its end.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "economy/freegift/FreeGiftCrateButton.h"
#include "economy/catalogue/EconomyController.h"
#include "economy/catalogue/ScheduledIAPOffer.h"
#include "economy/freegift/FreeGiftPanel.h"
#include "economy/offers/TimeLimitedOfferPanel.h"
#include "engine/commands/CommandDispatch.h"
#include "foundation/clock/TimeController.h"
#include "engine/loot/LootDropTableController.h"
#include "engine/notifications/NotificationServer.h"
#include "foundation/state/GameStateController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "platform/files/FileWriter.h"
#include "platform/render/RenderSystem.h"
#include "playfield/director/PlaytimeOverseer.h"
#include "tests/app/PlayableGame.h"
#include "tests/foundation/clock/ClockFakes.h"
#include "tests/support/ScreenTaps.h"
#include "ui/panels/MenuController.h"

namespace carom {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The whole game at the phone's size on trusted time the test moves, with the gift unlocked and
// its crates all holding 50 coins.
class GiftSession : public PlayableGame {
 public:
  explicit GiftSession(const fs::path& dataFolder = {}) : PlayableGame(dataFolder) {
    RenderSystem::current()->resize(1080, 1920);
  }
  // The empty body makes this a concrete class, so a plain TEST can hold a session as a local and
  // decide when it is built and destroyed.
  void TestBody() override {}
  using PlayableGame::kFramesPerSecond;
  using PlayableGame::stepSeconds;
  using PlayableGame::test;

  // Returns false when the boot does not end. Otherwise it cuts the gift's loot table down to one
  // entry, so a draw has only coins:50 to give and the test can expect the same sum whichever
  // crate it taps.
  bool boot() {
    if (!bootToTheEnd()) return false;
    GameStateController::unlockItem(GameStateLocks::freeGifts);
    LootDropTableController& loot = LootDropTableController::instance();
    loot.clearLootTable(FreeGiftPanel::kLootTable);
    loot.addLootEntry(FreeGiftPanel::kLootTable, "coins:50", 1);
    return true;
  }
  void screenshot(const std::string& name) {
    test.step(kFramesPerSecond);
    EXPECT_TRUE(saveScreen("shop", name)) << name;
  }
  // Lets a second of frames pass before the tap, so that a panel which has just opened has time to
  // settle. The result tells whether the tap was made, not what came of it.
  bool tap(const char* panel, const std::string& element) {
    test.step(kFramesPerSecond);
    return ScreenTaps::tap(panel, element);
  }
  static int coins() { return PlaytimeOverseer::instance()->coinCount(); }

  // Local time five hours behind UTC, so an hour after noon is the same day everywhere.
  ScopedTimeZone zone{"XST5"};
  // Writing its utc moves the game's time. As members, the zone and this clock are set up after
  // the PlayableGame base but before boot() can be called.
  FakeTrustedTime trusted;
};

TEST(FreeGiftPlayTest, ACrateGrantsTheGiftOnceTheOthersRevealAndTheClaimHoldsOverARestartUntilTomorrow) {
  std::string pattern = (fs::temp_directory_path() / "carom-gift-XXXXXX").string();
  // mkdtemp writes the real name over the six X characters, so pattern can be read as a path only
  // after this call.
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const fs::path kept = pattern;
  int afterGift = 0;
  DateTime claimedAt{};
  {
    // This session lives in the inner block and is gone before the second is built. Just the
    // copied folder, afterGift and claimedAt pass from one to the other.
    GiftSession game;
    ASSERT_TRUE(game.boot());
    ASSERT_TRUE(FreeGiftPanel::canShowFreeGiftInUI());
    // The map shows its gift button on its next arrival; the button opens the gift.
    MapPanel::instance()->panelDidMoveIn();
    // A condition that is never true makes this a plain wait of three seconds.
    game.stepSeconds([] { return false; }, 3);
    game.screenshot("map_with_gift");
    // Counted up to the end of the session, so that a second claim notice, from the other crate or
    // from closing the panel, would show as 2.
    int claimed = 0;
    GameObject* watcher = GameObject::create("GiftWatcher");
    NotificationServer::instance().addObserver(watcher, FreeGiftPanel::kClaimedNotification,
                                               NotificationServer::SimpleAction([&claimed] { ++claimed; }));
    ASSERT_TRUE(game.tap("UI Root", "FreeGiftButton"));
    ASSERT_TRUE(game.stepSeconds([] { return MenuController::panelIsShowing(FreeGiftPanel::kPanelName); }, 5));
    game.screenshot("free_gift_crates");

    const int before = GiftSession::coins();
    ASSERT_TRUE(game.tap(FreeGiftPanel::kPanelName, "FreeGiftCrate4"));
    ASSERT_TRUE(game.stepSeconds([&] { return GiftSession::coins() == before + 50; }, 5)) << "the pick is granted";
    // A second tap on another crate after the pick does nothing.
    game.tap(FreeGiftPanel::kPanelName, "FreeGiftCrate0");
    // The wait gives a late second grant time to arrive: it would bring the balance to before +
    // 100.
    game.stepSeconds([] { return false; }, 3);
    EXPECT_EQ(GiftSession::coins(), before + 50);
    game.screenshot("free_gift_revealed");
    int shown = 0;
    for (FreeGiftCrateButton* crate : findObjectsOfType<FreeGiftCrateButton>()) {
      // The tapped crate counts along with the revealed ones, so the total has to reach kCrates. A
      // label must be active as well as read x50, since the text alone does not show that the
      // player sees it.
      if (crate->index_ >= 0 && crate->countLabel->gameObject()->activeSelf() && crate->countLabel->text == "x50")
        ++shown;
    }
    EXPECT_EQ(shown, FreeGiftPanel::kCrates) << "every crate shows what it held";
    EXPECT_FALSE(FreeGiftPanel::canShowFreeGiftInUI()) << "claimed today";

    // The claim offers a second pick for an advert; closing the panel declines it.
    ASSERT_TRUE(game.tap(FreeGiftPanel::kPanelName, "ClaimButton"));
    ASSERT_TRUE(game.tap("UI Root", "CloseButton"));
    EXPECT_TRUE(game.stepSeconds([] { return !MenuController::panelIsShowing(FreeGiftPanel::kPanelName); }, 5))
        << "closing declines the second pick";
    EXPECT_EQ(claimed, 1);
    afterGift = GiftSession::coins();
    claimedAt = game.trusted.utc;
    game.stepSeconds([] { return false; }, 2);
    // Drained before the copy, so that writes still in the queue reach the folder. Without this
    // the second session could start without the claim or the coins.
    FileWriter::shared().drain();
    fs::copy(game.test.dataFolder(), kept, fs::copy_options::recursive);
  }
  GiftSession again(kept);
  // Set before the boot, so the restart already sees the later hour: noon local time becomes one
  // o'clock on the same day.
  again.trusted.utc = claimedAt + 1h;
  ASSERT_TRUE(again.boot());
  EXPECT_EQ(GiftSession::coins(), afterGift) << "the gift is kept and not granted again";
  EXPECT_FALSE(FreeGiftPanel::canShowFreeGiftInUI()) << "the claim holds over the restart";
  // A full day later is the next calendar day in the test's zone. The same session is asked again,
  // so the answer has to follow the clock without another boot.
  again.trusted.utc = claimedAt + 24h;
  EXPECT_TRUE(FreeGiftPanel::canShowFreeGiftInUI()) << "tomorrow brings the next gift";
}

TEST(TimeLimitedOfferPlayTest, TheOfferShowsItsItemAndCountdownAndClosesWithinASecondOfItsEnd) {
  GiftSession game;
  ASSERT_TRUE(game.boot());
  ASSERT_TRUE(game.stepSeconds([] { return EconomyController::canMakePurchase(); }, 10));
  // From an hour before trusted now (17:00 UTC) to two hours after.
  CommandDispatch::dispatcher().runCommand(
      "scheduleIAP\tspring_sale\tcoins_pack_medium\t2024-03-05 04:00:00 PM\t2024-03-05 07:00:00 PM\tmain");
  const ScheduledIAPOffer* offer = EconomyController::instance()->getTimedOfferForMap("main");
  ASSERT_NE(offer, nullptr) << "the sale runs now on the main map";
  TimeLimitedOfferPanel::showTimedOfferToPurchase(*offer);
  ASSERT_TRUE(game.stepSeconds([] { return MenuController::panelIsShowing(TimeLimitedOfferPanel::kPanelName); }, 5));
  game.screenshot("time_limited_offer");
  // Asks the controller again, so the flag is checked on the entry that a later lookup for this
  // map would get.
  EXPECT_TRUE(EconomyController::instance()->getTimedOfferForMap("main")->hasBeenViewed) << "it pops up once a run";
  const TimeLimitedOfferPanel* panel = findObjectOfType<TimeLimitedOfferPanel>();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->bundleCost->text, "$4.99");
  EXPECT_EQ(panel->coinCountDisplay->text, "1300");
  EXPECT_TRUE(panel->coinCountParent->activeSelf());
  EXPECT_FALSE(panel->patternParent->activeSelf()) << "no pattern in a coin pack";
  // The label only has to contain the remaining time, so other words may stand around it.
  EXPECT_NE(panel->countdownTimerText->text.find(TimeController::getTimeUntilString(offer->endDateUTC)),
            std::string::npos)
      << panel->countdownTimerText->text;

  // The sale ends at 7 PM, so this is one second past its end. The panel then has two seconds of
  // frames to close by itself.
  game.trusted.utc = utcDate("2024-03-05 19:00:01");
  EXPECT_TRUE(game.stepSeconds([] { return !MenuController::panelIsShowing(TimeLimitedOfferPanel::kPanelName); }, 2))
      << "the panel closes when the offer ends";
}

}  // namespace
}  // namespace carom
