#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace carom {

// RS256 signatures (SHA-256 digest, RSASSA-PKCS1-v1_5) with the RSA private key of a PKCS#12
// container. Failures give none and leave the reason in `error`.
class RsaSha256Signer {
 public:
  // The signature bytes of `data` (its UTF-8 bytes as given).
  static std::optional<std::string> sign(std::string_view data, std::string_view pkcs12Container,
                                         std::string_view password, std::string& error);
};

}  // namespace carom
