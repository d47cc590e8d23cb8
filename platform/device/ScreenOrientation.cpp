/*
 * Keeps the last orientation set in one process-wide variable, which starts as portrait.
 */
#include "platform/device/ScreenOrientation.h"

namespace carom {
namespace {
Orientation orientation = Orientation::Portrait;
}  // namespace

Orientation ScreenOrientation::current() { return orientation; }

void ScreenOrientation::set(Orientation wanted) { orientation = wanted; }

}  // namespace carom
