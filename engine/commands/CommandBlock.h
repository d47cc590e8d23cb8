#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/commands/Command.h"

namespace carom {

// An ordered list of configuration lines under a name. Clones share their line objects.
class CommandBlock {
 public:
  explicit CommandBlock(std::string key = {}, bool fast = false) : blockKey(std::move(key)), fast(fast) {}

  // Appends the line, lower-cased with its as-written copy unless the block is fast.
  void addCommand(std::string_view raw, bool removeComments);
  void addCommands(const std::vector<std::string>& lines, bool removeComments);
  void resetCommand() { commandList.clear(); }

  // The key, then one line per command in its text form.
  std::string toString() const;
  CommandBlock Clone() const { return *this; }

  std::string blockKey;
  std::vector<std::shared_ptr<Command>> commandList;
  bool fast = false;
};

}  // namespace carom
