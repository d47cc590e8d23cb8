/*
 * Keeps one unowned analytics pointer for the whole program, null until install sets it; a later
 * install replaces it.
 */
#include "playfield/director/services/PlayAnalytics.h"

namespace carom {
namespace {

PlayAnalytics*& installed() {
  static PlayAnalytics* analytics = nullptr;
  return analytics;
}

}  // namespace

PlayAnalytics* PlayAnalytics::instance() { return installed(); }

void PlayAnalytics::install(PlayAnalytics* analytics) { installed() = analytics; }

}  // namespace carom
