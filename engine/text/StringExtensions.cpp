/*
 * Trims, replaces and searches text byte by byte, folding case in ASCII only.
 */
#include "engine/text/StringExtensions.h"

#include <algorithm>

#include "engine/text/AsciiCase.h"

namespace carom {
namespace {

bool ignoresCase(StringComparison comparison) {
  return comparison == StringComparison::OrdinalIgnoreCase || comparison == StringComparison::CurrentCultureIgnoreCase;
}

}  // namespace

std::string_view StringExtensions::Trim(std::string_view text) {
  constexpr std::string_view kWhiteSpace = " \t\r\n\v\f";
  const std::size_t first = text.find_first_not_of(kWhiteSpace);
  if (first == std::string_view::npos) return {};
  // A last character is sure to exist once a first was found. In "  ab " they sit at 2 and 3, so
  // the length is 2.
  return text.substr(first, text.find_last_not_of(kWhiteSpace) - first + 1);
}

std::string StringExtensions::ReplaceFirst(std::string_view text, std::string_view search, std::string_view replace) {
  // An empty search is found at 0, which puts the replacement in front of the text.
  const std::size_t at = text.find(search);
  if (at == std::string_view::npos) return std::string(text);
  std::string result;
  result.reserve(text.size() - search.size() + replace.size());
  result.append(text.substr(0, at)).append(replace).append(text.substr(at + search.size()));
  return result;
}

void StringExtensions::ReplaceAll(std::string& text, std::string_view search, std::string_view replace) {
  // An empty search matches at every position, so the loop below would not end.
  if (search.empty()) return;
  // Searching resumes behind the inserted text; otherwise replacing "a" with "aa" would go on for
  // ever.
  for (std::size_t at = text.find(search); at != std::string::npos; at = text.find(search, at + replace.size())) {
    text.replace(at, search.size(), replace);
  }
}

bool StringExtensions::CaseInsensitiveContains(std::string_view text, std::string_view value,
                                               StringComparison stringComparison) {
  if (!ignoresCase(stringComparison)) return text.find(value) != std::string_view::npos;
  const auto found = std::search(text.begin(), text.end(), value.begin(), value.end(),
                                 [](char a, char b) { return AsciiCase::lower(a) == AsciiCase::lower(b); });
  // With both texts empty, std::search returns the end although the value occurs, hence the second
  // test.
  return found != text.end() || value.empty();
}

}  // namespace carom
