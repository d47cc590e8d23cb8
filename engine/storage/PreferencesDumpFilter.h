#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace carom {

// Leaves the credentials and tokens out of the device preference store's file before it goes
// into a support report; Base64 there hides nothing.
class PreferencesDumpFilter {
 public:
  // The file's JSON without the secret keys; nothing when the text is not a JSON object, since
  // then no key can be told apart from a secret.
  static std::optional<std::string> withoutSecrets(std::string_view fileText);
  static bool isSecretKey(std::string_view key);
};

}  // namespace carom
