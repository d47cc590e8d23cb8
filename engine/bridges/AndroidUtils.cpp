/*
 * Stands in for the Android calls by logging an error and returning a fixed value, through
 * noActivity or noBridge depending on what the call would need. The data path and the free storage
 * space are the exceptions, as both are answered from the game's own data folder.
 */
#include "engine/bridges/AndroidUtils.h"

#include <filesystem>
#include <string>
#include <system_error>

#include "platform/files/Files.h"
#include "platform/log/Log.h"

namespace carom {

namespace {
void noActivity(std::string_view operation) {
  Log::error("[AndroidUtils] " + std::string(operation) + " - Error: Unable to get the current activity");
}

void noBridge(std::string_view operation) {
  Log::error("[AndroidUtils] " + std::string(operation) + " - Error: no Android class bridge on this platform");
}
}  // namespace

bool AndroidUtils::CanRotate() {
  noActivity("CanRotate");
  // Unlike the permission questions, this falls back to true, so a missing activity does not block
  // rotation.
  return true;
}

bool AndroidUtils::HasReadPermission() {
  noActivity("HasReadPermission");
  return false;
}

bool AndroidUtils::HasWritePermission() {
  noActivity("HasWritePermission");
  return false;
}

bool AndroidUtils::HasCameraPermission() {
  noActivity("HasCameraPermission");
  return false;
}

void AndroidUtils::RequestReadPermission() { noBridge("RequestReadPermission"); }
void AndroidUtils::RequestWritePermission() { noBridge("RequestWritePermission"); }
void AndroidUtils::RequestCameraPermission() { noBridge("RequestCameraPermission"); }

void AndroidUtils::StartAndroidSettings() { noActivity("StartAndroidSettings"); }

std::string AndroidUtils::GetInternalDataPath() {
  noBridge("GetInternalDataPath");
  return Files::dataFolder().string();
}

std::int32_t AndroidUtils::GetRunningSDK() {
  noBridge("GetRunningSDK");
  return 0;
}

bool AndroidUtils::IsAppInstalled(std::string_view) {
  noBridge("IsAppInstalled");
  return false;
}

std::int64_t AndroidUtils::GetFreeStorageSpace() {
  // The desktop can answer this one itself: the space left where the game keeps its data.
  std::error_code failed;
  // The error_code overload reports failure through failed instead of throwing. The available
  // field is the space an unprivileged process can use, which may be less than the free space.
  const std::filesystem::space_info space = std::filesystem::space(Files::dataFolder(), failed);
  if (failed) {
    Log::warning("[AndroidUtils] GetFreeStorageSpace - cannot measure the data folder: " + failed.message());
    return -1;
  }
  return static_cast<std::int64_t>(space.available);
}

std::int64_t AndroidUtils::GetFreeStorageSpaceMB() { return bytesToMiB(GetFreeStorageSpace()); }

// The shift divides by 1,048,576 and rounds down: 5,000,000,000 bytes give 4768. Negative input is
// caught first so that unknown is exactly -1; shifting -3,000,000 would give -3.
std::int64_t AndroidUtils::bytesToMiB(std::int64_t bytes) { return bytes < 0 ? -1 : bytes >> 20; }

std::optional<std::string> AndroidUtils::GetNetworkCountryIso() {
  noBridge("GetNetworkCountryIso");
  return std::nullopt;
}

std::optional<std::string> AndroidUtils::GetDeviceLocaleCode() {
  noBridge("GetDeviceLocaleCode");
  return std::nullopt;
}

}  // namespace carom
