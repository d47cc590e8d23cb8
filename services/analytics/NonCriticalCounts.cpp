/*
 * Keeps a small list of ids and totals, searched from the front; an id keeps the spelling it was
 * first seen with.
 */
#include "services/analytics/NonCriticalCounts.h"

#include <algorithm>

#include "engine/text/AsciiCase.h"

namespace carom {

bool NonCriticalCounts::count(std::string_view eventID) {
  const auto found = std::find_if(counts_.begin(), counts_.end(),
                                  [eventID](const auto& entry) { return AsciiCase::equal(entry.first, eventID); });
  if (found != counts_.end()) {
    ++found->second;
  } else {
    counts_.emplace_back(std::string(eventID), 1);
  }
  // Distinct ids decide, not totals: the tenth id answers true, however often the first nine were
  // repeated.
  return counts_.size() > kFlushAbove;
}

void NonCriticalCounts::copyInto(AnalyticsRecord& record) const {
  for (const auto& [eventID, total] : counts_) record.setInt(eventID, total);
}

}  // namespace carom
