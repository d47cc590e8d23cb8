#pragma once

#include <cstdint>
#include <functional>

#include "engine/slots/ServiceSlot.h"
#include "foundation/clock/DateTime.h"

namespace carom {

// What the game clock needs of trusted network time: the trusted UTC now, whether the network
// offset is current, the check made when the app comes back, and the manipulation event. Unless a
// test installs its own, this is the game's CloudTime. Main thread only.
class TrustedTimeSource : public ServiceSlot<TrustedTimeSource> {
 public:
  virtual ~TrustedTimeSource() = default;

  virtual DateTime UtcTime() = 0;
  virtual bool IsReady() = 0;
  virtual void ReturnFromBackground() = 0;
  using HandlerId = std::uint64_t;
  virtual HandlerId addManipulatedHandler(std::function<void()> handler) = 0;
  virtual void removeManipulatedHandler(HandlerId id) = 0;

  // CloudTime, in force while nothing is installed.
  static TrustedTimeSource& fallback();
};

}  // namespace carom
