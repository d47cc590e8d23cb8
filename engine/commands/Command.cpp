/*
 * Splits a tab-separated configuration line into fields and reads them by position, by preceding
 * flag or as a joined remainder. The accessors work on argList; when a toggle list was built,
 * recapitalize and reToLower swap it in and out, so the same index gives the original or the
 * lowered spelling. Separately, lexToken expands "${name}" references from the environment.
 */
#include "engine/commands/Command.h"

#include <algorithm>

#include "engine/config/EnvironmentController.h"
#include "engine/config/MathExtensions.h"
#include "engine/logging/KDebug.h"
#include "engine/text/AsciiCase.h"

namespace carom {
namespace {

constexpr std::string_view kWhiteSpace = " \t\r\n\v\f";

// The result is a view into the given text, so it must not outlive it.
std::string_view trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(kWhiteSpace);
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(kWhiteSpace);
  return text.substr(first, last - first + 1);
}

bool isComment(std::string_view field) { return field.size() >= 2 && field[0] == '/' && field[1] == '/'; }

const std::string kNop = "NOP";

}  // namespace

Command::Command(std::optional<std::string_view> raw, bool buildToggle, bool lowerCase, bool removeComments) {
  if (raw) setCommand(*raw, buildToggle, lowerCase, removeComments);
}

void Command::setCommand(std::string_view raw, bool buildToggle, bool lowerCase, bool removeComments) {
  success = true;
  error.clear();
  isOriginal = false;
  lexLineTSV(raw, lowerCase, removeComments, argList);
  if (buildToggle) {
    // Lexed with the same comment rule as argList, so both lists have equal length and an index
    // means the same field in either.
    lexLineTSV(raw, false, removeComments, argListToggle);
    hasToggle_ = true;
  }
}

std::vector<std::string> Command::lexLineTSV(std::string_view line, bool lowercaseEverything, bool removeComments) {
  std::vector<std::string> fields;
  lexLineTSV(line, lowercaseEverything, removeComments, fields);
  return fields;
}

void Command::lexLineTSV(std::string_view line, bool lowercaseEverything, bool removeComments,
                         std::vector<std::string>& fields) {
  // Reserve for the usual line; a line of thousands of TABs grows as it goes.
  const auto separators = static_cast<std::size_t>(std::count(line.begin(), line.end(), '\t'));
  fields.reserve(std::min<std::size_t>(separators + 1, 32));
  std::size_t used = 0;
  std::size_t start = 0;
  while (start <= line.size()) {
    std::size_t end = line.find('\t', start);
    if (end == std::string_view::npos) end = line.size();
    const std::string_view field = line.substr(start, end - start);
    start = end + 1;
    // Runs of tabs count as one separator: "a", two tabs and "b" give "b" index 1, not 2.
    if (field.empty()) continue;
    // Drops the rest of the line too, but only when a field begins with the slashes; "a//b" stays
    // whole.
    if (removeComments && isComment(field)) break;
    // Strings left from an earlier line are overwritten in place, which reuses their storage.
    if (used == fields.size()) fields.emplace_back();
    std::string& slot = fields[used++];
    slot.assign(field);
    if (lowercaseEverything) {
      for (char& c : slot) c = AsciiCase::lower(c);
    }
  }
  // Cuts off fields left over from a longer earlier line.
  fields.resize(used);
}

void Command::recapitalize() {
  // Without the isOriginal test a second call would swap the lowered list back in.
  if (isOriginal || !hasToggle_) return;
  argList.swap(argListToggle);
  isOriginal = true;
}

void Command::reToLower() {
  if (!isOriginal) return;
  argList.swap(argListToggle);
  isOriginal = false;
}

void Command::toggleLists() { argList.swap(argListToggle); }

// An empty command answers "NOP", so callers can dispatch on the name without checking for fields.
const std::string& Command::commandName() const { return argList.empty() ? kNop : argList.front(); }

std::optional<std::string_view> Command::operator[](int i) const {
  if (i < 0 || i >= argCount()) return std::nullopt;
  return std::string_view(argList[static_cast<std::size_t>(i)]);
}

bool Command::boolForArg(int i) const {
  const auto field = (*this)[i];
  return field ? MathExtensions::parseBool(*field, false) : false;
}

float Command::floatForArg(int i) const {
  const auto field = (*this)[i];
  return field ? MathExtensions::parseFloat(*field, 0.0f) : 0.0f;
}

