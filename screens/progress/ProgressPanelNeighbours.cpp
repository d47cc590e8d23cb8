/*
 * Gives the progress panel empty answers: no stickers, no daily mode, no rows.
 */
#include "screens/progress/ProgressPanelNeighbours.h"

namespace carom {
namespace {

constexpr const char* kName = "ProgressPanelNeighbours";

}  // namespace

std::vector<ProgressSticker> ProgressPanelNeighbours::allStickers() {
  standingIn(kName);
  return {};
}

bool ProgressPanelNeighbours::isStickerUnlocked(const std::string&) { return false; }

bool ProgressPanelNeighbours::canShowDailySeeded() { return false; }

void ProgressPanelNeighbours::updateDailyLeaderboardDisplay(Done done) {
  if (done) done();
}

void ProgressPanelNeighbours::tryGetHighLevels(const std::string&, int, HighLevels answer) {
  standingIn(kName);
  // The empty list is still delivered, because the progress panel hides its loading display only
  // when the answer arrives.
  if (answer) answer({});
}

}  // namespace carom
