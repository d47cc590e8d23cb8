#pragma once

#include <cstdint>
#include <string>
#include <utility>

namespace carom {

// One name and score of a platform leaderboard.
struct FriendScore {
  FriendScore(std::string name, std::int32_t score) : name(std::move(name)), score(score) {}

  std::string name;
  std::int32_t score = 0;

  // Orders by score, lowest first.
  static bool SortByScore(const FriendScore& a, const FriendScore& b) { return a.score < b.score; }
};

}  // namespace carom
