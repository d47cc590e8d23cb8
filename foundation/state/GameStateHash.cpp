/*
 * Keeps ordered key and value texts in memory and turns them into one comma-joined state value and
 * back. The vector holds the pairs in order while the index maps each key to its position there,
 * so both must change together. Setters change memory only: save hands the text to
 * GameStateController, and load discards unsaved changes.
 */
#include "foundation/state/GameStateHash.h"

#include <fmt/format.h>

#include "engine/config/MathExtensions.h"
#include "engine/logging/KDebug.h"
#include "foundation/state/GameStateController.h"
#include "foundation/state/StateSeparators.h"

namespace carom {

GameStateHash::GameStateHash(std::string key) : stateKey(std::move(key)) {
  saveString.reserve(32);
  load();
}

void GameStateHash::load() {
  reset();
  const std::string text = GameStateController::playerStringForKey(stateKey, "");
  if (text.empty()) return;
  // The pieces are views into text, so text must stay alive and unchanged until the pairs are
  // stored.
  std::vector<std::string_view> pieces;
  std::string_view rest(text);
  while (true) {
    const std::size_t comma = rest.find(separator);
    pieces.push_back(rest.substr(0, comma));
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  // For "a,1,b,2,c" there are five pieces: the steps at 0 and 2 store a=1 and b=2, and at 4 the
  // test 5 < 5 fails, so c is dropped.
  for (std::size_t i = 0; i + 1 < pieces.size(); i += 2) store(pieces[i], pieces[i + 1]);
}

void GameStateHash::save() {
  saveString.clear();
  for (const auto& [key, value] : gameState) {
    // Each pair adds at least one separator, so the text is empty only before the first pair, even
    // if that pair's key is empty.
    if (!saveString.empty()) saveString += separator;
    saveString += key;
    saveString += separator;
    saveString += value;
  }
  GameStateController::setPlayerStringForKey(stateKey, saveString);
}

void GameStateHash::reset() {
  gameState.clear();
  index.clear();
}

void GameStateHash::removeFromState() { GameStateController::removePlayerKey(stateKey); }

void GameStateHash::removeKey(std::string_view key) {
  const auto it = index.find(std::string(key));
  if (it == index.end()) return;
  const std::size_t position = it->second;
  index.erase(it);
  gameState.erase(gameState.begin() + static_cast<std::ptrdiff_t>(position));
  // Later pairs have moved down by one: with a, b, c at 0, 1, 2, removing a must leave b at 0 and
  // c at 1, or lookups would read the wrong pair.
  for (auto& [name, at] : index) {
    if (at > position) --at;
  }
}

// The pointer is good only until the pairs next change.
const std::string* GameStateHash::find(std::string_view key) const {
  const auto it = index.find(std::string(key));
  return it == index.end() ? nullptr : &gameState[it->second].second;
}

void GameStateHash::store(std::string_view key, std::string_view value) {
  // The size before appending is the new pair's position; for a known key try_emplace keeps the
  // old position, so the value is replaced in place.
  const auto [it, added] = index.try_emplace(std::string(key), gameState.size());
  if (added) {
    gameState.emplace_back(std::string(key), std::string(value));
  } else {
    gameState[it->second].second = std::string(value);
  }
}

std::string GameStateHash::stringForKey(std::string_view key, std::string_view defaultValue) const {
  const std::string* value = find(key);
  return value ? *value : std::string(defaultValue);
}

std::int32_t GameStateHash::intForKey(std::string_view key, std::int32_t defaultValue) const {
  const std::string* value = find(key);
  return value ? MathExtensions::parseInt(std::string_view(*value), defaultValue) : defaultValue;
}

float GameStateHash::floatForKey(std::string_view key, float defaultValue) const {
  const std::string* value = find(key);
  return value ? MathExtensions::parseFloat(std::string_view(*value), defaultValue) : defaultValue;
}

double GameStateHash::doubleForKey(std::string_view key, double defaultValue) const {
  const std::string* value = find(key);
  return value ? MathExtensions::parseDouble(std::string_view(*value), defaultValue) : defaultValue;
}

bool GameStateHash::boolForKey(std::string_view key, bool defaultValue) const {
  const std::string* value = find(key);
  return value ? MathExtensions::parseBool(std::string_view(*value), defaultValue) : defaultValue;
}

void GameStateHash::setValueForKey(std::string_view key, std::string_view value) {
  // Both texts are checked before anything is stored, so a refusal keeps the old value. Unchecked,
  // the value "1,2" under a would be saved as "a,1,2" and load as a=1.
  for (const std::string_view text : {key, value}) {
    if (const auto found = StateSeparators::itemSeparatorIn(text)) {
      KDebug::LogError(fmt::format("[GameStateHash] Refused '{}' under '{}' in '{}': it holds the separator '{}'",
                                   value, key, stateKey, *found));
      return;
    }
  }
  store(key, value);
}

void GameStateHash::setValueForKey(std::string_view key, std::int32_t value) {
  setValueForKey(key, std::string_view(fmt::format("{}", value)));
}

void GameStateHash::setValueForKey(std::string_view key, float value) {
  setValueForKey(key, std::string_view(fmt::format("{}", value)));
}

void GameStateHash::setValueForKey(std::string_view key, double value) {
  setValueForKey(key, std::string_view(fmt::format("{}", value)));
}

void GameStateHash::setValueForKey(std::string_view key, bool value) {
  setValueForKey(key, std::string_view(value ? "True" : "False"));
}

}  // namespace carom
