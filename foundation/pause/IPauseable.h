#pragma once

namespace carom {

// A part of the game that must react when the app leaves and comes back.
class IPauseable {
 public:
  virtual ~IPauseable() = default;
  // The app is going to the background or quitting: save or stop what must not be lost.
  virtual void prepareForPause() = 0;
  // The app is back, or the boot has just completed; the game clock has already advanced the timers.
  virtual void appDidReturnFromPause() = 0;
};

}  // namespace carom
