/*
 * Keeps a duplicate-free list of transaction ids in the saved game state. No copy is held between
 * calls: each one reads the whole list, and a change writes the whole list back.
 */
#include "economy/store/DeliveredPurchases.h"

#include <algorithm>
#include <vector>

#include "foundation/state/GameStateList.h"

namespace carom {
namespace {

std::vector<std::string> stored() {
  GameStateList list(DeliveredPurchases::kStateKey);
  return list.nextStringList();
}

void store(const std::vector<std::string>& transactions) {
  GameStateList list(DeliveredPurchases::kStateKey);
  // Emptied before the push, so the new list replaces the old one and is not added to it.
  list.reset();
  list.pushListState(transactions);
  list.save(false);
}

}  // namespace

bool DeliveredPurchases::contains(std::string_view transactionID) {
  const std::vector<std::string> transactions = stored();
  return std::find(transactions.begin(), transactions.end(), transactionID) != transactions.end();
}

void DeliveredPurchases::add(const std::string& transactionID) {
  std::vector<std::string> transactions = stored();
  // Adding a known id again changes nothing and writes nothing.
  if (std::find(transactions.begin(), transactions.end(), transactionID) != transactions.end()) return;
  transactions.push_back(transactionID);
  store(transactions);
}

void DeliveredPurchases::remove(std::string_view transactionID) {
  std::vector<std::string> transactions = stored();
  const auto before = transactions.size();
  std::erase(transactions, transactionID);
  // An unknown id leaves the size unchanged, which saves the write.
  if (transactions.size() != before) store(transactions);
}

}  // namespace carom
