#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetBundleManifest.h"
#include "engine/assets/ContentBundle.h"
#include "platform/net/HttpRequest.h"

namespace carom {

// Downloads one bundle over https: its "bundle.json", then the files it names, each checked
// against the SHA-256 the manifest lists for it (the manifest bundle itself is the trusted root
// and has no entry). Polled from the main thread; a failure leaves the reason in error().
class WebBundleFetch {
 public:
  static constexpr long kTimeoutSeconds = 30;

  // `expected` is the manifest entry of the bundle; none only for the manifest bundle.
  WebBundleFetch(std::string name, std::string baseUrl, const AssetBundleManifest::Entry* expected, bool checkHashes);

  // Moves the download along; true once it has a bundle or has failed.
  bool poll();
  // Polls until done, blocking (the synchronous load).
  void finish();

  std::shared_ptr<ContentBundle> bundle() const { return bundle_; }
  const std::string& error() const { return error_; }

 private:
  void request(const std::string& file);
  void fail(std::string reason);

  std::string name_;
  std::string baseUrl_;
  std::map<std::string, std::string> expected_;
  bool checkHashes_;
  std::map<std::string, std::vector<std::uint8_t>> fetched_;
  std::vector<std::pair<std::string, std::shared_ptr<HttpRequest>>> open_;
  std::vector<std::string> requested_;
  std::shared_ptr<ContentBundle> bundle_;
  std::string error_;
  bool done_ = false;
};

}  // namespace carom
