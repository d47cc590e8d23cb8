#pragma once

#include "meta/narrative/MapChestMeta.h"
#include "meta/narrative/NarrativeHolder.h"

namespace carom {

// The holder every chest lookup fills: its seen mark is the state key named like the chest id.
class NarrativeChestHolder : public NarrativeHolder {
 public:
  MapChestMeta chestInfo;

  void setChestInfo(const MapChestMeta& meta);
  int coinCount() const { return chestInfo.coinsToAward; }
};

}  // namespace carom
