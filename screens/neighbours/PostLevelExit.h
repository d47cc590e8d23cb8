#pragma once

#include <functional>

namespace carom {

// Leaving a finished level: the director cleans up after it, the close button's handler is
// cleared and the post-level interstitial is requested; `then` runs when it returns, shown or not.
class PostLevelExit {
 public:
  static void leave(std::function<void()> then);
};

}  // namespace carom
