/*
 * Runs four patterns over the text in turn, each keeping the name in front of a secret and
 * replacing its value, so a log line still shows which field was there.
 */
#include "engine/tools/SecretRedaction.h"

#include <regex>

namespace carom {

std::string SecretRedaction::redact(std::string_view text) {
  // A backslash and the character after it are consumed as a pair, so an escaped quote does not
  // end the value early.
  static const std::regex jsonValue(
      R"re(("(?:access_token|refresh_token|id_token|assertion|Authorization)"\s*:\s*")(?:[^"\\]|\\.)*")re",
      std::regex::icase);
  static const std::regex formValue(R"re(\b(access_token|refresh_token|id_token|assertion)=[^&\s"]*)re",
                                    std::regex::icase);
  static const std::regex headerValue(R"re(\b(Authorization\s*[:=]\s*)[^\r\n",}]*)re", std::regex::icase);
  static const std::regex bearerValue(R"re(\b(Bearer\s+)[A-Za-z0-9._~+/=-]+)re", std::regex::icase);
  std::string result(text);
  result = std::regex_replace(result, jsonValue, "$1<redacted>\"");
  result = std::regex_replace(result, formValue, "$1=<redacted>");
  result = std::regex_replace(result, headerValue, "$1<redacted>");
  result = std::regex_replace(result, bearerValue, "$1<redacted>");
  return result;
}

}  // namespace carom
