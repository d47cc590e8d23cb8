#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/boot/SingletonComponent.h"
#include "engine/collections/MappedList.h"
#include "engine/slots/ServiceSlot.h"
#include "meta/narrative/MapChestMeta.h"
#include "platform/core/Ref.h"

namespace carom {

class Command;
class MapNarrative;
class NarrativeChestHolder;

// The narrative between levels: the map chests defined by "defineMapChest" lines and by map events,
// their opened marks, and the opening of a chest into the chest reveal. The level catalogue and the
// map ask it whether a chest stands after a level and whether it was opened. Main thread.
class NarrativeController : public SingletonComponent<NarrativeController> {
 public:
  static constexpr const char* kEventBaseRewardsKey = "map event base rewards";
  static constexpr const char* kPromptAfterChestKey = "show notification prompt after map chest";

  NarrativeController();
  ~NarrativeController() override;

  // Every chest lookup writes the chest it found into this one holder.
  Ref<NarrativeChestHolder> chestNarrativeHolderTemplate;
  MappedList<std::shared_ptr<const MapChestMeta>> mapChests{8};

  // Registers "defineMapChest".
  void bootstrap();
  // Adds a chest under its id, replacing one of the same id (letter case ignored). An id that names
  // one of the game's own state keys is refused with a log line.
  bool defineMapChest(const MapChestMeta& chest);
  // The holder of the first chest after `level` on that map (none and empty ids match), else null.
  NarrativeChestHolder* mapChestForLevel(int level, const std::optional<std::string>& mapID);
  // Opens the chest after the level on the current map: false, showing nothing and leaving
  // `complete` unrun, when there is none, it was opened before or it holds no rewards.
  static bool tryAwardChestForLevel(int levelNumber, std::function<void()> complete);
  // Every chest counts as unopened again.
  void clearState();

 protected:
  void awake() override;
  void onDestroy() override;

 private:
  void defineMapChestLine(const Command& line);
  bool awardChest(int levelNumber, std::function<void()> complete);

  std::unique_ptr<MapNarrative> mapAnswers_;
  SlotHandle mapAnswersSlot_;
};

}  // namespace carom
