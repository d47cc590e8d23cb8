#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/state/StateDateText.h"

namespace carom {

// An ordered list of texts stored under one state key as the items joined by "," (no escaping, no
// count). Owners push their fields in a fixed order and read them back in the same order through
// a cursor; a stored list shorter than expected yields the caller's defaults for the missing tail.
// Item forms: decimal integers, invariant decimals, "True"/"False", dates as
// "yyyy-MM-dd hh:mm:ss tt", nested lists as their count followed by the elements. Main thread only.
class GameStateList {
 public:
  // Reads the key's stored text.
  explicit GameStateList(std::string key);
  // Binds the key but reads `text` instead (a value from a cloud copy).
  GameStateList(std::string key, std::string_view text);

  void load();
  // Empty pieces stay items ("," is two empty items); an empty text gives none.
  void load(std::string_view text);
  std::int32_t stateCount() const { return static_cast<std::int32_t>(gameState.size()); }
  void reset();
  // Stores the joined items; with `forceSaveToDisk`, also writes the save file at once. Refused,
  // with an error log and the stored value kept, when an item holds "," or a save-text separator.
  void save(bool forceSaveToDisk);
  void removeFromState();
  bool contains(std::string_view text) const;
  const std::vector<std::string>& items() const { return gameState; }

  // Each read takes the item at the cursor and moves on, also past the end. Past the end gives the
  // default; an unparsable item gives 0 or false.
  std::int32_t nextInt(std::int32_t defaultValue);
  float nextFloat(float defaultValue);
  double nextDouble(double defaultValue);
  std::string nextString(std::string_view defaultValue);
  bool nextBool(bool defaultValue);
  // The list pattern, else a lenient date read, else a warning and the default.
  StateDateTime nextDate(StateDateTime defaultValue);
  std::vector<std::int32_t> nextIntList();
  // Empty items are read but left out.
  std::vector<std::string> nextStringList();

  void pushState(std::string_view text);
  void pushState(const char* text) { pushState(std::string_view(text)); }
  void pushState(const std::string& text) { pushState(std::string_view(text)); }
  void pushState(std::int32_t value);
  void pushState(std::int64_t value);
  void pushState(float value) { pushFloatState(value); }
  void pushState(double value);
  void pushState(bool value);
  void pushState(StateDateTime date) { pushDateTimeState(date); }
  void pushFloatState(float value);
  void pushDateTimeState(StateDateTime date);
  template <class T>
  void pushListState(const std::vector<T>& list) {
    pushState(static_cast<std::int32_t>(list.size()));
    for (const T& element : list) pushState(element);
  }

 private:
  // The item at the cursor, or none past the end; moves the cursor either way.
  const std::string* nextItem();
  std::int32_t boundedCount();

  std::string stateKey;
  std::vector<std::string> gameState;
  std::int32_t readIndex = 0;
};

}  // namespace carom
