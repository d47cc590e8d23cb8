/*
 * Holds one pattern's recipe, its unlocked and crafted flags, and its graphics. The recipe is
 * parsed from text on first use and then served from the parsed list. Changes to the flags are
 * saved under the pattern's id, and gains also post a notification after the save, so observers
 * see the stored state. Loading and merging both restore the rule that a crafted pattern is also
 * unlocked.
 */
#include "economy/crafting/CraftingPattern.h"

#include <algorithm>

#include "economy/crafting/CraftingArt.h"
#include "engine/notifications/NotificationServer.h"
#include "engine/text/AsciiCase.h"
#include "foundation/state/GameStateList.h"
#include "ui/localization/LocalizationController.h"

namespace carom {
namespace {

constexpr const char* kPatternUpdated = "PatternUpdated";

// Empty pieces are kept, so two spaces in a row yield an empty piece between them, and empty text
// yields one empty piece. The pieces are views into the text, which must outlive them.
std::vector<std::string_view> splitAt(std::string_view text, char separator) {
  std::vector<std::string_view> pieces;
  std::size_t start = 0;
  while (true) {
    const std::size_t at = text.find(separator, start);
    pieces.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) return pieces;
    start = at + 1;
  }
}

// Malformed text counts as 0: "-12" gives -12, while "3x" and a lone "+" give 0. The limit is
// tested before multiplying, so the largest result is 1000000009, which still fits an int.
int parseAmount(std::string_view text) {
  int value = 0;
  bool negative = false;
  std::size_t at = 0;
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
    negative = text[0] == '-';
    at = 1;
  }
  if (at == text.size()) return 0;
  for (; at < text.size(); ++at) {
    if (text[at] < '0' || text[at] > '9' || value > 100000000) return 0;
    value = value * 10 + (text[at] - '0');
  }
  return negative ? -value : value;
}

}  // namespace

const CraftingPattern::Recipe& CraftingPattern::ingredients() {
  // While parsed_ is set, a change to rawIngredients has no effect.
  if (parsed_) return ingredients_;
  parsed_ = true;
  for (std::string_view piece : splitAt(rawIngredients, ' ')) {
    const std::vector<std::string_view> parts = splitAt(piece, ':');
    // Skips the empty pieces left by double spaces, along with entries that do not have exactly
    // one colon.
    if (parts.size() != 2) continue;
    const std::string id(parts[0]);
    const int amount = parseAmount(parts[1]);
    const auto known = std::find_if(ingredients_.begin(), ingredients_.end(),
                                    [&](const auto& entry) { return AsciiCase::equal(entry.first, id); });
    if (known != ingredients_.end()) {
      // A repeated id keeps its first position but takes the last amount: "a:1 b:2 A:4" becomes
      // a:4, b:2.
      known->second = amount;
    } else {
      ingredients_.emplace_back(id, amount);
    }
  }
  return ingredients_;
}

int CraftingPattern::amountNeeded(std::string_view ingredientID) {
  for (const auto& [id, amount] : ingredients()) {
    if (AsciiCase::equal(id, ingredientID)) return amount;
  }
  // Zero can be a parsed amount, so an ingredient outside the recipe is reported as -1.
  return -1;
}

void CraftingPattern::loadState() {
  GameStateList stateList(itemID);
  // The flags are read in the order saveState pushes them; changing one side alone would swap
  // their meaning.
  unlocked = stateList.nextBool(false);
  crafted = stateList.nextBool(false);
  // A default pattern is owned whatever the stored flags say, and nothing is written for it here.
  if (isDefault()) {
    unlocked = crafted = true;
    return;
  }
  bool repaired = false;
  if (crafted && !unlocked) {
    unlocked = true;
    repaired = true;
  }
  // An iapUnlock pattern has no stage between unlocked and crafted, so a stored unlocked-only
  // state is completed and saved back.
  if (rarity == CraftingRarity::iapUnlock && unlocked && !crafted) {
    crafted = true;
    repaired = true;
  }
  if (repaired) saveState();
}

void CraftingPattern::saveState() const {
  GameStateList stateList(itemID);
  stateList.reset();
  stateList.pushState(unlocked);
  stateList.pushState(crafted);
  stateList.save(true);
}

void CraftingPattern::unlock() {
  if (unlocked) return;
  unlocked = true;
  saveState();
  NotificationServer::instance().postNotification(kPatternUpdated);
}

void CraftingPattern::craft() {
  if (unlocked && crafted) return;
  unlocked = crafted = true;
  saveState();
  NotificationServer::instance().postNotification(kPatternUpdated);
}

void CraftingPattern::revoke() {
  if (!unlocked && !crafted) return;
  unlocked = crafted = false;
  saveState();
}

void CraftingPattern::cloudSaveMergeHandler(const std::string& rawCloudSaveData) {
  GameStateList cloud(itemID, rawCloudSaveData);
  const bool cloudUnlocked = cloud.nextBool(false);
  const bool cloudCrafted = cloud.nextBool(false);
  const bool wasUnlocked = unlocked;
  const bool wasCrafted = crafted;
  // The merge only adds: unlocked here and crafted in the cloud gives both, and a flag missing
  // from the cloud never removes a local one. If nothing changed, there is no save and no
  // notification.
  unlocked = unlocked || cloudUnlocked;
  crafted = crafted || cloudCrafted;
  if (crafted) unlocked = true;
  if (unlocked == wasUnlocked && crafted == wasCrafted) return;
  saveState();
  NotificationServer::instance().postNotification(kPatternUpdated);
}

std::string CraftingPattern::localizedName() const {
  return LocalizationController::stringForKey(locKey).value_or(locKey);
}

Sprite CraftingPattern::lookup(Sprite& cache, std::string_view suffix) {
  // Only a found graphic stays cached; an empty one is looked up again on the next call.
  if (cache.empty() && art != nullptr) cache = art->svgWithID(svgID + std::string(suffix));
  return cache;
}

Sprite CraftingPattern::svg() { return lookup(svgAsset_, ""); }
Sprite CraftingPattern::svgCrate() { return lookup(svgCrateAsset_, "_crate"); }

Sprite CraftingPattern::svgPreparing() {
  const Sprite own = lookup(svgPreparingAsset_, "_prep");
  // The plain graphic is returned without being stored in the preparing slot, so the pattern's own
  // one takes over once it can be found. The thrown and hit graphics work the same way, while the
  // crate has no such fallback.
  return own.empty() ? svg() : own;
}

Sprite CraftingPattern::svgThrown() {
  const Sprite own = lookup(svgThrownAsset_, "_thrown");
  return own.empty() ? svg() : own;
}

Sprite CraftingPattern::svgHit() {
  const Sprite own = lookup(svgHitAsset_, "_hit");
  return own.empty() ? svg() : own;
}

}  // namespace carom
