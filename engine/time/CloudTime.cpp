/*
 * Keeps UTC time as the device clock plus an offset learned from the network. bootstrap loads the
 * saved offset and starts the monitor routine, which about once a second takes in a pending
 * offset, asks checkCloudTime for a new attempt if one is due, and looks for clock jumps. An
 * attempt runs on socketThread or, as a web request, in a routine; success only parks its offset,
 * and the monitor later applies and saves it and emits the signals. Where locks are nested, the
 * order is offset, ready, cooldown.
 */
#include "engine/time/CloudTime.h"

#include <fmt/format.h>

#include <atomic>
#include <cmath>

#include "engine/config/EnvironmentController.h"
#include "engine/config/MathExtensions.h"
#include "engine/logging/KDebug.h"
#include "engine/text/StringExtensions.h"
#include "engine/time/SntpPacket.h"
#include "platform/core/DeviceClock.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "platform/core/Ref.h"
#include "platform/device/Preferences.h"
#include "platform/log/Log.h"
#include "platform/net/HttpClient.h"
#include "platform/net/LoopbackOnly.h"
#include "platform/net/UdpExchange.h"

namespace carom {
namespace {

constexpr const char* kOffsetPreference = "ntpTimeOffset";
// Offsets beyond this many seconds (about 126 years) leave the clock's range.
constexpr double kLargestOffset = 4.0e9;

// Atomic so that UtcTime can read it without a lock; relaxed order is enough because no other data
// is handed over through it.
std::atomic<double> offsetInUse{0.0};
Ref<CloudTime> sharedInstance;

struct DefaultHandlers {
  DefaultHandlers() {
    CloudTime::CloudTimeWentOnlineDelegate.connect([] { KDebug::LogGreen("[CloudTime] CloudTime is online."); });
    CloudTime::CloudTimeWentOfflineDelegate.connect(
        [] { KDebug::LogRed("[CloudTime] Unreliable time detected, going offline."); });
    CloudTime::CloudTimeManipulatedDelegate.connect([] { KDebug::LogRed("[CloudTime] Cheating threashold met."); });
  }
};

// A function-local static is built once, so several components waking up do not connect the log
// handlers twice.
void connectDefaultHandlersOnce() { static DefaultHandlers handlers; }

std::string configuredName(const std::string& key, bool regional) {
  return EnvironmentController::instance().stringForKey(regional ? key + "_China" : key);
}

// Plain http to a loopback peer: the game's own backend on this machine, where no network lies
// between the two.
bool isLoopbackHttp(const std::string& endpoint) {
  constexpr std::string_view kScheme = "http://";
  if (!endpoint.starts_with(kScheme)) return false;
  std::string_view rest = std::string_view(endpoint).substr(kScheme.size());
  // In "[::1]:8080" the bracket closes at index 4, so three characters are taken, "::1"; cutting
  // at the first colon would break such an address.
  if (rest.starts_with("[")) return LoopbackOnly::isLoopbackHost(rest.substr(1, rest.find(']') - 1));
  return LoopbackOnly::isLoopbackHost(rest.substr(0, rest.find_first_of(":/?")));
}

}  // namespace

CloudTime* CloudTime::instance() {
  if (CloudTime* held = sharedInstance.get()) return held;
  CloudTime* found = findObjectOfType<CloudTime>(true);
  if (!found) {
    GameObject* holder = GameObject::create("CloudTime");
    holder->dontDestroyOnLoad();
    found = holder->addComponent<CloudTime>();
  }
  sharedInstance = Ref<CloudTime>(found);
  return found;
}

void CloudTime::awake() {
  connectDefaultHandlersOnce();
  if (!sharedInstance) sharedInstance = Ref<CloudTime>(this);
}

void CloudTime::onDestroy() {
  stopRoutine(monitorRoutine);
  // Joined before isReadyLocker is taken: a failing attempt needs that lock to finish, so holding
  // it here would deadlock. The wait can last as long as the exchange still running.
  joinSocketThread();
  // An attempt that ends with its component must not hold off the next one's attempts.
  std::lock_guard lock(isReadyLocker);
  isCurrentlyChecking = false;
}

std::chrono::system_clock::time_point CloudTime::UtcTime() {
  const double offset = offsetInUse.load(std::memory_order_relaxed);
  const auto now = DeviceClock::utcNow();
  // The negated test also catches a NaN offset, and it keeps the cast below from overflowing the
  // clock's duration.
  if (!(std::fabs(offset) < kLargestOffset)) {
    Log::error(fmt::format(
        "[CloudTime] utcTimeWithOffset() failed with exception: the offset {} s leaves the date range", offset));
    return epoc();
  }
  return now + std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::duration<double>(offset));
}

