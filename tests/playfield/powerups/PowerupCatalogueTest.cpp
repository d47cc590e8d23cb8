/*
 * Checks the bookkeeping of powerups and boosts: definitions come in as tab-separated lines,
 * awards and uses change the stocks, and the results go out as saved text and analytics events.
 * Booting again on one fixture reads the definitions and the save afresh, which is how the tests
 * show that a stock survives or that a bad entry is passed over. The unlocked level stands for the
 * player's progress. Together with the stock it decides what is available and what loot may be
 * handed out.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/loot/LootDropTableController.h"
#include "foundation/state/GameStateController.h"
#include "playfield/director/services/PlayAnalytics.h"
#include "tests/playfield/powerups/PowerupFixture.h"

namespace carom::testing {
namespace {

using PowerupCatalogueTest = PowerupTest;

// Each powerup event as "acquired|used id amount total [cost source]".
class RecordingAnalytics : public PlayAnalytics {
 public:
  void logEventPowerupAcquired(std::string_view itemID, int amountAcquired, int amountTotal, int coinCost,
                               std::string_view source) override {
    events.push_back("acquired " + std::string(itemID) + " " + std::to_string(amountAcquired) + " " +
                     std::to_string(amountTotal) + " " + std::to_string(coinCost) + " " + std::string(source));
  }
  void logEventPowerupUsed(std::string_view itemID, int amountUsed, int amountTotal) override {
    events.push_back("used " + std::string(itemID) + " " + std::to_string(amountUsed) + " " +
                     std::to_string(amountTotal));
  }
  std::vector<std::string> events;
};

TEST_F(PowerupCatalogueTest, GrantsAndUsesOfPowerupsAndBoostsReachTheAnalytics) {
  bootPowerups();
  RecordingAnalytics analytics;
  // The recorder is a local, so its slot is reset below before the recorder goes out of scope.
  SlotHandle analyticsSlot = PlayAnalytics::install(analytics);
  powerups->awardPowerup("bomb", 3, "coins", 150);
  powerups->substractPowerup(powerups->getPowerup("bomb"));
  powerups->awardBoost("superwumble", 1, "tutorial", 0);
  // The first use takes the stock from 1 to 0. The second finds nothing, is still logged as a use,
  // and leaves 0 instead of going negative.
  powerups->activateBoost(BoostType::superWumble, nullptr, 0);
  powerups->activateBoost(BoostType::superWumble, nullptr, 1);
  analyticsSlot.reset();
  EXPECT_EQ(analytics.events, (std::vector<std::string>{"acquired bomb 3 3 150 coins", "used bomb 1 2",
                                                        "acquired superwumble 1 1 0 tutorial", "used superwumble 1 0",
                                                        "used superwumble 1 0"}))
      << "a boost used at 0 stays at 0";
  // This is not the number of used events: three are logged above and two are counted.
  EXPECT_EQ(powerups->powerupsUsedThisLevel, 2);
}

TEST_F(PowerupCatalogueTest, DefinitionsKeepTheirColumnsAndIdsMatchWithoutCase) {
  bootPowerups();
  PowerupMeta* bomb = powerups->getPowerup("BOMB");
  ASSERT_NE(bomb, nullptr);
  // The id is found whatever its case and is kept in lower case, unlike the texts.
  EXPECT_EQ(bomb->powerupId, "bomb");
  EXPECT_EQ(bomb->nameLocId, "PU_Bomb") << "texts are taken as written";
  EXPECT_EQ(bomb->useInstructionsSvgName, "bomb_use");
  EXPECT_EQ(bomb->levelUnlocked, 8);
  EXPECT_EQ(bomb->coinCost, 150);
  EXPECT_EQ(bomb->powerupCountPerPurchase, 3);
  EXPECT_EQ(bomb->initialCount, 2);
  EXPECT_TRUE(powerups->isPowerup("Mallet"));
  EXPECT_FALSE(powerups->isPowerup("rocket"));
  EXPECT_FALSE(powerups->isPowerup(std::nullopt));
  // An unknown id gives null and a log line, so a caller has to check the result.
  EXPECT_EQ(powerups->getPowerup("rocket"), nullptr);
  EXPECT_TRUE(game.log().contains("[PowerupController] Tried to get invalid powerup ID 'rocket'"));
  // Boosts are left out of this list, though the list of unlocks at a level below does name one.
  EXPECT_EQ(powerups->getAllPowerupIds(), (std::vector<std::string>{"bomb", "freeze", "mallet", "shuffler"}));
  EXPECT_EQ(powerups->boostCost(BoostType::bounceVision), 90);
  EXPECT_EQ(powerups->powerupsUnlockedAtLevel(10), std::vector<std::string>{"bouncevision"});
}

TEST_F(PowerupCatalogueTest, BoostNamesParseToTheirTypes) {
  // The second argument of the parse is the fallback, returned for empty, unknown and missing text
  // alike. CanOfBalls is accepted as another name for canOfWumbles.
  const struct {
    std::optional<std::string_view> text;
    BoostType type;
  } cases[] = {
      {"CanOfBalls", BoostType::canOfWumbles},   {"canofwumbles", BoostType::canOfWumbles},
      {"bouncevision", BoostType::bounceVision}, {"SUPERWUMBLE", BoostType::superWumble},
      {"", BoostType::superWumble},              {"rocket", BoostType::superWumble},
      {std::nullopt, BoostType::superWumble},
  };
  for (const auto& each : cases)
    EXPECT_EQ(BoostMeta::fastParseBoostType(each.text, BoostType::superWumble), each.type)
        << each.text.value_or("<null>");
  EXPECT_TRUE(PowerupController::isBoost("CanOfWumbles"));
  // The none type exists, but its name does not count as a boost.
  EXPECT_FALSE(PowerupController::isBoost("none"));
}

TEST_F(PowerupCatalogueTest, StocksAreStoredInSortedIdOrderWithAvailabilityAndIntroduction) {
  levels.unlocked = 10;
  bootPowerups();
  powerups->awardPowerup("bomb", 3, "coins", 450);
  // The number of entries comes first, then id:available:stock:introduced for each powerup. So
  // bomb:1:3:0 is available, holds three and has not been introduced.
  EXPECT_EQ(stored("pc"), "4,bomb:1:3:0,freeze:0:0:0,mallet:0:0:0,shuffler:0:0:0");
  powerups->awardPowerup("shuffler", 1, "earned", 0);
  powerups->powerupCalloutSeen("Shuffler");
  EXPECT_EQ(stored("pc"), "4,bomb:1:3:0,freeze:0:0:0,mallet:0:0:0,shuffler:1:1:1");
  powerups->awardBoost("superwumble", 2, "coins", 300);
  // A boost is stored under a key of its own, as its stock and two flags written as words.
  EXPECT_EQ(stored("bst_superwumble"), "2,False,False");

  // Booting again loads what was stored, so the values below have been through the saved text.
  bootPowerups();
  EXPECT_EQ(powerups->getPowerup("bomb")->currentCount, 3);
  EXPECT_TRUE(powerups->getPowerup("shuffler")->hasSeenTutorial);
  EXPECT_EQ(powerups->boostWithType(BoostType::superWumble)->currentCount, 2);
  // 3 bombs and 1 shuffler make 4. The two boosts are not part of the total.
  EXPECT_EQ(powerups->getTotalCurrentPowerupCount(), 4);
}

TEST_F(PowerupCatalogueTest, LoadingTakesStockAndIntroductionAndSkipsWhatItCannotRead) {
  // The freeze entry has three fields. That is accepted, and the missing last one reads as not
  // introduced.
  GameStateController::setPlayerStringForKey("pc", "2,bomb:1:3:1,freeze:1:-4");
  bootPowerups();
  EXPECT_EQ(powerups->getPowerup("bomb")->currentCount, 3);
  EXPECT_TRUE(powerups->getPowerup("bomb")->hasSeenTutorial);
  EXPECT_EQ(powerups->getPowerup("freeze")->currentCount, 0) << "a negative stock reads as none";
  EXPECT_FALSE(powerups->getPowerup("freeze")->hasSeenTutorial);

  // Three or four fields are read, so mallet with two and bomb with five are passed over whole.
  // The unknown rocket is logged without stopping the entries after it. An unreadable stock costs
  // shuffler its count but not its introduction flag.
  GameStateController::setPlayerStringForKey("pc", "4,mallet:1,rocket:1:5:0,shuffler:1:x:1,bomb:1:7:0:9");
  bootPowerups();
  EXPECT_EQ(powerups->getPowerup("mallet")->currentCount, 0) << "too few fields";
  EXPECT_EQ(powerups->getPowerup("bomb")->currentCount, 0) << "too many fields";
  EXPECT_EQ(powerups->getPowerup("shuffler")->currentCount, 0) << "an unreadable stock is 0";
  EXPECT_TRUE(powerups->getPowerup("shuffler")->hasSeenTutorial);
  EXPECT_TRUE(game.log().contains("[PowerupController] Invalid powerup ID 'rocket' found in save game."));
}

TEST_F(PowerupCatalogueTest, AnEntryCountBeyondTheStoredEntriesReadsOnlyThoseThere) {
  // The claimed number is the largest a signed 32-bit integer holds. Reading is bound by the
  // entries present, so the bomb loads and the mismatch is logged.
  GameStateController::setPlayerStringForKey("pc", "2147483647,bomb:1:3:1");
  bootPowerups();
  EXPECT_EQ(powerups->getPowerup("bomb")->currentCount, 3);
  EXPECT_TRUE(game.log().contains("[PowerupController] The saved powerups claim 2147483647 entries but hold 1"));
}

TEST_F(PowerupCatalogueTest, AvailabilityFollowsProgressOrStock) {
  // One level short of the bomb's 8, so the grant below is what makes it available.
  levels.unlocked = 7;
  bootPowerups();
  PowerupMeta* bomb = powerups->getPowerup("bomb");
  EXPECT_FALSE(bomb->IsUnlocked());
  EXPECT_TRUE(powerups->currentlyAvailablePowerups().empty());
  powerups->awardPowerup(bomb, 1, "earned", 0);
  EXPECT_TRUE(bomb->IsUnlocked()) << "a grant makes it available at once";
  levels.unlocked = 12;
  std::vector<std::string> available;
  for (const PowerupMeta* powerup : powerups->currentlyAvailablePowerups()) available.push_back(powerup->powerupId);
  EXPECT_EQ(available, (std::vector<std::string>{"bomb", "mallet"}));
  // Boosts follow the same progress: bounceVision came at level 10, while superWumble is still
  // locked at 12.
  EXPECT_TRUE(powerups->isBoostUnlocked(BoostType::bounceVision));
  EXPECT_FALSE(powerups->isBoostUnlocked(BoostType::superWumble));
}

TEST_F(PowerupCatalogueTest, TheSummaryListsBoostsThenPowerupsByTheirFirstLetters) {
  // The definitions are kept minimal, since the summary needs the ids and stocks alone.
  bootPowerups(
      "defineBoost\tcanofballs\ta\tb\tc\td\te\t1\t1\t1\t1\n"
      "defineBoost\tbouncevision\ta\tb\tc\td\te\t1\t1\t1\t1\n"
      "defineBoost\tsuperwumble\ta\tb\tc\td\te\t1\t1\t1\t1\n"
      "definePowerup\tbomb\ta\tb\tc\td\te\t1\t1\t1\t1\n"
      "definePowerup\tfreeze\ta\tb\tc\td\te\t1\t1\t1\t1\n");
  // Each id is cut to three letters and followed by its stock. Boosts keep the order of their
  // definitions, which is not alphabetical.
  EXPECT_EQ(PowerupController::inventorySummaryAbbreviated(), "can,0,bou,0,sup,0,bom,0,fre,0");
  powerups->awardBoost(BoostType::canOfWumbles, 1, "coins", 0);
  powerups->awardBoost("SuperWumble", 2, "coins", 0);
  powerups->awardPowerup("bomb", 3, "coins", 0);
  EXPECT_EQ(PowerupController::inventorySummaryAbbreviated(), "can,1,bou,0,sup,2,bom,3,fre,0");

  // Without definitions there is nothing to list, and an award is logged as invalid.
  bootPowerups("");
  EXPECT_EQ(PowerupController::inventorySummaryAbbreviated(), "");
  powerups->awardBoost(BoostType::bounceVision, 1, "coins", 0);
  EXPECT_TRUE(game.log().contains("[PowerupController] awardBoost was passed an invalid boostType: bounceVision"));
}

TEST_F(PowerupCatalogueTest, ANegativePriceOrCountIsRefused) {
  // The last four fields are unlock level, price, count per purchase and first count. The bomb's
  // price of -150 and the boost's first count of -5 each refuse their whole line.
  bootPowerups(
      "definePowerup\tbomb\ta\tb\tc\td\te\t1\t-150\t3\t2\n"
      "defineBoost\tcanofballs\ta\tb\tc\td\te\t1\t100\t3\t-5\n"
      "definePowerup\tmallet\tPU_Mallet\n");
  EXPECT_FALSE(powerups->isPowerup("bomb"));
  EXPECT_EQ(powerups->boostWithType(BoostType::canOfWumbles), nullptr);
  ASSERT_TRUE(powerups->isPowerup("mallet")) << "a line of the id and a text alone stands";
  EXPECT_EQ(powerups->getPowerup("mallet")->coinCost, 0);
  // A missing level stays marked as missing, while a missing price reads as 0.
  EXPECT_EQ(powerups->getPowerup("mallet")->levelUnlocked, Command::kMissingInt);
}

TEST_F(PowerupCatalogueTest, IntroductionsAreDueOnTheMainMapOnlyAndGiveTheirCountOnce) {
  bootPowerups();
  // At level 12 the bomb and the mallet are both due, and the bomb comes first.
  EXPECT_EQ(powerups->getPowerupForCallout(12, "main")->powerupId, "bomb");
  EXPECT_EQ(powerups->getPowerupForCallout(12, "halloween"), nullptr);
  EXPECT_EQ(powerups->getPowerupForCallout(7, std::nullopt), nullptr);
  // An empty map name counts as the main map.
  EXPECT_EQ(powerups->getBoostTypeForCallout(6, ""), BoostType::canOfWumbles);
  EXPECT_EQ(powerups->getBoostTypeForCallout(6, "halloween"), BoostType::none);
  // The map's name is matched without case. The bomb and mallet each receive their first count of
  // 2, and the shuffler is not due yet.
  powerups->unlockPowerupsIfRequired(12, "MAIN");
  EXPECT_EQ(powerups->getPowerup("bomb")->currentCount, 2);
  EXPECT_EQ(powerups->getPowerup("mallet")->currentCount, 2);
  EXPECT_EQ(powerups->getPowerup("shuffler")->currentCount, 0);
  powerups->unlockPowerupsIfRequired(12, "main");
  EXPECT_EQ(powerups->getPowerup("bomb")->currentCount, 2) << "an introduction gives once";
  // Giving the counts also settles the introductions, so none is due afterwards.
  EXPECT_EQ(powerups->getPowerupForCallout(12, "main"), nullptr);
  EXPECT_EQ(PowerupController::powerupIDForCallout(PowerupController::calloutTypeForPowerup("Freeze")), "freeze");
  EXPECT_EQ(PowerupController::powerupIDForCallout(7), "");
}

TEST_F(PowerupCatalogueTest, LootDrawsHandOutOnlyWhatIsAvailableElseTheFallback) {
  // The lootEntry lines below need their command registered first.
  LootDropTableController::instance().registerConfigsMethods();
  run("lootEntry\tdailychallenge_powerup_drop\tfreeze\t10\n"
      "lootEntry\tdailychallenge_powerup_drop\tshuffler\t10\n"
      "lootEntry\tdailychallenge_boost_drop\tsuperwumble\t10\n");
  levels.unlocked = 1;
  bootPowerups();
  // With both flags false nothing is drawn, so the fallback comes back.
  EXPECT_EQ(PowerupController::dailyChallengeLootDrop(false, false, "mallet"), "mallet");
  EXPECT_EQ(PowerupController::dailyChallengeLootDrop(true, true, "mallet"), "mallet") << "everything is locked";
  levels.unlocked = 16;
  // The two entries weigh the same, so a draw that ignored availability would give the locked
  // freeze about half the time. Twenty draws make missing that very unlikely.
  for (int draw = 0; draw < 20; ++draw) EXPECT_EQ(PowerupController::chestLootDrop(true, false, "bomb"), "shuffler");
  levels.unlocked = 13;
  EXPECT_EQ(PowerupController::chestLootDrop(false, true, "bouncevision"), "bouncevision");
  // The level is still 13 and superwumble was locked a line ago. Holding one makes it available,
  // so the draw now returns it.
  powerups->awardBoost(BoostType::superWumble, 1, "coins", 0);
  EXPECT_EQ(PowerupController::chestLootDrop(false, true, "bouncevision"), "superwumble");
}

}  // namespace
}  // namespace carom::testing
