/*
 * Hashes bytes with OpenSSL's one-shot digest call and spells the result as hex; the text overload
 * forwards its bytes to the other one.
 */
#include "platform/crypto/Sha256.h"

#include <fmt/format.h>
#include <openssl/evp.h>

namespace carom {

std::string Sha256::hex(std::span<const std::uint8_t> bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr);
  std::string text;
  text.reserve(2 * length);
  // Padding to two digits keeps leading zeros: 0x0a gives "0a", not "a".
  for (unsigned int i = 0; i < length; ++i) text += fmt::format("{:02x}", digest[i]);
  return text;
}

std::string Sha256::hex(std::string_view text) {
  return hex(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

}  // namespace carom
