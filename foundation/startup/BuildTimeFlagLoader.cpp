/*
 * Merges two flag sources into the key store in a fixed order and calls the completion on every
 * path. The did-boot key in that same store is the guard against a second run. copyFlags() does
 * the same work for both sources, and the texts it returns serve only the log line.
 */
#include "foundation/startup/BuildTimeFlagLoader.h"

#include <algorithm>

#include "engine/buildflags/BuildTimeConfig.h"
#include "engine/config/EnvironmentController.h"
#include "engine/files/SystemHelper.h"
#include "engine/logging/KDebug.h"
#include "engine/notifications/NotificationServer.h"
#include "engine/text/AsciiCase.h"
#include "platform/app/Application.h"
#include "platform/device/Preferences.h"
#include "platform/log/Log.h"

namespace carom {
namespace {

// Only "yes", in any letter case, turns logging on; every other value turns it off.
void applyLogging(const std::string& value) {
  if (AsciiCase::toLower(value) == "yes") {
    Log::info("[BuildTimeFlagLoader] Setting Verbose Logging.");
    KDebug::SetLogLevel(KDebug::LogLevel::All);
  } else {
    Log::info("[BuildTimeFlagLoader] Setting No Logging.");
    KDebug::SetLogLevel(KDebug::LogLevel::None);
  }
}

}  // namespace

void BuildTimeFlagLoader::bootstrap(BootCompletion completion) {
  EnvironmentController& environment = EnvironmentController::instance();
  if (environment.boolForKey(kDidBootKey, false)) {
    KDebug::LogBlue("[BuildTimeFlagLoader] Already booted, bailing");
    completion();
    return;
  }
  // Set before the template check, so a run without a template also counts as booted and is not
  // repeated.
  environment.addEnvironmentValueForKey(std::string("YES"), kDidBootKey);
  if (buildTimeConfigTemplate == nullptr) {
    KDebug::LogError("[BuildTimeFlagLoader] No Build Time Config Template");
    completion();
    return;
  }
  // The command line's flags come last, so a player or tester can set a key for one run.
  const std::vector<std::string> fromBuild = copyFlags(*buildTimeConfigTemplate);
  const std::vector<std::string> fromCommandLine = copyFlags(BuildTimeConfig::runTime());
  std::string flags = SystemHelper::listToString(fromBuild, ", ");
  if (!fromCommandLine.empty()) {
    // With a = 1 from the build and b = 2 from the command line the text is "a = 1; from the
    // command line: b = 2"; without build flags the "; " is left out.
    flags += (fromBuild.empty() ? "" : "; ") + std::string("from the command line: ") +
             SystemHelper::listToString(fromCommandLine, ", ");
  }
  // Once, whatever the log level: what took effect for this run.
  if (!flags.empty()) Log::info("[BuildTimeFlagLoader] Configuration flags: " + flags);
  if (Application::isPlaying()) NotificationServer::instance().postNotification(kFlagsAddedNotification);
  Preferences& device = Preferences::device();
  // The first boot stores 0 + 1 = 1; the early returns above leave the counter alone.
  device.setInt(kBootCounterKey, device.getInt(kBootCounterKey, 0) + 1);
  completion();
}

std::vector<std::string> BuildTimeFlagLoader::copyFlags(const BuildTimeConfig& config) const {
  EnvironmentController& environment = EnvironmentController::instance();
  std::vector<std::string> copied;
  for (const std::string& flag : config.allFlags()) {
    const std::string value = config.argStringForFlag(flag);
    if (value.empty()) continue;
    // Drops the flag's first character, so "-abc" becomes the key "abc".
    const std::string key = flag.substr(1);
    // A repeated flag reads its first value: name it once.
    const std::string entry = key + " = " + value;
    if (std::ranges::find(copied, entry) != copied.end()) continue;
    // The log level changes during the copy, and the flag is still stored like the others.
    if (AsciiCase::toLower(key) == "verboselogging") applyLogging(value);
    environment.addEnvironmentValueForKey(value, key);
    copied.push_back(entry);
  }
  return copied;
}

}  // namespace carom
