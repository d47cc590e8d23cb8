#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/Ref.h"

namespace carom {

class AvatarTexture;
class Component;
class Image;
class RawImage;
struct LeaderboardEntry;

// What both kinds of leaderboard row share: the player's picture, asked of the backend by user id
// and held while shown (so it outlives the cache's copy), and the own row's marker.
class LeaderboardRowPicture {
 public:
  // Clears the picture and asks for the entry's; an answer for an earlier entry of a pooled row is
  // dropped. `rowName` names the asking row in the debug log.
  void ask(Component& row, const Ref<RawImage>& avatarImage, const LeaderboardEntry& entry, const char* rowName);
  void clear(const Ref<RawImage>& avatarImage);
  const std::shared_ptr<AvatarTexture>& shown() const { return picture_; }

  static void showMarker(const Ref<Image>& isMeImage, bool mine, const std::string& meSvg, const std::string& notMeSvg);
  // The name as a row shows it: up to its first blank, unless it begins with one.
  static std::string firstName(const std::string& name);

 private:
  void show(const Ref<RawImage>& avatarImage, std::shared_ptr<AvatarTexture> picture);

  std::shared_ptr<AvatarTexture> picture_;
  std::uint64_t request_ = 0;
};

}  // namespace carom
