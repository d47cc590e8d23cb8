#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace carom {

// An OAuth access token as the token endpoint answers it. Never log one.
struct GoogleAuthToken {
  std::string access_token;
  std::string token_type;
  std::int32_t expires_in = 0;

  // Fields that are missing or of the wrong type stay empty or 0.
  static GoogleAuthToken CreateFromJSON(std::string_view jsonString);
};

}  // namespace carom
