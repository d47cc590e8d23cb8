#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/commands/CommandBlock.h"

namespace carom {

// The parsed configuration script: its named blocks, lines split into lower-cased fields with the
// as-written copy and trailing "//" fields removed.
class ConfigurationContainer {
 public:
  explicit ConfigurationContainer(std::string name = "config") : name(std::move(name)) {}

  // The first block whose key equals the lower-cased key, or nullptr.
  const CommandBlock* commandBlockWithKey(std::string_view key) const;
  // Rebuilds the blocks from a script text.
  void resetConfig(std::string_view rawConfig);
  void addBlock(CommandBlock theBlock) { commandBlocks.push_back(std::move(theBlock)); }
  // Same keys, same line objects.
  ConfigurationContainer Clone() const;

  std::string name;
  std::vector<CommandBlock> commandBlocks;
};

}  // namespace carom
