#pragma once

#include <functional>

namespace carom {

// The map's side of the final boot step: prepares the map and calls complete exactly once, when
// the section around the highest unlocked level is ready.
// A scene component implements it; the final boot step finds it at run time.
class IBootMap {
 public:
  virtual ~IBootMap() = default;
  virtual void bootstrap(std::function<void()> complete) = 0;
};

}  // namespace carom
