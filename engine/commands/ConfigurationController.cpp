/*
 * Loads script text into the container and deletes save files for a game reset. Loading replaces
 * the blocks held before; running a script by name goes through CommandDispatch, which finds the
 * block through its configuration locator and not directly through this object.
 */
#include "engine/commands/ConfigurationController.h"

#include "engine/commands/CommandDispatch.h"
#include "engine/commands/SharedCommands.h"
#include "engine/logging/KDebug.h"
#include "platform/files/FileWriter.h"
#include "platform/files/Files.h"
#include "platform/log/Log.h"

namespace carom {

void ConfigurationController::loadRawConfig(std::string_view raw) { _config.resetConfig(raw); }

bool ConfigurationController::loadContentScript(const std::filesystem::path& relativePath) {
  const std::filesystem::path file = Files::contentFolder() / relativePath;
  FileError error;
  const std::optional<std::string> text = Files::readText(file, &error);
  // A failed read returns before the container is touched, so the blocks loaded earlier stay
  // usable.
  if (!text) {
    KDebug::LogError("[ConfigurationController] Cannot read " + file.string() + ": " + error.message);
    return false;
  }
  loadRawConfig(*text);
  return true;
}

void ConfigurationController::runEditorScript(std::string_view scriptName) {
  // Registering again on each call is harmless, since the same names are simply replaced, and it
  // lets a script run before the boot chain has registered anything.
  SharedCommands::registerSharedCommands();
  CommandDispatch::runBlock(scriptName);
}

std::string ConfigurationController::levelSnapshotDirectory() {
  return (Files::dataFolder() / "editor" / "snapshots" / "levels").string();
}

std::string ConfigurationController::levelSetSnapshotDirectory() {
  return (Files::dataFolder() / "editor" / "snapshots" / "sets").string();
}

void ConfigurationController::sandblastCachedConfig() {
  const std::filesystem::path folder = Files::dataFolder();
  // Deleting by name prefix is only safe inside the game's own folder.
  if (folder.empty() || folder.is_relative() || folder == folder.root_path()) {
    Log::error("[ConfigurationController] Refusing to wipe the data folder '" + folder.string() + "'");
    return;
  }
  Log::info("Directory: " + folder.string());
  // A save still on its way would bring the wiped game back.
  FileWriter::shared().waitFor(folder);
  // The listing is taken after the wait, so files finished during the wait are included.
  for (const std::filesystem::path& file : Files::listFiles(folder)) {
    const std::string name = file.filename().string();
    KDebug::LogGreen("Should I delete?: " + name);
    // The match is case-sensitive and needs the dot: "core.save" is deleted, while "Core.save" and
    // "core_save" stay.
    if (!name.starts_with("core.")) continue;
    Log::info("Yes, deleting: " + file.string());
    FileError error;
    // A file that cannot be deleted is logged and the loop goes on with the others.
    if (!Files::remove(file, &error)) {
      Log::error("[ConfigurationController] Could not delete " + file.string() + ": " + error.message);
    }
  }
}

}  // namespace carom
