#pragma once

#include <string>
#include <vector>

namespace carom {

// The world selfies' texts: a localised text with the world's name for "<1>".
class SelfieShareText {
 public:
  static std::string withWorld(const std::string& key, const std::string& worldName);
  // One of the share texts, drawn from the game's seeded draws; empty without keys.
  static std::string pick(const std::vector<std::string>& keys, const std::string& worldName);
};

}  // namespace carom
