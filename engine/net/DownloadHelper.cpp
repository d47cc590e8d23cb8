/*
 * Fetches a URL over HTTP in a routine run by a host component, optionally decodes the body as a
 * texture or an asset bundle, and reports through callbacks. Both `download` overloads end in
 * `doDownload`, which sends the request, waits, converts the body and then calls either the error
 * or the completion action. The connection check follows the same send and wait path but looks
 * only at whether the request succeeded.
 */
#include "engine/net/DownloadHelper.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/config/EnvironmentController.h"
#include "engine/logging/KDebug.h"
#include "platform/core/Component.h"
#include "platform/net/HttpClient.h"

namespace carom {
namespace {

// Cancels the exchange when the routine ends early (host destroyed or deactivated).
struct CancelUnlessDone {
  std::shared_ptr<HttpRequest> request;
  // Runs when the routine's frame is destroyed. After a normal finish the request is done and
  // nothing is cancelled.
  ~CancelUnlessDone() {
    if (request && !request->isDone()) request->cancel();
  }
};

// An empty result means success. A transport error takes precedence over the status, and any code
// other than 200 is an error, including 204 or 206.
std::string errorTextOf(const HttpRequest& request) {
  if (!request.error().empty()) return request.error();
  if (request.responseCode() != 200) return fmt::format("HTTP error {}", request.responseCode());
  return {};
}

// Like every other fetch of the game, only https: a plain address or redirect is refused.
HttpRequestOptions secureGet(const std::string& url, long timeoutSeconds) {
  HttpRequestOptions options = HttpRequestOptions::get(url, timeoutSeconds);
  options.httpsOnly = true;
  return options;
}

}  // namespace

// Log lines and error messages use this form, while the request itself gets the full URL.
// "pack.bin?v=2#top" becomes "pack.bin"; without either mark the whole text is kept.
std::string DownloadHelper::withoutQuery(std::string_view url) {
  return std::string(url.substr(0, url.find_first_of("?#")));
}

// Under the default rounding mode ties go to the even number: 0.5 gives 0, 1.5 and 2.5 both give
// 2. NaN and infinity give 0, which `doDownload` replaces with the default timeout.
long DownloadHelper::wholeSeconds(float timeout) {
  if (!std::isfinite(timeout)) return 0;
  return static_cast<long>(std::nearbyint(timeout));
}

void DownloadHelper::download(Component& host, std::string url, CompletionAction completionAction,
                              ErrorAction errorAction, std::string downloadID, DownloadType downloadType) {
  download(host, std::move(url), std::move(completionAction), std::move(errorAction), std::move(downloadID),
           kDefaultTimeout, downloadType);
}

void DownloadHelper::download(Component& host, std::string url, CompletionAction completionAction,
                              ErrorAction errorAction, std::string downloadID, float timeout,
                              DownloadType downloadType) {
  host.startRoutine(doDownload(std::move(url), std::move(completionAction), std::move(errorAction),
                               std::move(downloadID), timeout, downloadType));
}

void DownloadHelper::checkInternetConnection(Component& host, std::function<void()> successAction,
                                             std::function<void()> failureAction) {
  host.startRoutine(doInternetCheck(EnvironmentController::instance().stringForKey(kInternetCheckKey),
                                    std::move(successAction), std::move(failureAction)));
}

// The parameters are taken by value because the routine outlives the call that starts it;
// references could dangle after the first wait.
Routine DownloadHelper::doDownload(std::string url, CompletionAction completionAction, ErrorAction errorAction,
                                   std::string downloadID, float timeout, DownloadType downloadType) {
  long seconds = wholeSeconds(timeout);
  // Tested after rounding, so 0.4 falls back to the default while 0.6 becomes one second.
  if (seconds <= 0) {
    KDebug::LogError(fmt::format(
        "[DownloadHelper] timeout variable needs to be >= 1 but was passed '{0}'. Setting to the default timeout "
        "value of '{1}'.",
        timeout, static_cast<long>(kDefaultTimeout)));
    seconds = static_cast<long>(kDefaultTimeout);
  }
  const std::string shownUrl = withoutQuery(url);
  KDebug::Log("[DownloadHelper] Loading URL: " + shownUrl);
  // The guard has to exist before the wait, since that is where the routine can be dropped with
  // the exchange still open.
  CancelUnlessDone guard{HttpClient::shared().send(secureGet(url, seconds))};
  co_await waitFor(guard.request);

  FinishedDownload finished{downloadType, guard.request, std::nullopt, nullptr};
  std::string error = errorTextOf(*guard.request);
  if (error.empty() && downloadType == DownloadType::Texture) {
    finished.texture = DownloadedTexture::decode(guard.request->bytes());
    // A body that cannot be decoded joins the error path below, so that message can show response
    // code 200.
    if (!finished.texture) error = "the body is not an image";
  } else if (error.empty() && downloadType == DownloadType::AssetBundle) {
    const std::vector<std::uint8_t>& body = guard.request->bytes();
    finished.assetBundle = ContentBundle::readPacked(shownUrl, body, error);
  }
  if (!error.empty()) {
    const std::string message =
        fmt::format("[DownloadHelper] Got error loading URL: {0} - responseCode: {1} - error: {2}", shownUrl,
                    guard.request->responseCode(), error);
    KDebug::LogError(message);
    // The ID is handed back unchanged, letting a caller with several downloads tell them apart.
    // The return keeps the completion action from running as well.
    if (errorAction) errorAction(downloadID, message);
    co_return;
  }
  KDebug::Log(fmt::format("[DownloadHelper] Loaded bytes: {}", guard.request->bytes().size()));
  if (completionAction) completionAction(downloadID, finished);
}

Routine DownloadHelper::doInternetCheck(std::string url, std::function<void()> successAction,
                                        std::function<void()> failureAction) {
  // Without an address the check reports failure at once and sends nothing.
  if (url.empty()) {
    if (failureAction) failureAction();
    co_return;
  }
  CancelUnlessDone guard{HttpClient::shared().send(secureGet(url, static_cast<long>(kInternetCheckTimeout)))};
  co_await waitFor(guard.request);
  // The body is ignored; only an error-free 200 counts as reachable.
  const bool reachable = errorTextOf(*guard.request).empty();
  if (reachable && successAction) successAction();
  if (!reachable && failureAction) failureAction();
}

}  // namespace carom
