#pragma once

#include "economy/achievements/AchievementController.h"
#include "engine/boot/BootableComponent.h"
#include "platform/core/Ref.h"

namespace carom {

// Boots the achievements: in the first pass, before the configuration booter runs the lines that
// define them, and in the second pass, once every definition and the state are in, it starts them.
// Without a controller in the scene it logs "[AchievementControllerBooter] Cannot find
// AchievementController to boot it." and completes, so the boot goes on without achievements.
class AchievementControllerBooter : public BootableComponent {
 public:
  // Scene data; when empty, the scene's AchievementController.
  Ref<AchievementController> itemToBoot;

  void bootstrap(BootCompletion completion) override;
  void bootstrapDidComplete(BootCompletion completion) override;

 private:
  AchievementController* controller();
};

}  // namespace carom
