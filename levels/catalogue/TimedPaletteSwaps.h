#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "levels/catalogue/TimedPaletteSwapMeta.h"

namespace carom {

// The timed palettes kept for this build kind, and which of them are on at the game clock's now.
class TimedPaletteSwaps {
 public:
  // The game ships as a release build; development builds set this at start-up (tests too).
  static inline bool developmentBuild = false;

  // Keeps the swap when it is visible in the running build kind; false when it is dropped.
  bool add(const TimedPaletteSwapMeta& swap);
  bool isPaletteSwapActive(std::string_view paletteId) const;
  // Distinct palette ids in order of first appearance.
  std::vector<std::string> allPaletteIds() const;
  // Development builds only: that palette on for the next ten minutes, every other one off.
  void forcePalettesActive(std::string_view paletteId);
  // Development builds only: every palette off.
  void clearActivePalettes();
  const std::vector<TimedPaletteSwapMeta>& swaps() const { return swaps_; }

 private:
  std::vector<TimedPaletteSwapMeta> swaps_;
};

}  // namespace carom
