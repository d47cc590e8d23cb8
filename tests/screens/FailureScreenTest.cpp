/*
 * Loses levels and checks the failure screen that follows: its texts, the heart count, which
 * single banner it chooses and where its buttons lead. Most tests define the content they need
 * first, because the banner is chosen when the screen opens; loseAgain starts and loses another
 * level to have it chosen afresh. The last tests cover handlers that could outlive the screen,
 * such as a close action left behind or a skip pressed twice.
 */
#include <cstddef>

#include "economy/catalogue/EconomyController.h"
#include "foundation/state/GameStateController.h"
#include "meta/mapscreen/LevelDetailContext.h"
#include "screens/failure/GameOverPanel.h"
#include "screens/failure/GameOverSkipSequence.h"
#include "screens/hints/HintsController.h"
#include "platform/render/Sprite.h"
#include "tests/playfield/powerups/PowerupFixture.h"
#include "tests/playfield/director/ServiceRecorders.h"
#include "tests/screens/ScreensFixture.h"
#include "ui/panels/PanelMessages.h"

namespace carom::testing {
namespace {

// Keeps the level detail context its panel was last opened with.
class ContextKeeper : public Component {
 public:
  explicit ContextKeeper(LevelDetailContext& kept) : kept_(kept) {}

 protected:
  void awake() override {
    // The pointer form of any_cast yields null for another type, so contexts meant for other
    // panels are ignored and the last level context stays.
    addMessageHandler(PanelMessages::setPanelContext, [this](const std::any& context) {
      if (const auto* level = std::any_cast<LevelDetailContext>(&context)) kept_ = *level;
    });
  }

 private:
  // A reference to the test's own variable, which lets the test read the context without finding
  // this component again.
  LevelDetailContext& kept_;
};

class FailureScreen : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    hints = GameObject::create("HintsController")->addComponent<HintsController>();
    hints->bootstrap();
  }
  // Loses the level being played and lets the failure screen move in.
  void loseLevel() {
    // A failed ASSERT inside this helper returns from the helper only; the calling test carries
    // on.
    dieOnce();
    ASSERT_EQ(top(), "GameFailPanel");
  }
  // Clears the failure screen before starting over, so the banner is chosen anew from the settings
  // and the losing streak of that moment.
  void loseAgain() {
    MenuController::clearToMain();
    settle(1.0);
    startLevel(2);
    loseLevel();
  }
  // Joins the names of all active banners. Two shown together would read RefillOfferHint and fail
  // the comparison, so one call checks both the choice and that it is the only one; none gives an
  // empty string.
  std::string banner() const {
    std::string shown;
    for (const char* name : {"StarterPack", "RefillOffer", "PowerBoostOffer", "Hint"}) {
      if (element((std::string("GameFailPanel/Card/") + name).c_str())->activeSelf()) shown += name;
    }
    return shown;
  }
  // Defines and enables the pack but leaves purchases as they are. Without the enable iaps key the
  // pack is not offered.
  void defineStarterPack() {
    auto* economy = GameObject::create("EconomyController")->addComponent<EconomyController>();
    economy->bootstrap();
    run("defineConsumableItem\tstarter_pack\t30\t500\tbomb:2\tshop_item_starter_pack\t3\t$4.99\n");
    setKey("current starter pack", "starter_pack");
    setKey("enable starter pack", "true");
  }
  void emptyHearts() {
    while (LifeController::hasLivesLeft()) LifeController::removeLife();
  }

  HintsController* hints = nullptr;
};

TEST_F(FailureScreen, ShowsTheLevelTitleAndAHintValidForTheLevelReached) {
  // Level 2 is lost, so the hint from level 0 on is valid and the one from level 50 on is not.
  run("defineHint\t0\thint_aim_corners\ndefineHint\t50\thint_much_later\n");
  loseLevel();
  EXPECT_EQ(text("GameFailPanel/Card/Title"), "Out of room!");
  EXPECT_EQ(text("GameFailPanel/Card/Level"), "Level 2");
  EXPECT_EQ(banner(), "Hint");
  EXPECT_EQ(text("GameFailPanel/Card/Hint/HintLabel"), "Aim into a corner: the balls bounce back into the blocks.");
  EXPECT_FALSE(shows("GameFailPanel/Card/PlayNow"));
}

