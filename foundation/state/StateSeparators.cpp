/*
 * Tests for one separator at a time in a fixed order, so the answer follows that order and not the
 * position in the text: "a\tb\nc" reports the line feed.
 */
#include "foundation/state/StateSeparators.h"

namespace carom {

std::optional<std::string_view> StateSeparators::saveSeparatorIn(std::string_view text) {
  if (text.find('\n') != std::string_view::npos) return "line feed";
  if (text.find('\t') != std::string_view::npos) return "tab";
  if (text.find("%$%") != std::string_view::npos) return "%$%";
  if (text.find("!%#%!") != std::string_view::npos) return "!%#%!";
  return std::nullopt;
}

std::optional<std::string_view> StateSeparators::itemSeparatorIn(std::string_view text) {
  if (text.find(',') != std::string_view::npos) return ",";
  return saveSeparatorIn(text);
}

}  // namespace carom
