#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/vector/SvgDocument.h"

namespace carom {

// The SVG documents the game knows, by name (a file's name without ".svg").
class VectorImageLibrary {
 public:
  // Loads every .svg under the folder; a broken file is logged and skipped. Returns how many loaded.
  int loadFolder(const std::filesystem::path& folder);
  // Replaces a document of the same name; false (logged) when the text is not SVG.
  bool add(const std::string& name, std::string_view svg);
  // nullptr (logged) when no document has the name.
  const SvgDocument* find(std::string_view name) const;
  bool contains(std::string_view name) const { return documents_.find(name) != documents_.end(); }
  std::size_t size() const { return documents_.size(); }

 private:
  std::map<std::string, std::unique_ptr<SvgDocument>, std::less<>> documents_;
};

}  // namespace carom
