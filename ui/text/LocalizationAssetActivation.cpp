/*
 * Picks a language, then switches the paired objects to match it. The check runs when enabled and
 * again on either notification, and does its work only if the language differs from the one
 * handled last. That language is kept while disabled, so enabling again in the same language
 * switches nothing.
 */
#include "ui/text/LocalizationAssetActivation.h"

#include "engine/notifications/NotificationServer.h"
#include "platform/core/GameObject.h"
#include "platform/device/SystemInfo.h"
#include "ui/localization/LocalizationController.h"

namespace carom {
namespace {

constexpr const char* kBuildTimeFlagsAdded = "BuildTimeFlagsAddedToEnvironment";


}  // namespace

void LocalizationAssetActivation::onEnable() {
  NotificationServer& bus = NotificationServer::instance();
  const Ref<LocalizationAssetActivation> self(this);
  const auto update = NotificationServer::SimpleAction([self] {
    if (LocalizationAssetActivation* activation = self.get()) activation->tryUpdateAssets();
  });
  observers_.push_back(bus.subscribe(gameObject(), kBuildTimeFlagsAdded, update));
  observers_.push_back(bus.subscribe(gameObject(), LocalizationController::kLanguageDidUpdate, update));
  tryUpdateAssets();
}

// Dropping the subscriptions here keeps the next onEnable from adding a second pair to them.
void LocalizationAssetActivation::onDisable() { observers_.clear(); }

void LocalizationAssetActivation::tryUpdateAssets() {
  const LocalizationController* controller = LocalizationController::instance();
  // Until a language has been set, the device's own language decides.
  const Language language = controller != nullptr && controller->languageHasBeenSet()
                                ? controller->currentLanguage
                                : Languages::asSystemLanguage(Languages::fromSystemCode(SystemInfo::systemLanguage()));
  if (language != previousLanguage) {
    setActive(defaultObject, false);
    bool matched = false;
    for (const AssetLanguagePair& pair : localizedPairings) {
      // Only the first match counts: for English, the pairs French, English, English give hidden,
      // shown, hidden.
      const bool first = !matched && pair.language == language;
      matched = matched || first;
      setActive(pair.objectToActivate, first);
    }
    if (!matched) setActive(defaultObject, true);
  }
  previousLanguage = language;
}

}  // namespace carom
