/*
 * Loads and holds a row's player picture and offers the small text and marker helpers both row
 * kinds use. A request goes out through ask, which first clears the old picture, and its answer
 * comes back through a callback into show. The counter request_ ties the two together: ask and
 * clear both move it on, so an answer carrying an older number is ignored.
 */
#include "screens/leaderboard/LeaderboardRowPicture.h"

#include <nlohmann/json.hpp>

#include "engine/logging/KDebug.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/RawImage.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/render/Sprite.h"
#include "screens/neighbours/LevelLeaderboards.h"
#include "services/backend/AvatarTexture.h"
#include "services/backend/GameSparksController.h"

namespace carom {

std::string LeaderboardRowPicture::firstName(const std::string& name) {
  const std::size_t blank = name.find(' ');
  // "Ann Lee" gives "Ann"; a name with no blank, or with one at the very start, comes back whole,
  // so a leading blank never yields an empty label.
  return blank == std::string::npos || blank == 0 ? name : name.substr(0, blank);
}

void LeaderboardRowPicture::showMarker(const Ref<Image>& isMeImage, bool mine, const std::string& meSvg,
                                       const std::string& notMeSvg) {
  if (Image* marker = isMeImage.get()) marker->sprite = Sprite::fromLibrary(mine ? meSvg : notMeSvg);
}

void LeaderboardRowPicture::ask(Component& row, const Ref<RawImage>& avatarImage, const LeaderboardEntry& entry,
                                const char* rowName) {
  if (!avatarImage.get()) return;
  // Has to come before request_ is copied below, because clear raises it; copied earlier, the
  // number would already be out of date and the answer would be dropped.
  clear(avatarImage);
  KDebug::Log(std::string("::TestbotProfilePictureError:: Getting player avatar texture from ") + rowName);
  nlohmann::json externalIds = nlohmann::json::object();
  // The id is added only when there is one; otherwise the backend gets an empty object and the
  // user id alone.
  if (!entry.SocialId.empty()) externalIds["FB"] = entry.SocialId;
  const std::uint64_t request = request_;
  const Ref<Component> host(&row);
  const Ref<RawImage> image = avatarImage;
  GameSparksController::GetPlayerAvatarTexture(entry.UserId, externalIds,
                                               [this, host, image, request](std::shared_ptr<AvatarTexture> picture) {
                                                 // The row owns this helper: alive while the row is.
                                                 if (host.get() && request_ == request) show(image, std::move(picture));
                                               });
}

void LeaderboardRowPicture::clear(const Ref<RawImage>& avatarImage) {
  // If request 4 is pending, this makes the counter 5 and the answer to 4 no longer matches.
  ++request_;
  show(avatarImage, nullptr);
}

void LeaderboardRowPicture::show(const Ref<RawImage>& avatarImage, std::shared_ptr<AvatarTexture> picture) {
  picture_ = std::move(picture);
  RawImage* image = avatarImage.get();
  if (!image) return;
  image->texture = picture_ ? picture_->texture() : nullptr;
  // Without a picture the row shows none rather than a blank square.
  image->gameObject()->setActive(image->texture != nullptr);
}

}  // namespace carom
