#pragma once

#include "engine/assets/AssetProxy.h"
#include "engine/assets/AssetProxyDataHolder.h"

namespace carom {

// One entry of the map's section list: the section's template and the level range copied from it,
// so the strip can be planned without loading every section.
class MapSectionAssetProxyData : public AssetProxyDataHolder {
 public:
  AssetProxy theSection;
  int sectionIndex = 0;
  int startLevel = 0;
  int endLevel = 0;

  bool sectionContainsLevel(int levelNumber) const { return startLevel <= levelNumber && levelNumber <= endLevel; }
};

}  // namespace carom
