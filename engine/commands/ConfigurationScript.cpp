/*
 * Splits a script into named blocks in one pass, buffering the lines of the open block until the
 * next header or the end of the text stores them.
 */
#include "engine/commands/ConfigurationScript.h"

#include "engine/text/AsciiCase.h"

namespace carom {
namespace {

void removeAll(std::string& text, std::string_view piece) {
  for (std::size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at)) {
    text.erase(at, piece.size());
  }
}

void store(ConfigurationScript::Blocks& blocks, std::string name, std::vector<std::string> lines) {
  for (auto& [key, stored] : blocks) {
    if (key == name) {
      stored = std::move(lines);
      return;
    }
  }
  blocks.emplace_back(std::move(name), std::move(lines));
}

}  // namespace

ConfigurationScript::Blocks ConfigurationScript::parseConfigFile(std::string_view rawConfig) {
  Blocks blocks;
  bool open = false;
  std::string name;
  std::vector<std::string> lines;
  std::size_t start = 0;
  // When no line feed is left, end is the text size and start becomes size + 1, which ends the
  // loop.
  while (start <= rawConfig.size()) {
    std::size_t end = rawConfig.find('\n', start);
    if (end == std::string_view::npos) end = rawConfig.size();
    const std::string_view line = rawConfig.substr(start, end - start);
    start = end + 1;
    // The length test comes first because front() needs a non-empty line; it also drops a blank
    // line that holds only a carriage return.
    if (line.size() <= 1 || line.starts_with("//") || line.front() == '\t') continue;
    if (line.starts_with("::")) {
      if (open) store(blocks, name, std::move(lines));
      lines.clear();
      name = scriptNameFromLine(line);
      open = true;
    } else if (open) {
      lines.emplace_back(line);
    }
  }
  if (open) store(blocks, name, std::move(lines));
  return blocks;
}

std::string ConfigurationScript::scriptNameFromLine(std::string_view line) {
  std::string name(line.substr(0, line.find('\t')));
  // The longer piece goes first: removing "::" first would leave the space, turning ":: Boot" into
  // " boot" instead of "boot".
  removeAll(name, ":: ");
  removeAll(name, "::");
  return AsciiCase::toLower(name);
}

}  // namespace carom
