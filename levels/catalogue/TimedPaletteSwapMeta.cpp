/*
 * Builds a dated palette record from one command line and answers whether it is on at a given
 * moment. fromLine fills the window that isValid tests; forceActive and switchOff overwrite that
 * same window in place, so the dates read from the line are lost afterwards.
 */
#include "levels/catalogue/TimedPaletteSwapMeta.h"

#include <chrono>

#include "engine/commands/Command.h"
#include "engine/text/AsciiCase.h"
#include "foundation/clock/TimeController.h"

namespace carom {

TimedPaletteSwapMeta TimedPaletteSwapMeta::fromLine(const Command& line) {
  TimedPaletteSwapMeta meta;
  meta.itemId = std::string(line[1].value_or(""));
  meta.paletteId = std::string(line[2].value_or(""));
  meta.startDateUTC = TimeController::parseDate(line[3].value_or(""));
  meta.endDateUTC = TimeController::parseDate(line[4].value_or(""));
  meta.visibleInDevBuild = line.boolForArg(5);
  meta.visibleInReleaseBuild = line.boolForArg(6);
  return meta;
}

bool TimedPaletteSwapMeta::isValid(std::string_view palette, DateTime date) const {
  return AsciiCase::equal(paletteId, palette) && startDateUTC < date && date < endDateUTC;
}

void TimedPaletteSwapMeta::forceActive(bool developmentBuild) {
  if (!developmentBuild) return;
  const DateTime now = TimeController::timeNow();
  // isValid compares strictly, so a window starting exactly at now would not yet be on at now.
  startDateUTC = now - std::chrono::minutes(1);
  endDateUTC = now + std::chrono::minutes(10);
}

void TimedPaletteSwapMeta::switchOff() {
  // No date lies strictly between two equal ends, so isValid fails for every palette and date
  // until forceActive writes a new window.
  startDateUTC = kMinDateTime;
  endDateUTC = kMinDateTime;
}

}  // namespace carom
