#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/assets/AssetProxy.h"
#include "meta/map/MapSectionAssetProxyData.h"

namespace carom {

// The strip as the content lists it ("map sections"): the section entries in order and the
// coming-soon template.
struct MapSectionList {
  std::vector<MapSectionAssetProxyData> sections;
  AssetProxy comingSoonSection;

  // The list asset of the shipped content; none (logged) when it is missing or broken.
  static std::optional<MapSectionList> shipped();
  static std::optional<MapSectionList> fromJson(std::string_view text);
};

}  // namespace carom
