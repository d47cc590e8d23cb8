/*
 * Loads a chest into the holder, replacing whatever chest it described before.
 */
#include "meta/narrative/NarrativeChestHolder.h"

namespace carom {

void NarrativeChestHolder::setChestInfo(const MapChestMeta& meta) {
  chestInfo = meta;
  levelNumber = meta.levelNumber;
  localizationKey = meta.chestID;
}

}  // namespace carom
