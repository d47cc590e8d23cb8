/*
 * Sends a share to the installed sheet, or to the local one while none is installed. The local
 * sheet keeps a copy in memory, logs the picture's path and, when there is a data folder, appends
 * a JSON line.
 */
#include "platform/services/ShareSheet.h"

#include <nlohmann/json.hpp>

#include "platform/files/Files.h"
#include "platform/log/Log.h"

namespace carom {
namespace {

ShareSheet*& installedSheet() {
  static ShareSheet* sheet = nullptr;
  return sheet;
}

}  // namespace

ShareSheet& ShareSheet::current() {
  ShareSheet* installed = installedSheet();
  return installed ? *installed : LocalShareSheet::shared();
}

void ShareSheet::install(ShareSheet* sheet) { installedSheet() = sheet; }

LocalShareSheet& LocalShareSheet::shared() {
  static LocalShareSheet sheet;
  return sheet;
}

void LocalShareSheet::share(std::string_view header, std::string_view text, std::string_view link,
                            std::string_view imagePath) {
  // The views may not outlive the call, so the record owns its strings.
  shares_.push_back({std::string(header), std::string(text), std::string(link), std::string(imagePath)});
  Log::info("[LocalShareSheet] The picture to share is saved at " + std::string(imagePath));
  const nlohmann::json line = {{"header", header}, {"text", text}, {"link", link}, {"image", imagePath}};
  const std::filesystem::path folder = Files::dataFolder();
  // dump() escapes line breaks inside strings, so one share stays one line.
  if (!folder.empty()) Files::appendText(folder / "shares.jsonl", line.dump() + "\n");
}

}  // namespace carom
