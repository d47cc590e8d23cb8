#pragma once

#include "platform/core/Component.h"

namespace carom {

// Screen recording with ReplayKit on Apple platforms; this build has none, so it is never
// available and never recording.
class KiOSReplayKit : public Component {
 public:
  static KiOSReplayKit* startReplayKit();
  static bool isReplayKitAvailable() { return false; }
  static bool isReplayKitCurrentlyRecording() { return false; }
  static void startReplayKitRecording(bool) {}
  static void stopReplayKitRecording() {}
};

}  // namespace carom
