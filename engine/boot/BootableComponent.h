#pragma once

#include "engine/boot/BootCompletion.h"
#include "platform/core/Component.h"

namespace carom {

// A member of the boot chain. The chain calls bootstrap on every member in order, then
// bootstrapDidComplete on the first member and on every member that sets needsCompletion. Each step
// calls its completion exactly once, at once or later; the base steps complete at once.
class BootableComponent : public Component {
 public:
  // Asks for the second step; set in the scene data or by the component during bootstrap.
  bool needsCompletion = false;

  virtual void bootstrap(BootCompletion completion) { completion(); }
  virtual void bootstrapDidComplete(BootCompletion completion) { completion(); }
};

}  // namespace carom
