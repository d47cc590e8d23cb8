/*
 * Opens a PKCS#12 container with its password, takes the RSA key out and signs the data with it.
 * Each OpenSSL object goes into an owner with a matching deleter, so the early returns free
 * whatever exists by then. The steps build on each other, and the first that fails sets the error
 * text and ends the call.
 */
#include "engine/tools/RsaSha256Signer.h"

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pkcs12.h>
#include <openssl/x509.h>

#include <memory>

namespace carom {

namespace {
struct Pkcs12Free {
  void operator()(PKCS12* p) const { PKCS12_free(p); }
};
struct KeyFree {
  void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
struct CertFree {
  void operator()(X509* c) const { X509_free(c); }
};
// Frees the certificates in the stack as well as the stack itself.
struct ChainFree {
  void operator()(STACK_OF(X509) * chain) const { sk_X509_pop_free(chain, X509_free); }
};
struct DigestFree {
  void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); }
};

// Takes the oldest queued error, the one nearest the cause, and empties the rest so that they do
// not show up in a later message.
std::string openSslError(std::string_view step) {
  std::string text(step);
  if (const unsigned long code = ERR_get_error()) {
    char buffer[256];
    ERR_error_string_n(code, buffer, sizeof buffer);
    text += ": ";
    text += buffer;
  }
  ERR_clear_error();
  return text;
}
}  // namespace

std::optional<std::string> RsaSha256Signer::sign(std::string_view data, std::string_view pkcs12Container,
                                                 std::string_view password, std::string& error) {
  // The error queue belongs to the thread and may still hold entries from other OpenSSL calls.
  ERR_clear_error();
  // d2i_PKCS12 moves the pointer it is given past the bytes it reads, so it gets a local copy.
  const auto* bytes = reinterpret_cast<const unsigned char*>(pkcs12Container.data());
  std::unique_ptr<PKCS12, Pkcs12Free> container(d2i_PKCS12(nullptr, &bytes, static_cast<long>(pkcs12Container.size())));
  if (!container) {
    error = openSslError("the key container cannot be read");
    return std::nullopt;
  }
  // PKCS12_parse expects a null-terminated password, which a string_view does not promise.
  const std::string passwordText(password);
  EVP_PKEY* rawKey = nullptr;
  X509* rawCert = nullptr;
  STACK_OF(X509)* rawChain = nullptr;
  if (PKCS12_parse(container.get(), passwordText.c_str(), &rawKey, &rawCert, &rawChain) != 1) {
    error = openSslError("the key container cannot be opened");
    return std::nullopt;
  }
  // The parse hands over ownership of all three objects. The certificate and chain are not used
  // for signing but must still be freed.
  std::unique_ptr<EVP_PKEY, KeyFree> key(rawKey);
  std::unique_ptr<X509, CertFree> cert(rawCert);
  std::unique_ptr<STACK_OF(X509), ChainFree> chain(rawChain);
  if (!key || EVP_PKEY_get_base_id(key.get()) != EVP_PKEY_RSA) {
    error = "the key container holds no RSA private key";
    return std::nullopt;
  }

  std::unique_ptr<EVP_MD_CTX, DigestFree> context(EVP_MD_CTX_new());
  std::size_t length = 0;
  // The first EVP_DigestSign call has no output buffer and only reports the largest possible
  // signature size; the second one signs. No padding is set, so OpenSSL's default for RSA keys,
  // PKCS#1 v1.5, applies.
  if (!context || EVP_DigestSignInit(context.get(), nullptr, EVP_sha256(), nullptr, key.get()) != 1 ||
      EVP_DigestSign(context.get(), nullptr, &length, reinterpret_cast<const unsigned char*>(data.data()),
                     data.size()) != 1) {
    error = openSslError("signing failed");
    return std::nullopt;
  }
  std::string signature(length, '\0');
  if (EVP_DigestSign(context.get(), reinterpret_cast<unsigned char*>(signature.data()), &length,
                     reinterpret_cast<const unsigned char*>(data.data()), data.size()) != 1) {
    error = openSslError("signing failed");
    return std::nullopt;
  }
  // The second call stores the real length, which may be below the reported maximum.
  signature.resize(length);
  return signature;
}

}  // namespace carom
