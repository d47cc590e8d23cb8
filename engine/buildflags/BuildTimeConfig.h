#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace carom {

class EnvironmentController;

// A list of command-line-style words: a flag word beginning with "-", then its value words up to the
// next flag word. Values are joined with single blanks and lose every double quote, so a value never
// begins with "-" (a negative number reads as the next flag). Flags compare exactly.
class BuildTimeConfig {
 public:
  explicit BuildTimeConfig(std::vector<std::string> words) : commandLineArgs(std::move(words)) {}

  // The word list compiled into this build.
  static const BuildTimeConfig& build();

  std::vector<std::string> allFlags() const;
  std::string argStringForFlag(std::string_view flag, std::string_view defaultValue = {}) const;
  int argIntForFlag(std::string_view flag, int defaultValue) const;
  float argFloatForFlag(std::string_view flag, float defaultValue) const;
  // True exactly when the value is "yes" in any case; the default when there is no value.
  bool argBoolForFlag(std::string_view flag, bool defaultValue) const;

  // Stores every flag's value under its name without the dash (the first value of a repeated flag).
  void copyFlagsInto(EnvironmentController& environment) const;

  // The running game's "-flag value ..." arguments as a word list of their own.
  static BuildTimeConfig runTime();
  // The same reading over the running game's "-flag value" arguments (the test bot's options).
  static std::string runTimeArgForFlag(std::string_view flag, std::string_view defaultValue = {});
  // Replaces the process's arguments (tests); none returns to them.
  static void setRunTimeArgs(std::optional<std::vector<std::string>> args);
  static std::string argStringInArgsWithFlag(const std::vector<std::string>& args, std::string_view flag,
                                             std::string_view defaultValue = {});

  std::vector<std::string> commandLineArgs;
};

}  // namespace carom
