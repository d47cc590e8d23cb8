#include "foundation/clock/TrustedTimeSource.h"

#include "platform/core/DeviceClock.h"

namespace carom {
namespace {

// The device clock, untrusted: stamps still run, but nothing is taken as known good.
class DeviceTimeSource final : public TrustedTimeSource {
 public:
  DateTime UtcTime() override { return std::chrono::time_point_cast<TimeSpan>(DeviceClock::utcNow()); }
  bool IsReady() override { return false; }
  void ReturnFromBackground() override {}
  void addManipulatedHandler(std::function<void()>) override {}
};

TrustedTimeSource*& installed() {
  static TrustedTimeSource* source = nullptr;
  return source;
}

}  // namespace

TrustedTimeSource& TrustedTimeSource::current() {
  static DeviceTimeSource deviceClock;
  TrustedTimeSource* source = installed();
  return source ? *source : deviceClock;
}

void TrustedTimeSource::install(TrustedTimeSource* source) { installed() = source; }

}  // namespace carom