double CloudTime::systemUnixTimestamp() {
  return std::chrono::duration<double>(DeviceClock::utcNow().time_since_epoch()).count();
}

void CloudTime::publishOffset(double offset) { offsetInUse.store(offset, std::memory_order_relaxed); }

void CloudTime::resetClassState() {
  // The same lock order as in takeInPendingOffset; a different one could deadlock the two against
  // each other.
  std::lock_guard offsetLock(ntpTimeOffsetThreadedLocker);
  std::lock_guard readyLock(isReadyLocker);
  std::lock_guard cooldownLock(cooldownLocker);
  timeIsReady = false;
  isCurrentlyChecking = false;
  retryCooldown = 0;
  fibonacciCooldownOne = fibonacciCooldownTwo = 1;
  ntpTimeOffsetThreaded.reset();
  publishOffset(0);
  sharedInstance = nullptr;
}

bool CloudTime::IsReady() {
  CloudTime* self = instance();
  if (!self->hasBooted) return false;
  // checkCloudTime takes this lock again on the same thread, which works only because the mutex is
  // recursive.
  std::lock_guard lock(isReadyLocker);
  if (timeIsReady) return true;
  self->checkCloudTime();
  return false;
}

void CloudTime::ReturnFromBackground() {
  CloudTime* self = instance();
  // The away check comes first and moves the reference time to now, so the monitor's tighter limit
  // does not measure the time spent away. With the default limits, 300 seconds away passes here
  // (600) but would fail there (60).
  self->checkForTimeManipulation(self->awayManipulationThreshold);
  self->startMonitor();
}

void CloudTime::bootstrap(BootCompletion complete) {
  KDebug::Log("[CloudTime] Starting CloudTime");
  EnvironmentController& config = EnvironmentController::instance();
  const bool regional = config.isInChina();
  for (int i = 0; i < kServerCount; ++i) {
    CloudTimeNTPServerList[i] = configuredName("CloudTimeNTPServer" + std::to_string(i + 1), regional);
  }
  CloudTimeHTTPFallbackEndpoint = configuredName("CloudTimeHTTPFallbackEndpoint", regional);
  cheatingThreshold = config.intForKey("CloudTimeCheatingThreshold", cheatingThreshold);
  runtimeManipulationThreshold =
      config.intForKey("CloudTimeRuntimeManipulationThreshold", runtimeManipulationThreshold);
  awayManipulationThreshold = config.intForKey("CloudTimeAwayManipulationThreshold", awayManipulationThreshold);
  const int port = config.intForKey("CloudTimeNTPPort", kDefaultNtpPort);
  // A port out of range falls back to the default, since the narrowing cast would wrap it: 70000
  // would become 4464.
  ntpPort = port > 0 && port <= 65535 ? static_cast<std::uint16_t>(port) : kDefaultNtpPort;

  ntpTimeOffset =
      MathExtensions::parseDouble(std::string_view(Preferences::device().getString(kOffsetPreference, "0")), 0.0);
  if (!std::isfinite(ntpTimeOffset)) ntpTimeOffset = 0;
  publishOffset(ntpTimeOffset);
  // Zero makes the first check step to -1, which starts a round at the last server in the list.
  tryCount = 0;
  {
    std::lock_guard lock(isReadyLocker);
    retryCooldown = systemUnixTimestamp();
  }
  // The first clock check measures from now, not from the epoch.
  timestampCache = systemUnixTimestamp();
  updateRollingSystemTime();
  // Set before the monitor starts, as checkCloudTime does nothing until it is true.
  hasBooted = true;
  startMonitor();
  complete();
}

void CloudTime::checkCloudTime() {
  std::lock_guard lock(isReadyLocker);
  // Keeps attempts to one at a time. After a success the checking flag stays set until the monitor
  // has taken the offset in.
  if (timeIsReady || isCurrentlyChecking) return;
  if (!hasBooted) return;
  const double now = systemUnixTimestamp();
  if (retryCooldown > now) {
    KDebug::Log(
        fmt::format("[CloudTime] CloudTime retry is on cooldown, we'll try again in {} seconds.", retryCooldown - now));
    return;
  }
  timeIsReady = false;
  isCurrentlyChecking = true;
  KDebug::Log("[CloudTime] Fetching time");
  // Counts down through a round: 3, 2 and 1 pick servers at index 2, 1 and 0, then 0 picks the web
  // request. The next step gives -1, which is set back to 3.
  tryCount -= 1;
  if (tryCount == 0) {
    startRoutine(MakeHttpsTimeRequest());
    return;
  }
  if (tryCount < 0) tryCount = kServerCount;
  UpdateNetworkTimeOffset();
}

