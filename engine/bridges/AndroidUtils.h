#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace carom {

// Device questions answered by Android on Android builds. This build has no Android activity or
// class bridge: every question logs why it cannot be asked and answers its neutral value, and no
// request reports success. Errors go straight to the engine log, whatever KDebug's level.
class AndroidUtils {
 public:
  // True (rotation allowed) when it cannot be asked.
  static bool CanRotate();
  static bool HasReadPermission();
  static bool HasWritePermission();
  static bool HasCameraPermission();
  static void RequestReadPermission();
  static void RequestWritePermission();
  static void RequestCameraPermission();
  static void StartAndroidSettings();
  // The game's data folder.
  static std::string GetInternalDataPath();
  // 0 when unknown.
  static std::int32_t GetRunningSDK();
  static bool IsAppInstalled(std::string_view applicationId);
  // Bytes; -1 when unknown.
  static std::int64_t GetFreeStorageSpace();
  // Whole MiB of GetFreeStorageSpace; -1 when unknown.
  static std::int64_t GetFreeStorageSpaceMB();
  static std::int64_t bytesToMiB(std::int64_t bytes);
  // None when unknown.
  static std::optional<std::string> GetNetworkCountryIso();
  static std::optional<std::string> GetDeviceLocaleCode();
};

}  // namespace carom
