/*
 * Serves HTTPS on a loopback port with a self-signed certificate generated per instance. The
 * constructor makes the key and certificate, writes the certificate as PEM into a temporary folder
 * and gives both to httplib; start() then binds a port and listens on a background thread. The
 * port is 0 until start() has run, so url() is useful only after it.
 */
#include "tests/support/net/LoopbackHttpsServer.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <chrono>
#include <cstdio>
#include <random>
#include <stdexcept>

namespace carom {
namespace {

void addExtension(X509* cert, int nid, const char* value) {
  X509V3_CTX context;
  X509V3_set_ctx_nodb(&context);
  X509V3_set_ctx(&context, cert, cert, nullptr, nullptr, 0);
  X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
  X509_add_ext(cert, extension, -1);
  X509_EXTENSION_free(extension);
}

// A self-signed certificate for localhost and 127.0.0.1, valid for a day.
X509* makeCertificate(EVP_PKEY* key) {
  X509* cert = X509_new();
  // The field counts from zero: 2 stands for X.509 version 3, which the extensions need.
  X509_set_version(cert, 2);
  ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
  X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
  X509_gmtime_adj(X509_getm_notAfter(cert), 24 * 3600);
  X509_set_pubkey(cert, key);
  X509_NAME* name = X509_get_subject_name(cert);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("localhost"), -1, -1, 0);
  // Issuer equal to subject, with the signature made by the same key, is what makes it
  // self-signed.
  X509_set_issuer_name(cert, name);
  addExtension(cert, NID_basic_constraints, "critical,CA:TRUE");
  addExtension(cert, NID_subject_alt_name, "DNS:localhost,IP:127.0.0.1");
  X509_sign(cert, key, EVP_sha256());
  return cert;
}

void writeCertificate(X509* cert, const std::filesystem::path& file) {
  FILE* out = std::fopen(file.c_str(), "w");
  if (!out) throw std::runtime_error("cannot write " + file.string());
  PEM_write_X509(out, cert);
  std::fclose(out);
}

}  // namespace

LoopbackHttpsServer::LoopbackHttpsServer() {
  folder_ = std::filesystem::temp_directory_path() / ("carom-https-" + std::to_string(std::random_device{}()));
  std::filesystem::create_directories(folder_);
  caFile_ = folder_ / "ca.pem";
  EVP_PKEY* key = EVP_EC_gen("P-256");
  X509* cert = makeCertificate(key);
  writeCertificate(cert, caFile_);
  server_ = std::make_unique<httplib::SSLServer>(cert, key);
  // The server's SSL context holds its own references to both.
  X509_free(cert);
  EVP_PKEY_free(key);
}

LoopbackHttpsServer::~LoopbackHttpsServer() {
  // The listening call returns only once the server is stopped, so this must precede the join. The
  // thread is not joinable if start() was never called.
  server_->stop();
  if (thread_.joinable()) thread_.join();
  std::filesystem::remove_all(folder_);
}

void LoopbackHttpsServer::start() {
  // One request per connection, so that stopping never waits for an idle keep-alive.
  server_->set_keep_alive_max_count(1);
  // Bound before the thread starts, so the port is known when start() returns.
  port_ = server_->bind_to_any_port("127.0.0.1");
  thread_ = std::thread([this] { server_->listen_after_bind(); });
  while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

std::string LoopbackHttpsServer::url(const std::string& path) const {
  return "https://localhost:" + std::to_string(port_) + path;
}

}  // namespace carom
