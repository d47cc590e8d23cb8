#pragma once

#include <vector>

#include "meta/map/MapRenderCullingBucket.h"
#include "platform/core/Component.h"

namespace carom {

// Groups a section's images and texts into buckets along its width, and at run time lifts the
// texts above every other part of the section, so a level's number is never hidden by art.
class MapRenderCullingController : public Component {
 public:
  static constexpr const char* kNodePrefix = "MapCullingNode_";

  int bucketCount = 10;
  bool allowTextElevation = true;
  std::vector<MapRenderCullingBucket> bucketList;

  // Builds the buckets between the section's edges and sorts its images and texts into them.
  void fillBuckets();
  void clearBuckets();
  // Moves every bucketed text to this object, last, so it draws above the rest.
  void elevateText();
};

}  // namespace carom
