#pragma once

#include <string>
#include <string_view>

namespace carom {

// Hides the values of access tokens, signed assertions and authorisation headers in a text meant
// for the log, in JSON, form and header forms.
class SecretRedaction {
 public:
  static std::string redact(std::string_view text);
};

}  // namespace carom
