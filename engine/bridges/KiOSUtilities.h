#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Component.h"

namespace carom {

// Questions for Apple platforms (other apps' music, the review prompt, links, country, locale,
// storage). This build is not one: each answers its fixed "no" or "unknown".
class KiOSUtilities : public Component {
 public:
  static bool isIosMusicPlaying() { return false; }
  static bool tryRequestAppStoreReview() { return false; }
  static bool canRequestAppStoreReview() { return false; }
  static bool canOpenURL(std::string_view) { return false; }
  static bool canOpenDodgyURL() { return false; }
  static std::optional<std::string> getMobileCountryCode() { return std::nullopt; }
  static std::optional<std::string> getDeviceLocaleCode() { return std::nullopt; }
  static std::int64_t GetFreeStorageSpace() { return -1; }
  static std::int64_t GetFreeStorageSpaceMB() { return -1; }
};

}  // namespace carom
