/*
 * Builds the plain texts for the command line as strings and leaves the printing to the caller.
 * The version comes from the build's flags; the file list is put together from the name constants
 * of the classes it describes, without checking that the files exist.
 */
#include "app/LaunchTexts.h"

#include <fmt/format.h>

#include <system_error>

#include "engine/buildflags/BuildTimeConfig.h"
#include "engine/storage/SaveLocationPersistentData.h"
#include "platform/device/Preferences.h"
#include "platform/log/LogFile.h"
#include "platform/services/LocalRemoteConfigService.h"

namespace carom {

std::string LaunchTexts::version() {
  const BuildTimeConfig& build = BuildTimeConfig::build();
  return fmt::format("carom {} (build {})\n", build.argStringForFlag("-bundleversion", "unknown"),
                     build.argStringForFlag("-buildNumber", "unknown"));
}

std::string LaunchTexts::files(const std::filesystem::path& dataFolder) {
  using Saves = SaveLocationPersistentData;
  std::error_code error;
  // With the error code passed in, a failed read of the link does not throw; the last line then
  // says "unknown".
  const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
  // The copies' index starts at 0, so with 3 rotating files the range would end in ".2.2".
  const std::string save = std::string(Saves::kSaveFileName) + ".2.";
  const std::string logs = std::string(LogFile::kFileName) + ", " + LogFile::kPreviousFileName;
  std::string text = fmt::format("\nfiles in the data folder {}:\n", dataFolder.string());
  // Names are padded to 30 columns; a longer one is not cut and pushes its description right. The
  // views are read within the call, so temporary strings may be passed.
  const auto line = [&text](std::string_view name, std::string_view what) {
    text += fmt::format("  {:<30}  {}\n", name, what);
  };
  line(save + "0 .. " + save + std::to_string(Saves::kRotatingFiles - 1), "the saved game, newest and older copies");
  line(Saves::kRecordFileName, "names the newest save");
  line(std::string("*") + std::string(Saves::kCorruptSuffix), "damaged saves, set aside");
  line(Preferences::kFileName, "device preferences (window size among them)");
  line(logs, "the log of this run and of the one before");
  line(LocalRemoteConfigService::kSourceFileName, "remote configuration values, when present");
  text += fmt::format("executable: {}\n", error ? std::string("unknown") : executable.string());
  return text;
}

}  // namespace carom
