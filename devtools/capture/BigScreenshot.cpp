/*
 * Saves an enlarged picture of the screen as a PNG in the desktop folder when the right bracket
 * key is released. For the shot it changes the anti-aliasing and hides the interface canvas, and a
 * routine puts both back after a delay.
 */
#include "devtools/capture/BigScreenshot.h"

#include <algorithm>
#include <ctime>

#include "platform/canvas/CanvasGroup.h"
#include "platform/capture/FrameCapture.h"
#include "platform/files/Files.h"
#include "platform/input/InputSystem.h"
#include "platform/log/Log.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "platform/render/ScreenSettings.h"

namespace carom {
namespace {

std::string localTimeStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%m-%d-%H-%M-%S", &local);
  return text;
}

}  // namespace

int BigScreenshot::captureMultiple() const {
  // Whole-number division keeps the longer side within largestSide: with a limit of 8192 and a
  // side of 2560, a wanted 4 becomes 3. The result is never below 1, even for a larger screen, and
  // the 1 in the list avoids dividing by zero.
  const int side = std::max({Screen::width(), Screen::height(), 1});
  return std::max(1, std::min(rezMultiplier, largestSide / side));
}

void BigScreenshot::update() {
  const InputSystem* input = InputSystem::current();
  if (input != nullptr && input->getKeyUp(Key::RightBracket)) takeScreenshot();
}

std::filesystem::path BigScreenshot::takeScreenshot() {
  RenderSystem* render = RenderSystem::current();
  if (render == nullptr || !render->ready()) {
    Log::error("[BigScreenshot] there is no screen to capture");
    return {};
  }
  // Read before the setting is overwritten, as the routine needs the old value.
  const int antiAliasing = ScreenSettings::antiAliasing();
  ScreenSettings::setAntiAliasing(aa);
  if (CanvasGroup* canvas = uiCanvas.get()) canvas->alpha = 0.0f;
  const int multiple = captureMultiple();
  if (multiple < rezMultiplier) {
    Log::info("[BigScreenshot] capturing at " + std::to_string(multiple) + "x instead of " +
              std::to_string(rezMultiplier) + "x, so that the picture's sides stay within " +
              std::to_string(largestSide) + " pixels");
  }
  const PixelBuffer picture = render->captureAtMultiple(multiple);
  std::filesystem::path path =
      Files::desktopFolder() / ("BigScreenshot_" + std::to_string(multiple) + "x_" + localTimeStamp() + ".png");
  std::error_code error;
  std::filesystem::create_directories(path.parent_path(), error);
  // An empty path tells the caller that nothing was saved; this also covers a folder that could
  // not be made.
  if (!FrameCapture::savePng(picture, path)) path.clear();
  startRoutine(restoreAfterCapture(Ref<BigScreenshot>(this), antiAliasing));
  return path;
}

Routine BigScreenshot::restoreAfterCapture(Ref<BigScreenshot> self, int antiAliasing) {
  co_await waitForSeconds(kRestoreSeconds);
  // The old value travels with the routine, so it is restored even if the tool is gone. The canvas
  // is set to full opacity, not to its earlier value.
  ScreenSettings::setAntiAliasing(antiAliasing);
  if (BigScreenshot* tool = self.get()) {
    if (CanvasGroup* canvas = tool->uiCanvas.get()) canvas->alpha = 1.0f;
  }
}

}  // namespace carom
