/*
 * Calls completion after the bootstrap block has run, even when the block is missing or some lines
 * failed.
 */
#include "engine/commands/ConfigurationControllerBooter.h"

#include "engine/commands/CommandDispatch.h"
#include "engine/logging/KDebug.h"

namespace carom {

void ConfigurationControllerBooter::bootstrap(BootCompletion completion) {
  KDebug::LogBlue("[CONFIGBOOTER] running config boot script...");
  CommandDispatch::bootstrapScripts();
  completion();
}

}  // namespace carom
