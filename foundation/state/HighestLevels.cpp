/*
 * Answers through the installed object, or through one shared default while the installed pointer
 * is null; install does not take ownership.
 */
#include "foundation/state/HighestLevels.h"

namespace carom {
namespace {

HighestLevels*& installed() {
  static HighestLevels* answers = nullptr;
  return answers;
}

}  // namespace

HighestLevels& HighestLevels::current() {
  static HighestLevels neutral;
  return installed() ? *installed() : neutral;
}

void HighestLevels::install(HighestLevels* answers) { installed() = answers; }

}  // namespace carom
