/*
 * Turns one entry of the score list into a shared record and fills in its picture, first from the
 * cache file and then, when that is missing or old, from the network. fromEntry starts the
 * loading. An old cached picture is still shown and announced, then replaced when the network
 * answers. A record must be owned by a shared_ptr, because the request reaches it through a weak
 * reference.
 */
#include "services/social/FacebookScore.h"

#include <limits>
#include <nlohmann/json.hpp>

#include "engine/logging/KDebug.h"
#include "engine/notifications/NotificationServer.h"
#include "engine/random/CosmeticRandom.h"
#include "platform/services/SocialNetworkService.h"
#include "services/social/FacebookWrapper.h"
#include "services/social/ProfilePictureFile.h"
#include "services/social/ServiceGuard.h"

namespace carom {
namespace {

const std::string kScoreTag = "[FacebookScore] ";

// Accepts an integer or a string that is wholly one, within the 32-bit range; the rest gives 0. So
// 120 and "120" give 120, while "12a" (two of three characters used), 12.5 and 3000000000 give 0.
std::int32_t entryScore(const nlohmann::json& value) {
  if (value.is_number_integer()) {
    const std::int64_t number = value.get<std::int64_t>();
    if (number >= std::numeric_limits<std::int32_t>::min() && number <= std::numeric_limits<std::int32_t>::max()) {
      return static_cast<std::int32_t>(number);
    }
    return 0;
  }
  if (value.is_string()) {
    try {
      std::size_t used = 0;
      const std::string text = value.get<std::string>();
      const long long number = std::stoll(text, &used);
      if (used == text.size() && number >= std::numeric_limits<std::int32_t>::min() &&
          number <= std::numeric_limits<std::int32_t>::max()) {
        return static_cast<std::int32_t>(number);
      }
    } catch (const std::exception&) {
    }
  }
  return 0;
}

void announcePicture() { NotificationServer::instance().postNotification(FacebookWrapper::kDetailsChanged); }

}  // namespace

// Missing or mistyped fields keep their defaults and the result is never null, so parseScores can
// use it unchecked.
std::shared_ptr<FacebookScore> FacebookScore::fromEntry(const nlohmann::json& entry) {
  auto score = std::make_shared<FacebookScore>();
  if (!entry.is_object()) return score;
  if (const auto value = entry.find("score"); value != entry.end()) score->scoreValue = entryScore(*value);
  if (const auto user = entry.find("user"); user != entry.end() && user->is_object()) {
    if (const auto id = user->find("id"); id != user->end() && id->is_string()) score->userID = id->get<std::string>();
    if (const auto name = user->find("name"); name != user->end() && name->is_string()) {
      score->userName = name->get<std::string>();
    }
  }
  score->loadProfilePicture();
  return score;
}

std::string FacebookScore::dump() const { return userID + " " + userName + " " + std::to_string(scoreValue); }

int FacebookScore::drawKeepDays() { return 3 + CosmeticRandom::index(3); }

void FacebookScore::loadProfilePicture() {
  const std::optional<std::filesystem::path> path = ProfilePictureFile::pathFor(userID);
  if (!path) return;
  if (std::shared_ptr<const DownloadedTexture> cached = ProfilePictureFile::read(*path)) {
    profileTexture = std::move(cached);
    profileTextureName = "Facebook Profile - " + path->filename().string();
    KDebug::LogOrange("LOADED CACHED IMAGE!");
    announcePicture();
    // An age that cannot be read counts as 0 and so as fresh. The draw is made anew on each load:
    // a file 4 days old is kept on a draw of 4 or 5 and requested again on a 3.
    const double age = ProfilePictureFile::ageInDays(*path).value_or(0);
    if (age <= drawKeepDays()) return;
    KDebug::LogOrange("but it was old so I reloaded it");
  }
  requestPicture();
}

void FacebookScore::requestPicture() {
  if (!FacebookWrapper::isLoggedIn()) return;
  // The weak reference lets the score list be replaced while the request is out; a late answer
  // then finds no record and is dropped.
  const std::weak_ptr<FacebookScore> weak = weak_from_this();
  auto once = ServiceGuard::once<const SocialNetworkService::GraphAnswer&>(
      kScoreTag, "picture request",
      [weak](const SocialNetworkService::GraphAnswer& answer) {
        const std::shared_ptr<FacebookScore> self = weak.lock();
        if (!self) return;
        if (!answer.error.empty() || !answer.picture) {
          KDebug::LogBlue("ERROR: " + (answer.error.empty() ? std::string("no picture") : answer.error));
          return;
        }
        self->profileTexture = std::make_shared<const DownloadedTexture>(*answer.picture);
        // The picture is announced before it is written, so showing it does not depend on the
        // cache file.
        announcePicture();
        const std::optional<std::filesystem::path> path = ProfilePictureFile::pathFor(self->userID);
        if (!path) return;
        KDebug::LogSeaFoam(path->string());
        ProfilePictureFile::write(*answer.picture, *path);
      },
      SocialNetworkService::GraphAnswer{"no answer", {}, std::nullopt});
  const std::string request = "/" + userID + "/picture?type=square";
  if (!ServiceGuard::attempt(kScoreTag, "picture request",
                             [&] { SocialNetworkService::current().graphGet(request, once.answer); })) {
    once.giveUp();
  }
}

}  // namespace carom
