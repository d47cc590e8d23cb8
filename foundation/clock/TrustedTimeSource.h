#pragma once

#include <functional>

#include "foundation/clock/DateTime.h"

namespace carom {

// What the game clock needs of trusted network time: the trusted UTC now, whether the network
// offset is current, the check made when the app comes back, and the manipulation event. The
// installed source serves every caller; without one, the device's UTC clock stands in and is never
// trusted. Main thread only.
class TrustedTimeSource {
 public:
  virtual ~TrustedTimeSource() = default;

  virtual DateTime UtcTime() = 0;
  virtual bool IsReady() = 0;
  virtual void ReturnFromBackground() = 0;
  virtual void addManipulatedHandler(std::function<void()> handler) = 0;

  static TrustedTimeSource& current();
  // Not owned; nullptr restores the device clock. The source must outlive its installation.
  static void install(TrustedTimeSource* source);
};

}  // namespace carom
