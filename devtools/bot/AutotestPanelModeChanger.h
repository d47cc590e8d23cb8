#pragma once

#include "devtools/bot/AutotestMode.h"
#include "platform/core/Component.h"

namespace carom {

// Beside a task: when the bot reaches this screen in scripted autoplay, it switches to `changeTo`.
class AutotestPanelModeChanger : public Component {
 public:
  AutotestMode changeTo = AutotestMode::scripted;
};

}  // namespace carom
