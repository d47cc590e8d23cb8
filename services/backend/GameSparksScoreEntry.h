#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

namespace carom {

// One leaderboard row handed to the screens. Score and rank are -1 for a row without a score;
// the tier is -1 outside the daily family.
struct GameSparksScoreEntry {
  std::string UserId;
  std::string UserName;
  bool IsMe = false;
  nlohmann::json ExternalIds = nlohmann::json::object();
  std::int32_t Score = -1;
  std::int32_t Rank = -1;
  std::int32_t Tier = -1;

  // All six values with their names, for logs.
  std::string toString() const {
    return "UserId: " + UserId + ", UserName: " + UserName + ", IsMe: " + (IsMe ? "true" : "false") +
           ", Score: " + std::to_string(Score) + ", Rank: " + std::to_string(Rank) + ", Tier: " + std::to_string(Tier);
  }
};

}  // namespace carom