int Command::intForArg(int i) const {
  const auto field = (*this)[i];
  // A missing field gives kMissingInt while the parser's fallback for a present one is 0, so
  // callers can tell them apart; floatForArg uses 0 for both.
  return field ? MathExtensions::parseInt(*field, 0) : kMissingInt;
}

std::optional<std::string> Command::argForFlag(std::string_view flag) const {
  const int at = indexForArg(flag, argList);
  // A flag in last place has no value. Otherwise the next field is taken whatever it looks like,
  // even another flag.
  if (at < 0 || at + 1 >= argCount()) return std::nullopt;
  return argList[static_cast<std::size_t>(at + 1)];
}

int Command::indexForArg(std::string_view arg, const std::vector<std::string>& list) {
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (list[i] == arg) return static_cast<int>(i);
  }
  return -1;
}

std::vector<std::string> Command::slicedArgList(int startIndex) const {
  std::vector<std::string> slice;
  // A negative start reads from the first field; one past the end gives an empty list.
  for (int i = startIndex < 0 ? 0 : startIndex; i < argCount(); ++i) {
    slice.emplace_back(trimmed(argList[static_cast<std::size_t>(i)]));
  }
  return slice;
}

std::string Command::joinedArgs(int startIndex) const { return joinArgs(slicedArgList(startIndex)); }

std::string Command::joinArgs(const std::vector<std::string>& list) {
  std::string joined;
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (i > 0) joined.push_back('\t');
    joined.append(list[i]);
  }
  return joined;
}

Command Command::subCommand(int startIndex) const {
  const std::vector<std::string> slice = slicedArgList(startIndex);
  if (slice.empty()) {
    KDebug::LogError(fmt::format("[Command] Invalid subCommand at startIndex '{}'", startIndex));
    // The empty line lexes to no fields, so the caller gets a command named "NOP".
    return Command(std::string_view{}, true, true, false);
  }
  // Lexing again drops fields that trimming emptied, which moves later ones forward. The text
  // comes from the current argList, so the new toggle list has capitals only if this command shows
  // its original spelling now.
  return Command(std::string_view(joinArgs(slice)), true, true, false);
}

void Command::setError(std::string_view errorString) {
  success = false;
  error.assign(errorString).append(" :: ").append(commandName());
}

std::string Command::toString() const {
  std::string text = "[";
  for (std::size_t i = 0; i < argList.size(); ++i) {
    if (i > 0) text.push_back(',');
    text.append("\"").append(argList[i]).append("\"");
  }
  text.push_back(']');
  return text;
}

std::string Command::lexToken(std::string_view token) {
  // Text without a reference returns as it is, blanks included; only the path below trims.
  if (token.find("${") == std::string_view::npos) return std::string(token);

  std::vector<std::string> names;
  std::string current;
  bool collecting = false;
  for (char c : token) {
    // Any "{" starts a name, with or without "$", but the replacement below matches only the full
    // "${name}" form, so a plain "{name}" stays in the text.
    if (c == '{') {
      collecting = true;
    } else if (c == '}') {
      // An empty "${}" yields no name and is left as written.
      if (!current.empty()) names.push_back(current);
      current.clear();
      collecting = false;
    } else if (collecting) {
      current.push_back(c);
    }
  }

  std::string result(token);
  // Names are replaced in order of appearance over the whole text, so a value inserted for an
  // early name can contain a reference that a later name then expands.
  for (const std::string& name : names) {
    const std::string reference = "${" + name + "}";
    const std::string replacement = replacementFor(name);
    // Continue past each insertion, so a value that itself reads "${name}" cannot loop.
    for (std::size_t at = result.find(reference); at != std::string::npos; at = result.find(reference, at)) {
      result.replace(at, reference.size(), replacement);
      at += replacement.size();
    }
  }
  // Trimming also removes line breaks at the ends: "x${br}" gives "x", while "x${br}y" keeps its
  // break.
  return std::string(trimmed(result));
}

std::string Command::replacementFor(std::string_view name) {
  // Checked before the environment, so a configured key "br" has no effect here.
  if (name == "br") return "\n";
  if (auto value = EnvironmentController::instance().objectForKey(name)) return *value;
  // An unknown name shows up as readable text in the result instead of failing the expansion.
  return "cannot find value for " + std::string(name);
}

}  // namespace carom
