/*
 * Moves an existing log aside before writing a new empty one, and points the logger at it only
 * once that write has succeeded.
 */
#include "platform/log/LogFile.h"

#include "platform/files/Files.h"
#include "platform/log/Log.h"

namespace carom {

bool LogFile::start(const std::filesystem::path& folder) {
  const std::filesystem::path file = folder / kFileName;
  if (!Files::createFolder(folder)) return false;
  if (Files::exists(file)) Files::move(file, folder / kPreviousFileName);
  if (!Files::writeText(file, "")) return false;
  Log::setFile(file);
  return true;
}

void LogFile::stop() { Log::setFile({}); }

}  // namespace carom
