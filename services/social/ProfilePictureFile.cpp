/*
 * Names, reads, writes and dates the cached profile picture files. A user id becomes a file name,
 * then a path in the documents folder, and the other methods work on that path. Failures come back
 * as an empty result or false.
 */
#include "services/social/ProfilePictureFile.h"

#include <cstdio>

#include "engine/files/SystemHelper.h"
#include "foundation/clock/TimeController.h"
#include "platform/capture/FrameCapture.h"
#include "platform/files/Files.h"

namespace carom {
namespace {

// Slashes fail the character test; ".." needs its own test because a single dot is allowed.
bool isPlainPictureId(const std::string& id) {
  if (id.find("..") != std::string::npos) return false;
  for (const char c : id) {
    const bool ok =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.';
    if (!ok) return false;
  }
  return true;
}

std::string hashedPictureId(const std::string& id) {
  std::uint64_t hash = 14695981039346656037ull;
  for (const char c : id) hash = (hash ^ static_cast<std::uint8_t>(c)) * 1099511628211ull;
  // Sixteen hex digits, zero-padded, and the terminator.
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return text;
}

}  // namespace

std::optional<std::string> ProfilePictureFile::fileNameFor(const std::string& userId) {
  if (userId.empty()) return std::nullopt;
  // "anna_7" gives "anna_7_profile.jpg". An id over 128 characters is hashed even when plain,
  // which keeps the file name short.
  return (isPlainPictureId(userId) && userId.size() <= 128 ? userId : hashedPictureId(userId)) + kSuffix;
}

std::optional<std::filesystem::path> ProfilePictureFile::pathFor(const std::string& userId) {
  const std::optional<std::string> name = fileNameFor(userId);
  if (!name) return std::nullopt;
  const std::optional<std::string> path = SystemHelper::documentFilePath(*name);
  if (!path) return std::nullopt;
  return std::filesystem::path(*path);
}

// A missing, an unreadable and an undecodable file all give null, so the caller can't tell them
// apart.
std::shared_ptr<const DownloadedTexture> ProfilePictureFile::read(const std::filesystem::path& path) {
  if (!Files::exists(path)) return nullptr;
  const std::optional<Files::Bytes> bytes = Files::readBytes(path);
  if (!bytes) return nullptr;
  std::optional<DownloadedTexture> picture = DownloadedTexture::decode(*bytes);
  if (!picture) return nullptr;
  return std::make_shared<const DownloadedTexture>(std::move(*picture));
}

bool ProfilePictureFile::write(const DownloadedTexture& picture, const std::filesystem::path& path) {
  PixelBuffer frame;
  frame.width = picture.width;
  frame.height = picture.height;
  frame.rgba = picture.rgba;
  return FrameCapture::saveJpeg(frame, path, kJpegQuality);
}

// A file written 36 hours ago gives 129600 / 86400 = 1.5. The result is negative when the write
// time is ahead of the game clock.
std::optional<double> ProfilePictureFile::ageInDays(const std::filesystem::path& path) {
  const std::optional<Files::WriteTime> written = Files::writeTime(path);
  if (!written) return std::nullopt;
  const auto age = TimeController::timeNow() - std::chrono::time_point_cast<TimeSpan>(*written);
  return totalSeconds(age) / 86400.0;
}

}  // namespace carom
