#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "foundation/clock/DateTime.h"

namespace carom {

class Command;
struct EconomyItem;

// One dated offer of a catalogue item, from a "scheduleIAP" line: schedule id, item id, start and
// end in "yyyy-MM-dd hh:mm:ss tt" (UTC, a 12-hour clock; a date that does not read is the minimum
// date) and the colon-separated map ids it shows on. The window includes both ends.
struct ScheduledIAPOffer {
  ScheduledIAPOffer() = default;
  explicit ScheduledIAPOffer(const Command& line);

  std::string scheduleID;
  std::string itemID;
  DateTime startDateUTC = kMinDateTime;
  DateTime endDateUTC = kMinDateTime;
  std::vector<std::string> mapIdsToShowAfterEvent;
  bool hasBeenViewed = false;

  // Trusted time is ready, its now lies in the window, the map ("main" when empty) is listed, and
  // the item exists and is shown.
  bool shouldBeShown(std::string_view mapId) const;
  bool showsOnMap(std::string_view mapId) const;
  bool isWithinWindow(DateTime now) const { return startDateUTC <= now && now <= endDateUTC; }
  const EconomyItem* getIAPItem() const;
  void markAsViewed() { hasBeenViewed = true; }
  std::string getTimeUntilFinishedString() const;
  // True while trusted time is not ready, and after the end.
  bool hasExpired() const;
};

}  // namespace carom
