#pragma once

#include <string>
#include <string_view>

#include "foundation/clock/DateTime.h"

namespace carom {

class Command;

// A seasonal or promotional look that is on between two UTC dates, from one "defineTimedPaletteSwap"
// line: item id, palette id, start, end ("yyyy-MM-dd hh:mm:ss tt"), visible in development builds,
// visible in release builds.
struct TimedPaletteSwapMeta {
  std::string itemId;
  std::string paletteId;
  DateTime startDateUTC = kMinDateTime;
  DateTime endDateUTC = kMinDateTime;
  bool visibleInDevBuild = false;
  bool visibleInReleaseBuild = false;

  static TimedPaletteSwapMeta fromLine(const Command& line);

  // The palette matches in any case and the date lies strictly inside the window.
  bool isValid(std::string_view palette, DateTime date) const;
  // Development builds only: on from a minute ago for ten minutes of game-clock time.
  void forceActive(bool developmentBuild);
  // Never valid again (start and end at the earliest date).
  void switchOff();
};

}  // namespace carom
