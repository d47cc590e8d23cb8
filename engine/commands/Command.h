#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace carom {

// One configuration line: TAB-separated fields, field 0 naming the command. Fields are usually
// lower-cased, with an as-written copy kept for handlers that need case (web addresses, names shown
// to players). A handler reports a bad line only through setError. Main thread only.
class Command {
 public:
  // Returned by intForArg past the end of the line.
  static constexpr int kMissingInt = -99999;

  Command() = default;
  // An absent raw text gives an empty command ("NOP").
  Command(std::optional<std::string_view> raw, bool buildToggle, bool lowerCase, bool removeComments);

  void setCommand(std::string_view raw, bool buildToggle, bool lowerCase, bool removeComments);

  // Splits at every TAB and drops empty fields; with removeComments, a field of two or more
  // characters beginning with "//" ends the line. Carriage returns and blanks stay in the fields.
  static std::vector<std::string> lexLineTSV(std::string_view line, bool lowercaseEverything, bool removeComments);
  // The same, refilling `fields` so a reused command keeps its buffers.
  static void lexLineTSV(std::string_view line, bool lowercaseEverything, bool removeComments,
                         std::vector<std::string>& fields);

  // Read the fields as written / return to the lower-cased fields / swap the two lists.
  void recapitalize();
  void reToLower();
  void toggleLists();

  // Field 0, or "NOP" for a line without fields.
  const std::string& commandName() const;
  int argCount() const { return static_cast<int>(argList.size()); }

  // Field i, or none at or past the end.
  std::optional<std::string_view> operator[](int i) const;
  bool boolForArg(int i) const;
  float floatForArg(int i) const;
  // kMissingInt past the end; a present but unreadable field gives 0.
  int intForArg(int i) const;
  // The field after the first field equal to `flag`; none when the flag is missing or last.
  std::optional<std::string> argForFlag(std::string_view flag) const;
  static int indexForArg(std::string_view arg, const std::vector<std::string>& list);

  // Fields from startIndex on, each trimmed of surrounding white space.
  std::vector<std::string> slicedArgList(int startIndex) const;
  std::string joinedArgs(int startIndex) const;
  static std::string joinArgs(const std::vector<std::string>& list);
  // The fields from startIndex on read as a line of their own; an empty slice logs an error and
  // gives an empty command.
  Command subCommand(int startIndex) const;

  // Marks the line failed; `error` reads errorString + " :: " + the command name.
  void setError(std::string_view errorString);

  // ["field","field",...]
  std::string toString() const;

  // Expands "${name}" references: "br" is a line feed, other names read the configuration key
  // store. The result is trimmed.
  static std::string lexToken(std::string_view token);
  static std::string replacementFor(std::string_view name);

  std::vector<std::string> argList;
  std::vector<std::string> argListToggle;
  bool success = true;
  std::string error;
  bool isOriginal = false;

 private:
  bool hasToggle_ = false;
};

}  // namespace carom
