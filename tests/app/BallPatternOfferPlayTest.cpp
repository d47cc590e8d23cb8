/*
 * Follows the ball-pattern offer through the whole game, from the win that starts it to its
 * purchase or its last chance. A session object boots the game at the level before the offer, then
 * acts for the player with taps, back presses and arrivals on the map. The tests watch which
 * panels come and which stay away, and check coins, crafted patterns and purchase counts at the
 * end. Time is moved by advancing the game's timers, so the six hours of an offer pass at once.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "devtools/script/AutotestScriptController.h"
#include "economy/catalogue/EconomyController.h"
#include "economy/chestreveal/ChestOpenItem.h"
#include "economy/chestreveal/ChestOpenPanel.h"
#include "economy/crafting/CraftingController.h"
#include "economy/offers/OfferNeighbours.h"
#include "economy/offers/PatternPurchasePanel.h"
#include "economy/offers/SpecialOfferController.h"
#include "foundation/clock/TimeController.h"
#include "levels/catalogue/LevelController.h"
#include "platform/canvas/RectTransform.h"
#include "platform/capture/FrameCapture.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "platform/input/InputSystem.h"
#include "platform/render/RenderSystem.h"
#include "playfield/director/PlaytimeOverseer.h"
#include "tests/app/PlayableGame.h"
#include "tests/support/ScreenTaps.h"
#include "ui/dialogs/AreYouSurePopup.h"
#include "ui/panels/CloseButton.h"
#include "ui/panels/MenuController.h"
#include "ui/panels/PanelStyle.h"

namespace carom {
namespace {

namespace fs = std::filesystem;

constexpr const char* kOfferItem = "wumble_pattern_purchase_golden";
constexpr const char* kOfferPattern = "pattern_golden";
constexpr int kOfferCoins = 1500;
// 6 * 3600 is 21600 seconds, which the panel writes as "6h" on the first showing.
constexpr float kOfferSeconds = 6 * 3600.0f;

// The whole game at the phone's size, with the shipped catalogue and the local store, for a player
// who has won the first ten levels: the next win starts the ball-pattern offer.
class PatternOfferSession : public PlayableGame {
 public:
  // Resized here, ahead of boot(), so the game is laid out for this size from its first frame.
  PatternOfferSession() { RenderSystem::current()->resize(1080, 1920); }
  // googletest leaves TestBody pure virtual, so this empty one lets a test create the session as a
  // local object. The framework does not call SetUp or TearDown on such an object: whatever a
  // session needs belongs in the constructor or in boot(). The using lines below open the
  // inherited helpers to the tests.
  void TestBody() override {}
  using PlayableGame::pressBack;
  using PlayableGame::stepSeconds;
  using PlayableGame::test;

  bool boot() {
    // The store may become ready some time after the boot ends, and an offer cannot be bought
    // before that, so up to 10 seconds are allowed for it.
    if (!bootToTheEnd() || !stepSeconds([] { return EconomyController::canMakePurchase(); }, 10)) return false;
    AutotestScriptController::setTheStateToLevel(11, 0);
    // Confirms the starting point: standing at level 11 has to mean that 10 is the highest level
    // completed, or the next win would not be the one that starts the offer.
    return LevelController::instance()->highestLevelCompleted() == 10;
  }
  // What the success screen does after the win, then the way back to the map.
  void winALevel() {
    offers()->tryActivateSpecialWumbleBallOffer();
    arriveOnTheMap();
  }
  void arriveOnTheMap() {
    // Calls the map's arrival step directly instead of moving the panel in, then runs one second
    // of frames so that whatever the arrival starts can appear.
    MapPanel::instance()->panelDidMoveIn();
    test.step(kFramesPerSecond);
  }
  // Returns as soon as the panel shows. When a test expects false, the whole time is stepped
  // through, so the seconds given are how long the panel is proved to stay away.
  bool showing(const char* panel, int seconds = 5) {
    return stepSeconds([panel] { return MenuController::panelIsShowing(panel); }, seconds);
  }
  bool gone(const char* panel) {
    return stepSeconds([panel] { return !MenuController::panelIsShowing(panel); }, 5);
  }
  // A tap once the element has come to rest where it is drawn.
  bool tap(const char* panel, const char* element) {
    // The condition is never true, so this is a fixed wait of 3 seconds. A tap aimed while the
    // panel still moves could land beside the element.
    stepSeconds([] { return false; }, 3);
    return ScreenTaps::tap(panel, element);
  }
  void screenshot(const std::string& name) {
    test.step(kFramesPerSecond);
    RenderSystem* render = RenderSystem::current();
    // The frame is asked for first and stepped after, so that the capture shows the present state
    // of the screen and not an older picture.
    render->requestFrame();
    test.step(2);
    // The pictures go to a folder beside the configured one: with shots/app configured, the
    // popup's would be shots/pattern_offer/popup.png.
    const fs::path folder = fs::path(CAROM_SCREENSHOT_FOLDER).parent_path() / "pattern_offer";
    fs::create_directories(folder);
    EXPECT_TRUE(FrameCapture::savePng(render->capture(), folder / (name + ".png"))) << name;
  }
  // One second more than the duration, 21601 in all, so the timer is past its end and not exactly
  // on it.
  void runOutTheOffer() { TimeController::instance()->incrementAllTimers(kOfferSeconds + 1.0f); }
  // The back key on the panel closes it, and no question (the quit one above all) takes its place.
  void backClosesWithoutAQuestion(const char* panel) {
    // The panel must be up before the key is pressed, or a back press on the bare map would be
    // tested instead. A failed ASSERT leaves only this helper.
    ASSERT_TRUE(showing(panel));
    stepSeconds([] { return false; }, 3);
    pressBack();
    EXPECT_TRUE(gone(panel)) << panel;
    EXPECT_FALSE(showing(AreYouSurePopup::kPanelName, 2)) << panel;
  }

  static SpecialOfferController* offers() { return SpecialOfferController::instance(); }
  static PatternPurchasePanel* purchasePanel() { return findObjectOfType<PatternPurchasePanel>(); }
  static bool offerButtonShows() { return ScreenTaps::element(MapPanel::kPanelName, "BallOfferButton") != nullptr; }
  // Being active is not enough: the button may lie under another element. The ray cast at its
  // centre must hit the button itself, as a finger there would.
  static bool closeButtonReachable() {
    GameObject* close = CloseButton::instance()->closeButton.get();
    if (close == nullptr || !close->activeInHierarchy()) return false;
    const Vector2 centre = close->getComponent<RectTransform>()->screenRect().center();
    return InputSystem::current()->raycast(centre) == close;
  }
  static int coins() { return PlaytimeOverseer::instance()->coinCount(); }
  // The pictures of the revealed pattern rewards on the open chest page.
  static std::vector<const SvgDocument*> revealedPatternArt() {
    std::vector<const SvgDocument*> art;
    const ChestOpenPanel* chest = findObjectOfType<ChestOpenPanel>();
    if (chest == nullptr) return art;
    for (const ChestOpenItem* slot : chest->slots()) {
      if (slot->itemID == std::optional<std::string>(std::string("crafted:") + kOfferPattern))
        art.push_back(slot->itemIcon->sprite.vector);
    }
    return art;
  }
};

// The win that reaches the offer's level pops the offer up once, with its whole duration and only a
// maybe-later way out; afterwards the map's button opens it with the time left and a close button,
// and buying it grants the golden ball and the coins, after which it is gone for good.
TEST(BallPatternOfferPlayTest, ThePopupComesOnceThenTheButtonSellsThePatternAndItsCoins) {
  PatternOfferSession game;
  ASSERT_TRUE(game.boot());
  // Shows that the win is what starts the offer, not the jump to level 11 made in boot().
  EXPECT_FALSE(PatternOfferSession::offers()->isShowingSpecialWumbleBallOffer()) << "nothing before the next win";

  game.winALevel();
  ASSERT_TRUE(game.showing(PatternPurchasePanel::kPanelName)) << "the popup after the win";
  EXPECT_FALSE(MapPanel::needsToShowWumbleBallOffer()) << "asked for once";
  game.stepSeconds([] { return false; }, 2);
  game.screenshot("popup");
  const PatternPurchasePanel* panel = PatternOfferSession::purchasePanel();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->bundleName->text, "Golden Ball Bundle");
  EXPECT_EQ(panel->coinCountDisplay->text, std::to_string(kOfferCoins));
  EXPECT_EQ(panel->bundleCost->text, "$4.99");
  EXPECT_EQ(panel->countdownTimerText->text, "6h") << "the whole duration on the first showing";
  EXPECT_EQ(panel->thePattern, std::optional<std::string>(kOfferPattern));
  EXPECT_FALSE(panel->wumbleBallIcon->sprite.empty()) << "the pattern's picture";
  EXPECT_FALSE(PatternOfferSession::closeButtonReachable()) << "the popup's way out is its maybe-later";
  ASSERT_TRUE(game.tap(PatternPurchasePanel::kPanelName, "MaybeLaterButton"));
  ASSERT_TRUE(game.gone(PatternPurchasePanel::kPanelName));

  // A second arrival with the offer still running: the popup must stay away while the map's button
  // remains.
  game.arriveOnTheMap();
  EXPECT_FALSE(game.showing(PatternPurchasePanel::kPanelName, 3)) << "the popup comes once";
  ASSERT_TRUE(PatternOfferSession::offerButtonShows()) << "the map's button while the offer runs";
  EXPECT_NE(ScreenTaps::element("BallOfferButton", "Ball"), nullptr) << "the button shows the offer's pattern";
  game.screenshot("map_button");
  ASSERT_TRUE(game.tap(MapPanel::kPanelName, "BallOfferButton"));
  ASSERT_TRUE(game.showing(PatternPurchasePanel::kPanelName));
  game.stepSeconds([] { return false; }, 2);
  game.screenshot("from_the_button");
  // Looked up again because the panel was closed and reopened since; the pointer from the first
  // showing may no longer be the panel on screen.
  panel = PatternOfferSession::purchasePanel();
  ASSERT_NE(panel, nullptr);
  EXPECT_NE(panel->countdownTimerText->text, "6h");
  EXPECT_EQ(panel->countdownTimerText->text, PatternOfferSession::offers()->getTimeLeftForSpecialWumbleOffer(false))
      << "the time left";
  EXPECT_TRUE(PatternOfferSession::closeButtonReachable());

  // Taken before the purchase, so the test checks a gain of 1500 whatever the player already
  // holds.
  const int before = PatternOfferSession::coins();
  ASSERT_TRUE(game.tap(PatternPurchasePanel::kPanelName, "Buy"));
  ASSERT_TRUE(game.showing(AreYouSurePopup::kPanelName)) << "a purchase asks first";
  game.screenshot("confirm");
  ASSERT_TRUE(game.tap(AreYouSurePopup::kPanelName, "Yes"));
  ASSERT_TRUE(game.showing(ChestOpenPanel::kPanelName, 10)) << "the bundle is revealed";
  const SvgDocument* goldenBall =
      PanelStyle::vectorSprite(OfferNeighbours::current().patternArt(kOfferPattern)).vector;
  ASSERT_NE(goldenBall, nullptr);
  // The reveal is compared by document address, which relies on one picture name giving the same
  // document each time. If the golden ball shared its document with the general pattern reward,
  // the comparison further down would prove nothing.
  ASSERT_NE(goldenBall, PanelStyle::vectorSprite("reward_pattern").vector);
  std::vector<const SvgDocument*> revealed;
  // The rewards may take more than one page, so the loop goes on until the panel closes. The limit
  // of 4 stops a chest that does not close from holding the test, and the check after the loop
  // then fails.
  for (int page = 0; page < 4 && MenuController::panelIsShowing(ChestOpenPanel::kPanelName); ++page) {
    ASSERT_TRUE(game.tap(ChestOpenPanel::kPanelName, "OpenButton"));
    ASSERT_TRUE(
        game.stepSeconds([] { return ScreenTaps::element(ChestOpenPanel::kPanelName, "ClaimButton") != nullptr; }, 10));
    game.screenshot("bought_" + std::to_string(page + 1));
    // Gathered between opening and claiming, because the claim leaves the page. Over all pages the
    // list must hold one picture, so a pattern revealed twice fails too.
    for (const SvgDocument* art : PatternOfferSession::revealedPatternArt()) revealed.push_back(art);
    ASSERT_TRUE(game.tap(ChestOpenPanel::kPanelName, "ClaimButton"));
    game.stepSeconds([] { return false; }, 2);
  }
  ASSERT_TRUE(game.gone(ChestOpenPanel::kPanelName));
  EXPECT_EQ(revealed, std::vector<const SvgDocument*>{goldenBall}) << "the reveal shows the golden ball itself";
  EXPECT_EQ(PatternOfferSession::coins(), before + kOfferCoins);
  EXPECT_TRUE(CraftingController::instance()->patternIsCrafted(kOfferPattern)) << "the golden ball is the player's";
  EXPECT_EQ(EconomyController::instance()->economyItemPurchaseCount(kOfferItem), 1);
  EXPECT_FALSE(MenuController::panelIsShowing(PatternPurchasePanel::kPanelName));

  game.arriveOnTheMap();
  EXPECT_FALSE(PatternOfferSession::offerButtonShows()) << "a bought offer is over";
  // The timer is run out even though the offer is sold, since its end is what would otherwise
  // bring the last chance.
  game.runOutTheOffer();
  game.arriveOnTheMap();
  EXPECT_FALSE(game.showing(PatternLastChancePanel::kPanelName, 3)) << "no last chance for a bought offer";
}

// When its time runs out, the open offer closes itself and the map offers it once more: the
// last chance, whose buttons come a moment later, one of them to let it go.
TEST(BallPatternOfferPlayTest, WhenTheTimeRunsOutTheLastChanceComesOnceAndLetsTheOfferGo) {
  PatternOfferSession game;
  ASSERT_TRUE(game.boot());
  game.winALevel();
  ASSERT_TRUE(game.showing(PatternPurchasePanel::kPanelName));
  ASSERT_TRUE(game.tap(PatternPurchasePanel::kPanelName, "MaybeLaterButton"));
  ASSERT_TRUE(game.gone(PatternPurchasePanel::kPanelName));
  game.arriveOnTheMap();
  ASSERT_TRUE(game.tap(MapPanel::kPanelName, "BallOfferButton"));
  ASSERT_TRUE(game.showing(PatternPurchasePanel::kPanelName));

  // The offer's panel is open at this moment. No arrival is called afterwards: the closing panel
  // itself has to lead to the last chance.
  game.runOutTheOffer();
  ASSERT_TRUE(game.stepSeconds([] { return !MenuController::panelIsShowing(PatternPurchasePanel::kPanelName); }, 2))
      << "the offer closes within a second of its end";
  ASSERT_TRUE(game.showing(PatternLastChancePanel::kPanelName)) << "the map offers it once more";
  // The last chance shows its buttons late, so the picture and the tap have to wait for them.
  game.stepSeconds([] { return false; }, 3);
  game.screenshot("last_chance");
  const auto* last = findObjectOfType<PatternLastChancePanel>();
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last->upsellText->text, "Your last chance to get Golden Ball!");
  EXPECT_EQ(last->confirmButtonText->text, "Bye, Golden Ball!");
  EXPECT_EQ(last->bundleCost->text, "$4.99");
  ASSERT_TRUE(game.tap(PatternLastChancePanel::kPanelName, "OfferGone"));
  ASSERT_TRUE(game.gone(PatternLastChancePanel::kPanelName));

  game.arriveOnTheMap();
  EXPECT_FALSE(game.showing(PatternLastChancePanel::kPanelName, 3)) << "the last chance comes once";
  EXPECT_FALSE(PatternOfferSession::offerButtonShows());
  EXPECT_FALSE(CraftingController::instance()->patternIsCrafted(kOfferPattern));
}

// The popup's forms show no close button, or not at once: on each the back key puts the offer off
// as its own buttons do, instead of asking whether to leave the game. A question over the popup is
// answered first.
TEST(BallPatternOfferPlayTest, TheBackKeyPutsTheOfferOffOnEachOfItsPopups) {
  PatternOfferSession game;
  ASSERT_TRUE(game.boot());
  game.winALevel();
  ASSERT_TRUE(game.showing(PatternPurchasePanel::kPanelName));
  ASSERT_TRUE(game.tap(PatternPurchasePanel::kPanelName, "Buy"));
  ASSERT_TRUE(game.showing(AreYouSurePopup::kPanelName));
  game.pressBack();
  // One back press may close only the topmost panel. The offer must still be open below, and the
  // next press is the one that puts it off.
  ASSERT_TRUE(game.gone(AreYouSurePopup::kPanelName)) << "the purchase question is answered first";
  EXPECT_TRUE(MenuController::panelIsShowing(PatternPurchasePanel::kPanelName));
  game.backClosesWithoutAQuestion(PatternPurchasePanel::kPanelName);
  EXPECT_TRUE(PatternOfferSession::offers()->isShowingSpecialWumbleBallOffer()) << "put off, not let go";

  game.arriveOnTheMap();
  EXPECT_FALSE(game.showing(PatternPurchasePanel::kPanelName, 3)) << "the popup still comes once";
  ASSERT_TRUE(PatternOfferSession::offerButtonShows());
  ASSERT_TRUE(game.tap(MapPanel::kPanelName, "BallOfferButton"));
  game.backClosesWithoutAQuestion(PatternPurchasePanel::kPanelName);
  ASSERT_TRUE(PatternOfferSession::offerButtonShows());

  // Here the time ends with the offer closed, unlike the test before, so it takes an arrival on
  // the map to bring the last chance.
  game.runOutTheOffer();
  game.arriveOnTheMap();
  game.backClosesWithoutAQuestion(PatternLastChancePanel::kPanelName);
  game.arriveOnTheMap();
  EXPECT_FALSE(game.showing(PatternLastChancePanel::kPanelName, 3)) << "the last chance comes once";
  EXPECT_FALSE(PatternOfferSession::offerButtonShows());
  EXPECT_FALSE(CraftingController::instance()->patternIsCrafted(kOfferPattern));
  // The purchase question was opened once and dismissed with the back key, which must not count as
  // a purchase.
  EXPECT_EQ(EconomyController::instance()->economyItemPurchaseCount(kOfferItem), 0);
}

}  // namespace
}  // namespace carom