void CloudTime::UpdateNetworkTimeOffset() {
  // Needs tryCount between 1 and kServerCount, as checkCloudTime leaves it on this path.
  ntpServerAddress = CloudTimeNTPServerList[tryCount - 1];
  // Assigning over a std::thread that is still joinable ends the program, so the previous one is
  // joined first. The new thread gets its own copies of address and port.
  joinSocketThread();
  socketThread = std::thread(&CloudTime::MakeNtpRequest, this, ntpServerAddress, ntpPort);
}

void CloudTime::joinSocketThread() {
  if (socketThread.joinable()) socketThread.join();
}

// Runs on socketThread and ends in exactly one of the two result functions, which do their own
// locking.
void CloudTime::MakeNtpRequest(std::string server, std::uint16_t port) {
  const std::uint64_t stamp = SntpPacket::newStamp();
  const SntpPacket::Bytes request = SntpPacket::request(stamp);
  const UdpReply reply = UdpExchange::exchange(server, port, request, SntpPacket::kSize, ntpTimeoutMilliseconds);
  std::string error = reply.error;
  if (reply.ok()) {
    const SntpPacket::Reading reading = SntpPacket::read(reply.bytes, stamp);
    if (reading.unixMilliseconds) {
      NtpOrHttpsTimeRequestSucceeded(static_cast<double>(*reading.unixMilliseconds) / 1000.0);
      return;
    }
    error = reading.error;
  }
  const std::string failure = "[CloudTime] NtpImpl() failed with exception: " + error;
  // exchange returns the earlier value, so only the first failure since the last success is logged
  // as an error.
  if (ntpFailureReported.exchange(true)) {
    KDebug::Log(failure);
  } else {
    Log::error(failure);
  }
  NtpOrHttpsTimeRequestFailed();
}

Routine CloudTime::MakeHttpsTimeRequest() {
  // A copy held by the coroutine, so it does not change while the routine is suspended.
  const std::string endpoint = CloudTimeHTTPFallbackEndpoint;
  if (endpoint.empty()) {
    KDebug::LogError("[CloudTime] Last resort URL is empty.");
    NtpOrHttpsTimeRequestFailed();
    co_return;
  }
  // Trusted time must come from an authenticated peer, or from our own backend on this machine.
  const bool https = StringExtensions::StartsWithFast(endpoint, "https://");
  if (!https && !isLoopbackHttp(endpoint)) {
    KDebug::LogError("[CloudTime] Last resort URL is not https, refusing it: " +
                     endpoint.substr(0, endpoint.find('?')));
    NtpOrHttpsTimeRequestFailed();
    co_return;
  }
  HttpRequestOptions options = HttpRequestOptions::get(endpoint, kWebTimeoutSeconds);
  options.httpsOnly = https;
  options.maxBodyBytes = 64;
  const std::shared_ptr<HttpRequest> request = HttpClient::shared().send(std::move(options));
  co_await waitFor(request);
  if (request->isNetworkError() || request->responseCode() != 200) {
    KDebug::LogError("[CloudTime] Last resort failed, the player is probably offline.");
    NtpOrHttpsTimeRequestFailed();
    co_return;
  }
  // The NaN fallback makes text that is no number fail the finite test below.
  const double seconds = MathExtensions::parseDouble(std::string_view(request->text()), std::nan(""));
  if (!std::isfinite(seconds) || seconds < 0) {
    KDebug::LogError("[CloudTime] Last resort answer is not a time.");
    NtpOrHttpsTimeRequestFailed();
    co_return;
  }
  NtpOrHttpsTimeRequestSucceeded(seconds);
}

void CloudTime::NtpOrHttpsTimeRequestSucceeded(double networkUnixSeconds) {
  ntpFailureReported = false;
  std::lock_guard lock(ntpTimeOffsetThreadedLocker);
  // Network minus device time: 1000.5 against 990.0 parks 10.5. Nothing is ready yet;
  // takeInPendingOffset does that on the main thread.
  ntpTimeOffsetThreaded = networkUnixSeconds - systemUnixTimestamp();
}

void CloudTime::NtpOrHttpsTimeRequestFailed() {
  std::lock_guard lock(isReadyLocker);
  // While a round still has sources left, the next one may be tried after two seconds. Once the
  // web request has failed too, the wait grows with each failed round: 2, 3, 5, then 8 seconds.
  if (tryCount != 0) {
    retryCooldown = systemUnixTimestamp() + 2;
  } else {
    std::lock_guard cooldown(cooldownLocker);
    retryCooldown = systemUnixTimestamp() + CooldownGetValue();
    CooldownIncrement();
  }
  timeIsReady = false;
  isCurrentlyChecking = false;
}

