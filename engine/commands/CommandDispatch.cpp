/*
 * Turns lines of text into handler calls. Named blocks come from the configuration source, while
 * runCommand, runCommands and splitAndExecute refill one ad-hoc block and process it; both routes,
 * and the fast one, end in executeCommand, which looks up field 0 in the registry. Handlers may
 * start further runs from inside a run, so block processing works on its own copy of the line
 * list.
 */
#include "engine/commands/CommandDispatch.h"

#include <exception>

#include "engine/commands/ConfigurationContainer.h"
#include "engine/commands/ConfigurationController.h"
#include "engine/commands/SharedCommands.h"
#include "engine/logging/KDebug.h"
#include "engine/text/AsciiCase.h"

namespace carom {
namespace {

// Reports the controller and its container separately, so runBlock can log which of the two is
// absent.
CommandDispatch::ConfigurationSource sceneConfiguration() {
  const ConfigurationController* controller = ConfigurationController::instance();
  if (controller == nullptr) return {};
  return {true, &controller->config()};
}

// The function-local static is built on the first call, so a locator can be set at any point of
// start-up without depending on initialization order.
CommandDispatch::ConfigurationLocator& configurationLocator() {
  static CommandDispatch::ConfigurationLocator locator = sceneConfiguration;
  return locator;
}

// Passes on the piece after the last line feed even when it is empty: "a\nb\n" gives "a", "b" and
// "", and an empty text gives one empty line.
template <class Each>
void forEachLine(std::string_view text, Each each) {
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) {
      each(text.substr(start));
      return;
    }
    each(text.substr(start, end - start));
    start = end + 1;
  }
}

}  // namespace

CommandDispatch& CommandDispatch::dispatcher() {
  static CommandDispatch shared;
  return shared;
}

void CommandDispatch::registerFunction(std::string_view command, Handler handler) {
  // A new Handler object replaces the pointer instead of being assigned into the old object, so a
  // handler that is running is not overwritten.
  commands_.insert_or_assign(AsciiCase::toLower(command), std::make_shared<const Handler>(std::move(handler)));
}

bool CommandDispatch::isRegistered(std::string_view command) const { return handlerFor(command) != nullptr; }

std::shared_ptr<const CommandDispatch::Handler> CommandDispatch::handlerFor(std::string_view name) const {
  const auto found = commands_.find(name);
  return found == commands_.end() ? nullptr : found->second;
}

// True means only that a handler was called; callers check success as well. A line without fields
// is named "NOP", which no lower-case registry key equals, so it returns false without a log.
bool CommandDispatch::executeCommand(Command* theCommand) {
  if (theCommand == nullptr || theCommand->commandName().empty()) {
    KDebug::LogError("[CommandDispatch] Found empty/null commandName for command: " +
                     (theCommand ? theCommand->toString() : std::string("null")));
    return false;
  }
  const std::shared_ptr<const Handler> handler = handlerFor(theCommand->commandName());
  if (!handler) return false;
  runHandler(*handler, *theCommand);
  return true;
}

void CommandDispatch::runHandler(const Handler& handler, Command& command) {
  try {
    handler(command);
  } catch (const std::exception& failure) {
    command.setError(failure.what());
  } catch (...) {
    command.setError("unknown failure");
  }
}

void CommandDispatch::reportFailure(const Command& command) { KDebug::LogYellow("Command Failed: " + command.error); }

void CommandDispatch::processCommandBlock(const CommandBlock* block) {
  if (block == nullptr || block->commandList.empty()) return;
  // A nested run may refill this block; the run goes on with the lines it started with.
  const std::vector<std::shared_ptr<Command>> lines = block->commandList;
  for (const auto& line : lines) {
    // The success flag is read only after a handler ran, so lines with an unregistered command are
    // not reported as failures.
    if (executeCommand(line.get()) && !line->success) reportFailure(*line);
  }
}

void CommandDispatch::setConfigurationLocator(ConfigurationLocator locator) {
  configurationLocator() = locator ? std::move(locator) : sceneConfiguration;
}

CommandDispatch::ConfigurationSource CommandDispatch::configurationSource() {
  const ConfigurationLocator& locator = configurationLocator();
  return locator ? locator() : ConfigurationSource{};
}

void CommandDispatch::runBlock(std::string_view name) {
  const ConfigurationSource source = configurationSource();
  if (!source.controllerExists) {
    KDebug::LogError("[CommandDispatch] ConfigurationController.instance is null");
    return;
  }
  if (source.config == nullptr) {
    KDebug::LogError("[CommandDispatch] ConfigurationController.instance.config is null");
    return;
  }
  const CommandBlock* block = source.config->commandBlockWithKey(name);
  if (block == nullptr) {
    KDebug::LogError("[CommandDispatch] Cannot find command: " + std::string(name));
    return;
  }
  dispatcher().processCommandBlock(block);
}

// In a nested run the outer run's copy of the list still holds each old line, giving a use count
// of 2, so new objects are made. nextSpare moves only on reuse: once one held line is met, the
// remaining lines are all new objects.
void CommandDispatch::refillAdHocBlock(const std::function<void(const LineSink&)>& eachLine) {
  std::vector<std::shared_ptr<Command>> spare;
  spare.swap(theBlock.commandList);
  std::size_t nextSpare = 0;
  eachLine([&](std::string_view line) {
    // A line still held by a running outer block is left alone; the others are refilled in place.
    if (nextSpare < spare.size() && spare[nextSpare].use_count() == 1) {
      std::shared_ptr<Command> reused = std::move(spare[nextSpare++]);
      // These flags match what addCommand uses for this block, which is not fast, so reused and
      // newly made lines have the same form.
      reused->setCommand(line, true, true, false);
      theBlock.commandList.push_back(std::move(reused));
    } else {
      theBlock.addCommand(line, false);
    }
  });
}

// The text is taken as a single line even if it contains line feeds; only splitAndExecute and
// splitAndExecuteFast divide it.
void CommandDispatch::runCommand(std::string_view singleCommand) {
  refillAdHocBlock([&](const LineSink& add) { add(singleCommand); });
  processCommandBlock(&theBlock);
}

void CommandDispatch::runCommands(const std::vector<std::string>& commands) {
  refillAdHocBlock([&](const LineSink& add) {
    for (const std::string& line : commands) add(line);
  });
  processCommandBlock(&theBlock);
}

void CommandDispatch::splitAndExecute(std::string_view commandBlock) {
  refillAdHocBlock([&](const LineSink& add) { forEachLine(commandBlock, add); });
  processCommandBlock(&theBlock);
}

// Each line runs before the next is split, and the ad-hoc block is not touched. The line object is
// local to the call, so a nested call has its own, but a handler must not keep a reference to it.
void CommandDispatch::splitAndExecuteFast(std::string_view commandBlock) {
  Command reused;
  forEachLine(commandBlock, [this, &reused](std::string_view line) {
    reused.setCommand(line, false, false, false);
    if (executeCommand(&reused) && !reused.success) reportFailure(reused);
  });
}

void CommandDispatch::bootstrapScripts() {
  // Registration has to come first, because block lines whose command is unknown are skipped
  // silently.
  SharedCommands::registerSharedCommands();
  runBlock("bootstrap");
}

}  // namespace carom
