/*
 * Holds the parsed script as a list of named blocks, filled from the script parser and searched in
 * order. Rebuilding or extending the list can invalidate block pointers handed out earlier, so
 * look a block up again after a reload.
 */
#include "engine/commands/ConfigurationContainer.h"

#include "engine/commands/ConfigurationScript.h"
#include "engine/logging/KDebug.h"
#include "engine/text/AsciiCase.h"

namespace carom {

const CommandBlock* ConfigurationContainer::commandBlockWithKey(std::string_view key) const {
  const std::string wanted = AsciiCase::toLower(key);
  for (const CommandBlock& block : commandBlocks) {
    // Only the wanted key is lower-cased, so a block added with capitals in its key is not found.
    if (block.blockKey == wanted) return &block;
  }
  return nullptr;
}

void ConfigurationContainer::resetConfig(std::string_view rawConfig) {
  commandBlocks.clear();
  for (const auto& [blockName, lines] : ConfigurationScript::parseConfigFile(rawConfig)) {
    KDebug::LogGreen("ADD SERIALIZED COMMAND BLOCK: " + blockName);
    CommandBlock block(blockName);
    block.addCommands(lines, true);
    commandBlocks.push_back(std::move(block));
  }
}

ConfigurationContainer ConfigurationContainer::Clone() const {
  ConfigurationContainer copy(name + "(Clone)");
  copy.commandBlocks = commandBlocks;
  return copy;
}

}  // namespace carom
