#pragma once

#include <memory>

#include "platform/core/Ref.h"

namespace carom {

class Text;
class TimedEventMeta;

// The "finishes in" countdown of the three-stage screens: a step at once, then one a second while
// running; an event that cannot be played any more leaves the text as it is. Main thread only.
class ThreeStageCountdown {
 public:
  void start(std::shared_ptr<TimedEventMeta> event, Ref<Text> label);
  void stop() { running_ = false; }
  // Called every frame by the panel that owns it.
  void update();

 private:
  void step();

  std::shared_ptr<TimedEventMeta> event_;
  Ref<Text> label_;
  bool running_ = false;
  double nextStep_ = 0;
};

}  // namespace carom
