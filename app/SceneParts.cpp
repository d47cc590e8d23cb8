/*
 * Supplies the pieces a scene is put together from: the joined configuration script and the text
 * source. File paths go in, configurationScript() reads them in list order into one string, and
 * loadConfigurationScript() passes that string on in a single call.
 */
#include "app/SceneParts.h"

#include <string>

#include "engine/commands/ConfigurationController.h"
#include "platform/files/Files.h"
#include "platform/log/Log.h"
#include "ui/localization/LocalizationController.h"
#include "ui/localization/LocalizedTextLookup.h"

namespace carom {

// The list is built on the first call and lives until the program ends, so callers may keep the
// reference.
const std::vector<std::string>& gameConfigurationFiles() {
  static const std::vector<std::string> files = {
      "config/bootstrap.txt", "config/levels.txt",   "config/rows.txt",     "config/store.txt",
      "config/powerups.txt",  "config/adverts.txt", "config/crafting.txt", "config/achievements.txt"};
  return files;
}

std::string configurationScript(const std::vector<std::string>& files, std::string_view scene) {
  std::string script;
  for (const std::string& file : files) {
    const auto text = Files::readText(Files::contentFolder() / file);
    if (!text) {
      Log::error("[" + std::string(scene) + "] Cannot read " + file);
      continue;
    }
    // The added line break keeps the last line of one file from running into the first line of the
    // next.
    script += *text + "\n";
  }
  return script;
}

void loadConfigurationScript(ConfigurationController& configuration, const std::vector<std::string>& files,
                             std::string_view scene) {
  configuration.loadRawConfig(configurationScript(files, scene));
}

LocalizationController* shippedLocalization() {
  auto* texts = controller<LocalizationController>("LocalizationController");
  texts->supportedLanguages = {
      Language::English, Language::ChineseSimplified, Language::Japanese,   Language::Korean,  Language::German,
      Language::French,  Language::Spanish,           Language::Portuguese, Language::Russian, Language::Arabic};
  // The lookup wants a plain string, so a key without a text becomes an empty one here.
  LocalizedTextLookup::setSource(
      [](std::string_view key) { return LocalizationController::stringForKey(key).value_or(std::string()); });
  return texts;
}

}  // namespace carom
