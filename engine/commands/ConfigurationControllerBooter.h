#pragma once

#include "engine/boot/BootableComponent.h"

namespace carom {

// The boot-chain member that registers the shared commands and runs the "bootstrap" block.
class ConfigurationControllerBooter : public BootableComponent {
 public:
  void bootstrap(BootCompletion completion) override;
  void bootstrapDidComplete(BootCompletion completion) override { completion(); }
  // The level tools call this after running the bootstrap block themselves.
  static void reloadRobotConfigs() {}

  // Scene setting for the level-editor environment; changes nothing at run time.
  bool loadLevelEditorDataAutomatically = false;
};

}  // namespace carom
