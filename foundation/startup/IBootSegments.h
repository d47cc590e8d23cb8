#pragma once

namespace carom {

// The player segments' side of the final boot step: counts the boot.
// A scene component implements it; the final boot step finds it at run time.
class IBootSegments {
 public:
  virtual ~IBootSegments() = default;
  virtual void appDidBoot() = 0;
};

}  // namespace carom
