#pragma once

#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/AssetProxy.h"
#include "engine/boot/SingletonComponent.h"
#include "foundation/startup/IBootMap.h"
#include "meta/map/MapSectionAssetProxyData.h"
#include "meta/map/MapSectionRecord.h"

namespace carom {

class WorldMeta;

class GameObject;
class LevelButton;
class MapArt;
class MapScrollInput;
class MapSection;
class MapSectionBuilder;
class NarrativeMapButton;
class RectTransform;
class Transform;

// The level map: one horizontal strip of sections loaded around the view while the player drags,
// laid edge to edge, parked in a pool when they leave and ended by a coming-soon section; or, during
// a map event, that event's one section. Booted by the final boot step. Main thread only.
class MapController : public SingletonComponent<MapController>, public IBootMap {
 public:
  static constexpr const char* kSectionsUpdated = "MapSectionsUpdated";
  static constexpr const char* kSectionsReloaded = "MapSectionsReloaded";
  // Posted with the coming-soon section (a Ref<MapSection>) as it spawns.
  static constexpr const char* kComingSoonDidSpawn = "ComingSoonMapSectionDidSpawn";

  MapController();
  ~MapController() override;

  float offscreenBufferDistance = 15.0f;
  Ref<GameObject> mapObject;
  Ref<RectTransform> mapRect;
  Ref<Transform> mapScrollParent;
  float lastMapScrollPosition = -std::numeric_limits<float>::infinity();
  double lastMapScrollPositionTime = 0.0;
  std::vector<MapSectionAssetProxyData> sections;
  AssetProxy comingSoonSection;
  std::vector<Ref<MapSection>> activeSections;
  std::vector<Ref<MapSection>> pooledSections;
  bool hasBooted = false;
  std::function<void()> bootComplete;
  Ref<MapScrollInput> scrollInput;
  bool inEventMode = false;
  Ref<MapSection> eventMapSection;
  float screenWidth = 2048.0f;

  void bootstrap(std::function<void()> complete) override;
  void enableMap(bool doEnable);
  bool isEnabled() const { return isEnabled_; }
  // The map's art, shared by the sections and the avatar.
  MapArt& art() { return *art_; }
  std::optional<std::string> mapID() const;
  std::optional<std::string> currentMapSectionMapID() const;

  // Takes a level number.
  void scrollToLevelIndex(int levelNumber, bool slowScroll, bool cooldownAfterScroll);
  void scrollToLevel(int levelNumber, bool slowScroll, bool cooldownAfterScroll);
  void scrollToCenter(const GameObject& centerObject, bool slowScroll, bool cooldownAfterScroll);
  void scrollHighLevelButtonToCenter();
  void scrollToMapSection(const MapSection& section);

  LevelButton* buttonForLevel(int levelNumber) const;
  NarrativeMapButton* buttonForNarrative(int levelNumber) const;
  GameObject* buttonForHighestUnlockedLevel() const;
  MapSection* activeSectionWithIndex(int sectionIndex) const;
  MapSection* activeSectionWithLevel(int levelNumber) const;
  int activeSectionIndexForLevel(int levelNumber) const;
  int sectionIndexForLevel(int levelNumber) const;
  void UpdateActiveLevelButtons();
  void updateSectionDisplays() { UpdateActiveLevelButtons(); }

  void reloadMapAtIndex(int sectionIndex, std::function<void()> completion);
  // Hands a completed world over to its selfie award; the completion runs after it.
  static void showWorldCompleted(const WorldMeta& theWorld, std::function<void()> completion);
  void loadEventMap(const std::shared_ptr<const MapSectionRecord>& eventMapTemplate);
  void activateEventMap();
  void unloadEventMap();
  bool isEventMapLoaded(const std::string& eventMapToLoadName) const;
  static void enableMapScrolling(bool allowScroll);

  // Run by the scroll input after every move.
  void dragDidUpdate();

  // Game-controller steps of the avatar along the sections' navigation order, while the map screen
  // is on top and the avatar stands at a button.
  void navigateToRight();
  void navigateToLeft();
  void moveToNextButton(MapSection& thisSection, GameObject& nextButton);

 protected:
  void update() override;

 private:
  void initialSectionLoad();
  void invokeBootComplete();
  bool addSectionToRight(int sectionIndex);
  bool addSectionToLeft(int sectionIndex);
  MapSection* pooledMapSection(int sectionIndex);
  MapSection* buildSection(const MapSectionRecord& record);
  const MapSectionRecord* comingSoonRecord();
  void takeOffLoadedSections();
  void parkSection(MapSection& section, bool intoPool);
  void sortActiveSections();
  void setScrollEdges(const MapSection& first, const MapSection& last);
  void setScrollParentX(float x);
  void chooseMapAudio();
  static void playMapAudio(const std::string& music, const std::string& ambient);
  float visibleWidth() const;
  void pollNavigation();
  // The section and the entry of its navigation list the avatar stands at; false when it stands
  // nowhere navigation knows.
  bool navigationPosition(int& sectionIndex, int& entry) const;

  bool isEnabled_ = false;
  // A reload is placing its strip: drag updates wait until it has told of itself.
  bool reloading_ = false;
  std::unique_ptr<MapArt> art_;
  std::unique_ptr<MapSectionBuilder> builder_;
  std::shared_ptr<const MapSectionRecord> comingSoonRecord_;
};

}  // namespace carom
