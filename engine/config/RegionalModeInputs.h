#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace carom {

// What the regional-mode test reads from outside the key store. Every hook may be left empty, which
// reads as "nothing known" (an empty country, no remote line, a non-Chinese language).
struct RegionalModeInputs {
  std::function<std::string()> networkCountryCode;
  std::function<std::string()> localeCountryCode;
  // A remote line containing "IsInChina" arrived during this process.
  std::function<bool()> remoteOverrideThisRun;
  // Such a line arrived in an earlier run (remembered in the device preferences).
  std::function<bool()> remoteOverrideRemembered;
  // The first remote line that contains the text and does not begin with "//".
  std::function<std::optional<std::string>(std::string_view)> findRemoteLineContaining;
  // Runs one configuration line through the command dispatcher.
  std::function<void(const std::string&)> runCommand;
  // The system language's name, e.g. "English" or "ChineseSimplified".
  std::function<std::string()> systemLanguage;
};

}  // namespace carom
