#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace carom {

// A map of texts stored under one state key as key, ",", value, ",", key ... in insertion order
// (a replaced value keeps its place). Keys compare exactly. Readers give the caller's default for
// an absent or unparsable value. Keys and values holding "," or a save-text separator are refused
// with an error log. Main thread only.
class GameStateHash {
 public:
  static constexpr std::string_view separator = ",";

  explicit GameStateHash(std::string key);

  // A later duplicate key replaces the earlier value; a last key without a value is ignored.
  void load();
  // Stores the text form (no immediate disk write).
  void save();
  void reset();
  void removeFromState();
  std::int32_t stateCount() const { return static_cast<std::int32_t>(gameState.size()); }
  void removeKey(std::string_view key);

  std::string stringForKey(std::string_view key, std::string_view defaultValue) const;
  std::int32_t intForKey(std::string_view key, std::int32_t defaultValue) const;
  float floatForKey(std::string_view key, float defaultValue) const;
  double doubleForKey(std::string_view key, double defaultValue) const;
  bool boolForKey(std::string_view key, bool defaultValue) const;

  void setValueForKey(std::string_view key, std::string_view value);
  void setValueForKey(std::string_view key, const char* value) { setValueForKey(key, std::string_view(value)); }
  void setValueForKey(std::string_view key, const std::string& value) { setValueForKey(key, std::string_view(value)); }
  void setValueForKey(std::string_view key, std::int32_t value);
  void setValueForKey(std::string_view key, float value);
  void setValueForKey(std::string_view key, double value);
  // "True" or "False".
  void setValueForKey(std::string_view key, bool value);

  // The pairs in stored order.
  const std::vector<std::pair<std::string, std::string>>& pairs() const { return gameState; }

 private:
  const std::string* find(std::string_view key) const;
  void store(std::string_view key, std::string_view value);

  std::string stateKey;
  std::vector<std::pair<std::string, std::string>> gameState;
  std::unordered_map<std::string, std::size_t> index;
  std::string saveString;
};

}  // namespace carom
