#pragma once

#include <string>
#include <vector>

#include "engine/notifications/NotificationSubscription.h"
#include "platform/core/Component.h"
#include "platform/services/RemoteConfigService.h"

namespace carom {

// Applies remote configuration: starts a fetch while the boot chain runs, runs the held values'
// configuration lines once the chain has completed, and again after every later fetch that brings
// remote values (one is started when the app resumes). Lines run between "RemoteConfigWillUpdate"
// and "RemoteConfigDidUpdate".
class RemoteConfigController : public Component {
 public:
  // The key naming an https address to fetch from (set with "setExternalURL" or a build flag).
  static constexpr const char* kSourceUrlKey = "remoteConfigURL";
  static constexpr const char* kHeardIsInChinaKey = "rcc_heriic";

  void bootstrap();
  void bootChainDidComplete();
  void ApplyRemoteConfig(const RemoteConfigResponse& configResponse);
  // Starts a fetch with the app attributes.
  void fetch();
  void processRemoteCommands();
  void handleKey(const std::string& key);

  // The service used; scene data, the process's local service unless set.
  void setService(RemoteConfigService* service) { service_ = service; }
  RemoteConfigService& service() const;

  // Whether applied lines contained "IsInChina" in this process / in any run.
  static inline bool HasReceivedIsInChinaThisBoot = false;
  static bool HasReceivedIsInChinaAnyBoot();
  static void setHasReceivedIsInChinaAnyBoot(bool received);

  std::vector<std::string> remoteCommandKeys;
  bool bootChainCompleted = false;

 protected:
  void update() override;
  void onApplicationPause(bool paused) override;
  void onDestroy() override;

 private:
  // Lets the key store read remote values and the China-mode test reach remote lines.
  void connectEnvironment();

  RemoteConfigService* service_ = nullptr;
  RemoteConfigService::ListenerId fetchListener_ = 0;
  NotificationSubscription bootChainDone_;
};

}  // namespace carom
