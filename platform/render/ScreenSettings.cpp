/*
 * Passes screen settings on to the surface of the current render system, which is looked up anew
 * at each call. The vertical sync count and the sample count are also kept here, so they can be
 * read back without a surface. Size queries fall back to the system's screen size when there is
 * none.
 */
#include "platform/render/ScreenSettings.h"

#include "platform/device/SystemInfo.h"
#include "platform/render/RenderSurface.h"
#include "platform/render/RenderSystem.h"

namespace carom {
namespace {

struct Kept {
  int vSyncCount = 1;
  int antiAliasing = 0;
};

Kept& kept() {
  static Kept settings;
  return settings;
}

RenderSurface* surface() {
  RenderSystem* render = RenderSystem::current();
  return render != nullptr ? render->surface() : nullptr;
}

}  // namespace

std::vector<ScreenSettings::Resolution> ScreenSettings::supportedResolutions() {
  std::vector<Resolution> sizes;
  if (const RenderSurface* drawn = surface()) {
    for (const auto& [width, height] : drawn->displayModes()) sizes.push_back({width, height});
  } else {
    sizes.push_back(currentResolution());
  }
  return sizes;
}

ScreenSettings::Resolution ScreenSettings::currentResolution() {
  if (const RenderSurface* drawn = surface()) return {drawn->width(), drawn->height()};
  return {SystemInfo::screenWidth(), SystemInfo::screenHeight()};
}

bool ScreenSettings::fullScreen() {
  const RenderSurface* drawn = surface();
  return drawn != nullptr && drawn->fullscreen();
}

void ScreenSettings::setResolution(int width, int height, bool full) {
  RenderSystem* render = RenderSystem::current();
  RenderSurface* drawn = surface();
  // A surface is found only through a current render system, so past this check render is not null
  // either.
  if (drawn == nullptr || width <= 0 || height <= 0) return;
  if (drawn->headless()) {
    // Goes through the render system, not the surface, because that raises the resolution-changed
    // signal.
    render->resize(width, height);
    return;
  }
  drawn->setFullscreen(full);
  // Full screen is left first, so the size is given to a window; going to full screen ignores
  // width and height, though both must still be positive.
  if (!full) drawn->resize(width, height);
}

int ScreenSettings::vSyncCount() { return kept().vSyncCount; }

void ScreenSettings::setVSyncCount(int count) {
  // The count is kept whole while the surface learns only on or off: 2 is kept as 2 and turns sync
  // on, -1 is kept as 0 and turns it off.
  kept().vSyncCount = count < 0 ? 0 : count;
  if (RenderSurface* drawn = surface()) drawn->setVsync(kept().vSyncCount > 0);
}

int ScreenSettings::antiAliasing() { return kept().antiAliasing; }

void ScreenSettings::setAntiAliasing(int samples) { kept().antiAliasing = samples < 0 ? 0 : samples; }

}  // namespace carom
