/*
 * Builds a self-signed certificate around a fresh RSA key and packs both into PKCS#12 bytes, once,
 * in the constructor. A token signed with the key from that container can then be handed to
 * verifies, because both sides share the one key.
 */
#pragma once

#include <openssl/evp.h>
#include <openssl/pkcs12.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

#include <memory>
#include <string>
#include <string_view>

#include "engine/storage/Base64.h"

namespace carom {

// An RSA key made for one test run, its PKCS#12 container (with a made-up password) and a check
// of RS256 signatures against the public half. Nothing of it is stored anywhere.
class ThrowawayServiceKey {
 public:
  static constexpr const char* kPassword = "test-run-only";

  ThrowawayServiceKey() {
    key_.reset(EVP_RSA_gen(2048));
    std::unique_ptr<X509, decltype(&X509_free)> cert(X509_new(), &X509_free);
    // X.509 versions are stored from zero, so 2 means version 3.
    X509_set_version(cert.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), 1);
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), 0);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 3600);
    X509_set_pubkey(cert.get(), key_.get());
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("tools"), -1, -1, 0);
    // Issuer and subject match because the key signs its own certificate. The name still belongs
    // to the certificate and is not freed here.
    X509_set_issuer_name(cert.get(), name);
    X509_sign(cert.get(), key_.get(), EVP_sha256());
    std::unique_ptr<PKCS12, decltype(&PKCS12_free)> p12(
        PKCS12_create(kPassword, "service", key_.get(), cert.get(), nullptr, 0, 0, 0, 0, 0), &PKCS12_free);
    // A null pointer makes i2d_PKCS12 allocate the buffer, which has to go back through
    // OPENSSL_free once copied.
    unsigned char* der = nullptr;
    const int length = i2d_PKCS12(p12.get(), &der);
    container_.assign(reinterpret_cast<char*>(der), static_cast<std::size_t>(length));
    OPENSSL_free(der);
  }

  const std::string& container() const { return container_; }

  // Maps the URL alphabet to the standard one and restores the padding: the 342 characters of a
  // 256-byte signature gain two equals signs. Undecodable text gives an empty string.
  static std::string base64UrlDecode(std::string_view text) {
    std::string standard(text);
    for (char& c : standard) {
      if (c == '-') c = '+';
      if (c == '_') c = '/';
    }
    while (standard.size() % 4 != 0) standard += '=';
    return Base64::decode(standard).value_or("");
  }

  // True when the token's third part is an RS256 signature of its first two by this key.
  bool verifies(std::string_view jwt) const {
    const std::size_t lastDot = jwt.rfind('.');
    if (lastDot == std::string_view::npos) return false;
    const std::string_view signingInput = jwt.substr(0, lastDot);
    const std::string signature = base64UrlDecode(jwt.substr(lastDot + 1));
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    // Anything but 1 counts as a failure, since OpenSSL reports errors as zero or negative values.
    return EVP_DigestVerifyInit(context.get(), nullptr, EVP_sha256(), nullptr, key_.get()) == 1 &&
           EVP_DigestVerify(context.get(), reinterpret_cast<const unsigned char*>(signature.data()), signature.size(),
                            reinterpret_cast<const unsigned char*>(signingInput.data()), signingInput.size()) == 1;
  }

 private:
  std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key_{nullptr, &EVP_PKEY_free};
  std::string container_;
};

}  // namespace carom
