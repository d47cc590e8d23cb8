/*
 * Follows purchases from the request to the economy controller through the local store and back to
 * the caller. A store purchase stays in a ledger file until it is granted and confirmed, and the
 * tests read or write that file to see or stage a half-finished one. DeliveredPurchases remembers
 * a transaction that was granted but not yet confirmed, which prevents a second grant after a
 * restart. The order that matters is boot the economy, start the store, buy, then step the game so
 * that the store can answer.
 */
#include <nlohmann/json.hpp>

#include "economy/store/DeliveredPurchases.h"
#include "economy/store/PurchaseVerifier.h"
#include "platform/files/Files.h"
#include "tests/economy/catalogue/StoreFixture.h"

namespace carom::testing {
namespace {

// What one purchase heard back.
struct Answers {
  std::vector<std::string> successes, failures;
  // Both callbacks capture this object, so it has to outlive a purchase that is still waiting.
  EconomyController::ItemAction success() {
    return [this](const std::string& id) { successes.push_back(id); };
  }
  EconomyController::ItemAction failure() {
    return [this](const std::string& id) { failures.push_back(id); };
  }
};

class PurchaseFlow : public StoreTest {
 protected:
  std::filesystem::path ledger() const { return test.dataFolder() / "store" / LocalPurchaseService::kPendingFileName; }
  std::vector<std::string> pendingTransactions() const {
    std::vector<std::string> ids;
    const auto text = Files::readText(ledger());
    // A ledger that does not exist counts as nothing pending.
    if (!text) return ids;
    const nlohmann::json json = nlohmann::json::parse(*text);
    for (const auto& entry : json["pending"]) ids.push_back(entry["transaction"].get<std::string>());
    return ids;
  }
  // Must run before the store starts for the entry to count as left over from an earlier run. The
  // extra braces around the entry make "pending" an array holding one object.
  void writeLedger(const std::string& transaction, const std::string& product) {
    ASSERT_TRUE(Files::createFolder(ledger().parent_path()));
    const nlohmann::json json{{"nextTransaction", 9}, {"pending", {{{"transaction", transaction}, {"product", product}}}}};
    ASSERT_TRUE(Files::writeText(ledger(), json.dump()));
  }
};

TEST_F(PurchaseFlow, AFreeItemIsGrantedAtOnceAndStillMakesABuyer) {
  bootEconomy();
  Answers answers;
  // The request uses capitals while the count below is looked up in lower case: the answer repeats
  // the caller's spelling. No step is needed, because a free item never waits for the store.
  economy->inAppPurchase("FREE_GIFT", answers.success(), answers.failure());
  EXPECT_EQ(answers.successes, std::vector<std::string>{"FREE_GIFT"});
  EXPECT_EQ(economy->economyItemPurchaseCount("free_gift"), 1);
  EXPECT_DOUBLE_EQ(economy->totalSpendInLocalizedPrice(), 0.0);
  EXPECT_EQ(followUps.buyer, 1);
  EXPECT_EQ(followUps.offerViewed, 1);
  EXPECT_FALSE(economy->purchaseIsWaiting());
}

TEST_F(PurchaseFlow, AStorePurchaseIsCountedAnsweredAndConfirmedToTheStore) {
  bootEconomy();
  ASSERT_TRUE(startStore());
  EXPECT_TRUE(economy->billerIsReady());
  EXPECT_EQ(EconomyController::priceStringForItem("coins_pack_small"), "$1.99");
  Answers answers;
  economy->inAppPurchase("coins_pack_small", answers.success(), answers.failure());
  EXPECT_TRUE(economy->purchaseIsWaiting());
  ASSERT_TRUE(test.stepUntil([&] { return !answers.successes.empty(); }, 10));
  EXPECT_EQ(answers.successes, std::vector<std::string>{"coins_pack_small"});
  EXPECT_TRUE(answers.failures.empty());
  EXPECT_EQ(GameStateController::playerStringForKey("eccnt", ""), "0,1,coins_pack_small|1,1.99");
  // The caller hears of success before the store has its confirmation; these steps let that
  // finish, after which neither the ledger nor the delivered list holds the transaction.
  test.step(2);
  EXPECT_TRUE(pendingTransactions().empty());
  EXPECT_FALSE(DeliveredPurchases::contains("local-1"));
}

TEST_F(PurchaseFlow, FailuresReachTheCallerWithTheItemIdAndRecordNothing) {
  struct Case {
    const char* name;
    const char* item;
    bool storeFailsPurchases;
    bool withoutBiller;
  };
  const Case cases[] = {
      {"declined by the store", "coins_pack_small", true, false},
      {"not in the catalogue", "no_such_item", false, false},
      {"no biller", "coins_pack_small", false, true},
      {"defined after the store started, so the store does not list it", "late_pack", false, false},
  };
  bootEconomy();
  // A fatal assertion inside a helper ends only that helper, so the test has to check for failure
  // itself before going on.
  if (::testing::Test::HasFailure()) return;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    configure("local store fails purchases", c.storeFailsPurchases ? "true" : "false");
    // The local service is shared, so it is reset and given a new biller to keep one case from
    // affecting the next.
    LocalPurchaseService::shared().reset();
    EconomyController::setBiller(c.withoutBiller ? nullptr : std::make_unique<StoreIAPWrapper>());
    if (!c.withoutBiller) {
      EconomyController::biller()->defineIAP("consumable", "coins_pack_small");
      ASSERT_TRUE(startStore());
    }
    // Coming after startStore, this puts late_pack in the catalogue while the running store knows
    // only coins_pack_small.
    run("defineConsumableItem\tlate_pack\t1002\t900\tna\tloc\t1\t$2.99");
    Answers answers;
    economy->inAppPurchase(c.item, answers.success(), answers.failure());
    test.step(3);
    EXPECT_EQ(answers.failures, std::vector<std::string>{c.item});
    EXPECT_TRUE(answers.successes.empty());
    EXPECT_FALSE(economy->purchaseIsWaiting());
    EXPECT_EQ(economy->economyItemPurchaseCount(c.item), 0);
  }
  EXPECT_TRUE(pendingTransactions().empty());
}

TEST_F(PurchaseFlow, ASecondPurchaseWhileOneWaitsIsRefusedAndTheFirstKeepsItsAnswer) {
  bootEconomy();
  ASSERT_TRUE(startStore());
  Answers first, second;
  economy->inAppPurchase("coins_pack_small", first.success(), first.failure());
  economy->inAppPurchase("starter_bundle", second.success(), second.failure());
  // The refusal arrives within the call, before any step, and the waiting purchase is left alone.
  EXPECT_EQ(second.failures, std::vector<std::string>{"starter_bundle"});
  ASSERT_TRUE(test.stepUntil([&] { return !first.successes.empty(); }, 10));
  EXPECT_EQ(first.successes, std::vector<std::string>{"coins_pack_small"});
  EXPECT_TRUE(second.successes.empty());
  EXPECT_EQ(economy->economyItemPurchaseCount("starter_bundle"), 0);
}

TEST_F(PurchaseFlow, AStoreThatCannotStartLeavesTheBillerNotReady) {
  for (const char* key : {"local store fails to start", "disableIAP"}) {
    SCOPED_TRACE(key);
    configure(key, "true");
    configure("enable iaps", "true");
    bootEconomy();
    EconomyController::setBiller(std::make_unique<StoreIAPWrapper>());
    const bool answered = startStore();
    // An answer to the start is not the same as a ready store: the failing store still answers,
    // while disableIAP gives no answer at all. Neither makes the biller ready.
    EXPECT_EQ(answered, std::string(key) != "disableIAP");
    EXPECT_FALSE(economy->billerIsReady());
    // Showing the store and buying in it are separate questions: here the shop may open although
    // nothing can be bought.
    EXPECT_TRUE(EconomyController::canShowStore());
    EXPECT_FALSE(EconomyController::canMakePurchase());
    configure(key, "false");
    LocalPurchaseService::shared().reset();
  }
}

TEST_F(PurchaseFlow, AnUnfinishedPurchaseFromTheLastRunIsGrantedOnceTheGameHasBooted) {
  writeLedger("local-7", "starter_bundle");
  // While this flag is false the store may hand over the old purchase, but it is neither granted
  // nor confirmed, so it stays in the ledger.
  GameFlowController::BootstrapHasCompleted = false;
  bootEconomy();
  ASSERT_TRUE(startStore());
  test.step(2);
  EXPECT_EQ(economy->economyItemPurchaseCount("starter_bundle"), 0);
  EXPECT_EQ(pendingTransactions(), std::vector<std::string>{"local-7"});

  GameFlowController::BootstrapHasCompleted = true;
  NotificationServer::instance().postNotification(GameFlowController::kDidBootNotification);
  // No step lies between the notification and this check: the grant happens while the notification
  // is being posted. Confirmation follows in the later steps.
  EXPECT_EQ(reveal.reveals, std::vector<std::string>{"paid coins:1000 bomb:3 freeze:2"});
  EXPECT_EQ(economy->economyItemPurchaseCount("starter_bundle"), 1);
  EXPECT_DOUBLE_EQ(economy->totalSpendInLocalizedPrice(), 2.99);
  test.step(2);
  EXPECT_TRUE(pendingTransactions().empty());
  // Booting again posts the notification again; the purchase is not granted twice.
  NotificationServer::instance().postNotification(GameFlowController::kDidBootNotification);
  EXPECT_EQ(reveal.reveals.size(), 1u);
}

TEST_F(PurchaseFlow, AWrongTypedLedgerStartsTheStoreAndKeepsItsSoundEntries) {
  // Only the fourth text holds a usable entry, local-5; its neighbours are null, a number, a
  // numeric transaction and a product that is an array. The rest have wrong types for the fields
  // or for the whole document.
  const char* ledgers[] = {
      R"({"nextTransaction":"x"})",
      R"({"nextTransaction":null,"pending":null})",
      R"({"nextTransaction":[],"pending":{"transaction":"local-2"}})",
      R"({"pending":[null,7,{"transaction":5,"product":"coins_pack_small"},{"transaction":"local-4","product":[]},
                     {"transaction":"local-5","product":"coins_pack_small"}]})",
      "null",
      "[]",
  };
  for (const char* text : ledgers) {
    SCOPED_TRACE(text);
    ASSERT_TRUE(Files::createFolder(ledger().parent_path()));
    ASSERT_TRUE(Files::writeText(ledger(), text));
    LocalPurchaseService::shared().reset();
    bootEconomy();
    EconomyController::setBiller(std::make_unique<StoreIAPWrapper>());
    EconomyController::biller()->defineIAP("consumable", "coins_pack_small");
    ASSERT_TRUE(startStore());
    // Gives the recovered entry time to be granted with nobody waiting, so that it cannot be taken
    // for the answer to the purchase below.
    test.step(2);
    // The sound entry is handed over and confirmed, which rewrites the ledger without the rest.
    if (std::string(text).find("local-5") != std::string::npos) {
      EXPECT_TRUE(pendingTransactions().empty());
    }
    Answers answers;
    economy->inAppPurchase("coins_pack_small", answers.success(), answers.failure());
    ASSERT_TRUE(test.stepUntil([&] { return !answers.successes.empty(); }, 10));
    test.step(2);
    EXPECT_TRUE(pendingTransactions().empty());
    // The next text must start from a folder without the previous ledger.
    ASSERT_TRUE(Files::remove(ledger()));
  }
}

