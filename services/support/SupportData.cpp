/*
 * Builds a JSON report from the purchase history and save files, posts it, and turns the reply
 * into a success or failure callback. Sending encodes the files, checks the address and queues the
 * request on the scene object. Each update then looks for completed requests, takes them off the
 * queue and judges them. Success needs both a clean HTTP exchange and a reply object whose code is
 * 200.
 */
#include "services/support/SupportData.h"

#include <nlohmann/json.hpp>
#include <random>

#include "engine/config/EnvironmentController.h"
#include "engine/logging/KDebug.h"
#include "platform/core/GameObject.h"
#include "platform/device/SystemInfo.h"
#include "platform/net/HttpClient.h"
#include "platform/net/LoopbackOnly.h"

namespace carom {
namespace {

using nlohmann::json;
using Ordered = nlohmann::ordered_json;

SupportData* gSupportData = nullptr;

// Save files and the device id leave the device: only over verified HTTPS, or to this machine.
bool isSafeAddress(const std::string& url) { return LoopbackOnly::isHttpsOrLoopbackHttp(url); }

void fail(const SupportData::Fail& onFail) {
  if (onFail) {
    onFail();
  } else {
    KDebug::LogError("[SendSupportData] SubmitData request failed but onFail callback was null");
  }
}

}  // namespace

SupportData* SupportData::instance() {
  if (gSupportData == nullptr) gSupportData = GameObject::create(kObjectName)->addComponent<SupportData>();
  return gSupportData;
}

void SupportData::onDestroy() {
  // Only the registered object clears the pointer, so destroying some other instance leaves the
  // shared one in place. Once it is cleared, the next send creates a new object.
  if (gSupportData == this) gSupportData = nullptr;
}

std::string SupportData::newUuid() {
  std::random_device source;
  std::string text;
  constexpr const char* kDigits = "0123456789abcdef";
  for (int i = 0; i < 32; ++i) {
    // The dash goes in before the digit at that index, so the first group is digits 0 to 7. With
    // 32 digits and 4 dashes the text is 36 characters long.
    if (i == 8 || i == 12 || i == 16 || i == 20) text += '-';
    // The mask keeps the low four bits, giving an index from 0 to 15; a drawn value of 27 leaves
    // 11, which is 'b'.
    text += kDigits[source() & 15u];
  }
  return text;
}

std::string SupportData::payload(const std::string& uuid, const std::string& purchaseJSON,
                                 const std::vector<SaveFileDump>& encodedSaveFiles) {
  // The ordered JSON type keeps fields in the order they are assigned, so moving these assignments
  // changes the document.
  Ordered state = Ordered::array();
  for (const SaveFileDump& file : encodedSaveFiles) {
    Ordered record = Ordered::object();
    record["Filename"] = file.Filename;
    record["FileSize"] = file.FileSize;
    record["LastModifiedDate"] = file.LastModifiedDate;
    record["Data"] = file.Data;
    record["ReadError"] = file.ReadError;
    state.push_back(std::move(record));
  }
  // The history is spliced in as it is, so it must itself be a JSON object.
  const Ordered history = Ordered::parse(purchaseJSON, nullptr, false);
  Ordered data = Ordered::object();
  // Parsing with exceptions off yields a discarded value for bad text, and that is not an object.
  // Valid JSON of another kind, such as [1, 2], is replaced by {} too.
  data["purchases"] = history.is_object() ? history : Ordered::object();
  data["state"] = std::move(state);
  Ordered document = Ordered::object();
  document["uuid"] = uuid;
  document["gameid"] = EnvironmentController::instance().stringForKey(kGameIdKey, "wumble");
  document["systemDeviceId"] = SystemInfo::deviceUniqueIdentifier();
  document["data"] = std::move(data);
  // Bytes that are not valid UTF-8, for instance in a file name, are replaced instead of making
  // dump throw.
  return document.dump(-1, ' ', false, Ordered::error_handler_t::replace);
}

void SupportData::sendSupportData(const std::string& purchaseJSON, std::vector<SaveFileDump> saveFiles,
                                  Success onSuccess, Fail onFail) {
  SupportData* host = instance();
  // Must come before payload, which writes the data field exactly as it finds it. The list was
  // taken by value, so the caller's dumps are not altered.
  for (SaveFileDump& file : saveFiles) file.Base64EncodeData();
  const std::string uuid = newUuid();
  EnvironmentController& configuration = EnvironmentController::instance();
  const std::string url = configuration.stringForKey(kUrlKey);
  if (!isSafeAddress(url)) {
    KDebug::LogError("[SendSupportData] refusing the submit address (only https, or http to this machine): " + url);
    // The failure callback runs before this method returns, unlike those for queued uploads, which
    // run from a later update.
    return fail(onFail);
  }
  HttpRequestOptions options;
  options.method = HttpMethod::Post;
  options.url = url;
  options.timeoutSeconds = configuration.intForKey(kTimeoutKey, kDefaultTimeoutSeconds);
  options.headers.emplace_back("Content-Type", "application/json");
  options.body = payload(uuid, purchaseJSON, saveFiles);
  options.httpsOnly = url.starts_with("https://");
  host->uploads_.push_back({HttpClient::shared().send(std::move(options)), uuid, std::move(onSuccess), std::move(onFail)});
}

void SupportData::update() {
  if (uploads_.empty()) return;
  // Completed uploads leave the queue before any callback runs. A callback may send another
  // report, and that push could reallocate the queue and invalidate the iterator if the loop were
  // still running.
  std::vector<Upload> finished;
  for (auto it = uploads_.begin(); it != uploads_.end();) {
    if (it->request->isDone()) {
      finished.push_back(std::move(*it));
      it = uploads_.erase(it);
    } else {
      ++it;
    }
  }
  for (const Upload& upload : finished) finish(upload);
}

void SupportData::finish(const Upload& upload) {
  const HttpRequest& request = *upload.request;
  if (request.isNetworkError() || request.isHttpError()) {
    KDebug::LogError("[SendSupportData] responseCode: " + std::to_string(request.responseCode()) +
                     " - isNetworkError: " + (request.isNetworkError() ? "True" : "False") +
                     " - isHttpError: " + (request.isHttpError() ? "True" : "False") + " - error: " + request.error());
    return fail(upload.onFail);
  }
  const std::string body = request.text();
  const json answer = json::parse(body, nullptr, false);
  if (body.empty() || !answer.is_object()) {
    KDebug::LogError("[SendSupportData] Failed to parse response: " + body);
    return fail(upload.onFail);
  }
  const auto code = answer.find("Code");
  // This is the code inside the reply body, separate from the HTTP status. {"Code": 200} passes,
  // while "200" as text, 200.0 or a missing field counts as failure.
  if (code == answer.end() || !code->is_number_integer() || code->get<std::int64_t>() != 200) {
    KDebug::LogError("[SendSupportData] Unsuccessful response code: " + body);
    return fail(upload.onFail);
  }
  if (upload.onSuccess) {
    upload.onSuccess(upload.uuid);
  } else {
    KDebug::LogError("[SendSupportData] SubmitData request was successful but onSuccess callback was null");
  }
}

}  // namespace carom
