/*
 * Holds the installed analytics object as a plain pointer, null until install stores one; it takes
 * no ownership.
 */
#include "economy/analytics/EconomyAnalytics.h"

namespace carom {
namespace {

EconomyAnalytics*& installed() {
  static EconomyAnalytics* analytics = nullptr;
  return analytics;
}

}  // namespace

EconomyAnalytics* EconomyAnalytics::instance() { return installed(); }

void EconomyAnalytics::install(EconomyAnalytics* analytics) { installed() = analytics; }

}  // namespace carom
