#pragma once

#include <optional>
#include <string>

#include "engine/logging/KDebug.h"
#include "platform/core/GameObject.h"
#include "platform/files/Files.h"
#include "ui/localization/LocalizationController.h"
#include "ui/localization/LocalizationLibrary.h"
#include "ui/localization/LocalizationLibraryReader.h"

namespace carom {

// The game's texts for a test: a localisation controller with every shipped language supported and
// the shipped library read at once (no bundle wait), set to `language`.
inline LocalizationController* useShippedTexts(Language language = Language::English) {
  auto* controller = GameObject::create("LocalizationController")->addComponent<LocalizationController>();
  auto* library = GameObject::create("LocalizationLibrary")->addComponent<LocalizationLibrary>();
  const std::optional<std::string> record = Files::readText(
      Files::contentFolder() / "AssetBundles" / "asset-proxy-localization-library" / "localization-library.json");
  if (record) LocalizationLibraryReader::read(*record, *library);
  controller->supportedLanguages.clear();
  for (const JSONForLanguage& file : library->jsonFiles) controller->supportedLanguages.push_back(file.language);
  controller->useLibrary(library);
  controller->setLanguage(language, false);
  return controller;
}

}  // namespace carom
