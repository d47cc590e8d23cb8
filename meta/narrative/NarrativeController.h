#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <vector>

#include "engine/assets/AssetProxy.h"
#include "engine/boot/SingletonComponent.h"
#include "engine/collections/MappedList.h"
#include "engine/slots/ServiceSlot.h"
#include "meta/narrative/MapChestMeta.h"
#include "platform/core/Ref.h"

namespace carom {

class Command;
class GameStateFlags;
class MapNarrative;
class NarrativeChatHolder;
class NarrativeChatList;
class NarrativeChestHolder;

// The narrative between levels: the chats of the main map and of event starts, loaded after the boot
// from their content lists, the map chests defined by "defineMapChest" lines and by map events,
// their seen and opened marks, the opening of a chest into the chest reveal, and the flags of the
// powerup introductions already shown ("ncco"). The level catalogue and the map ask it what stands
// after a level and whether the player has seen it. Main thread.
class NarrativeController : public SingletonComponent<NarrativeController> {
 public:
  static constexpr const char* kEventBaseRewardsKey = "map event base rewards";
  static constexpr const char* kCalloutsKey = "ncco";
  static constexpr const char* kDebugButtonsKey = "showDebugButtons";
  // The game ships as a release build; development builds set this at start-up (tests too).
  static inline bool developmentBuild = false;

  NarrativeController();
  ~NarrativeController() override;

  // Every chest lookup writes the chest it found into this one holder.
  Ref<NarrativeChestHolder> chestNarrativeHolderTemplate;
  MappedList<std::shared_ptr<const MapChestMeta>> mapChests{8};
  // The chat lists: main-map chats, and the chats that open event maps.
  AssetProxy chatNarrativesProxy;
  AssetProxy chatNarrativesForEventsProxy;
  std::vector<Ref<NarrativeChatHolder>> chatNarratives;
  std::vector<Ref<NarrativeChatHolder>> chatNarrativesForEvents;

  // Registers "defineMapChest".
  void bootstrap();
  // Starts loading both chat lists and returns at once: until a list arrives no chat of it stands
  // anywhere, so none holds a level back.
  void bootstrapDidComplete();
  // Appends a loaded list's chats, in order, to the main or the event-start list.
  void addChats(const NarrativeChatList& list, bool forEvents);
  // Adds a chest under its id, replacing one of the same id (letter case ignored). An id that names
  // one of the game's own state keys is refused with a log line.
  bool defineMapChest(const MapChestMeta& chest);
  // The holder of the first chest after `level` on that map (none and empty ids match), else null.
  NarrativeChestHolder* mapChestForLevel(int level, const std::optional<std::string>& mapID);
  // Opens the chest after the level on the current map: false, showing nothing and leaving
  // `complete` unrun, when there is none, it was opened before or it holds no rewards.
  static bool tryAwardChestForLevel(int levelNumber, std::function<void()> complete);
  // The main-map chat after the level (an empty or no map id), else the event-start chat.
  NarrativeChatHolder* narrativeChatForLevel(int theLevel, const std::optional<std::string>& map) const;
  // The current event's opening chat of that level, by the event's start chat name (letter case ignored).
  NarrativeChatHolder* narrativeChatForEventStart(int theLevel) const;
  // Shows the chat of the level on the current map in the chat screen, with `complete` run when it
  // closes; without a chat it logs and leaves `complete` unrun.
  static void showNarrativeChat(int levelNumber, std::function<void()> complete);
  // Whether the chat of the level on the current map has been seen; false without one.
  static bool hasNarrativeBeenSeen(int levelNumber);
  int narrativeChatCount() const { return static_cast<int>(chatNarratives.size()); }
  NarrativeChatHolder* narrativeChatAtIndex(int index) const;
  int narrativeChatForEventCount() const { return static_cast<int>(chatNarrativesForEvents.size()); }
  NarrativeChatHolder* narrativeChatForEventAtIndex(int index) const;

  // The powerup introductions already shown, one bit per callout type in "ncco", saved on change.
  bool calloutUnlocked(int theType);
  void unlockCallout(int theType);
  void lockCallout(int theType);

  // Developer tool: marks the chat and the chest of the level on the current map as seen. Only in a
  // development build with "showDebugButtons" on.
  static void debugTryMarkNarrativeItemsAsDone(int levelNumber);

  // Every chat and chest counts as unseen again and the introductions as not shown.
  void clearState();

 protected:
  void awake() override;
  void onDestroy() override;

 private:
  void defineMapChestLine(const Command& line);
  bool awardChest(int levelNumber, std::function<void()> complete);

  void loadChats(const AssetProxy& proxy, bool forEvents);
  GameStateFlags& callouts();

  std::unique_ptr<MapNarrative> mapAnswers_;
  std::unique_ptr<GameStateFlags> calloutsUnlocked_;
  SlotHandle mapAnswersSlot_;
};

}  // namespace carom
