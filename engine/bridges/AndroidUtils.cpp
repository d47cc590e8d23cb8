#include "engine/bridges/AndroidUtils.h"

#include <string>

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
  noBridge("GetFreeStorageSpace");
  return -1;
}

std::int64_t AndroidUtils::GetFreeStorageSpaceMB() { return bytesToMiB(GetFreeStorageSpace()); }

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
