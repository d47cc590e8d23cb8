#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace carom {

// 32 booleans in one integer (bit i is flag i), stored under a state key as the decimal integer
// (negative when flag 31 is set), or kept inside another encoding when it has no key. Each change
// writes the word back at once. Main thread only.
class GameStateFlags {
 public:
  // Flags of a word that lives inside another encoding.
  explicit GameStateFlags(std::int32_t raw);
  // Flags read from the key (0 when absent).
  explicit GameStateFlags(std::string key);

  void setup(std::int32_t raw);
  std::int32_t intValue() const { return flagInt; }
  // False for flags outside 0 to 31.
  bool operator[](std::int32_t i) const { return flagIsSet(i); }
  bool flagIsSet(std::int32_t i) const;
  // Ignored for flags outside 0 to 31.
  void setFlag(std::int32_t i, bool value);
  void save();
  void clear(std::int32_t value);
  void removeFromState();

  // Entry i is 1 shifted left by i; entry 31 is the sign bit.
  static const std::array<std::int32_t, 32>& upgradeMasks();

 private:
  std::optional<std::string> stateKey;
  std::int32_t flagInt = 0;
};

}  // namespace carom
