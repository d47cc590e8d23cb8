#pragma once

#include <string>

namespace carom {

class Command;

// One advert placement of a "defineAdPlacement" line: the id callers ask for, whether it is active
// in development and in release builds, and its network id in each.
struct AdPlacementMeta {
  std::string itemID;
  std::string networkIdInRelease;
  std::string networkIdInDev;
  bool activeInDev = false;
  bool activeInRelease = false;

  // Arguments: id, active in dev, active in release, network id in dev, network id in release; a
  // missing flag is false.
  static AdPlacementMeta fromCommand(const Command& line);

  const std::string& networkId(bool releaseBuild) const { return releaseBuild ? networkIdInRelease : networkIdInDev; }
  bool isActive(bool releaseBuild) const { return releaseBuild ? activeInRelease : activeInDev; }
};

}  // namespace carom
