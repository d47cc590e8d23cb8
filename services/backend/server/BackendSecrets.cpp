/*
 * Makes random hex identifiers and SHA-256 digests with OpenSSL, throwing if either operation
 * fails so no partly filled value is returned.
 */
#include "services/backend/server/BackendSecrets.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <stdexcept>
#include <vector>

namespace carom {
namespace {

// The high four bits come first, so byte 0x3f becomes "3f" and leading zeros are kept.
std::string hex(const unsigned char* bytes, std::size_t count) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  text.reserve(count * 2);
  for (std::size_t i = 0; i < count; ++i) {
    text.push_back(kDigits[bytes[i] >> 4]);
    text.push_back(kDigits[bytes[i] & 0xF]);
  }
  return text;
}

}  // namespace

// RAND_bytes reports success only as 1; any other result throws before the buffer is turned into
// text.
std::string BackendSecrets::randomHex(int bytes) {
  std::vector<unsigned char> buffer(static_cast<std::size_t>(bytes));
  if (RAND_bytes(buffer.data(), bytes) != 1) throw std::runtime_error("the secure random source failed");
  return hex(buffer.data(), buffer.size());
}

std::string BackendSecrets::newToken() { return randomHex(32); }

std::string BackendSecrets::newPlayerId() { return randomHex(16); }

std::string BackendSecrets::sha256Hex(std::string_view text) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_Digest(text.data(), text.size(), digest, &length, EVP_sha256(), nullptr) != 1) {
    throw std::runtime_error("SHA-256 failed");
  }
  return hex(digest, length);
}

// Upper-case digits are refused because hex() writes lower case only. This checks form, not
// whether a session exists.
bool BackendSecrets::looksLikeToken(std::string_view text) {
  if (text.size() != 64) return false;
  for (const char c : text) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

}  // namespace carom
