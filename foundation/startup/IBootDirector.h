#pragma once

namespace carom {

// The in-level director's side of the final boot step: loads the wallet before it returns.
// A scene component implements it; the final boot step finds it at run time.
class IBootDirector {
 public:
  virtual ~IBootDirector() = default;
  virtual void bootstrap() = 0;
};

}  // namespace carom
