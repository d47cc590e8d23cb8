/*
 * Implements the commands that configuration scripts call and registers them with the shared
 * dispatcher. Handlers read fields by index, field 0 being the command name, and many of them
 * write a value into the EnvironmentController under a key from the line. run and setChinaOverride
 * call back into the dispatcher, so runs can nest, and runDepth limits the nesting of run.
 */
#include "engine/commands/SharedCommands.h"

#include <string>

#include "engine/commands/Command.h"
#include "engine/commands/CommandDispatch.h"
#include "engine/commands/ConfigurationContainer.h"
#include "engine/commands/Randomness.h"
#include "engine/config/EnvironmentController.h"
#include "engine/logging/KDebug.h"
#include "engine/notifications/NotificationServer.h"

namespace carom {
namespace {

// A block that runs itself would otherwise recurse until the stack gives out.
constexpr int kMaxRunDepth = 64;
// Counts the runs in progress across all scripts; a plain int is enough because commands run on
// the main thread only.
int runDepth = 0;

EnvironmentController& environment() { return EnvironmentController::instance(); }

// Returns an owned copy, which stays valid when the line switches between its two field lists, and
// keeps a missing field distinct from an empty one.
std::optional<std::string> field(const Command& line, int i) {
  const auto value = line[i];
  return value ? std::optional<std::string>(*value) : std::nullopt;
}

}  // namespace

void SharedCommands::registerSharedCommands() {
  CommandDispatch& dispatch = CommandDispatch::dispatcher();
  dispatch.registerFunction("run", run);
  dispatch.registerFunction("setArgs", setArgs);
  dispatch.registerFunction("setExternalURL", setExternalURL);
  // These names share one handler, so the array variants also store field 2 as a single text.
  for (const char* name :
       {"setEnv", "setGlobal", "setConfig", "setConfigStringArray", "setConfigIntArray", "setConfigFloatArray"}) {
    dispatch.registerFunction(name, setEnv);
  }
  dispatch.registerFunction("clearEnvCache", [](Command&) { environment().clearCache(); });
  dispatch.registerFunction("setConfigChina", setConfigChina);
  dispatch.registerFunction("setChinaOverride", setChinaOverride);
  dispatch.registerFunction("setVolume", [](Command& line) { setPrefixed(line, "sound volume "); });
  dispatch.registerFunction("setSound", [](Command& line) { setPrefixed(line, "sound key "); });
  dispatch.registerFunction("postNotification", postNotification);
  dispatch.registerFunction("echo", [](Command&) {});
  dispatch.registerFunction("roll", Randomness::roll);
  dispatch.registerFunction("randomRange", Randomness::random);
}

// minArgs includes the command name, so 2 asks for one argument.
bool SharedCommands::checkArgCount(Command& theCommand, int minArgs) {
  if (theCommand.argCount() >= minArgs) return true;
  theCommand.setError("Syntax error");
  return false;
}

void SharedCommands::run(Command& theCommand) {
  if (!checkArgCount(theCommand, 2)) return;
  const std::string name(*theCommand[1]);
  const CommandDispatch::ConfigurationSource source = CommandDispatch::configurationSource();
  const CommandBlock* block = source.config ? source.config->commandBlockWithKey(name) : nullptr;
  if (block == nullptr) {
    KDebug::LogError("[SharedCommands] Cannot find script: " + name);
    theCommand.setError("Cannot find script: " + name);
    return;
  }
  // With a limit of 64, runs enter at depths 0 to 63 and the 65th nested one is refused. Only that
  // line fails; the enclosing blocks go on with their remaining lines.
  if (runDepth >= kMaxRunDepth) {
    KDebug::LogError("[SharedCommands] Runs nested too deeply at script: " + name);
    theCommand.setError("Runs nested too deeply at script: " + name);
    return;
  }
  ++runDepth;
  CommandDispatch::dispatcher().processCommandBlock(block);
  // The dispatcher catches what handlers throw, so a failing line inside the block does not skip
  // this decrement.
  --runDepth;
}

// The line "setArgs a b" stores "a" under "argv0" and "b" under "argv1". Higher numbers set by an
// earlier, longer line are not cleared here.
void SharedCommands::setArgs(Command& theCommand) {
  for (int i = 1; i < theCommand.argCount(); ++i) {
    environment().addEnvironmentValueForKey(field(theCommand, i), "argv" + std::to_string(i - 1));
  }
}

// Fields are the key and then the values for iOS, tvOS, Google Play and Amazon. They are read as
// written because web addresses can depend on case; another marketplace stores an empty text under
// the key.
void SharedCommands::setExternalURL(Command& theCommand) {
  theCommand.recapitalize();
  const auto key = field(theCommand, 1);
  int valueField = -1;
  switch (environment().marketplace()) {
    case EnvironmentMarketplace::iOS: valueField = 2; break;
    case EnvironmentMarketplace::tvOS: valueField = 3; break;
    case EnvironmentMarketplace::GooglePlay: valueField = 4; break;
    case EnvironmentMarketplace::Amazon: valueField = 5; break;
    default: break;
  }
  const std::string value = valueField > 0 ? field(theCommand, valueField).value_or("") : "";
  // The line may belong to a stored block, so it must leave with its lower-cased fields active for
  // the next run. The key and value are already copies.
  theCommand.reToLower();
  if (key) environment().addEnvironmentValueForKey(value, *key);
}

void SharedCommands::setEnv(Command& theCommand) {
  // Without a key nothing is stored; without a value the empty optional is passed on as it is.
  if (const auto key = field(theCommand, 1)) environment().addEnvironmentValueForKey(field(theCommand, 2), *key);
}

void SharedCommands::setConfigChina(Command& theCommand) {
  if (environment().isInChina()) setEnv(theCommand);
}

void SharedCommands::setChinaOverride(Command& theCommand) {
  if (!environment().isInChina()) return;
  // Runs a trimmed copy: the line may belong to a stored block that runs again on the next boot.
  Command inner = theCommand;
  // Dropping field 0 makes the next field the command: "setChinaOverride setEnv key value" runs as
  // "setEnv key value". Both lists lose their first field so that indexes still agree when a
  // handler switches to the as-written copy.
  if (!inner.argList.empty()) inner.argList.erase(inner.argList.begin());
  if (!inner.argListToggle.empty()) inner.argListToggle.erase(inner.argListToggle.begin());
  if (inner.argList.empty()) return;
  CommandDispatch::dispatcher().executeCommand(&inner);
  // The outcome is copied back because the dispatcher checks the outer line when deciding whether
  // to report a failure.
  theCommand.success = inner.success;
  theCommand.error = inner.error;
}

// With the prefix "sound volume ", the line "setVolume music 0.5" stores "0.5" under "sound volume
// music".
void SharedCommands::setPrefixed(Command& theCommand, const char* prefix) {
  if (const auto name = theCommand[1]) {
    environment().addEnvironmentValueForKey(field(theCommand, 2), prefix + std::string(*name));
  }
}

void SharedCommands::postNotification(Command& theCommand) {
  if (!checkArgCount(theCommand, 2)) return;
  const std::string name(*theCommand[1]);
  // The payload is a std::string inside std::any, so receivers must cast to exactly that type;
  // without field 2 the notification is posted with no payload argument.
  if (const auto text = theCommand[2]) {
    NotificationServer::instance().postNotification(name, std::any(std::string(*text)));
  } else {
    NotificationServer::instance().postNotification(name);
  }
}

}  // namespace carom
