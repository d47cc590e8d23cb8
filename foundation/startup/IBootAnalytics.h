#pragma once

namespace carom {

// The analytics events of the final boot step.
// A scene component implements it; the final boot step finds it at run time.
class IBootAnalytics {
 public:
  virtual ~IBootAnalytics() = default;
  virtual void sendAppOpened() = 0;
  virtual void sendAppNeedsUpdate() = 0;
};

}  // namespace carom
