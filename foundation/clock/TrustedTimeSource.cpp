/*
 * Answers the clock's trusted-time questions by passing each one straight to CloudTime, keeping no
 * state of its own.
 */
#include "foundation/clock/TrustedTimeSource.h"

#include <utility>

#include "engine/time/CloudTime.h"

namespace carom {
namespace {

class CloudTimeSource final : public TrustedTimeSource {
 public:
  DateTime UtcTime() override { return std::chrono::time_point_cast<TimeSpan>(CloudTime::UtcTime()); }
  bool IsReady() override { return CloudTime::IsReady(); }
  void ReturnFromBackground() override { CloudTime::ReturnFromBackground(); }
  HandlerId addManipulatedHandler(std::function<void()> handler) override {
    return CloudTime::CloudTimeManipulatedDelegate.connect(std::move(handler));
  }
  void removeManipulatedHandler(HandlerId id) override { CloudTime::CloudTimeManipulatedDelegate.disconnect(id); }
};

}  // namespace

// Built on the first call and kept until the program exits, so the returned reference stays valid
// for callers that hold it.
TrustedTimeSource& TrustedTimeSource::fallback() {
  static CloudTimeSource cloudTime;
  return cloudTime;
}

}  // namespace carom
