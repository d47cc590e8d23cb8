/*
 * Decides whether a dated shop offer appears now on a given map. The constructor fills the record
 * from the columns of one schedule line; the queries then test it against trusted time and look
 * the item up by id on each call, so no item pointer is kept.
 */
#include "economy/catalogue/ScheduledIAPOffer.h"

#include <chrono>

#include "economy/catalogue/EconomyController.h"
#include "economy/catalogue/EconomyItem.h"
#include "engine/commands/Command.h"
#include "engine/text/AsciiCase.h"
#include "foundation/clock/TrustedTimeSource.h"
#include "foundation/clock/TimeController.h"

namespace carom {
namespace {

std::string field(const Command& line, int column) {
  const std::optional<std::string_view> text = line[column];
  return text ? std::string(*text) : std::string();
}

DateTime trustedNow() { return TrustedTimeSource::current().UtcTime(); }

}  // namespace

ScheduledIAPOffer::ScheduledIAPOffer(const Command& line)
    : scheduleID(field(line, 1)),
      itemID(field(line, 2)),
      startDateUTC(TimeController::parseDate(field(line, 3))),
      endDateUTC(TimeController::parseDate(field(line, 4))) {
  const std::string maps = field(line, 5);
  std::size_t start = 0;
  // Empty parts are skipped: "main::b" gives "main" and "b". Clamping npos to the size makes the
  // last part end the loop.
  while (start < maps.size()) {
    const std::size_t end = std::min(maps.find(':', start), maps.size());
    if (end > start) mapIdsToShowAfterEvent.push_back(maps.substr(start, end - start));
    start = end + 1;
  }
}

bool ScheduledIAPOffer::showsOnMap(std::string_view mapId) const {
  const std::string_view map = mapId.empty() ? std::string_view("main") : mapId;
  for (const std::string& listed : mapIdsToShowAfterEvent) {
    if (AsciiCase::equal(listed, map)) return true;
  }
  return false;
}

bool ScheduledIAPOffer::shouldBeShown(std::string_view mapId) const {
  // Readiness is tested first, so the trusted clock is read only once it is ready.
  if (!TrustedTimeSource::current().IsReady() || !isWithinWindow(trustedNow()) || !showsOnMap(mapId)) return false;
  const EconomyItem* item = getIAPItem();
  return item != nullptr && item->shouldBeShown();
}

const EconomyItem* ScheduledIAPOffer::getIAPItem() const {
  const EconomyController* economy = EconomyController::instance();
  return economy ? economy->economyItemWithID(itemID) : nullptr;
}

std::string ScheduledIAPOffer::getTimeUntilFinishedString() const { return TimeController::getTimeUntilString(endDateUTC); }

// At the exact end the offer is still inside its window and not yet expired.
bool ScheduledIAPOffer::hasExpired() const { return !TrustedTimeSource::current().IsReady() || trustedNow() > endDateUTC; }

}  // namespace carom
