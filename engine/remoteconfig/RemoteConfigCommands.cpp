/*
 * Picks out the remote values that hold configuration lines, splits them and searches the pieces
 * for a text. The search stops at its first match, so the service's key order decides between
 * several.
 */
#include "engine/remoteconfig/RemoteConfigCommands.h"

#include "engine/text/AsciiCase.h"
#include "engine/text/StringExtensions.h"
#include "platform/services/RemoteConfigService.h"

namespace carom {

bool RemoteConfigCommands::shouldHandleKey(std::string_view key) {
  // Lower-casing for the second test also excludes a key such as "rc_Demo_x".
  return StringExtensions::StartsWithFast(key, "rc_") &&
         !StringExtensions::StartsWithFast(AsciiCase::toLower(key), "rc_demo_");
}

std::vector<std::string> RemoteConfigCommands::breakdownCommand(const std::optional<std::string>& commandRaw) {
  std::vector<std::string> lines;
  if (!commandRaw) return lines;
  constexpr std::string_view kSeparator = "[br]";
  const std::string_view text = *commandRaw;
  std::size_t start = 0;
  // "a[br][br]b" gives "a", an empty line and "b".
  for (std::size_t at = text.find(kSeparator); at != std::string_view::npos; at = text.find(kSeparator, start)) {
    lines.emplace_back(text.substr(start, at - start));
    start = at + kSeparator.size();
  }
  // The rest after the last separator is added even when empty, so an empty value gives one empty
  // line.
  lines.emplace_back(text.substr(start));
  return lines;
}

std::optional<std::string> RemoteConfigCommands::findCommandThatContains(const RemoteConfigService& service,
                                                                         std::string_view containsSearchString) {
  for (const std::string& key : service.keys()) {
    if (!shouldHandleKey(key)) continue;
    const std::optional<std::string> value = service.stringValue(key);
    if (!value || value->empty()) continue;
    for (const std::string& line : breakdownCommand(value)) {
      // Only lines with "//" at the very start are skipped; leading spaces defeat the test.
      if (!line.starts_with("//") && line.find(containsSearchString) != std::string::npos) return line;
    }
  }
  return std::nullopt;
}

}  // namespace carom
