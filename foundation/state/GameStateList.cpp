/*
 * Reads and writes a record of fields as one comma-joined state value. Loading splits the text
 * into items and puts the cursor at 0; the next methods then consume items in turn, so they must
 * be called in the order in which the fields were pushed. Pushes append to the same items, so a
 * caller rewriting a whole record calls reset first, or the new fields follow the old ones. Pushed
 * items reach GameStateController only through save.
 */
#include "foundation/state/GameStateList.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/config/MathExtensions.h"
#include "engine/logging/KDebug.h"
#include "foundation/state/GameStateController.h"
#include "foundation/state/StateSeparators.h"

namespace carom {

GameStateList::GameStateList(std::string key) : stateKey(std::move(key)) {
  gameState.reserve(8);
  load();
}

GameStateList::GameStateList(std::string key, std::string_view text) : stateKey(std::move(key)) {
  gameState.reserve(8);
  load(text);
}

void GameStateList::load() { load(GameStateController::playerStringForKey(stateKey, "")); }

void GameStateList::load(std::string_view text) {
  reset();
  if (text.empty()) return;
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = text.find(',', start);
    // For "a,,b" the commas at 1 and 2 give a, an empty item and, from start 3, b. A trailing
    // comma leaves start equal to the size, where substr still gives a last empty item.
    gameState.emplace_back(text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
}

void GameStateList::reset() {
  gameState.clear();
  readIndex = 0;
}

void GameStateList::save(bool forceSaveToDisk) {
  std::string joined;
  for (std::size_t i = 0; i < gameState.size(); ++i) {
    // One bad item ends the save before anything is stored, and the forced disk write is skipped
    // too. An embedded comma would split the item in two on load and shift the fields after it.
    if (const auto separator = StateSeparators::itemSeparatorIn(gameState[i])) {
      KDebug::LogError(fmt::format("[GameStateList] Refused to save '{}': item {} holds the separator '{}'; the stored "
                                   "value stays",
                                   stateKey, i, *separator));
      return;
    }
    if (i > 0) joined.push_back(',');
    joined += gameState[i];
  }
  GameStateController::setPlayerStringForKey(stateKey, joined);
  if (forceSaveToDisk) GameStateController::save();
}

void GameStateList::removeFromState() { GameStateController::removePlayerKey(stateKey); }

bool GameStateList::contains(std::string_view text) const {
  return std::find(gameState.begin(), gameState.end(), text) != gameState.end();
}

const std::string* GameStateList::nextItem() {
  const std::int32_t at = readIndex;
  // The cursor also moves when no item is left, and stops at INT32_MAX, where another step would
  // overflow.
  if (readIndex < INT32_MAX) ++readIndex;
  return at >= 0 && at < stateCount() ? &gameState[static_cast<std::size_t>(at)] : nullptr;
}

std::int32_t GameStateList::nextInt(std::int32_t defaultValue) {
  const std::string* item = nextItem();
  return item ? MathExtensions::parseInt(std::string_view(*item), 0) : defaultValue;
}

float GameStateList::nextFloat(float defaultValue) {
  const std::string* item = nextItem();
  return item ? MathExtensions::parseFloat(std::string_view(*item), 0.0f) : defaultValue;
}

double GameStateList::nextDouble(double defaultValue) {
  const std::string* item = nextItem();
  return item ? MathExtensions::parseDouble(std::string_view(*item), 0.0) : defaultValue;
}

std::string GameStateList::nextString(std::string_view defaultValue) {
  const std::string* item = nextItem();
  return item ? *item : std::string(defaultValue);
}

bool GameStateList::nextBool(bool defaultValue) {
  const std::string* item = nextItem();
  return item ? MathExtensions::parseBool(std::string_view(*item), false) : defaultValue;
}

StateDateTime GameStateList::nextDate(StateDateTime defaultValue) {
  const std::string* item = nextItem();
  if (!item) return defaultValue;
  if (const auto exact = StateDateText::parseListItem(*item)) return *exact;
  if (const auto general = StateDateText::parseGeneral(*item)) return *general;
  KDebug::LogWarning("[GameStateList] Could not parse time format: " + *item);
  return defaultValue;
}

// Counts come from stored (and cloud) text, so they are bounded by the items actually left.
std::int32_t GameStateList::boundedCount() {
  const std::int32_t count = nextInt(0);
  // For the stored "5,7,8" the count 5 is read, the cursor is at 1 and two items are left, so the
  // result is 2; a negative count gives 0. The inner max is needed because the cursor can pass the
  // end, and clamp requires an upper bound that is not below the lower one.
  return std::clamp(count, 0, std::max(stateCount() - readIndex, 0));
}

std::vector<std::int32_t> GameStateList::nextIntList() {
  const std::int32_t count = boundedCount();
  std::vector<std::int32_t> values;
  values.reserve(static_cast<std::size_t>(count));
  for (std::int32_t i = 0; i < count; ++i) values.push_back(nextInt(0));
  return values;
}

std::vector<std::string> GameStateList::nextStringList() {
  const std::int32_t count = boundedCount();
  std::vector<std::string> values;
  values.reserve(static_cast<std::size_t>(count));
  for (std::int32_t i = 0; i < count; ++i) {
    std::string item = nextString("");
    // The cursor has moved for an empty item as well, so "3,a,,b" yields a and b and leaves the
    // cursor at 4, on the field after the list.
    if (!item.empty()) values.push_back(std::move(item));
  }
  return values;
}

void GameStateList::pushState(std::string_view text) { gameState.emplace_back(text); }

void GameStateList::pushState(std::int32_t value) { gameState.push_back(fmt::format("{}", value)); }

void GameStateList::pushState(std::int64_t value) { gameState.push_back(fmt::format("{}", value)); }

void GameStateList::pushState(double value) { gameState.push_back(fmt::format("{}", value)); }

void GameStateList::pushState(bool value) { gameState.emplace_back(value ? "True" : "False"); }

// Formatted as a float, 0.1f is written as 0.1; widened to double first it would become
// 0.10000000149011612.
void GameStateList::pushFloatState(float value) { gameState.push_back(fmt::format("{}", value)); }

void GameStateList::pushDateTimeState(StateDateTime date) {
  if (const auto text = StateDateText::formatListItem(date)) {
    gameState.push_back(*text);
    return;
  }
  // An empty item keeps the positions of the fields after it.
  KDebug::LogError("[GameStateList] Could not write a date outside the years 1 to 9999 for '" + stateKey + "'");
  gameState.emplace_back();
}

}  // namespace carom
