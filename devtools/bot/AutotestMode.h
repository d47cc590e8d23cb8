#pragma once

namespace carom {

// What the test bot is doing.
enum class AutotestMode {
  none = 0,              // idle: the action loop does nothing
  autoplay = 1,          // soak play: the tasks of whatever screen shows, without end
  scripted = 2,          // the scripted runner drives; the action loop does nothing
  scriptedAutoplay = 3,  // as autoplay, until a screen with a mode changer hands control back
};

}  // namespace carom
