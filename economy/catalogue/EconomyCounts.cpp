/*
 * Carries the player's purchase record between memory and one flat state list, and renders it as
 * JSON. Loading and parsing differ only in where the list comes from; both hand it to read, which
 * must take the fields in the order save pushes them. Adding a durable or counting a purchase
 * changes memory alone until save runs.
 */
#include "economy/catalogue/EconomyCounts.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/text/AsciiCase.h"
#include "foundation/state/GameStateList.h"

namespace carom {
namespace {

// The whole text must be the number: "12" gives 12, while "12x", " 5", an empty text or a value
// too large for int gives 0.
int countValue(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

}  // namespace

EconomyCounts EconomyCounts::load() {
  GameStateList list(kStateKey);
  return read(list);
}

EconomyCounts EconomyCounts::parse(std::string_view storedText) {
  GameStateList list(kStateKey, storedText);
  return read(list);
}

EconomyCounts EconomyCounts::read(GameStateList& list) {
  EconomyCounts counts;
  for (const std::string& id : list.nextStringList()) counts.durables.push_back(AsciiCase::toLower(id));
  for (const std::string& entry : list.nextStringList()) {
    const std::size_t bar = entry.find('|');
    // Exactly one bar is accepted: "gold|3" becomes gold with 3, but "gold|3|1" is dropped whole.
    if (bar == std::string::npos || entry.find('|', bar + 1) != std::string::npos) continue;
    counts.purchaseCounts.emplace_back(AsciiCase::toLower(entry.substr(0, bar)),
                                       countValue(std::string_view(entry).substr(bar + 1)));
  }
  counts.totalSpendInLocalizedPrice = list.nextDouble(0.0);
  return counts;
}

void EconomyCounts::save(bool forceSaveToDisk) const {
  GameStateList list(kStateKey);
  list.reset();
  list.pushListState(durables);
  // The count goes in front by hand so that read can take the entries back as one string list; it
  // must equal the number pushed below.
  list.pushState(static_cast<std::int32_t>(purchaseCounts.size()));
  for (const auto& [id, count] : purchaseCounts) list.pushState(id + "|" + std::to_string(count));
  list.pushState(totalSpendInLocalizedPrice);
  list.save(forceSaveToDisk);
}

bool EconomyCounts::ownsDurable(std::string_view loweredID) const {
  return std::find(durables.begin(), durables.end(), loweredID) != durables.end();
}

// Appends without a search, so asking ownsDurable first is what keeps an id from being listed
// twice.
void EconomyCounts::addDurable(std::string_view loweredID) { durables.emplace_back(loweredID); }

int EconomyCounts::purchaseCount(std::string_view loweredID) const {
  const auto found = std::find_if(purchaseCounts.begin(), purchaseCounts.end(),
                                  [&](const auto& entry) { return entry.first == loweredID; });
  return found == purchaseCounts.end() ? 0 : found->second;
}

void EconomyCounts::countPurchase(std::string_view loweredID, double localizedPrice) {
  const auto found = std::find_if(purchaseCounts.begin(), purchaseCounts.end(),
                                  [&](const auto& entry) { return entry.first == loweredID; });
  if (found == purchaseCounts.end()) {
    purchaseCounts.emplace_back(std::string(loweredID), 1);
  } else {
    ++found->second;
  }
  if (localizedPrice > 0.0) totalSpendInLocalizedPrice += localizedPrice;
}

std::string EconomyCounts::purchaseHistoryJson() const {
  // ordered_json keeps the keys in the order the support upload expects.
  nlohmann::ordered_json consumables = nlohmann::ordered_json::object();
  for (const auto& [id, count] : purchaseCounts) consumables[id] = count;
  nlohmann::ordered_json history = nlohmann::ordered_json::object();
  history["DurableItems"] = durables;
  history["ConsumableItems"] = std::move(consumables);
  // A whole total is written as one ("0", not "0.0").
  const double total = totalSpendInLocalizedPrice;
  // Below 1e15 a whole double fits long long exactly, so 5.0 is written as 5 and 4.99 stays a
  // double; an infinite or NaN total fails the test and never reaches the cast.
  if (std::trunc(total) == total && std::abs(total) < 1e15) {
    history["TotalSpendInLocalizedPrice"] = static_cast<long long>(total);
  } else {
    history["TotalSpendInLocalizedPrice"] = total;
  }
  return history.dump();
}

}  // namespace carom
