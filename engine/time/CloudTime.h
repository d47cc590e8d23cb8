#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "engine/boot/BootableComponent.h"
#include "platform/core/Routine.h"
#include "platform/core/Signal.h"

namespace carom {

// Trusted UTC time the player cannot move with the device clock: the device's UTC clock plus an
// offset from SNTP servers (a https request as the last resort), kept in the device preference
// "ntpTimeOffset" so it is usable before the first answer. A monitor routine takes in new offsets
// and watches the device clock for jumps. Each SNTP attempt runs on its own thread and hands its
// result back under a lock; everything else runs on the main thread.
class CloudTime : public BootableComponent {
 public:
  static constexpr int kServerCount = 3;
  static constexpr std::uint16_t kDefaultNtpPort = 123;
  static constexpr long kWebTimeoutSeconds = 15;

  // Fires after a new offset was taken in while trusted time was not ready.
  static inline Signal<> CloudTimeWentOnlineDelegate;
  // Fires when a device-clock jump takes trusted time offline.
  static inline Signal<> CloudTimeWentOfflineDelegate;
  // Fires when a new offset moved by more than the cheating threshold, or the clock was set back.
  static inline Signal<> CloudTimeManipulatedDelegate;

  // The scene's component, or a new object "CloudTime" holding one (never booted, never ready).
  static CloudTime* instance();
  // Device UTC now (DeviceClock) plus the offset in use; never blocks.
  static std::chrono::system_clock::time_point UtcTime();
  // True when a network offset was taken in since trusted time last went offline; asking when it
  // is not may start a new attempt.
  static bool IsReady();
  // The app came back: the away check, then a new monitor.
  static void ReturnFromBackground();
  static std::chrono::system_clock::time_point epoc() { return {}; }

  void bootstrap(BootCompletion complete) override;

  void checkCloudTime();
  void UpdateNetworkTimeOffset();
  void NtpOrHttpsTimeRequestSucceeded(double networkUnixSeconds);
  void NtpOrHttpsTimeRequestFailed();
  void checkForTimeManipulation(int thresholdToTestAgainst);
  void SetCloudTimeOffline();
  static int CooldownGetValue();
  static void CooldownIncrement();
  static void CooldownReset();
  static double systemUnixTimestamp();
  void updateRollingSystemTime();

  // Settings read in bootstrap, public for the tools and tests that inspect them.
  std::array<std::string, kServerCount> CloudTimeNTPServerList;
  std::string CloudTimeHTTPFallbackEndpoint;
  int cheatingThreshold = 1200;
  int runtimeManipulationThreshold = 60;
  int awayManipulationThreshold = 600;
  std::uint16_t ntpPort = kDefaultNtpPort;

  int tryCount = 0;
  double ntpTimeOffset = 0;
  double rollingSystemTimestamp = 0;
  double maxRollingSystemTimestamp = 0;
  double timestampCache = 0;
  std::string ntpServerAddress;
  bool hasBooted = false;

  // The SNTP send and receive timeout (tests shorten it). The device clock is DeviceClock's.
  static inline int ntpTimeoutMilliseconds = 6000;
  // Forgets the class-wide state (tests).
  static void resetClassState();

 protected:
  void awake() override;
  void onDestroy() override;
  void onApplicationFocus(bool focused) override;

 private:
  void MakeNtpRequest(std::string server, std::uint16_t port);
  Routine MakeHttpsTimeRequest();
  Routine MonitorCloudTime();
  void takeInPendingOffset();
  void startMonitor();
  void joinSocketThread();
  static void publishOffset(double offset);

  static inline std::recursive_mutex isReadyLocker;
  static inline std::mutex cooldownLocker;
  static inline std::mutex ntpTimeOffsetThreadedLocker;
  static inline bool timeIsReady = false;
  static inline bool isCurrentlyChecking = false;
  static inline double retryCooldown = 0;
  static inline int fibonacciCooldownOne = 1;
  static inline int fibonacciCooldownTwo = 1;
  static inline std::optional<double> ntpTimeOffsetThreaded;

  std::thread socketThread;
  // Offline every attempt fails: the first failure is an error, the rest only verbose lines until
  // an answer comes.
  std::atomic<bool> ntpFailureReported{false};
  RoutineHandle monitorRoutine;
};

}  // namespace carom
