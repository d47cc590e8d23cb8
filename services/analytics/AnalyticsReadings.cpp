/*
 * Holds the single set of readings, built on first use.
 */
#include "services/analytics/AnalyticsReadings.h"

namespace carom {

AnalyticsReadings& AnalyticsReadings::shared() {
  static AnalyticsReadings readings;
  return readings;
}

}  // namespace carom
