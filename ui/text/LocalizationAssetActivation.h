#pragma once

#include <string>
#include <vector>

#include "engine/notifications/NotificationSubscription.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "ui/localization/Language.h"

namespace carom {

class GameObject;

struct AssetLanguagePair {
  // The language's member name, as a label.
  std::string id;
  Language language = Language::Unknown;
  Ref<GameObject> objectToActivate;
};

// Shows the object made for the current language (the first pair that matches) and hides the
// others, or shows the default object when no pair matches.
class LocalizationAssetActivation : public Component {
 public:
  Ref<GameObject> defaultObject;
  std::vector<AssetLanguagePair> localizedPairings;
  Language previousLanguage = Language::Unknown;

  void tryUpdateAssets();

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  // While enabled.
  std::vector<NotificationSubscription> observers_;
};

}  // namespace carom
