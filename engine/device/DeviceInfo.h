#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/device/QualityLevel.h"

namespace carom {

// What kind of device the game runs on: the quality tier from the graphics chip's name, the store
// the build is for, weak and older Amazon models, tablets, TV devices, input and the safe area.
// The record is made once, on first use; the class-wide tests are computed on each call. This
// desktop build stands in for the Android builds, so the Android store tests read the configured
// store. Main thread only.
class DeviceInfo {
 public:
  QualityLevel quality = QualityLevel::High;
  bool isIOS = false;
  bool isGooglePlay = false;
  bool isAmazon = false;
  bool isHuawei = false;
  bool isAppleTV = false;
  bool isKindle2ndGen = false;
  bool isWeakDevice = false;

  // Reads the device model, the graphics device name and the store ("marketplaceforlinking").
  DeviceInfo();

  static DeviceInfo& sharedDeviceInfo();
  // Forgets the record so that the next use reads the device again (tests).
  static void resetSharedDeviceInfo();
  static QualityLevel deviceQuality() { return sharedDeviceInfo().quality; }

  // The tier for a graphics chip name; names no rule knows give High, or Low on a weak device.
  QualityLevel getQualityLevel(std::string_view graphicsName) const;
  // The decimal digits of the text, in order.
  static std::string onlyDigits(std::string_view source);

  static bool isKindle2ndGenCheck();
  static bool isWeakDeviceCheck();
  static bool isLowQualityAndroid();
  // A screen of 7 inches or more across; never when the dpi is unknown (about 0).
  static bool isTablet();
  static bool isTVDevice();
  static bool isFireTV();
  static bool isAndroidTV();
  static bool isTouchDevice();
  static bool gamepadIsPresent();
  static bool isEditor() { return false; }
  static bool isIPad() { return false; }

  static float SafeScreenInsetLeft() { return 0.0f; }
  static float SafeScreenInsetRight() { return 0.0f; }
  static float SafeScreenInsetTop() { return 0.0f; }
  static float SafeScreenInsetBottom() { return 0.0f; }
  static int SafeScreenWidth();
  static int SafeScreenHeight();

 private:
  static std::unique_ptr<DeviceInfo>& shared();
};

}  // namespace carom
