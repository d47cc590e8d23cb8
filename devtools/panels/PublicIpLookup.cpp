/*
 * Sends one GET request on construction and lets the owner poll for the outcome. A refused address
 * leaves request_ empty, which poll reports as a failure. A finished request is moved out of
 * request_, so the answer is given once and later polls return "Error"; the caller must keep it.
 */
#include "devtools/panels/PublicIpLookup.h"

#include "engine/config/EnvironmentController.h"
#include "engine/logging/KDebug.h"
#include "platform/net/HttpClient.h"
#include "platform/net/LoopbackOnly.h"

namespace carom {
namespace {

constexpr std::string_view kMarker = "Current IP Address: ";
constexpr std::string_view kBlanks = " \t\r\n";

}  // namespace

PublicIpLookup::PublicIpLookup() {
  const std::string url = EnvironmentController::instance().stringForKey(kUrlKey);
  if (!LoopbackOnly::isHttpsOrLoopbackHttp(url)) {
    KDebug::LogError("[CloudDetailsPanel] refusing the IP-echo address (only https, or http to this machine): " + url);
    return;
  }
  HttpRequestOptions options = HttpRequestOptions::get(url, kTimeoutSeconds);
  // Loopback http passes the check above too, so the flag is set only for an https address.
  options.httpsOnly = url.starts_with("https://");
  request_ = HttpClient::shared().send(std::move(options));
}

PublicIpLookup::~PublicIpLookup() {
  // A request still running when its owner goes away is cancelled.
  if (request_ && !request_->isDone()) request_->cancel();
}

std::optional<std::string> PublicIpLookup::poll() {
  if (!request_) return kFailed;
  if (!request_->isDone()) return std::nullopt;
  const std::shared_ptr<HttpRequest> finished = std::move(request_);
  if (finished->isNetworkError() || finished->isHttpError()) return kFailed;
  // A page without the marker becomes "Error", but a marker followed only by blanks gives an empty
  // string.
  return addressInPage(finished->text()).value_or(kFailed);
}

std::optional<std::string> PublicIpLookup::addressInPage(std::string_view page) {
  const std::size_t marker = page.find(kMarker);
  if (marker == std::string_view::npos) return std::nullopt;
  std::string_view address = page.substr(marker + kMarker.size());
  // Without a '<', find returns npos and substr keeps the rest of the page.
  address = address.substr(0, address.find('<'));
  const std::size_t first = address.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return std::string();
  return std::string(address.substr(first, address.find_last_not_of(kBlanks) - first + 1));
}

}  // namespace carom
