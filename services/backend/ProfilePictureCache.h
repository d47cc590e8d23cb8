#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <unordered_map>

namespace carom {

class AvatarTexture;
class Component;

// The leaderboard rows' pictures: the addresses the backend sends with its answers ("pic_" + user
// id), the pictures in memory by cache id (a user id, or a shared icon's name) and as JPEG files
// in the documents folder, refreshed after 7 days of trusted time. Pictures come only from the
// configured icon server and social picture service, over https. Main thread only.
class ProfilePictureCache {
 public:
  using TextureCallback = std::function<void(std::shared_ptr<AvatarTexture> texture)>;

  // Deployment settings: the icon server's current and legacy base addresses, and the social
  // network's picture service.
  static constexpr const char* kIconBaseKey = "leaderboard icon url";
  static constexpr const char* kLegacyIconBaseKey = "legacy leaderboard icon url";
  static constexpr const char* kSocialPictureKey = "social picture url";
  static constexpr float kDownloadTimeout = 10.0f;
  static constexpr std::chrono::hours kMaxAge{24 * 7};
  // Larger pictures are refused: a row shows a small square.
  static constexpr int kMaxPictureSide = 1024;

  // Downloads run as routines of the host; they end, unanswered, when it goes.
  explicit ProfilePictureCache(Component& host);
  ~ProfilePictureCache();
  ProfilePictureCache(const ProfilePictureCache&) = delete;
  ProfilePictureCache& operator=(const ProfilePictureCache&) = delete;

  void collect(const nlohmann::json& scriptData);
  void get(const std::string& userId, const nlohmann::json& externalIds, TextureCallback completion);
  std::shared_ptr<AvatarTexture> tryLoadCached(const std::string& cacheId);
  void download(const std::string& cacheId, const std::string& url, TextureCallback completion);
  // Drops every picture held in memory; rows that show one keep theirs.
  void clear();
  std::optional<std::string> addressFor(const std::string& userId) const;

  // The cache file of an id: id + "_profile.jpg" for ids of letters, digits, "_", "." and "-"
  // (no ".."), otherwise the id's SHA-256; nothing without a documents folder.
  static std::optional<std::string> location(const std::string& cacheId);

 private:
  Component& host_;
  std::unordered_map<std::string, std::string> urls_;
  std::unordered_map<std::string, std::shared_ptr<AvatarTexture>> textures_;
};

}  // namespace carom
