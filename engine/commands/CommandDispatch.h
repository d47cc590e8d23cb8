#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/commands/Command.h"
#include "engine/commands/CommandBlock.h"

namespace carom {

class ConfigurationContainer;

// The registry of configuration commands and the interpreter of lines, blocks and texts. Command
// names are stored lower-case and looked up exactly. A line whose command nobody registered is
// skipped without a log; a handler that reports an error gets a "Command Failed: " line and the block
// goes on. Main thread only.
class CommandDispatch {
 public:
  using Handler = std::function<void(Command&)>;

  // Where runBlock finds the script: whether a configuration controller exists, and its container.
  struct ConfigurationSource {
    bool controllerExists = false;
    const ConfigurationContainer* config = nullptr;
  };
  using ConfigurationLocator = std::function<ConfigurationSource()>;

  // The shared instance, created on first use.
  static CommandDispatch& dispatcher();

  // A later registration of the same name replaces the earlier one.
  void registerFunction(std::string_view command, Handler handler);
  void clearCommandRegistry() { commands_.clear(); }
  bool isRegistered(std::string_view command) const;

  // Whether a handler ran. An absent command or an empty name is logged as an error.
  bool executeCommand(Command* theCommand);
  // Runs the lines the block held when processing began, in order.
  void processCommandBlock(const CommandBlock* block);

  // Runs a named block of the scene's configuration (names ignore case) with the shared dispatcher.
  static void runBlock(std::string_view name);
  // Where runBlock and "run" look for blocks; empty returns to the scene's ConfigurationController.
  static void setConfigurationLocator(ConfigurationLocator locator);
  static ConfigurationSource configurationSource();

  // Through the ad-hoc block: lines lower-cased with the as-written copy, comments kept.
  void runCommand(std::string_view singleCommand);
  void runCommands(const std::vector<std::string>& commands);
  void splitAndExecute(std::string_view commandBlock);
  // One reused line, no lower-casing, no as-written copy: names with capitals never match.
  void splitAndExecuteFast(std::string_view commandBlock);

  // Registers the shared commands, then runs the "bootstrap" block.
  static void bootstrapScripts();

 private:
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
  };
  using LineSink = std::function<void(std::string_view)>;
  std::shared_ptr<const Handler> handlerFor(std::string_view name) const;
  // Empties the ad-hoc block and adds the given lines, reusing its line objects where it can.
  void refillAdHocBlock(const std::function<void(const LineSink&)>& eachLine);
  // Runs a handler, turning an escaped exception into a failed line.
  static void runHandler(const Handler& handler, Command& command);
  static void reportFailure(const Command& command);

  // Shared so a handler that re-registers or clears the registry while it runs stays alive.
  std::unordered_map<std::string, std::shared_ptr<const Handler>, NameHash, std::equal_to<>> commands_;
  CommandBlock theBlock{"adhoc"};
};

}  // namespace carom
