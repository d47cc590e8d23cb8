/*
 * Builds a block's line objects from raw text and renders them back; the fast flag is read as each
 * line is added, so changing it later leaves earlier lines in the form they already have.
 */
#include "engine/commands/CommandBlock.h"

namespace carom {

void CommandBlock::addCommand(std::string_view raw, bool removeComments) {
  commandList.push_back(std::make_shared<Command>(raw, !fast, !fast, removeComments));
}

void CommandBlock::addCommands(const std::vector<std::string>& lines, bool removeComments) {
  commandList.reserve(commandList.size() + lines.size());
  for (const std::string& line : lines) addCommand(line, removeComments);
}

std::string CommandBlock::toString() const {
  std::string text = blockKey;
  for (const auto& command : commandList) text.append("\n").append(command->toString());
  return text;
}

}  // namespace carom
