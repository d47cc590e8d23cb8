#pragma once

#include "engine/boot/BootableComponent.h"
#include "foundation/pause/IPauseable.h"
#include "platform/core/Ref.h"

namespace carom {

class SoundController;

// Joins the sound controller to the boot chain (its first pass) and to the pause broadcasts.
class SoundBooter : public BootableComponent, public IPauseable {
 public:
  Ref<SoundController> itemToBoot;

  void bootstrap(BootCompletion completion) override;
  void prepareForPause() override;
  void appDidReturnFromPause() override;

 protected:
  void onDestroy() override;

 private:
  bool registered_ = false;
};

}  // namespace carom
