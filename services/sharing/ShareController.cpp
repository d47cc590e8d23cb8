/*
 * Reads the finished frame back from the renderer, crops and stretches it on request, writes it as
 * a PNG and later hands that file to the share sheet. Capture and share are linked by the path
 * from capturePath(), so a capture has to complete before ShareScreenshot can send its picture.
 * The capture runs as a routine on the singleton and reports through its completion.
 */
#include "services/sharing/ShareController.h"

#include "engine/config/EnvironmentController.h"
#include "engine/files/SystemHelper.h"
#include "engine/logging/KDebug.h"
#include "platform/capture/FrameCapture.h"
#include "platform/render/RenderSystem.h"
#include "platform/services/ShareSheet.h"
#include "ui/localization/LocalizedTextLookup.h"

namespace carom {
namespace {

constexpr const char* kShareTag = "[ShareController] ";

}  // namespace

bool ShareController::IsSupportedPlatform() {
  return EnvironmentController::instance().boolForKey("enable share button", false);
}

std::optional<std::string> ShareController::capturePath() { return SystemHelper::documentFilePath(captureFilename); }

void ShareController::CaptureScreenshot(std::optional<ScreenArea> area, std::optional<std::pair<int, int>> size,
                                        Completion completion) {
  ShareController* self = instance();
  // Without an instance there is nothing to run the routine on, so the caller hears false at once.
  if (self == nullptr) {
    if (completion) completion(false);
    return;
  }
  self->startRoutine(self->DoCaptureScreenshot(area, size, std::move(completion)));
}

// The parameters are taken by value because the routine resumes after the call that started it has
// returned, when references could dangle.
Routine ShareController::DoCaptureScreenshot(std::optional<ScreenArea> area, std::optional<std::pair<int, int>> size,
                                             Completion completion) {
  co_await waitForEndOfFrame();
  bool ok = false;
  RenderSystem* render = RenderSystem::current();
  const std::optional<std::string> path = capturePath();
  if (render == nullptr || !path) {
    KDebug::LogError(std::string(kShareTag) + "DoCaptureScreenshot() failed with exception: " +
                     (render ? "there is no documents folder" : "there is no renderer"));
  } else {
    PixelBuffer picture = render->capture();
    // The crop comes first because the area is given in screen pixels: an area of 512 x 512 with a
    // size of 1024 x 1024 is cut out and then enlarged.
    if (area) picture = FrameCapture::cropped(picture, area->x, area->y, area->width, area->height);
    if (size) picture = FrameCapture::resampled(picture, size->first, size->second);
    KDebug::Log(std::string(kShareTag) + "Capturing to: " + *path);
    // The old file goes before the new one is written, so that a failed save does not leave an
    // earlier picture to be shared as this one.
    SystemHelper::deleteFileAtPath(*path);
    ok = !picture.empty() && FrameCapture::savePng(picture, *path);
    if (ok) {
      KDebug::Log(std::string(kShareTag) + "Capturing complete");
    } else {
      KDebug::LogError(std::string(kShareTag) + "DoCaptureScreenshot() failed with exception: the picture of " +
                       std::to_string(picture.width) + " x " + std::to_string(picture.height) +
                       " pixels could not be written");
    }
  }
  if (completion) completion(ok);
}

void ShareController::ShareScreenshot(const std::string& shareText) {
  EnvironmentController& configuration = EnvironmentController::instance();
  std::string link = configuration.boolForKey("include url with share", false)
                         ? configuration.stringForKey("share url", "")
                         : std::string();
  // Configuration can be rewritten remotely: only a web link goes out with the picture.
  if (!link.empty() && !link.starts_with("https://")) {
    KDebug::LogError(std::string(kShareTag) + "ShareScreenshot refused a share url that is not https");
    link.clear();
  }
  KDebug::Log(std::string(kShareTag) + "ShareScreenshot - shareText: " + shareText + ", shareUrl: " + link);
  ShareSheet::current().share(LocalizedTextLookup::stringForKey("share_android_header"), shareText, link,
                              capturePath().value_or(""));
}

}  // namespace carom
