#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/boot/SingletonComponent.h"
#include "platform/core/Routine.h"

namespace carom {

// Saves a picture of the screen, or of a part of it stretched to a size, as "ShareImage.png" in
// the documents folder at the end of the frame it is asked in, and hands the last one to the
// platform's share sheet with a text and the configured link. Hosts the capture routine.
class ShareController : public SingletonComponent<ShareController> {
 public:
  static constexpr const char* captureFilename = "ShareImage.png";
  using Completion = std::function<void(bool success)>;

  // A part of the screen in pixels, from its top-left corner.
  struct ScreenArea {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
  };

  // Configuration "enable share button"; the result screens show their share buttons by it.
  static bool IsSupportedPlatform();
  // Without an area the whole screen is read; without a size the area's (or screen's) is kept.
  static void CaptureScreenshot(std::optional<ScreenArea> area, std::optional<std::pair<int, int>> size,
                                Completion completion);
  static void ShareScreenshot(const std::string& shareText);
  // Where the capture is written; none without a documents folder.
  static std::optional<std::string> capturePath();

 private:
  Routine DoCaptureScreenshot(std::optional<ScreenArea> area, std::optional<std::pair<int, int>> size,
                              Completion completion);
};

}  // namespace carom
