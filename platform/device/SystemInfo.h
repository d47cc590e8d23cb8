#pragma once

#include <optional>
#include <string>
#include <vector>

namespace carom {

// Answers that replace what the machine would say; tests set them to pin a device.
struct SystemFacts {
  std::optional<std::string> deviceUniqueIdentifier;
  std::optional<std::string> deviceModel;
  std::optional<std::string> operatingSystem;
  std::optional<std::string> systemLanguage;
  std::optional<std::string> graphicsDeviceName;
  std::optional<int> screenWidth;
  std::optional<int> screenHeight;
  std::optional<float> dpi;
  std::optional<bool> touchSupported;
  std::optional<std::vector<std::string>> joystickNames;
};

// What the machine the game runs on is and has. Screen, touch and joystick answers come from SDL
// once its video (or joystick) part is running; before that, or headless, the headless surface
// stands in. Callable from any thread.
class SystemInfo {
 public:
  static constexpr int kHeadlessWidth = 1080;
  static constexpr int kHeadlessHeight = 1920;
  // A 5.2-inch phone at the headless size, so that the tablet test answers "phone".
  static constexpr float kDefaultDpi = 420.0f;

  // 32 lower-case hex digits, made once per data folder and kept in its "device-id" file.
  static std::string deviceUniqueIdentifier();
  // The machine's product name (and maker), "PC" when the firmware does not say.
  static std::string deviceModel();
  // Kernel name and release plus the distribution's name, e.g. "Linux 6.1.0 Debian GNU/Linux 12 (bookworm)".
  static std::string operatingSystem();
  // ISO 639 code of the user's first preferred language ("en", "zh", "pt"); "en" when unknown.
  static std::string systemLanguage();
  // The renderer's name as reported by the rendering layer; "software" until it reports one.
  static std::string graphicsDeviceName();
  static int screenWidth();
  static int screenHeight();
  static float dpi();
  static bool touchSupported();
  static std::vector<std::string> joystickNames();

  // The size of the surface the game draws on, reported by its owner (window or headless canvas).
  static void setSurfaceSize(int width, int height);
  // The surface is gone: the display (or the headless size) answers again.
  static void clearSurfaceSize();
  static void setGraphicsDeviceName(const std::string& name);

  static void setOverrides(const SystemFacts& facts);
  static void clearOverrides();
};

}  // namespace carom
