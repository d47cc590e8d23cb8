#pragma once

#include <memory>
#include <vector>

#include "engine/boot/BootChainController.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/scene/SceneEvent.h"

namespace carom {

class BootableComponent;

// Receives the hand-over from the start-up scene loader, prepares logging and the command registry,
// and runs the scene's boot chain. Its chain, log settings and two events are scene data.
class BootController : public Component {
 public:
  // The hand-over: timestamped logs, an empty command registry, the pre-boot event, and the chain
  // on the next frame.
  void bootLoadDidComplete();
  void startBootChain();

  // Fired before the chain starts (the game's pre-boot step).
  SceneEvent<> preBootEvent;
  std::vector<Ref<BootableComponent>> bootChain;
  // Fired one frame after the chain (the game's start step).
  SceneEvent<> gameStartEvent;
  // 0 or less: no load-time logs; 1 info; 2 warning; 3 or more error.
  int loadTimeLogLevel = 0;
  // Log each member's step instead of only the total.
  bool loadTimeVerbose = false;
  std::shared_ptr<BootChainController> chainControl;

 protected:
  void update() override;
};

}  // namespace carom
