/*
 * Filters swaps by build kind as they are added, then answers questions about the kept list. The
 * filter runs only in add, so changing developmentBuild later neither drops kept swaps nor brings
 * back refused ones.
 */
#include "levels/catalogue/TimedPaletteSwaps.h"

#include <algorithm>

#include "engine/text/AsciiCase.h"
#include "foundation/clock/TimeController.h"

namespace carom {

bool TimedPaletteSwaps::add(const TimedPaletteSwapMeta& swap) {
  if (!(developmentBuild ? swap.visibleInDevBuild : swap.visibleInReleaseBuild)) return false;
  swaps_.push_back(swap);
  return true;
}

bool TimedPaletteSwaps::isPaletteSwapActive(std::string_view paletteId) const {
  // Read once, so that every swap is judged at the same moment.
  const DateTime now = TimeController::timeNow();
  return std::any_of(swaps_.begin(), swaps_.end(),
                     [&](const TimedPaletteSwapMeta& swap) { return swap.isValid(paletteId, now); });
}

std::vector<std::string> TimedPaletteSwaps::allPaletteIds() const {
  std::vector<std::string> ids;
  for (const TimedPaletteSwapMeta& swap : swaps_) {
    // Ids are compared exactly here, so two spellings that differ only in case are both listed.
    if (std::find(ids.begin(), ids.end(), swap.paletteId) == ids.end()) ids.push_back(swap.paletteId);
  }
  return ids;
}

void TimedPaletteSwaps::forcePalettesActive(std::string_view paletteId) {
  if (!developmentBuild) return;
  // Every swap with a matching palette is switched on, whatever its item; an id that matches
  // nothing leaves all of them off.
  for (TimedPaletteSwapMeta& swap : swaps_) {
    if (AsciiCase::equal(swap.paletteId, paletteId)) {
      swap.forceActive(developmentBuild);
    } else {
      swap.switchOff();
    }
  }
}

void TimedPaletteSwaps::clearActivePalettes() {
  if (!developmentBuild) return;
  for (TimedPaletteSwapMeta& swap : swaps_) swap.switchOff();
}

}  // namespace carom
