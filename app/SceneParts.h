#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/GameObject.h"

namespace carom {

class ConfigurationController;
class LocalizationController;

// A new scene object of the name holding one component of the type.
template <class T>
T* controller(const char* name) {
  return GameObject::create(name)->addComponent<T>();
}

// Reads the content files as one configuration script (a file that cannot be read is a log line
// naming the scene) and hands it to the configuration.
// The files of the game's configuration script under the content folder, in the order it reads them.
const std::vector<std::string>& gameConfigurationFiles();
// The script those files make; a file that cannot be read is logged for the scene and left out.
std::string configurationScript(const std::vector<std::string>& files, std::string_view scene);
void loadConfigurationScript(ConfigurationController& configuration, const std::vector<std::string>& files,
                             std::string_view scene);

// The localisation with the languages the game ships texts for (every other system language falls back
// to English), installed as the source of the text lookups.
LocalizationController* shippedLocalization();

}  // namespace carom
