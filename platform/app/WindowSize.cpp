/*
 * Chooses the window's starting size from the usable screen area and the size stored in the device
 * preferences. A remembered size wins if it fits the screen; otherwise a fixed shape is scaled to
 * a share of the screen.
 */
#include "platform/app/WindowSize.h"

#include <algorithm>

#include "platform/device/Preferences.h"

namespace carom {

Display::Area WindowSize::fit(std::optional<Display::Area> screen, std::optional<Display::Area> remembered) {
  if (!screen) return remembered.value_or(kFallback);
  // Both sides must fit; a size too large in either is dropped whole, not shrunk.
  if (remembered && remembered->width <= screen->width && remembered->height <= screen->height) return *remembered;
  int height = static_cast<int>(screen->height * kScreenShare);
  // Multiplies before dividing, since integer division first would lose the ratio.
  int width = height * kShapeWidth / kShapeHeight;
  // A screen narrower than the shape (a turned monitor is not): fit the width instead.
  if (width > screen->width) {
    width = static_cast<int>(screen->width * kScreenShare);
    height = width * kShapeHeight / kShapeWidth;
  }
  return {std::max(width, 1), std::max(height, 1)};
}

Display::Area WindowSize::initial() { return fit(Display::usableArea(), remembered()); }

std::optional<Display::Area> WindowSize::remembered() {
  const Preferences& device = Preferences::device();
  const Display::Area size{device.getInt(kWidthKey, 0), device.getInt(kHeightKey, 0)};
  // A key never stored reads as 0.
  if (size.width < kMinimumSide || size.height < kMinimumSide) return std::nullopt;
  return size;
}

void WindowSize::remember(Display::Area size) {
  // The same limit as in remembered(), so a stored size is one that can be read back.
  if (size.width < kMinimumSide || size.height < kMinimumSide) return;
  Preferences& device = Preferences::device();
  device.setInt(kWidthKey, size.width);
  device.setInt(kHeightKey, size.height);
}

}  // namespace carom
