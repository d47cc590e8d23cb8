/*
 * Finds a player's picture by trying the cache, then a download from the address collected for the
 * user, then one from the social picture service, and hands back null when none applies. The
 * addresses come from backend answers through collect, which has to run before get can use them.
 * Memory, file and download share one cache id: the user id, or the icon's name for a picture from
 * the icon server. The file decides freshness, so a picture in memory is used only while its file
 * exists and is young enough.
 */
#include "services/backend/ProfilePictureCache.h"

#include <filesystem>

#include "engine/config/EnvironmentController.h"
#include "engine/files/SystemHelper.h"
#include "engine/logging/KDebug.h"
#include "engine/net/DownloadHelper.h"
#include "foundation/clock/TrustedTimeSource.h"
#include "platform/app/Application.h"
#include "platform/capture/FrameCapture.h"
#include "platform/crypto/Sha256.h"
#include "platform/files/Files.h"
#include "platform/net/DownloadedTexture.h"
#include "services/backend/AvatarTexture.h"

namespace carom {
namespace {

using nlohmann::json;

constexpr const char* kPictureTag = "[GameSparksController] ";
constexpr std::string_view kPicturePrefix = "pic_";

std::string setting(const char* key) { return EnvironmentController::instance().stringForKey(key, ""); }

// Ids become part of a file name, so separators and ".." must not get through. An id such as "a/b"
// fails here and location uses its hash instead.
bool isPlainFileId(std::string_view id) {
  if (id.empty() || id.size() > 128 || id.find("..") != std::string_view::npos) return false;
  for (const char c : id) {
    const bool ok =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '.' || c == '-';
    if (!ok) return false;
  }
  return true;
}

// The host of an https address ("https://host[:port]/..."); empty for anything else.
std::string httpsHost(std::string_view url) {
  constexpr std::string_view kScheme = "https://";
  if (!url.starts_with(kScheme)) return {};
  const std::string_view rest = url.substr(kScheme.size());
  // A port stays part of the host, so an address with an explicit port matches only a setting that
  // names the same port.
  return std::string(rest.substr(0, rest.find_first_of("/?#")));
}

// Only the configured picture hosts are fetched from: an address from the backend's answers
// could otherwise point anywhere.
bool isPictureHost(std::string_view url) {
  const std::string host = httpsHost(url);
  if (host.empty()) return false;
  // A setting that is not an https address gives an empty host, which cannot equal the non-empty
  // one compared here.
  for (const char* key : {ProfilePictureCache::kIconBaseKey, ProfilePictureCache::kLegacyIconBaseKey,
                          ProfilePictureCache::kSocialPictureKey}) {
    if (httpsHost(setting(key)) == host) return true;
  }
  return false;
}

// Moves the pixels out, so the decoded texture must not be used afterwards.
PixelBuffer pixelsOf(DownloadedTexture&& texture) {
  return PixelBuffer{texture.width, texture.height, std::move(texture.rgba)};
}

}  // namespace

ProfilePictureCache::ProfilePictureCache(Component& host) : host_(host) {
  urls_.reserve(32);
  textures_.reserve(32);
}

ProfilePictureCache::~ProfilePictureCache() = default;

std::optional<std::string> ProfilePictureCache::location(const std::string& cacheId) {
  const std::string fileId = isPlainFileId(cacheId) ? cacheId : Sha256::hex(cacheId);
  return SystemHelper::documentFilePath(fileId + "_profile.jpg");
}

// The key "pic_42" stores its address under "42", and a later answer replaces an earlier address.
// Empty or non-string values are skipped and leave the known address in place.
void ProfilePictureCache::collect(const json& scriptData) {
  if (!scriptData.is_object()) return;
  for (const auto& [key, value] : scriptData.items()) {
    if (!key.starts_with(kPicturePrefix) || !value.is_string() || value.get<std::string>().empty()) continue;
    urls_[key.substr(kPicturePrefix.size())] = value.get<std::string>();
  }
}

// Returns a copy, which lets get rewrite the address without changing the collected one.
std::optional<std::string> ProfilePictureCache::addressFor(const std::string& userId) const {
  const auto it = urls_.find(userId);
  if (it == urls_.end()) return std::nullopt;
  return it->second;
}

// The completion may run before this returns, on a cache hit or when there is nothing to fetch, or
// later when a download ends. Callers have to cope with both, and with a null texture.
void ProfilePictureCache::get(const std::string& userId, const json& externalIds, TextureCallback completion) {
  if (!userId.empty()) {
    if (std::shared_ptr<AvatarTexture> cached = tryLoadCached(userId)) {
      if (completion) completion(std::move(cached));
      return;
    }
    if (std::optional<std::string> address = addressFor(userId)) {
      const std::string iconBase = setting(kIconBaseKey);
      const std::string legacyBase = setting(kLegacyIconBaseKey);
      // An empty text is found at position 0 of any string, so without this test the icon base
      // would be put in front of every address.
      if (!legacyBase.empty()) {
        if (const std::size_t at = address->find(legacyBase); at != std::string::npos) {
          address->replace(at, legacyBase.size(), iconBase);
        }
      }
      std::string cacheId = userId;
      // An empty base is a prefix of every address and would make the whole address the cache id.
      if (!iconBase.empty() && address->starts_with(iconBase)) {
        // Players who chose the same icon share one picture and one file.
        cacheId = address->substr(iconBase.size());
        // An icon "cat.png" gets the cache id "cat", and so the file "cat_profile.jpg".
        if (cacheId.ends_with(".png")) cacheId.resize(cacheId.size() - 4);
        if (std::shared_ptr<AvatarTexture> icon = tryLoadCached(cacheId)) {
          if (completion) completion(std::move(icon));
          return;
        }
      }
      download(cacheId, *address, std::move(completion));
      return;
    }
    // Reached only when no address was collected for the user; a collected address whose download
    // fails does not fall back to this.
    const auto social = externalIds.is_object() ? externalIds.find("FB") : externalIds.end();
    if (externalIds.is_object() && social != externalIds.end() && social->is_string() &&
        !social->get<std::string>().empty()) {
      KDebug::Log("::TestbotProfilePictureError:: gameSparksUserId: " + userId);
      download(userId, setting(kSocialPictureKey) + social->get<std::string>() + "/picture?type=square",
               std::move(completion));
      return;
    }
  }
  // The development editor's stand-in picture does not exist outside the editor.
  if (completion) completion(nullptr);
}

// The file is checked before memory on purpose: a texture held in memory expires together with its
// file, and get then downloads a new one.
std::shared_ptr<AvatarTexture> ProfilePictureCache::tryLoadCached(const std::string& cacheId) {
  const std::optional<std::string> path = location(cacheId);
  if (!path || !Files::exists(*path)) return nullptr;
  const std::optional<Files::WriteTime> written = Files::writeTime(*path);
  const auto now = TrustedTimeSource::current().UtcTime();
  // A picture exactly seven days old still counts as fresh, and so does one whose write time lies
  // ahead of the trusted clock.
  if (!written || now - std::chrono::time_point_cast<std::chrono::microseconds>(*written) > kMaxAge) return nullptr;
  if (const auto held = textures_.find(cacheId); held != textures_.end()) return held->second;
  const std::optional<Files::Bytes> bytes = Files::readBytes(*path);
  if (!bytes || bytes->empty()) return nullptr;
  std::optional<DownloadedTexture> decoded = DownloadedTexture::decode(*bytes);
  if (!decoded) {
    KDebug::LogError(std::string(kPictureTag) +
                     "TryLoadCachedAvatarTexture() encountered an exception: the file is not an image: " + *path);
    return nullptr;
  }
  auto texture =
      std::make_shared<AvatarTexture>(std::filesystem::path(*path).filename().string(), pixelsOf(std::move(*decoded)));
  textures_[cacheId] = texture;
  return texture;
}

// The host check sits here and not in get, so direct callers are held to it as well.
void ProfilePictureCache::download(const std::string& cacheId, const std::string& url, TextureCallback completion) {
  if (!isPictureHost(url)) {
    KDebug::LogError(std::string(kPictureTag) +
                     "DownloadAvatarTexture() refused an avatar address outside the "
                     "picture servers: '" +
                     DownloadHelper::withoutQuery(url) + "'");
    if (completion) completion(nullptr);
    return;
  }
  // The callbacks hold a bare this, so the cache must stay alive for as long as the host's
  // routines can still call back.
  DownloadHelper::download(
      host_, url,
      [this, url, completion](const std::string& id, const FinishedDownload& finished) {
        // The finished download is const, so a copy is taken whose pixels can be moved out.
        std::optional<DownloadedTexture> decoded = finished.texture;
        // Both sides must lie between 1 and the limit: 1024 by 1024 passes, 1025 by 10 is refused.
        if (!decoded || decoded->width <= 0 || decoded->height <= 0 || decoded->width > kMaxPictureSide ||
            decoded->height > kMaxPictureSide) {
          KDebug::LogError(std::string(kPictureTag) + "DownloadAvatarTexture() downloaded data from URL: '" +
                           DownloadHelper::withoutQuery(url) + "' that did not convert into a usable texture");
          if (completion) completion(nullptr);
          return;
        }
        auto texture = std::make_shared<AvatarTexture>(id, pixelsOf(std::move(*decoded)));
        // The texture it replaces lives on in the rows that still show it.
        textures_[id] = texture;
        if (const std::optional<std::string> path = location(id)) {
          // Writing under a scratch name in the same folder and then moving keeps a half-written
          // JPEG from showing up under the cache name. If saving fails the caller still gets the
          // texture, but without a fresh file the next get downloads it again.
          const std::string scratch = SystemHelper::GetDirectoryNameSafe(*path) + "/" + Files::scratchName();
          if (FrameCapture::saveJpeg(texture->pixels(), scratch)) SystemHelper::moveFile(scratch, *path);
        }
        if (completion) completion(std::move(texture));
      },
      [url, completion](const std::string&, const std::string& error) {
        KDebug::LogError(std::string(kPictureTag) +
                         "DownloadAvatarTexture() failed to download an avatar texture from URL: '" +
                         DownloadHelper::withoutQuery(url) + "'. Got error: " + error);
        if (completion) completion(nullptr);
      },
      cacheId, kDownloadTimeout, DownloadType::Texture);
}

// Files and collected addresses stay, so a later get can load fresh pictures back from disk.
void ProfilePictureCache::clear() { textures_.clear(); }

}  // namespace carom
