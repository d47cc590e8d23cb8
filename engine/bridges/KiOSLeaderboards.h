#pragma once

#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"

namespace carom {

// The leaderboards and player identity of Apple platforms, answered through the listener object
// "iOSListenerLeaderboards". This build is not one: score loads answer an empty list and identity
// requests fail, both through the listener when it exists. Each request replaces the stored
// callbacks of its kind, so only the latest requester hears the answer.
class KiOSLeaderboards : public Component {
 public:
  using ScoresSuccess = std::function<void(const std::vector<nlohmann::json>& scores)>;
  using TextCallback = std::function<void(const std::string& text)>;
  using IdentitySuccess = std::function<void(const std::vector<std::string>& identityParts)>;

  // Creates the listener object (kept across scene loads) unless one exists.
  static void startLeaderboards();
  static void reportScoreWithContext(std::int64_t score, std::uint64_t context, std::string_view boardID);
  static void loadScoresForFriendsOnBoard(std::string_view boardID, int count, ScoresSuccess success,
                                          TextCallback fail);
  static void getPlayerIdentity(IdentitySuccess success, TextCallback fail);

  // Answers. A JSON array of scores gives its elements; anything else an empty list.
  void scoresDidLoad(std::string_view rawContent);
  void scoresFailedToLoad(std::string_view error);
  void onIdentityError(std::string_view error);
  // Four ";"-separated parts for server-side verification; never logged.
  void onIdentitySuccess(std::string_view rawIdentity);

  static inline ScoresSuccess loadScoresSuccess;
  static inline TextCallback loadScoresFail;
  static inline IdentitySuccess getIdentitySuccess;
  static inline TextCallback getIdentityFail;
};

}  // namespace carom
