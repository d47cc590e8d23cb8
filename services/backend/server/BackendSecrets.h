#pragma once

#include <string>
#include <string_view>

namespace carom {

// Random session tokens and player ids from the system's secure source, and the one-way hash
// under which tokens and login credentials are stored.
class BackendSecrets {
 public:
  // 32 random bytes as 64 lower-case hex digits.
  static std::string newToken();
  // 16 random bytes as 32 lower-case hex digits.
  static std::string newPlayerId();
  static std::string sha256Hex(std::string_view text);
  // What a token looks like; anything else is refused before it reaches the store.
  static bool looksLikeToken(std::string_view text);

 private:
  static std::string randomHex(int bytes);
};

}  // namespace carom
