#pragma once

#include <initializer_list>
#include <string_view>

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
void loadConfigurationScript(ConfigurationController& configuration, std::initializer_list<const char*> files,
                             std::string_view scene);

// The localisation with the languages the game ships texts for (every other system language falls back
// to English), installed as the source of the text lookups.
LocalizationController* shippedLocalization();

}  // namespace carom
