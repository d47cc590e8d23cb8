#pragma once

#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "platform/net/DownloadedTexture.h"

namespace carom {

// One entry of the social network's score list, with its cached profile picture. The picture comes
// from the cache file when there is one; a file older than a draw of 3, 4 or 5 days (game clock),
// or none, is asked of the network again and written back to the cache as JPEG. Each picture that
// arrives is announced with "FacebookLoginDetailsHaveChanged".
class FacebookScore : public std::enable_shared_from_this<FacebookScore> {
 public:
  std::int32_t scoreValue = 0;
  std::string userName;
  std::string userID;
  // None until loaded; shared, so a row that shows it keeps it alive.
  std::shared_ptr<const DownloadedTexture> profileTexture;
  std::string profileTextureName;

  // From an entry of the score list ("score", "user" {"id", "name"}); then loads the picture.
  static std::shared_ptr<FacebookScore> fromEntry(const nlohmann::json& entry);

  // "<id> <name> <score>".
  std::string dump() const;
  void loadProfilePicture();

  // The whole days a cached picture may reach before it is asked for again: 3, 4 or 5.
  static int drawKeepDays();

 private:
  void requestPicture();
};

}  // namespace carom
