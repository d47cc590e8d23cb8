#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/commands/ConfigurationContainer.h"
#include "engine/commands/ConfigurationScript.h"
#include "engine/boot/SingletonComponent.h"

namespace carom {

class CommandBlock;

// Owns the game's parsed configuration script (scene data) and performs the file wipe of the game
// reset.
class ConfigurationController : public SingletonComponent<ConfigurationController> {
 public:
  static constexpr const char* kBootstrapScript = "config/bootstrap.txt";

  static ConfigurationScript::Blocks parseConfigFile(std::string_view rawConfig) {
    return ConfigurationScript::parseConfigFile(rawConfig);
  }
  static std::string scriptNameFromLine(std::string_view line) { return ConfigurationScript::scriptNameFromLine(line); }

  // Rebuilds the container from a script text.
  void loadRawConfig(std::string_view raw);
  // Loads a script from the content folder; false (logged) when it cannot be read.
  bool loadContentScript(const std::filesystem::path& relativePath = kBootstrapScript);
  const CommandBlock* commandBlockWithKey(std::string_view key) const { return config().commandBlockWithKey(key); }
  // Registers the shared commands and runs the named block.
  void runEditorScript(std::string_view scriptName);

  // The game reset's wipe: deletes the files directly in the data folder whose names begin with
  // "core." (the save files). Refuses an empty, relative or root data folder.
  static void sandblastCachedConfig();

  // The editor's snapshot folders, in the data folder.
  static std::string levelSnapshotDirectory();
  static std::string levelSetSnapshotDirectory();
  // Other editor data folders; this build keeps none.
  static std::string levelTagsDirectory() { return {}; }
  static std::string levelDefineDirectory() { return {}; }
  static std::string bakedLevelDirectory() { return {}; }
  static std::string textAssetsDirectory() { return {}; }
  static std::string allRobotConfigs() { return {}; }

  const ConfigurationContainer& config() const { return _config; }

 private:
  ConfigurationContainer _config;
};

}  // namespace carom