int CloudTime::CooldownGetValue() { return fibonacciCooldownOne + fibonacciCooldownTwo; }

void CloudTime::CooldownIncrement() {
  const int one = fibonacciCooldownOne;
  fibonacciCooldownOne = fibonacciCooldownTwo;
  fibonacciCooldownTwo = one + fibonacciCooldownTwo;
}

void CloudTime::CooldownReset() { fibonacciCooldownOne = fibonacciCooldownTwo = 1; }

void CloudTime::updateRollingSystemTime() {
  rollingSystemTimestamp = timestampCache;
  // The highest device time seen. Unlike the rolling time it does not follow the clock backwards,
  // so a clock set back still shows when the next offset arrives.
  maxRollingSystemTimestamp = std::max(maxRollingSystemTimestamp, timestampCache);
}

void CloudTime::startMonitor() {
  // One monitor at a time: a second one would double the checks.
  stopRoutine(monitorRoutine);
  monitorRoutine = startRoutine(MonitorCloudTime());
}

Routine CloudTime::MonitorCloudTime() {
  for (;;) {
    takeInPendingOffset();
    // The two half-second waits place the clock check midway between two rounds of taking in
    // offsets.
    co_await waitForSeconds(0.5f);
    checkForTimeManipulation(runtimeManipulationThreshold);
    co_await waitForSeconds(0.5f);
  }
}

void CloudTime::takeInPendingOffset() {
  bool wentOnline = false;
  bool cheated = false;
  {
    std::lock_guard offsetLock(ntpTimeOffsetThreadedLocker);
    if (ntpTimeOffsetThreaded) {
      const double offset = *ntpTimeOffsetThreaded;
      KDebug::Log(fmt::format("[CloudTime] new time offset: {}", offset));
      const double now = systemUnixTimestamp();
      // Either sign counts: the offset moved too far from the one in use, or the device clock now
      // lies too far below its peak. With the default limit of 1200, moving the clock an hour
      // ahead shifts the offset by 3600 and is caught by the first.
      cheated = std::fabs(static_cast<float>(ntpTimeOffset - offset)) > cheatingThreshold ||
                maxRollingSystemTimestamp > now + cheatingThreshold;
      ntpTimeOffset = offset;
      publishOffset(offset);
      // The peak is otherwise only raised, so one set-back clock would count again with each new
      // offset until the clock caught up.
      maxRollingSystemTimestamp = now;
      Preferences::device().setString(kOffsetPreference, fmt::format("{}", offset));
      updateRollingSystemTime();
      ntpTimeOffsetThreaded.reset();
      std::lock_guard readyLock(isReadyLocker);
      timeIsReady = true;
      isCurrentlyChecking = false;
      std::lock_guard cooldownLock(cooldownLocker);
      CooldownReset();
      wentOnline = true;
    }
  }
  // Emitted after the locks are released, because a handler that reached code taking the offset
  // lock, which is not recursive, would deadlock.
  if (wentOnline) CloudTimeWentOnlineDelegate.emit();
  if (cheated) CloudTimeManipulatedDelegate.emit();
  checkCloudTime();
}

void CloudTime::checkForTimeManipulation(int thresholdToTestAgainst) {
  const double now = systemUnixTimestamp();
  timestampCache = now;
  // Tests both directions: with a limit of 60 and a reference of 1000, 1061 and 939 go offline
  // while 1060 and 940 pass. A pause in checking longer than the limit counts like a jump.
  if (rollingSystemTimestamp + thresholdToTestAgainst < now || now < rollingSystemTimestamp - thresholdToTestAgainst) {
    SetCloudTimeOffline();
  }
  // The reference moves even after a jump, so the same jump is not reported again by the next
  // check.
  updateRollingSystemTime();
}

void CloudTime::SetCloudTimeOffline() {
  {
    std::lock_guard lock(isReadyLocker);
    timeIsReady = false;
    // Cooldowns are device-clock times, so after the clock was set back an old one could lie far
    // ahead; setting it to now lets the next check try at once. The offset in use stays as it is.
    retryCooldown = systemUnixTimestamp();
  }
  CloudTimeWentOfflineDelegate.emit();
}

void CloudTime::onApplicationFocus(bool focused) {
  if (focused) {
    // With a single monitor, regaining focus resumes the one that losing it stopped.
    if (hasBooted && monitorRoutine.isDone()) startMonitor();
    return;
  }
  stopRoutine(monitorRoutine);
  monitorRoutine = {};
  // Works from timestampCache, the time of the last check, and does not read the clock anew.
  updateRollingSystemTime();
}

}  // namespace carom
