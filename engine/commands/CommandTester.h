#pragma once

#include "engine/commands/CommandDispatch.h"
#include "platform/core/Component.h"

namespace carom {

// A test-scene component: registers the shared commands and runs the "bootstrap" block when it starts.
class CommandTester : public Component {
 protected:
  void start() override { CommandDispatch::bootstrapScripts(); }
};

}  // namespace carom
