#include "app/SceneParts.h"

#include <string>

#include "engine/commands/ConfigurationController.h"
#include "platform/files/Files.h"
#include "platform/log/Log.h"
#include "ui/localization/LocalizationController.h"
#include "ui/localization/LocalizedTextLookup.h"

namespace carom {

void loadConfigurationScript(ConfigurationController& configuration, std::initializer_list<const char*> files,
                             std::string_view scene) {
  std::string script;
  for (const char* file : files) {
    const auto text = Files::readText(Files::contentFolder() / file);
    if (!text) {
      Log::error("[" + std::string(scene) + "] Cannot read " + file);
      continue;
    }
    script += *text + "\n";
  }
  configuration.loadRawConfig(script);
}

LocalizationController* shippedLocalization() {
  auto* texts = controller<LocalizationController>("LocalizationController");
  texts->supportedLanguages = {
      Language::English, Language::ChineseSimplified, Language::Japanese,   Language::Korean,  Language::German,
      Language::French,  Language::Spanish,           Language::Portuguese, Language::Russian, Language::Arabic};
  LocalizedTextLookup::setSource(
      [](std::string_view key) { return LocalizationController::stringForKey(key).value_or(std::string()); });
  return texts;
}

}  // namespace carom
