/*
 * Logs the start request and returns null, so callers must check.
 */
#include "engine/bridges/KiOSReplayKit.h"

#include "engine/logging/KDebug.h"

namespace carom {

KiOSReplayKit* KiOSReplayKit::startReplayKit() {
  KDebug::LogBlue("[KiOSReplayKit] startReplayKit");
  return nullptr;
}

}  // namespace carom
