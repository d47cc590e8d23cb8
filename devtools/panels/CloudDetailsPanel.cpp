/*
 * Writes one block of text about the build and its online services, and fills in the public
 * address once a look-up has finished. RefreshDisplay is the hub: an empty address starts a
 * look-up and shows a placeholder, update polls it, and the answer goes back through
 * RefreshDisplay, which rebuilds the whole text. The owned look-up pointer doubles as the flag
 * that one is running.
 */
#include "devtools/panels/CloudDetailsPanel.h"

#include <fmt/format.h>

#include "devtools/panels/PublicIpLookup.h"
#include "engine/config/EnvironmentController.h"
#include "engine/config/EnvironmentMarketplace.h"
#include "engine/time/CloudTime.h"
#include "platform/canvas/Text.h"
#include "platform/device/RuntimePlatform.h"
#include "services/analytics/EngineAnalyticsProvider.h"
#include "services/backend/AuthenticationType.h"
#include "services/backend/GameSparksController.h"
#include "ui/panels/MenuController.h"

namespace carom {
namespace {

const char* boolName(bool value) { return value ? "True" : "False"; }

const char* platformName(RuntimePlatform platform) {
  switch (platform) {
    case RuntimePlatform::Android: return "Android";
    case RuntimePlatform::IPhonePlayer: return "IPhonePlayer";
    case RuntimePlatform::tvOS: return "tvOS";
    case RuntimePlatform::Switch: return "Switch";
    case RuntimePlatform::PS4: return "PS4";
    case RuntimePlatform::XboxOne: return "XboxOne";
    case RuntimePlatform::Steam: return "Steam";
  }
  // Reached only by a value outside the listed cases. With no default label, a compiler can warn
  // when a new enumerator is left out.
  return "Unknown";
}

const char* marketplaceName(EnvironmentMarketplace store) {
  switch (store) {
    case EnvironmentMarketplace::iOS: return "iOS";
    case EnvironmentMarketplace::tvOS: return "tvOS";
    case EnvironmentMarketplace::GooglePlay: return "GooglePlay";
    case EnvironmentMarketplace::Amazon: return "Amazon";
    case EnvironmentMarketplace::Huawei: return "Huawei";
    case EnvironmentMarketplace::Steam: return "Steam";
    case EnvironmentMarketplace::PS4: return "PS4";
    case EnvironmentMarketplace::XboxOne: return "XboxOne";
    case EnvironmentMarketplace::Switch: return "Switch";
    case EnvironmentMarketplace::Unknown: return "Unknown";
  }
  return "Unknown";
}

// The kind arrives as a plain int. One that matches no case is printed as its number, so an
// unlisted login type can still be read off the panel.
std::string loginKindName(int kind) {
  switch (static_cast<AuthenticationType>(kind)) {
    case AuthenticationType::None: return "None";
    case AuthenticationType::Device: return "Device";
    case AuthenticationType::GameCenter: return "GameCenter";
    case AuthenticationType::GooglePlay: return "GooglePlay";
    case AuthenticationType::Facebook: return "Facebook";
    case AuthenticationType::WeChat: return "WeChat";
    case AuthenticationType::QQ: return "QQ";
  }
  return std::to_string(kind);
}

}  // namespace

// The constructor and destructor are defined here, where PublicIpLookup is a complete type; the
// header only declares it, and a unique_ptr cannot destroy an incomplete type.
CloudDetailsPanel::CloudDetailsPanel() = default;
CloudDetailsPanel::~CloudDetailsPanel() = default;

void CloudDetailsPanel::ShowCloudDetailsPanel() { MenuController::showUI(kPanelName); }

void CloudDetailsPanel::RefreshDisplay(const std::string& address) {
  std::string shown = address;
  if (shown.empty()) {
    // Assigning destroys a look-up that is still running, so there is at most one at a time.
    ipLookup = std::make_unique<PublicIpLookup>();
    shown = kLookingUp;
  }
  if (Text* text = DetailsText.get()) text->text = detailsFor(shown);
}

// With the look-up gone, update returns early and no late answer rewrites the text of a panel that
// has left.
void CloudDetailsPanel::panelWillMoveOut() { ipLookup.reset(); }

void CloudDetailsPanel::update() {
  if (!ipLookup) return;
  if (const std::optional<std::string> address = ipLookup->poll()) {
    // The address is held in the local optional, so the look-up can be dropped before the text is
    // rebuilt.
    ipLookup.reset();
    // An empty answer is swapped for the failure text. Passed on as it is, it would make
    // RefreshDisplay start another look-up, and a failing one would repeat without end.
    RefreshDisplay(address->empty() ? PublicIpLookup::kFailed : *address);
  }
}

std::string CloudDetailsPanel::detailsFor(const std::string& address) {
  EnvironmentController& configuration = EnvironmentController::instance();
  const int lastResult = EngineAnalyticsProvider::lastResult;
  std::string text = "Bundle Version: " + configuration.stringForKey("bundleversion");
  text += fmt::format("\nPlatform: {}", platformName(currentPlatform()));
  text += fmt::format("\nMarketplace: {}", marketplaceName(configuration.marketplace()));
  text += "\nIP Address: " + address;
  text += fmt::format("\nIs In China: {}", boolName(configuration.isInChina()));
  text += fmt::format("\nCloudTime Is Ready: {}", boolName(CloudTime::IsReady()));
  text += fmt::format("\nGameSparks Enabled: {}", boolName(GameSparksController::IsGameSparksEnabled()));
  text += fmt::format("\nGameSparks Available: {}", boolName(GameSparksController::IsGameSparksAvailable()));
  text += fmt::format("\nGameSparks Logged In: {}", boolName(GameSparksController::IsLoggedIn()));
  text += "\nGameSparks Last Login Type: " + loginKindName(GameSparksController::LastLoginAuthenticationType());
  text += "\nGameSparks User Id: " + GameSparksController::MyUserId;
  // The engine's analytics service is the local stand-in, always on; it has no performance reporting.
  text += fmt::format("\nEngine Analytics Enabled: {}", boolName(true));
  // A negative result such as -1 shows as "N/A"; zero and above are printed as numbers.
  text += "\nEngine Analytics Last Result: " + (lastResult < 0 ? std::string("N/A") : std::to_string(lastResult));
  text += fmt::format("\nPerformance Reporting Enabled: {}", boolName(false));
  text += fmt::format("\nIs Remote Config Working: {}", boolName(configuration.boolForKey("IsRemoteConfigWorking", false)));
  return text;
}

}  // namespace carom