TEST_F(PurchaseFlow, ATransactionAlreadyGrantedIsOnlyConfirmed) {
  writeLedger("local-3", "coins_pack_small");
  // Stages a run that ended between grant and confirmation: the ledger still lists the
  // transaction, but its rewards were already given. The store start must then only confirm it and
  // drop the delivered mark.
  DeliveredPurchases::add("local-3");
  bootEconomy();
  ASSERT_TRUE(startStore());
  test.step(2);
  EXPECT_TRUE(reveal.reveals.empty());
  EXPECT_EQ(economy->economyItemPurchaseCount("coins_pack_small"), 0);
  EXPECT_TRUE(pendingTransactions().empty());
  EXPECT_FALSE(DeliveredPurchases::contains("local-3"));
}

TEST_F(PurchaseFlow, AReceiptTheVerifierRefusesIsNeitherGrantedNorConfirmed) {
  struct Refusing : PurchaseVerifier {
    // The verifier installs itself when constructed and holds the slot as a member, so the slot
    // handle goes away with this local object at the end of the test.
    SlotHandle slot{install(*this)};
    bool verify(std::string_view, const StorePurchase&) override { return false; }
  } refusing;
  bootEconomy();
  ASSERT_TRUE(startStore());
  Answers answers;
  economy->inAppPurchase("coins_pack_small", answers.success(), answers.failure());
  test.step(3);
  EXPECT_EQ(answers.failures, std::vector<std::string>{"coins_pack_small"});
  EXPECT_EQ(economy->economyItemPurchaseCount("coins_pack_small"), 0);
  // The caller is told of the failure, yet the transaction stays in the ledger because it was
  // never confirmed to the store.
  EXPECT_EQ(pendingTransactions(), std::vector<std::string>{"local-1"});
}

TEST_F(PurchaseFlow, RestoreOnAStoreWithoutItAnswersFalseAfterASecond) {
  bootEconomy();
  ASSERT_TRUE(startStore());
  std::optional<bool> restored;
  economy->restorePurchases([&](bool success) { restored = success; });
  test.step(3);
  // Three steps must still be too short for the delay and five long enough; the optional shows
  // that no early answer came.
  EXPECT_FALSE(restored.has_value());
  test.step(2);
  ASSERT_TRUE(restored.has_value());
  EXPECT_FALSE(*restored);
}

}  // namespace
}  // namespace carom::testing
