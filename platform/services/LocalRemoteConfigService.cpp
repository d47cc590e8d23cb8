/*
 * Fetches a JSON object of settings and serves its string values by key. fetch() only starts the
 * work and leaves the outcome in a Pending, filled at once for the data-folder file or by a worker
 * thread for https. poll() must be called for either kind to finish: it takes the outcome and
 * passes it to complete(), which replaces the values, writes the cache and notifies. A failed
 * fetch leaves the held values as they were.
 */
#include "platform/services/LocalRemoteConfigService.h"

#include <nlohmann/json.hpp>

#include "platform/files/Files.h"
#include "platform/log/Log.h"
#include "platform/services/RemoteConfigDownload.h"

namespace carom {

LocalRemoteConfigService::~LocalRemoteConfigService() = default;

LocalRemoteConfigService& LocalRemoteConfigService::shared() {
  static LocalRemoteConfigService service;
  return service;
}

void LocalRemoteConfigService::fetch(const Attributes& appAttributes) {
  // Loaded before the fetch so that a failure can report Cached, and so that a later read cannot
  // put the cache over fresh values.
  loadCacheOnce();
  attributes_ = appAttributes;
  if (pending_) {
    Log::warning("[RemoteConfigService] A fetch is already running; this one is dropped.");
    return;
  }
  // A non-null pending_ also marks a fetch as running, from here until poll() takes the outcome.
  pending_ = std::make_shared<Pending>();
  if (sourceUrl_.empty()) {
    std::string failure;
    std::optional<std::string> document = readSourceFile(failure);
    // No lock is needed, as no worker has been given this Pending.
    pending_->document = std::move(document);
    pending_->failure = std::move(failure);
    pending_->done = true;
    return;
  }
  if (!RemoteConfigDownload::isHttps(sourceUrl_)) {
    pending_->failure = "refusing a source that is not https";
    pending_->done = true;
    return;
  }
  // pending_ was empty, so the previous worker has already handed over its outcome and this waits
  // only for its thread to end.
  if (worker_.joinable()) worker_.join();
  // The worker owns copies of the pointer and the address and never touches the service, so
  // setSourceUrl() during a download affects only the next fetch. The lock is taken after the
  // download, so poll() does not wait for the network.
  worker_ = std::jthread([pending = pending_, url = sourceUrl_] {
    std::string failure;
    std::optional<std::string> document = RemoteConfigDownload::get(url, failure);
    const std::lock_guard lock(pending->mutex);
    pending->document = std::move(document);
    pending->failure = std::move(failure);
    pending->done = true;
  });
}

void LocalRemoteConfigService::poll() {
  if (!pending_) return;
  std::optional<std::string> document;
  std::string failure;
  {
    const std::lock_guard lock(pending_->mutex);
    if (!pending_->done) return;
    document = std::move(pending_->document);
    failure = std::move(pending_->failure);
  }
  // Cleared before complete(), so a fetch started from the completion notice is accepted. The
  // lock's scope has to end first, since the mutex lives inside the object released here.
  pending_.reset();
  complete(std::move(document), failure);
}

void LocalRemoteConfigService::complete(std::optional<std::string> document, const std::string& failure) {
  // Starts as the fetch's own reason; parse() overwrites it only when a document arrived but was
  // not an object.
  std::string parseFailure = failure;
  std::optional<Values> fresh = document ? parse(*document, parseFailure) : std::nullopt;
  RemoteConfigResponse response;
  if (fresh) {
    // The new set replaces the old one whole, so keys missing from the answer disappear. This
    // happens before the notice, so listeners read the new values.
    values_ = std::move(*fresh);
    holdsFetchedValues_ = true;
    response.origin = RemoteConfigOrigin::Remote;
    const std::filesystem::path folder = Files::dataFolder();
    if (!folder.empty() && Files::createFolder(folder)) Files::replaceText(folder / kCacheFileName, *document);
  } else {
    Log::warning("[RemoteConfigService] Fetch failed: " + parseFailure);
    response.origin = holdsFetchedValues_ ? RemoteConfigOrigin::Cached : RemoteConfigOrigin::Default;
  }
  notifyFetchCompleted(response);
}

std::optional<std::string> LocalRemoteConfigService::readSourceFile(std::string& failure) {
  const std::filesystem::path folder = Files::dataFolder();
  if (folder.empty()) {
    failure = "no data folder";
    return std::nullopt;
  }
  const std::filesystem::path file = folder / kSourceFileName;
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(file, error);
  if (error || !std::filesystem::is_regular_file(status)) {
    failure = "no " + std::string(kSourceFileName) + " in the data folder";
    return std::nullopt;
  }
  // Lines from this file run as configuration; anyone else able to write it could run them.
  if ((status.permissions() & std::filesystem::perms::others_write) != std::filesystem::perms::none) {
    failure = "refusing " + file.string() + ": it is writable by everyone";
    return std::nullopt;
  }
  // The limit is 1,048,576 bytes, and a file of exactly that size is accepted.
  if (std::filesystem::file_size(file, error) > kMaxFileBytes || error) {
    failure = "refusing " + file.string() + ": larger than allowed";
    return std::nullopt;
  }
  FileError readError;
  std::optional<std::string> text = Files::readText(file, &readError);
  if (!text) failure = readError.message;
  return text;
}

std::optional<LocalRemoteConfigService::Values> LocalRemoteConfigService::parse(const std::string& document,
                                                                               std::string& failure) {
  // The ordered type keeps the document's key order, which keys() returns.
  const nlohmann::ordered_json json = nlohmann::ordered_json::parse(document, nullptr, false);
  if (json.is_discarded() || !json.is_object()) {
    failure = "the answer is not a JSON object";
    return std::nullopt;
  }
  Values values;
  for (const auto& [key, value] : json.items()) {
    values.order.push_back(key);
    // From {"a": "1", "b": 2}, "a" holds "1" and "b" holds no value: hasKey("b") is true, yet
    // stringValue("b") is empty.
    values.byKey[key] = value.is_string() ? std::optional<std::string>(value.get<std::string>()) : std::nullopt;
  }
  return values;
}

void LocalRemoteConfigService::loadCacheOnce() const {
  if (cacheLoaded_) return;
  // Set before anything can fail, so a missing or unreadable cache is tried once and not on every
  // read.
  cacheLoaded_ = true;
  const std::filesystem::path folder = Files::dataFolder();
  if (folder.empty() || !Files::exists(folder / kCacheFileName)) return;
  const std::optional<std::string> text = Files::readText(folder / kCacheFileName);
  std::string failure;
  std::optional<Values> cached = text ? parse(*text, failure) : std::nullopt;
  if (!cached) {
    Log::warning("[RemoteConfigService] Ignoring an unreadable cache: " + failure);
    return;
  }
  values_ = std::move(*cached);
  holdsFetchedValues_ = true;
}

std::vector<std::string> LocalRemoteConfigService::keys() const {
  loadCacheOnce();
  return values_.order;
}

bool LocalRemoteConfigService::hasKey(std::string_view key) const {
  loadCacheOnce();
  // KeyHash and equal_to<> are transparent, so the view is looked up without building a string.
  return values_.byKey.find(key) != values_.byKey.end();
}

std::optional<std::string> LocalRemoteConfigService::stringValue(std::string_view key) const {
  loadCacheOnce();
  const auto found = values_.byKey.find(key);
  return found == values_.byKey.end() ? std::nullopt : found->second;
}

}  // namespace carom
