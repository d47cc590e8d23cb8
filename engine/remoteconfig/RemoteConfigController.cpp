/*
 * Fetches remote configuration and turns the values the service holds into command lines for
 * CommandDispatch. bootstrap connects the environment's lookups to the service, registers a fetch
 * listener and starts the first fetch. Results reach ApplyRemoteConfig, but commands wait for
 * bootChainCompleted: bootChainDidComplete processes whatever is held by then, and later remote
 * results are processed as they arrive. processRemoteCommands collects keys through handleKey,
 * sorts them and runs their lines as one batch. A static flag and a stored preference record that
 * a value mentioned IsInChina.
 */
#include "engine/remoteconfig/RemoteConfigController.h"

#include <algorithm>
#include <utility>

#include "engine/commands/CommandDispatch.h"
#include "engine/config/EnvironmentController.h"
#include "engine/logging/KDebug.h"
#include "engine/notifications/NotificationServer.h"
#include "engine/remoteconfig/RemoteConfigCommands.h"
#include "engine/text/AsciiCase.h"
#include "platform/app/Application.h"
#include "platform/device/Preferences.h"
#include "platform/device/SystemInfo.h"
#include "platform/services/LocalRemoteConfigService.h"

namespace carom {
namespace {

void postWhilePlaying(const char* name) {
  if (Application::isPlaying()) NotificationServer::instance().postNotification(name);
}

}  // namespace

RemoteConfigService& RemoteConfigController::service() const {
  return service_ ? *service_ : LocalRemoteConfigService::shared();
}

bool RemoteConfigController::HasReceivedIsInChinaAnyBoot() {
  return Preferences::device().getInt(kHeardIsInChinaKey, 0) != 0;
}

void RemoteConfigController::setHasReceivedIsInChinaAnyBoot(bool received) {
  Preferences::device().setInt(kHeardIsInChinaKey, received ? 1 : 0);
}

// The flag is cleared before fetching so that results arriving during boot only log and leave the
// processing to bootChainDidComplete. The listener is in place before fetch, so a result delivered
// inside that call is not missed.
void RemoteConfigController::bootstrap() {
  KDebug::LogFern("[RemoteConfigController] booting up");
  bootChainCompleted = false;
  connectEnvironment();
  // An id of 0 means no listener yet; a second boot keeps the one it has instead of applying each
  // result twice.
  if (fetchListener_ == 0) {
    fetchListener_ = service().addFetchCompleted([this](const RemoteConfigResponse& r) { ApplyRemoteConfig(r); });
  }
  fetch();
  // A second boot keeps the first registration (the bus refuses the second with a log line).
  if (NotificationSubscription booted = NotificationServer::instance().subscribe(
          gameObject(), "BootstrapDidCompleteNotification", [this] { bootChainDidComplete(); });
      booted.active()) {
    // Moved only when active: assigning the inactive result of a refused second subscription would
    // replace the first one held here.
    bootChainDone_ = std::move(booted);
  }
}

void RemoteConfigController::fetch() {
  RemoteConfigService& remote = service();
  // Set before each fetch, so a changed address is used by the next one.
  if (auto* local = dynamic_cast<LocalRemoteConfigService*>(&remote)) {
    local->setSourceUrl(EnvironmentController::instance().stringForKey(kSourceUrlKey));
  }
  const std::string marketplace =
      AsciiCase::toLower(EnvironmentController::instance().stringForKey("marketplaceForLinking", "unknown"));
  remote.fetch({{"marketplace", marketplace}});
}

void RemoteConfigController::bootChainDidComplete() {
  bootChainCompleted = true;
  processRemoteCommands();
}

void RemoteConfigController::ApplyRemoteConfig(const RemoteConfigResponse& configResponse) {
  switch (configResponse.origin) {
    case RemoteConfigOrigin::Remote:
      KDebug::Log("[RemoteConfigController] New settings loaded this session; update values accordingly.");
      if (bootChainCompleted) processRemoteCommands();
      break;
    case RemoteConfigOrigin::Cached:
      KDebug::Log("[RemoteConfigController] No settings loaded this session; using cached values from a previous session.");
      break;
    case RemoteConfigOrigin::Default:
      KDebug::Log("[RemoteConfigController] No settings loaded this session; using default values.");
      break;
  }
}

void RemoteConfigController::handleKey(const std::string& key) {
  if (RemoteConfigCommands::shouldHandleKey(key)) {
    remoteCommandKeys.push_back(key);
  } else {
    KDebug::LogFern("RemoteConfigController] unhandled remote key: " + key);
  }
}

void RemoteConfigController::processRemoteCommands() {
  postWhilePlaying("RemoteConfigWillUpdate");
  RemoteConfigService& remote = service();
  // handleKey appends, so without this the keys of an earlier pass would run again.
  remoteCommandKeys.clear();
  const std::vector<std::string> keys = remote.keys();
  KDebug::LogFern("[RemoteConfigController] processRemoteCommands. keycount:" + std::to_string(keys.size()));
  for (const std::string& key : keys) handleKey(key);
  if (remoteCommandKeys.empty()) return;

  // Ordinal order: every device applies conflicting lines the same way.
  std::sort(remoteCommandKeys.begin(), remoteCommandKeys.end());
  std::vector<std::string> lines;
  bool heardIsInChina = false;
  for (const std::string& key : remoteCommandKeys) {
    const std::optional<std::string> value = remote.stringValue(key);
    // The raw value is searched, case-sensitively and anywhere in the text, before it is broken
    // into lines.
    if (value && value->find("IsInChina") != std::string::npos) heardIsInChina = true;
    for (std::string& line : RemoteConfigCommands::breakdownCommand(value)) lines.push_back(std::move(line));
  }
  CommandDispatch::dispatcher().runCommands(lines);
  // Recorded after the batch, so commands running in it still get the earlier answer.
  if (heardIsInChina) {
    HasReceivedIsInChinaThisBoot = true;
    setHasReceivedIsInChinaAnyBoot(true);
  }
  postWhilePlaying("RemoteConfigDidUpdate");
}

void RemoteConfigController::connectEnvironment() {
  EnvironmentController& environment = EnvironmentController::instance();
  RemoteConfigService* remote = &service();
  // These lookups keep the service pointer taken now, so setService has to come before bootstrap,
  // and the service has to outlive their use.
  environment.setRemoteValueSource([remote](std::string_view key) -> std::optional<std::string> {
    // A key without a string value gives an empty string, while an unknown key gives nothing, so
    // the caller can tell them apart.
    if (!remote->hasKey(key)) return std::nullopt;
    return remote->stringValue(key).value_or("");
  });
  RegionalModeInputs inputs;
  inputs.remoteOverrideThisRun = [] { return HasReceivedIsInChinaThisBoot; };
  inputs.remoteOverrideRemembered = [] { return HasReceivedIsInChinaAnyBoot(); };
  inputs.findRemoteLineContaining = [remote](std::string_view text) {
    return RemoteConfigCommands::findCommandThatContains(*remote, text);
  };
  inputs.runCommand = [](const std::string& line) { CommandDispatch::dispatcher().runCommand(line); };
  // Only a Chinese system language matters to the test; the device reports ISO codes.
  inputs.systemLanguage = [] { return SystemInfo::systemLanguage() == "zh" ? std::string("Chinese") : std::string(); };
  environment.setRegionalModeInputs(std::move(inputs));
}

void RemoteConfigController::update() { service().poll(); }

void RemoteConfigController::onApplicationPause(bool paused) {
  if (!paused && bootChainCompleted) fetch();
}

void RemoteConfigController::onDestroy() {
  // The listener captures this, so it must be removed before the controller is gone.
  if (fetchListener_ != 0) service().removeFetchCompleted(fetchListener_);
  EnvironmentController::instance().setRemoteValueSource({});
}

}  // namespace carom
