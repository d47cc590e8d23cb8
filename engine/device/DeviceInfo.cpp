/*
 * Classifies the device from its model string, graphics chip name and screen figures, and matches
 * the configured store against known names. The constructor fills one record, which
 * sharedDeviceInfo() creates on first use; static tests that need the stored quality or store read
 * that record, while tests of model, screen and input ask SystemInfo again on each call. Chip and
 * store names are lower-cased and stripped of spaces before matching, but model names are compared
 * exactly as reported.
 */
#include "engine/device/DeviceInfo.h"

#include <algorithm>
#include <cmath>

#include "engine/config/EnvironmentController.h"
#include "engine/config/MathExtensions.h"
#include "engine/logging/KDebug.h"
#include "platform/device/SystemInfo.h"

namespace carom {
namespace {

bool contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

bool isOneOf(const std::string& model, std::initializer_list<std::string_view> models) {
  return std::find(models.begin(), models.end(), model) != models.end();
}

std::string lowerWithoutSpaces(std::string_view text) {
  std::string name;
  for (char c : text) {
    if (c != ' ') name += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  }
  return name;
}

}  // namespace

DeviceInfo::DeviceInfo() {
  isKindle2ndGen = isKindle2ndGenCheck();
  // Must run before the quality is set: getQualityLevel() falls back on isWeakDevice for names
  // that no rule settles, and would otherwise see the default false.
  isWeakDevice = isWeakDeviceCheck();
  quality = getQualityLevel(SystemInfo::graphicsDeviceName());
  const std::string store = lowerWithoutSpaces(EnvironmentController::instance().stringForKey("marketplaceforlinking"));
  isGooglePlay = store == "google";
  if (!isGooglePlay) {
    isAmazon = store == "amazon";
    isHuawei = store == "huawei";
  }
}

std::unique_ptr<DeviceInfo>& DeviceInfo::shared() {
  static std::unique_ptr<DeviceInfo> record;
  return record;
}

DeviceInfo& DeviceInfo::sharedDeviceInfo() {
  std::unique_ptr<DeviceInfo>& record = shared();
  if (!record) record = std::make_unique<DeviceInfo>();
  return *record;
}

// Destroys the record, so a reference obtained from sharedDeviceInfo() must not be kept across
// this call.
void DeviceInfo::resetSharedDeviceInfo() { shared().reset(); }

std::string DeviceInfo::onlyDigits(std::string_view source) {
  std::string digits;
  for (char c : source) {
    if (c >= '0' && c <= '9') digits += c;
  }
  return digits;
}

QualityLevel DeviceInfo::getQualityLevel(std::string_view graphicsName) const {
  const std::string name = lowerWithoutSpaces(graphicsName);
  KDebug::Log("[GRAPHICS] chipset found: " + name);
  // Joins the digits of the whole name: "Adreno (TM) 330" gives 330, which the Adreno branch rates
  // High.
  const auto number = [&] { return MathExtensions::parseInt(std::string_view(onlyDigits(name)), 0); };

  if (contains(name, "adreno")) {
    const int n = number();
    // 320 has to be tested before the ranges, because n >= 300 would rate it High.
    if (n == 320) return QualityLevel::Low;
    if (n >= 300) return QualityLevel::High;
    if (n >= 200) return QualityLevel::Medium;
    return QualityLevel::Low;
  }
  if (contains(name, "mali")) {
    // A "g" anywhere in the name decides, so "Mali-G72" is High before its digits are read.
    if (contains(name, "g")) return QualityLevel::High;
    const int n = number();
    if (n <= 400) return QualityLevel::Low;
    if (n <= 600) return QualityLevel::Medium;
  }
  if (contains(name, "tegra") && contains(name, "2")) return QualityLevel::Medium;
  // The chip maker is Vivante; the older misspelling is matched as well.
  if (contains(name, "vivente") || contains(name, "vivante")) {
    const int n = number();
    if (n <= 2000) return QualityLevel::Low;
    if (n <= 7000) return QualityLevel::Medium;
  }
  if (contains(name, "powervr")) {
    if (contains(name, "vxd370") || contains(name, "sgx540")) return QualityLevel::Low;
    if (contains(name, "sgx544mp2") || contains(name, "sgx544mp3")) return QualityLevel::Medium;
  }
  // Recognised chips above their branch's last limit also end here: "Mali-T760" has 760, over 600,
  // and gets High unless the device is weak.
  return isWeakDevice ? QualityLevel::Low : QualityLevel::High;
}

bool DeviceInfo::isKindle2ndGenCheck() {
  return isOneOf(SystemInfo::deviceModel(), {"KFJWA", "KFJWI", "KFTT", "KFOT"});
}

bool DeviceInfo::isWeakDeviceCheck() {
  return isOneOf(SystemInfo::deviceModel(), {"Amazon AFTM", "Amazon KFOT", "Amazon Kindle Fire"});
}

bool DeviceInfo::isLowQualityAndroid() {
  const DeviceInfo& info = sharedDeviceInfo();
  return (info.isGooglePlay || info.isAmazon || info.isHuawei) && info.quality == QualityLevel::Low;
}

bool DeviceInfo::isTablet() {
  const float dpi = SystemInfo::dpi();
  if (std::fabs(dpi) < 1e-3f) return false;
  const double width = SystemInfo::screenWidth();
  const double height = SystemInfo::screenHeight();
  // The diagonal in pixels over the dpi gives inches: 1920 x 1200 at 320 dpi is about 2264 / 320 =
  // 7.08, a tablet.
  return std::sqrt(width * width + height * height) / dpi >= 7.0;
}

bool DeviceInfo::isFireTV() { return contains(SystemInfo::deviceModel(), "Amazon AFT"); }

bool DeviceInfo::isTVDevice() { return isFireTV() || isAndroidTV() || sharedDeviceInfo().isAppleTV; }

// There is no Android UI-mode service on this platform, so the model-name fallback answers.
bool DeviceInfo::isAndroidTV() {
  const std::string model = SystemInfo::deviceModel();
  if (contains(model, "Android TV") || model == "Google ADT-1") {
    KDebug::Log("This is an AndroidTV device (FALLBACK)");
    return true;
  }
  return false;
}

bool DeviceInfo::isTouchDevice() { return SystemInfo::touchSupported(); }

bool DeviceInfo::gamepadIsPresent() {
  const std::vector<std::string> names = SystemInfo::joystickNames();
  // An entry with an empty name does not count as a gamepad.
  return std::any_of(names.begin(), names.end(), [](const std::string& name) { return !name.empty(); });
}

int DeviceInfo::SafeScreenWidth() { return SystemInfo::screenWidth(); }
int DeviceInfo::SafeScreenHeight() { return SystemInfo::screenHeight(); }

}  // namespace carom
