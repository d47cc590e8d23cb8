/*
 * Checks the player's coins, loadout boxes and stars together with the state store that keeps them
 * as one text. A test writes a text, loads a wallet from it, awards or spends, and reads the text
 * back to see that changes were saved without a separate call. Notifications and analytics events
 * are recorded as strings, so their order and numbers can be compared in one step. The star cap is
 * an environment value shared between tests, which is why it is removed after each one.
 */
#include <gtest/gtest.h>

#include <any>
#include <optional>
#include <string>
#include <vector>

#include "engine/config/EnvironmentController.h"
#include "engine/notifications/NotificationServer.h"
#include "foundation/state/GameStateController.h"
#include "playfield/director/PlayerWallet.h"
#include "playfield/director/services/PlayAnalytics.h"
#include "tests/foundation/support/BootedStateStore.h"

namespace carom {
namespace {

class RecordingAnalytics : public PlayAnalytics {
 public:
  // The recorded numbers are the amount and then the balance left after the change.
  void logEventConsumableSpent(std::string_view itemID, int amount, int balance) override {
    events.push_back("spent " + std::string(itemID) + " " + std::to_string(amount) + " " + std::to_string(balance));
  }
  void logEventConsumableAcquired(std::string_view itemID, int amount, int balance, bool hardCurrency,
                                  std::string_view source) override {
    events.push_back("acquired " + std::string(itemID) + " " + std::to_string(amount) + " " + std::to_string(balance) +
                     (hardCurrency ? " hard " : " soft ") + std::string(source));
  }
  std::vector<std::string> events;
};

class PlayerWalletTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure here keeps the test body from running without a store.
    ASSERT_TRUE(state.boot());
    // The handle keeps the recorder installed; resetting it takes the recorder out again.
    analyticsSlot = PlayAnalytics::install(analytics);
    for (const char* name : {"CoinCountDidChange", "LoadoutCountDidChange"}) {
      NotificationServer::instance().addObserver(state.watcher, name, [this, name](const std::any& payload) {
        // Coin posts carry the new count and loadout posts carry nothing. The payload is therefore
        // tested first, and an empty one is recorded as the bare name.
        const int* count = payload.has_value() ? NotificationServer::payloadAs<int>(payload, "test") : nullptr;
        posts.push_back(std::string(name) + (count ? ":" + std::to_string(*count) : std::string()));
      });
    }
  }
  void TearDown() override {
    analyticsSlot.reset();
    setStarCap(std::nullopt);
  }
  static void store(const char* text) { GameStateController::setPlayerStringForKey(PlayerWallet::gameStateKey, text); }
  static std::string stored() {
    return GameStateController::playerStringForKey(PlayerWallet::gameStateKey, "<absent>");
  }
  // Passing nullopt takes the value away, which stands for a game without a cap.
  static void setStarCap(std::optional<std::string> cap) {
    EnvironmentController::instance().addEnvironmentValueForKey(std::move(cap), PlayerWallet::kStarCapKey);
  }
  PlayerWallet loaded(const char* text) {
    store(text);
    PlayerWallet wallet;
    wallet.loadState();
    return wallet;
  }

  // Declared first, so the store outlives the recorders and the handle.
  BootedStateStore state;
  RecordingAnalytics analytics;
  SlotHandle analyticsSlot;
  std::vector<std::string> posts;
};

TEST_F(PlayerWalletTest, StoredTextReadsCoinsBoxesStarsWithZeroForWhatIsMissing) {
  struct Case {
    const char* text;
    int coins, boxes, stars;
  };
  for (const Case& c : {Case{"250,0,17", 250, 0, 17}, Case{"40", 40, 0, 0}, Case{"", 0, 0, 0}, Case{"5,2", 5, 2, 0}}) {
    SCOPED_TRACE(c.text);
    PlayerWallet wallet = loaded(c.text);
    EXPECT_EQ(wallet.coinCount(), c.coins);
    EXPECT_EQ(wallet.loadoutBoxCount(), c.boxes);
    EXPECT_EQ(wallet.starCount(), c.stars);
  }
  // Covers a player with no entry in the store at all, who also starts from zero.
  GameStateController::removePlayerKey(PlayerWallet::gameStateKey);
  PlayerWallet fresh;
  fresh.loadState();
  EXPECT_EQ(fresh.coinCount(), 0);
}

TEST_F(PlayerWalletTest, ChangesAreSavedInOrderAndClearingStoresZeros) {
  PlayerWallet wallet = loaded("250,0,17");
  wallet.awardLoadoutBox(2, false);
  EXPECT_EQ(stored(), "250,2,17");
  EXPECT_TRUE(wallet.useCoins(50));
  EXPECT_EQ(stored(), "200,2,17");

  // Clearing removes the entry and zeroes the counts but writes nothing; the zeros appear in the
  // store only with the next save.
  wallet.clearState();
  EXPECT_EQ(stored(), "<absent>");
  EXPECT_EQ(wallet.coinCount() + wallet.loadoutBoxCount() + wallet.starCount(), 0);
  wallet.saveState();
  EXPECT_EQ(stored(), "0,0,0");
}

