#pragma once

#include "engine/boot/BootableComponent.h"

namespace carom {

// The reminders' boot-chain member: reads the player's answer.
class LocalNotificationControllerBooter : public BootableComponent {
 public:
  void bootstrap(BootCompletion completion) override;
};

}  // namespace carom
