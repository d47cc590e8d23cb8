/*
 * Turns a request description into an HTTP call and sorts the reply into success or failure for
 * the callback. Sending starts the transfer and leaves the waiting to a routine on the controller;
 * classify then logs the redacted outcome and calls back. A follow-up request is merely carried
 * through to the callback, never sent here.
 */
#include "engine/tools/GoogleAPIRequest.h"

#include <nlohmann/json.hpp>

#include "engine/tools/GoogleAPIController.h"
#include "engine/tools/SecretRedaction.h"
#include "platform/app/Game.h"
#include "platform/core/Routine.h"
#include "platform/log/Log.h"
#include "platform/net/HttpClient.h"

namespace carom {

namespace {
constexpr long kTimeoutSeconds = 60;

// Parameters are taken by value so that the suspended routine owns them; references could dangle
// by the time the reply arrives.
Routine awaitReply(std::shared_ptr<HttpRequest> reply, std::shared_ptr<const GoogleAPIRequest> request,
                   std::shared_ptr<GoogleAPIRequest> followup) {
  co_await waitFor(reply);
  request->classify(*reply, std::move(followup));
}

// Catches an error object delivered with a success status. Text that is not JSON counts as no
// error.
bool isErrorObject(const std::string& text) {
  const nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
  return parsed.is_object() && parsed.contains("error");
}
}  // namespace

HttpRequestOptions GoogleAPIRequest::httpOptions() const {
  HttpRequestOptions spec;
  if (method == HttpMethod::Post && !postFields.empty()) {
    spec = HttpRequestOptions::postForm(url, postFields, kTimeoutSeconds);
  } else {
    spec.method = method;
    spec.url = url;
    spec.timeoutSeconds = kTimeoutSeconds;
    if (method != HttpMethod::Get) spec.body = bodyData;
  }
  // Tokens and keys travel only over verified TLS.
  spec.httpsOnly = true;
  for (const auto& header : headers) {
    // Replaces a header of the same name, such as a Content-Type set by the form helper, instead
    // of sending it twice. Names must match in case.
    std::erase_if(spec.headers, [&header](const auto& existing) { return existing.first == header.first; });
    spec.headers.push_back(header);
  }
  return spec;
}

void GoogleAPIRequest::send(std::shared_ptr<GoogleAPIRequest> followupRequest) {
  std::shared_ptr<HttpRequest> reply = HttpClient::shared().send(httpOptions());
  GoogleAPIController* host = Game::current() ? GoogleAPIController::Instance() : nullptr;
  // With no running game there is no host for a routine, so the callback runs before send returns.
  if (!host) {
    HttpClient::shared().finish(*reply);
    classify(*reply, std::move(followupRequest));
    return;
  }
  // The routine keeps its own copy of this request, so a caller may drop it at once.
  host->startRoutine(
      awaitReply(std::move(reply), std::make_shared<const GoogleAPIRequest>(*this), std::move(followupRequest)));
}

void GoogleAPIRequest::classify(const HttpRequest& reply, std::shared_ptr<GoogleAPIRequest> followupRequest) const {
  const std::string text = reply.text();
  if (reply.isNetworkError() || reply.isHttpError()) {
    const std::string error =
        reply.isNetworkError() ? reply.error() : "HTTP error " + std::to_string(reply.responseCode());
    Log::error(SecretRedaction::redact("[GoogleAPIController] Error: " + error + ", Text: " + text));
    // A network failure passes on the transport error, an HTTP failure the server's own text.
    if (callback) callback(reply.isNetworkError() ? error : text, false, std::move(followupRequest));
    return;
  }
  if (isErrorObject(text)) {
    Log::error(SecretRedaction::redact("[GoogleAPIController] Error: \n" + text));
    if (callback) callback(text, false, std::move(followupRequest));
    return;
  }
  Log::info(logResponse ? SecretRedaction::redact("[GoogleAPIController] Data: " + text)
                        : std::string("[GoogleAPIController] Data: (token reply, not logged)"));
  if (callback) callback(text, true, std::move(followupRequest));
}

}  // namespace carom
