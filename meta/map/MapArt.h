#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/vector/SvgDocument.h"

namespace carom {

// The map's SVG art by reference "<bundle>/<asset>", read from the art bundles once and kept while
// the map lives, so pooled and reloaded sections draw from the same documents and textures.
class MapArt {
 public:
  // The document, or nullptr (logged once) for a reference nothing provides.
  const SvgDocument* find(const std::string& reference);
  std::size_t size() const { return documents_.size(); }

 private:
  void loadBundle(const std::string& bundleName);

  std::map<std::string, std::unique_ptr<SvgDocument>, std::less<>> documents_;
  std::map<std::string, bool, std::less<>> loadedBundles_;
};

}  // namespace carom
