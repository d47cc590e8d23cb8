/*
 * Downloads a bundle whose file list is not known beforehand. It requests bundle.json, then runs
 * ContentBundle::read over what has arrived, and the first file found missing becomes the next
 * request. A bundle with two asset files thus takes three rounds. poll moves this along without
 * blocking, and finish drives the same steps to the end.
 */
#include "engine/assets/WebBundleFetch.h"

#include <fmt/format.h>

#include <algorithm>

#include "platform/crypto/Sha256.h"
#include "platform/net/HttpClient.h"

namespace carom {

WebBundleFetch::WebBundleFetch(std::string name, std::string baseUrl, const AssetBundleManifest::Entry* expected,
                               bool checkHashes)
    : name_(std::move(name)), baseUrl_(std::move(baseUrl)), checkHashes_(checkHashes) {
  if (checkHashes_ && !expected) {
    fail("the bundle is not listed in the bundle manifest");
    return;
  }
  // The hashes are copied, so later checks do not depend on the manifest entry.
  if (expected) expected_ = expected->sha256;
  request(ContentBundle::kMetadataFile);
}

void WebBundleFetch::request(const std::string& file) {
  requested_.push_back(file);
  HttpRequestOptions options = HttpRequestOptions::get(baseUrl_ + "/" + file, kTimeoutSeconds);
  options.httpsOnly = true;
  open_.emplace_back(file, HttpClient::shared().send(std::move(options)));
}

void WebBundleFetch::fail(std::string reason) {
  error_ = std::move(reason);
  bundle_.reset();
  done_ = true;
}

bool WebBundleFetch::poll() {
  if (done_) return true;
  for (const auto& [file, request] : open_) {
    if (!request->isDone()) return false;
  }
  for (const auto& [file, request] : open_) {
    if (request->isNetworkError() || request->responseCode() != 200) {
      fail(fmt::format("{} - responseCode: {} - error: {}", file, request->responseCode(), request->error()));
      return true;
    }
    if (checkHashes_) {
      const auto digest = expected_.find(file);
      // A file the manifest does not list fails just like one with a different hash. Bytes enter
      // fetched_ after this test, so in a checked fetch the parser sees matching files alone.
      if (digest == expected_.end() || Sha256::hex(request->bytes()) != digest->second) {
        fail("'" + file + "' does not match the SHA-256 in the bundle manifest");
        return true;
      }
    }
    fetched_[file] = request->bytes();
  }
  open_.clear();

  std::vector<std::string> missing;
  std::string error;
  bundle_ = ContentBundle::read(
      name_,
      [&](const std::string& file) -> std::optional<std::vector<std::uint8_t>> {
        if (auto found = fetched_.find(file); found != fetched_.end()) return found->second;
        // The read stops at its first missing file, so one pass adds at most one name.
        missing.push_back(file);
        return std::nullopt;
      },
      error);
  if (bundle_) {
    done_ = true;
    return true;
  }
  // The metadata names a file not fetched yet: ask for it, unless it was asked for already.
  const std::string needed = missing.empty() ? std::string() : missing.front();
  // With nothing missing, the metadata itself was at fault. A name already requested is not asked
  // for again, which keeps the rounds from going on forever.
  if (needed.empty() || std::find(requested_.begin(), requested_.end(), needed) != requested_.end()) {
    fail(error);
    return true;
  }
  request(needed);
  return false;
}

void WebBundleFetch::finish() {
  while (!poll()) {
    // Waits for the open requests; the next poll may open another, hence the outer loop.
    for (const auto& [file, request] : open_) HttpClient::shared().finish(*request);
  }
}

}  // namespace carom