TEST_F(FailureScreen, WithNoValidHintTheBannerStaysHidden) {
  run("defineHint\t50\thint_much_later\n");
  loseLevel();
  EXPECT_EQ(banner(), "");
}

TEST_F(FailureScreen, TheHeartBarCountsTheLostHeartThenLetsItGoASecondLater) {
  // Ends the level directly, so the settles below measure time from the loss itself.
  overseer->endings().characterDiedEndLevel();
  settle(0.3);
  ASSERT_EQ(top(), "GameFailPanel");
  // The heart is already gone from the stored count while the label still shows one more. The old
  // number holds at 0.3 and 0.8 s and has dropped by 1.6 s.
  const std::string before = std::to_string(hearts->livesLeft() + 1);
  EXPECT_EQ(text("GameFailPanel/Card/LifeBar/Heart/Count"), before);
  settle(0.5);
  EXPECT_EQ(text("GameFailPanel/Card/LifeBar/Heart/Count"), before);
  settle(0.8);
  EXPECT_EQ(text("GameFailPanel/Card/LifeBar/Heart/Count"), std::to_string(hearts->livesLeft()));
}

TEST_F(FailureScreen, TheBannerGoesByPriority) {
  defineStarterPack();
  emptyHearts();
  // The refill offer needs this lock open as well as an empty heart count.
  GameStateController::unlockItem(GameStateLocks::lifeRefillFirstTime);
  run("defineHint\t0\thint_aim_corners\n");

  // Out of hearts after the first refill: the refill offer, at its configured price.
  loseLevel();
  EXPECT_EQ(banner(), "RefillOffer");
  EXPECT_EQ(text("GameFailPanel/Card/RefillOffer/Banner"), "Out of hearts");
  EXPECT_EQ(text("GameFailPanel/Card/RefillOffer/Buy/Cost"), "100");
  EXPECT_FALSE(button("GameFailPanel/Card/RefillOffer/Buy")->interactable);

  // A third loss in a row with purchases on: the starter pack, and nothing else.
  setKey("enable iaps", "true");
  loseAgain();
  // After two losses the streak is still too short for the pack, even with purchases on, so the
  // refill offer stays. The third loss brings the pack, which then outranks the refill although
  // the hearts are still empty.
  EXPECT_EQ(overseer->loseStreak(), 2);
  EXPECT_EQ(banner(), "RefillOffer");
  loseAgain();
  EXPECT_EQ(banner(), "StarterPack");
  EXPECT_EQ(text("GameFailPanel/Card/StarterPack/StarterPack Label"), "Starter Pack");
  EXPECT_EQ(text("GameFailPanel/Card/StarterPack/Price"), "$4.99");
  // A press asks first, naming the price; no answer buys nothing.
  press("GameFailPanel/Card/StarterPack");
  settle(1.0);
  ASSERT_EQ(top(), "AreYouSure");
  EXPECT_EQ(text("AreYouSure/Card/Question"), "Buy Starter Pack for $4.99?");
  // Declining returns to the failure screen, which was kept beneath the question.
  press("AreYouSure/Card/No");
  settle(1.0);
  EXPECT_EQ(top(), "GameFailPanel");

  // Purchases off again and hearts back: the hint.
  setKey("enable iaps", "false");
  // Takes away the reason for both offers. The streak is not broken, as this is the fourth loss in
  // a row, so it is the purchase setting that removes the pack.
  LifeController::refillLives();
  loseAgain();
  EXPECT_EQ(banner(), "Hint");
}