TEST_F(PlayerWalletTest, CoinsAndBoxesPostTheirCountAndReachTheAnalyticsWhileStarsStaySilent) {
  setStarCap("100");
  PlayerWallet wallet = loaded("99,1,3");
  // One coin on top of 99 makes exactly 100, so the next line spends the whole balance, which is
  // allowed. The analytics get paid or earned according to the flag, not the source text passed
  // in.
  wallet.awardCoins(1, true, "shop");
  EXPECT_TRUE(wallet.useCoins(100));
  wallet.awardLoadoutBox(2, false);
  EXPECT_TRUE(wallet.useLoadoutBox());
  wallet.awardStars(4, "level");
  // 3 + 4 = 7 stars are spent to the last one. Neither list below mentions them; only the saved
  // text shows the result.
  EXPECT_TRUE(wallet.useStars(7));
  EXPECT_EQ(posts, (std::vector<std::string>{"CoinCountDidChange:100", "CoinCountDidChange:0", "LoadoutCountDidChange",
                                             "LoadoutCountDidChange"}));
  EXPECT_EQ(analytics.events,
            (std::vector<std::string>{"acquired Coins 1 100 soft paid", "spent Coins 100 0",
                                      "acquired LoadoutBox 2 3 soft earned", "spent LoadoutBox 1 2"}));
  EXPECT_EQ(stored(), "0,2,0");

  analyticsSlot.reset();  // no sender: the wallet works on, sending nothing
  wallet.awardCoins(5, false, "chest");
  EXPECT_EQ(wallet.coinCount(), 5);
  EXPECT_EQ(analytics.events.size(), 4u);
}

TEST_F(PlayerWalletTest, RefusedSpendsAndNegativeAmountsChangeNothing) {
  setStarCap("100");
  PlayerWallet wallet = loaded("99,0,2");
  // One more than the 99 held is the smallest amount that must be refused.
  EXPECT_FALSE(wallet.useCoins(100));
  EXPECT_FALSE(wallet.useStars(3));
  EXPECT_FALSE(wallet.useLoadoutBox());
  EXPECT_TRUE(posts.empty());
  EXPECT_TRUE(analytics.events.empty());
  // Has to stand before the negative amounts below, since those do write to the log.
  EXPECT_FALSE(state.game.log().contains("[PlayerWallet]"));  // a short balance is no error

  // Subtracting a negative price would add money, 99 + 50 = 149, so the sign is checked before the
  // balance. Each of the five calls logs one refusal.
  EXPECT_FALSE(wallet.useCoins(-50));
  EXPECT_FALSE(wallet.useStars(-1));
  wallet.awardCoins(-10, false, "config");
  wallet.awardStars(-1, "config");
  wallet.awardLoadoutBox(-1, false);
  EXPECT_EQ(state.game.log().count("refused the negative amount"), 5u);
  EXPECT_TRUE(posts.empty());
  EXPECT_TRUE(analytics.events.empty());
  EXPECT_EQ(wallet.coinCount(), 99);
  EXPECT_EQ(wallet.starCount(), 2);
  EXPECT_EQ(stored(), "99,0,2");
}

TEST_F(PlayerWalletTest, StarsStopAtTheCapAndAMissingOrNonPositiveCapMeansNone) {
  struct Case {
    std::optional<std::string> cap;
    const char* text;
    int award, stars;
    bool warned;
  };
  // With a cap of 20, 18 + 3 stops at 20 and 10 + 3 gives 13. A stored 25 is brought down to 20
  // even by an award of nothing. Without a usable cap 18 + 3 gives 21, and the log says so.
  const Case cases[] = {{"20", "0,0,18", 3, 20, false}, {"20", "0,0,25", 0, 20, false},
                        {"20", "0,0,10", 3, 13, false}, {std::nullopt, "0,0,18", 3, 21, true},
                        {"0", "0,0,18", 3, 21, true},   {"-5", "0,0,18", 3, 21, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cap.value_or("<none>"));
    setStarCap(c.cap);
    // The log keeps growing over the cases, so only an increase since this point tells whether
    // this case warned.
    const std::size_t warningsBefore = state.game.log().count("are not capped");
    PlayerWallet wallet = loaded(c.text);
    wallet.awardStars(c.award, "level");
    EXPECT_EQ(wallet.starCount(), c.stars);
    EXPECT_EQ(state.game.log().count("are not capped") > warningsBefore, c.warned);
  }
}

}  // namespace
}  // namespace carom
