/*
 * Keeps SVG documents in a map by name, filled from a folder or from text, and hands out plain
 * pointers that the map still owns.
 */
#include "platform/vector/VectorImageLibrary.h"

#include "platform/log/Log.h"

namespace carom {

int VectorImageLibrary::loadFolder(const std::filesystem::path& folder) {
  std::error_code error;
  // With the error code passed, a failed lookup gives false instead of throwing, so it ends in the
  // same warning.
  if (!std::filesystem::is_directory(folder, error)) {
    Log::warning("[VectorImageLibrary] no art folder at " + folder.string());
    return 0;
  }
  int loaded = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, error)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".svg") continue;
    if (auto document = SvgDocument::fromFile(entry.path())) {
      // A document whose name is already held frees the earlier one, ending any pointer find gave
      // for it, and still counts as loaded.
      documents_[document->name()] = std::move(document);
      ++loaded;
    }
  }
  return loaded;
}

bool VectorImageLibrary::add(const std::string& name, std::string_view svg) {
  auto document = SvgDocument::fromText(name, svg);
  if (!document) return false;
  documents_[name] = std::move(document);
  return true;
}

const SvgDocument* VectorImageLibrary::find(std::string_view name) const {
  const auto it = documents_.find(name);
  if (it != documents_.end()) return it->second.get();
  Log::warning("[VectorImageLibrary] no vector image named \"" + std::string(name) + "\"");
  return nullptr;
}

}  // namespace carom