// With hearts to spare an available item comes before the hint, one the player holds none of first.
TEST_F(FailureScreen, AnAvailablePowerupOrBoostIsOfferedBeforeTheHintPreferringOneNotHeld) {
  SetHighestLevels levels;
  levels.unlocked = 30;
  SlotHandle levelsSlot = HighestLevels::install(levels);
  auto* powerups = GameObject::create("PowerupController")->addComponent<PowerupController>();
  powerups->iconSvgs = {{"freeze_btn", Sprite::fromLibrary("powerup_freeze")}};
  powerups->bootstrap();
  run(std::string(kPowerupLines));
  powerups->bootstrapDidComplete();
  // One of every powerup except freeze, and below one of every boost, which leaves freeze as the
  // only item not held and so the one to be offered.
  for (const std::string& id : powerups->getAllPowerupIds()) {
    if (id != "freeze") powerups->awardPowerup(id, 1, "test", 0);
  }
  for (const auto& boost : powerups->boosts()) powerups->awardBoost(boost.get(), 1, "test", 0);
  run("defineHint\t0\thint_aim_corners\n");
  // Enough for the price of 130, which is why the Buy button is expected to be pressable.
  setCoins(500);

  loseLevel();
  EXPECT_EQ(banner(), "PowerBoostOffer");
  EXPECT_EQ(text("GameFailPanel/Card/PowerBoostOffer/Icon/Count"), "x3");
  EXPECT_EQ(text("GameFailPanel/Card/PowerBoostOffer/Buy/Cost"), "130");
  EXPECT_TRUE(button("GameFailPanel/Card/PowerBoostOffer/Buy")->interactable);
  capture("failure_powerup_offer.png");
  levelsSlot.reset();
}

TEST_F(FailureScreen, TheMapButtonGoesBackThroughTheInterstitialAndTheDailyChallengeToTheEventsList) {
  // An ordinary level first: the map button must leave no panel open. The daily challenge then
  // leaves by the close button and ends at the events list instead.
  loseLevel();
  press("GameFailPanel/Card/Map");
  settle(1.0);
  EXPECT_TRUE(stackNames().empty());

  ScriptedEvents events;
  Installed<MapAndEvents> installed(events);
  events.dailyChallenge = true;
  loseAgain();
  EXPECT_EQ(text("GameFailPanel/Card/Level"), "Daily Challenge");
  close->closeButtonWasPressed();
  settle(1.0);
  EXPECT_EQ(top(), "EventsListPanel");
}

TEST_F(FailureScreen, TryAgainOpensTheLevelDetailOfTheLostLevel) {
  LevelDetailContext context;
  // Added before the loss so that it is listening when the level detail panel receives its
  // context.
  element("LevelDetailPanel")->addComponent<ContextKeeper>(context);
  loseLevel();
  press("GameFailPanel/Card/TryAgain");
  settle(1.0);
  EXPECT_EQ(top(), "LevelDetailPanel");
  EXPECT_EQ(context.levelNumber, 2);
  EXPECT_EQ(context.levelRevision, "");
  EXPECT_EQ(context.map, "main");
}

// A level started over the failure screen clears the stack without any of the screen's buttons:
// the next close press, the pause screen's resume among them, must not run the way to the map.
TEST_F(FailureScreen, ALevelStartedOverItLeavesTheNextResumeInTheLevel) {
  loseLevel();
  MenuController::clearToMain();
  settle(1.0);
  startLevel(2);
  const std::size_t blocks = factory->allActiveBlocks().size();
  // With no blocks on the board the comparison at the end would hold even after a cleanup.
  ASSERT_GT(blocks, 0u);

  MenuController::showUI("pausePanel");
  settle(1.0);
  // The resume press runs whatever close action is current. One left by the failure screen would
  // clean the level up, which the unchanged block count rules out.
  press("pausePanel/Card/Resume");
  settle(1.0);
  EXPECT_TRUE(stackNames().empty());
  EXPECT_FALSE(overseer->IsGameplayPaused());
  EXPECT_EQ(factory->allActiveBlocks().size(), blocks) << "the resume cleaned the level up as the way to the map does";
}

TEST_F(FailureScreen, TheSkipReceiverFiresOncePerArming) {
  int skips = 0;
  GameOverSkipSequence::showGameOverSkipReceiver([&skips] { ++skips; });
  settle(0.5);
  auto* receiver = panel<GameOverSkipSequence>("GameOverSkipSequence");
  receiver->skipPressed();
  // The second press finds the action already used, so the count stays at one.
  receiver->skipPressed();
  EXPECT_EQ(skips, 1);
  // A new context arms the receiver again. The total of 11 shows that only the new action ran; the
  // old one running too would give 12.
  receiver->setPanelContext(GameOverSkipSequence::Context{.skipWasPressedAction = [&] { skips += 10; }});
  receiver->skipPressed();
  EXPECT_EQ(skips, 11);
}

}  // namespace
}  // namespace carom::testing
