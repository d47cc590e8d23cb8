#pragma once

#include <memory>

#include "engine/assets/BundleAsset.h"
#include "meta/map/MapSectionRecord.h"

namespace carom {

// A section template as an asset proxy loads it: the checked record of one section file.
class MapSectionTemplate {
 public:
  static constexpr const char* kTypeName = "MapSectionTemplate";

  std::shared_ptr<const MapSectionRecord> record;

  // A "json" asset holding a valid section; none (logged) otherwise.
  static std::shared_ptr<MapSectionTemplate> fromBundleAsset(const BundleAsset& asset);
};

}  // namespace carom
