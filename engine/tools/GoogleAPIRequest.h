#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/net/HttpRequest.h"

namespace carom {

// One call of a Google web API: built, sent over https only, classified and called back on the main
// thread. Inside a running game it waits as a routine of the controller; otherwise it blocks.
class GoogleAPIRequest {
 public:
  // The response text (or the error), whether it succeeded, and the follow-up request given to send.
  using Callback =
      std::function<void(const std::string& response, bool success, std::shared_ptr<GoogleAPIRequest> followup)>;

  GoogleAPIRequest(std::string url, Callback callback) : url(std::move(url)), callback(std::move(callback)) {}

  void send(std::shared_ptr<GoogleAPIRequest> followupRequest);
  // The platform request: a URL-encoded form for a POST with fields, else the raw body.
  HttpRequestOptions httpOptions() const;
  // Calls back with the outcome of a finished exchange; every log line has its secrets hidden.
  void classify(const HttpRequest& reply, std::shared_ptr<GoogleAPIRequest> followupRequest) const;

  std::string url;
  HttpMethod method = HttpMethod::Get;
  std::map<std::string, std::string> headers;
  std::vector<std::pair<std::string, std::string>> postFields;
  std::string bodyData;
  Callback callback;
  // Token replies are never written to the log, not even redacted.
  bool logResponse = true;
};

}  // namespace carom
