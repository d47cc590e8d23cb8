/*
 * Keeps a strip of map sections loaded around the visible part of the map and swaps them as it
 * scrolls. bootstrap sorts and trims the section list, then initialSectionLoad shows the event map
 * or the main map section with the highest unlocked level. Drag updates park far-off sections in a
 * pool and join new neighbours edge to edge; in event mode a single section replaces the strip.
 * The button lookups, the avatar's stepwise navigation and the choice of music all work on the
 * sections that are active at that moment.
 */
#include "meta/map/MapController.h"

#include <any>
#include <algorithm>
#include <cmath>

#include "engine/config/EnvironmentController.h"
#include "engine/logging/KDebug.h"
#include "engine/notifications/NotificationServer.h"
#include "levels/catalogue/LevelController.h"
#include "levels/catalogue/WorldMeta.h"
#include "meta/map/LevelButton.h"
#include "meta/map/LevelButtonController.h"
#include "meta/map/MapArt.h"
#include "meta/map/MapAvatar.h"
#include "meta/map/MapEvents.h"
#include "meta/map/MapNarrative.h"
#include "meta/map/MapScrollInput.h"
#include "meta/map/MapSection.h"
#include "meta/map/MapSectionBuilder.h"
#include "meta/map/MapSectionTemplate.h"
#include "meta/map/NarrativeMapButton.h"
#include "meta/map/WorldSelfieAward.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "playfield/director/services/PlayfieldSound.h"
#include "platform/input/InputSystem.h"
#include "platform/input/controller/ControllerInput.h"
#include "platform/input/controller/ControllerSystem.h"
#include "platform/input/controller/InputAction.h"
#include "ui/panels/MenuController.h"

namespace carom {
namespace {

constexpr const char* kLog = "[MapController] ";
// Seconds that must pass after a choice of map audio before chooseMapAudio makes another.
constexpr double kAudioInterval = 0.5;
// Least horizontal scroll for a new choice: after one at x 10, a scroll to 12 is ignored and one
// to 13 counts.
constexpr float kAudioScroll = 3.0f;

void post(const char* name) { NotificationServer::instance().postNotification(name); }

// Goes by the object's name, so a coming-soon section must keep this text in its name for
// navigation to stop before it.
bool isComingSoon(const MapSection& section) {
  return section.gameObject()->name().find("Map_ComingSoon") != std::string::npos;
}


// Switches drag input off for the duration of a rebuild and puts it back as it was.
class DragPause {
 public:
  // A null input is allowed and makes the pause do nothing.
  explicit DragPause(MapScrollInput* input) : input_(input), was_(input ? input->doLookForInput : false) {
    if (input_) input_->doLookForInput = false;
  }
  ~DragPause() {
    if (input_) input_->doLookForInput = was_;
  }
  // A copy would write the saved flag back a second time, at the end of its own life.
  DragPause(const DragPause&) = delete;
  DragPause& operator=(const DragPause&) = delete;

 private:
  MapScrollInput* input_;
  bool was_;
};

}  // namespace

// The builder is given a reference to the art, so art_ has to be declared before builder_ in the
// class to exist by then.
MapController::MapController()
    : art_(std::make_unique<MapArt>()), builder_(std::make_unique<MapSectionBuilder>(*art_)) {}

// Defined here because the unique_ptr members need the complete types of what they delete.
MapController::~MapController() = default;

// Connects the scroll input, prepares the section list and loads the first sections. The
// completion is kept in bootComplete, as loading an event map may be what finishes the boot.
void MapController::bootstrap(std::function<void()> complete) {
  bootComplete = std::move(complete);
  if (!scrollInput && mapObject) scrollInput = Ref<MapScrollInput>(mapObject->getComponentInChildren<MapScrollInput>(true));
  MapScrollInput* input = scrollInput.get();
  if (input == nullptr) {
    KDebug::LogError(std::string(kLog) + "No map scroll input; the map stays empty");
    invokeBootComplete();
    return;
  }
  input->dragDidChange = [self = Ref<MapController>(this)] {
    if (MapController* map = self.get()) map->dragDidUpdate();
  };
  if (Transform* parent = input->transform()->parent())
    mapRect = Ref<RectTransform>(parent->gameObject()->getComponent<RectTransform>());
  mapScrollParent = input->dragTarget;

  // Orders by the given index first and by the last level where two sections share an index. The
  // trimming below relies on the highest levels being at the back.
  std::stable_sort(sections.begin(), sections.end(), [](const auto& a, const auto& b) {
    return a.sectionIndex != b.sectionIndex ? a.sectionIndex < b.sectionIndex : a.endLevel < b.endLevel;
  });
  LevelController* catalogue = LevelController::instance();
  // Sections that reach past the last available level are dropped whole. With a limit of 50,
  // sections ending at 20, 40 and 60 lose the third. Without a catalogue the limit is 0.
  const int highestAvailable = catalogue ? catalogue->highestAvailableLevel(std::nullopt) : 0;
  while (!sections.empty() && sections.back().endLevel > highestAvailable) sections.pop_back();
  // From here on a section's index equals its position in the list, and sections.size() is the
  // index of the coming-soon section.
  for (std::size_t i = 0; i < sections.size(); ++i) sections[i].sectionIndex = static_cast<int>(i);

  // Set to true first because enableMap returns early when nothing changes; this way the call
  // really hides the map.
  isEnabled_ = true;
  enableMap(false);
  hasBooted = true;
  initialSectionLoad();
}

// Chooses between the event map and the main map. It runs at boot, after an event map is unloaded,
// and when a drag update finds no section left.
void MapController::initialSectionLoad() {
  MapEvents& events = MapEvents::current();
  if (events.currentEventId() && events.currentEventIsAvailableToPlay()) {
    // Nothing more to do here: activateEventMap reports the end of the boot for an event map.
    if (events.loadEventMapSection()) return;
    // Without its map the event cannot be shown; the boot goes on with the main map.
    KDebug::LogError(std::string(kLog) + "No event map for the current event; loading the main map");
    events.unloadActiveEvent();
    // Has to be off before the main map is looked up, since mapID and pooledMapSection both depend
    // on it.
    inEventMode = false;
  }
  LevelController* catalogue = LevelController::instance();
  const int highest = catalogue ? catalogue->highestLevelUnlocked(mapID()) : 1;
  // Gives -1 when no section holds the level, for instance when its section was trimmed in
  // bootstrap; the first section is taken then.
  int index = sectionIndexForLevel(highest);
  if (index < 0) {
    KDebug::LogRed("Something bad is happening: I cannot find a level button for level: " + std::to_string(highest));
    index = 0;
  }
  reloadMapAtIndex(index, [this] {
    dragDidUpdate();
    invokeBootComplete();
  });
  // reloadMapAtIndex skips its completion when no section could be added, so the boot is finished
  // here; otherwise its caller would wait for good.
  if (activeSections.empty()) {
    KDebug::LogError(std::string(kLog) + "No map section could be loaded; the game starts without the map");
    invokeBootComplete();
  }
}

// Runs the completion at most once. It is moved out and cleared before the call, so a callback
// that leads back here finds nothing to run.
void MapController::invokeBootComplete() {
  if (!bootComplete) return;
  auto complete = std::move(bootComplete);
  bootComplete = nullptr;
  complete();
}

// Rebuilds the strip from one section, centres the button to press next when it is loaded, tells
// the listeners and then lets dragDidUpdate add the neighbours. The completion runs before this
// returns, but not at all when no section could be loaded.
void MapController::reloadMapAtIndex(int sectionIndex, std::function<void()> completion) {
  MapScrollInput* input = scrollInput.get();
  if (input) input->stopCoasting();
  // The old sections must be back in the pool before any is asked for again, as pooledMapSection
  // would build a second copy of one that is still active.
  takeOffLoadedSections();
  setScrollParentX(0.0f);
  {
    DragPause pause(input);
    // A section that cannot be loaded gives way to the first section, then to the coming-soon one.
    const int fallbacks[] = {sectionIndex, 0, static_cast<int>(sections.size())};
    // With five sections and an index of -1 this tries -1, which fails, then 0, and then 5, the
    // coming-soon section. In event mode the index does not matter.
    for (const int index : fallbacks) {
      if (addSectionToRight(index)) break;
    }
  }
  if (activeSections.empty()) return;
  // Only one section is loaded at this point, so it supplies both edges; dragDidUpdate widens them
  // when it adds neighbours.
  setScrollEdges(*activeSections.front(), *activeSections.front());
  // The strip was just rebuilt around this button, so it is placed at once rather than scrolled to.
  // The jump's own drag update would add neighbours, and tell of them, before the reload is told.
  if (const GameObject* button = buttonForHighestUnlockedLevel()) {
    if (MapScrollInput* scroll = scrollInput.get()) {
      reloading_ = true;
      scroll->jumpToCenter(*button->transform());
      reloading_ = false;
    }
  }
  post(kSectionsReloaded);
  post(kSectionsUpdated);
  dragDidUpdate();
  if (completion) completion();
}

// Parks sections that have scrolled too far away and adds at most one neighbour on each side. The
// edges are set and the update is posted only if something changed. An event map has no
// neighbours, and during a reload the strip is not ready yet.
void MapController::dragDidUpdate() {
  if (inEventMode || reloading_) return;
  bool changed = false;
  // Goes from back to front, so that erasing an entry does not shift those still to be checked.
  for (std::size_t i = activeSections.size(); i-- > 0;) {
    MapSection* section = activeSections[i].get();
    if (section && section->needsToStayActive(screenWidth, offscreenBufferDistance)) continue;
    activeSections.erase(activeSections.begin() + static_cast<std::ptrdiff_t>(i));
    if (section) parkSection(*section, true);
    changed = true;
  }
  // Everything was out of range, so there is no neighbour to build on and the map starts afresh;
  // the reload posts its own notifications.
  if (activeSections.empty()) {
    initialSectionLoad();
    return;
  }
  // Refers to the section itself and not to the list entry, so inserting into activeSections does
  // not affect it.
  const MapSection& first = *activeSections.front();
  // The add call stands before the or, because an earlier change would otherwise short-circuit it
  // away.
  if (first.sectionIndex > 0 && first.needsSectionToLeft(screenWidth, offscreenBufferDistance))
    changed = addSectionToLeft(first.sectionIndex - 1) || changed;
  const MapSection& last = *activeSections.back();
  // An index of sections.size() is the coming-soon section, and nothing follows it. With five
  // sections, index 4 may still add 5, but 5 adds no more.
  if (last.sectionIndex < static_cast<int>(sections.size()) &&
      last.needsSectionToRight(screenWidth, offscreenBufferDistance))
    changed = addSectionToRight(last.sectionIndex + 1) || changed;
  if (!changed) return;
  setScrollEdges(*activeSections.front(), *activeSections.back());
  post(kSectionsUpdated);
}

// Appends a section and joins its left edge to the right edge of the last one. Returns false when
// the section cannot be had, and leaves the strip as it was.
bool MapController::addSectionToRight(int sectionIndex) {
  MapSection* section = pooledMapSection(sectionIndex);
  if (section == nullptr) {
    KDebug::LogError(std::string(kLog) + "Failed to load map section at index: " + std::to_string(sectionIndex));
    return false;
  }
  if (sectionIndex == static_cast<int>(sections.size()) && !inEventMode)
    NotificationServer::instance().postNotification(kComingSoonDidSpawn, std::any(Ref<MapSection>(section)));
  section->updateButtonDisplay();
  section->gameObject()->setActive(true);
  // Taken before the new section is appended, as back() would give the new section afterwards.
  const MapSection* previous = activeSections.empty() ? nullptr : activeSections.back().get();
  activeSections.push_back(Ref<MapSection>(section));
  // The section's edge is measured from the parent's origin and then moved by the gap. With the
  // previous right edge at 900 and its own left edge at -500, it moves by 1400.
  section->transform()->setLocalPosition({0, 0, 0});
  if (previous) section->transform()->translate({previous->rightEdgeX() - section->leftEdgeX(), 0, 0});
  sortActiveSections();
  return true;
}

// Mirror of addSectionToRight: the section goes to the front, and its right edge is moved to the
// left edge of the section that was first.
bool MapController::addSectionToLeft(int sectionIndex) {
  MapSection* section = pooledMapSection(sectionIndex);
  if (section == nullptr) {
    KDebug::LogError(std::string(kLog) + "Failed to load map section at index: " + std::to_string(sectionIndex));
    return false;
  }
  section->updateButtonDisplay();
  section->gameObject()->setActive(true);
  activeSections.insert(activeSections.begin(), Ref<MapSection>(section));
  section->transform()->setLocalPosition({0, 0, 0});
  if (activeSections.size() > 1) {
    const MapSection& next = *activeSections[1];
    section->transform()->translate({next.leftEdgeX() - section->rightEdgeX(), 0, 0});
  }
  sortActiveSections();
  return true;
}

// Hands out a section by index: the event section in event mode, otherwise one from the pool or a
// newly built one. A pooled section leaves the pool here, so the caller has to put it into the
// strip or park it again. Gives null for an index out of range or a section that cannot be loaded.
MapSection* MapController::pooledMapSection(int sectionIndex) {
  if (inEventMode) return eventMapSection.get();
  if (sectionIndex < 0) return nullptr;
  for (auto it = pooledSections.begin(); it != pooledSections.end(); ++it) {
    MapSection* pooled = it->get();
    if (pooled && pooled->isMainMap() && pooled->sectionIndex == sectionIndex) {
      pooledSections.erase(it);
      return pooled;
    }
  }
  const int count = static_cast<int>(sections.size());
  if (sectionIndex == count) {
    const MapSectionRecord* record = comingSoonRecord();
    if (record == nullptr) return nullptr;
    MapSection* comingSoon = buildSection(*record);
    comingSoon->sectionIndex = sectionIndex;
    // Gets a level just past the last real section, which makes it sort to the end of the strip:
    // when the last section ends at 60, it covers only 61.
    comingSoon->startLevel = comingSoon->endLevel = (count > 0 ? sections.back().endLevel : 0) + 1;
    comingSoon->bootstrap();
    return comingSoon;
  }
  if (sectionIndex > count) return nullptr;
  const auto loaded = sections[static_cast<std::size_t>(sectionIndex)].theSection.LoadAsset<MapSectionTemplate>(true);
  if (!loaded) return nullptr;
  MapSection* section = buildSection(*loaded->record);
  section->sectionIndex = sectionIndex;
  section->bootstrap();
  return section;
}

MapSection* MapController::buildSection(const MapSectionRecord& record) {
  return builder_->build(record, mapScrollParent.get());
}

// The record is kept after the first successful load; a failed load is tried again on the next
// call.
const MapSectionRecord* MapController::comingSoonRecord() {
  if (!comingSoonRecord_) {
    if (const auto loaded = comingSoonSection.LoadAsset<MapSectionTemplate>(true)) comingSoonRecord_ = loaded->record;
  }
  return comingSoonRecord_.get();
}

void MapController::takeOffLoadedSections() {
  while (!activeSections.empty()) {
    MapSection* section = activeSections.front().get();
    activeSections.erase(activeSections.begin());
    // Event sections stay out of the pool, which serves main map sections by index;
    // eventMapSection keeps hold of them.
    if (section) parkSection(*section, section->isMainMap());
  }
}

void MapController::parkSection(MapSection& section, bool intoPool) {
  section.gameObject()->setActive(false);
  if (intoPool) pooledSections.push_back(Ref<MapSection>(&section));
}

// Orders the strip by level and makes the sibling order under the scroll parent match. The
// comparison dereferences each entry, so all of them must be alive.
void MapController::sortActiveSections() {
  std::stable_sort(activeSections.begin(), activeSections.end(), [](const Ref<MapSection>& a, const Ref<MapSection>& b) {
    return a->startLevel < b->startLevel;
  });
  // Moving each section to the end in turn leaves them in the order of the list.
  for (const auto& section : activeSections) section->transform()->setAsLastSibling();
}

void MapController::setScrollEdges(const MapSection& first, const MapSection& last) {
  if (MapScrollInput* input = scrollInput.get()) {
    input->leftMapEdge = first.leftEdgeForSnapping;
    input->rightMapEdge = last.rightEdgeForSnapping;
  }
}

// Changes only x and keeps the parent's other coordinates.
void MapController::setScrollParentX(float x) {
  Transform* parent = mapScrollParent.get();
  if (parent == nullptr) return;
  Vector3 position = parent->localPosition();
  position.x = x;
  parent->setLocalPosition(position);
}

// The key under which progress and narrative are looked up; no value means the main map.
std::optional<std::string> MapController::mapID() const {
  if (!inEventMode) return std::nullopt;
  return MapEvents::current().currentEventId();
}

std::optional<std::string> MapController::currentMapSectionMapID() const {
  if (activeSections.empty() || !activeSections.front()) return std::nullopt;
  return activeSections.front()->mapID;
}

// Scrolls straight to a level whose section is active. Otherwise the strip is rebuilt around that
// section first, and the scroll follows in the completion. Does nothing before the boot is done.
void MapController::scrollToLevelIndex(int levelNumber, bool slowScroll, bool cooldownAfterScroll) {
  if (!hasBooted) return;
  if (activeSectionWithLevel(levelNumber) != nullptr) {
    scrollToLevel(levelNumber, slowScroll, cooldownAfterScroll);
    return;
  }
  reloadMapAtIndex(sectionIndexForLevel(levelNumber), [this, levelNumber, slowScroll, cooldownAfterScroll] {
    scrollToLevel(levelNumber, slowScroll, cooldownAfterScroll);
  });
}

void MapController::scrollToLevel(int levelNumber, bool slowScroll, bool cooldownAfterScroll) {
  if (const LevelButton* button = buttonForLevel(levelNumber))
    scrollToCenter(*button->gameObject(), slowScroll, cooldownAfterScroll);
}

void MapController::scrollToCenter(const GameObject& centerObject, bool slowScroll, bool cooldownAfterScroll) {
  if (MapScrollInput* input = scrollInput.get()) input->centerObject(*centerObject.transform(), slowScroll, cooldownAfterScroll);
}

void MapController::scrollHighLevelButtonToCenter() {
  if (const GameObject* button = buttonForHighestUnlockedLevel()) scrollToCenter(*button, false, false);
}

void MapController::scrollToMapSection(const MapSection& section) {
  if (const Transform* edge = section.leftEdge.get()) scrollToCenter(*edge->gameObject(), false, false);
}

// Gives null when the level's section is not active, even if the level exists on the map.
LevelButton* MapController::buttonForLevel(int levelNumber) const {
  for (const auto& entry : activeSections) {
    const MapSection* section = entry.get();
    if (section == nullptr || !section->sectionContainsLevel(levelNumber)) continue;
    if (LevelButton* button = section->buttonForLevel(levelNumber)) return button;
  }
  return nullptr;
}

// Asks each section without a level check, because the opening chat has level 0, which
// navigationPosition also treats as a case of its own.
NarrativeMapButton* MapController::buttonForNarrative(int levelNumber) const {
  for (const auto& entry : activeSections) {
    if (const MapSection* section = entry.get()) {
      if (NarrativeMapButton* button = section->buttonForNarrative(levelNumber)) return button;
    }
  }
  return nullptr;
}

// Finds the button to press next: a chat or chest that is due comes before the level. With level 5
// unlocked and 4 completed, those after level 4 are checked, the chat first, and one not yet seen
// wins over level 5. Gives null when the chosen button's section is not active.
GameObject* MapController::buttonForHighestUnlockedLevel() const {
  LevelController* catalogue = LevelController::instance();
  if (catalogue == nullptr) return nullptr;
  const auto map = mapID();
  const int highestUnlocked = catalogue->highestLevelUnlocked(map);
  const int highestCompleted = catalogue->highestLevelCompleted(map);
  const auto levelButton = [&]() -> GameObject* {
    const LevelButton* button = buttonForLevel(highestUnlocked);
    return button ? button->gameObject() : nullptr;
  };
  // On the main map nothing can be due before the first level.
  if (highestUnlocked <= 1 && !map) return levelButton();
  const bool notYetCompleted = highestCompleted < highestUnlocked;
  // When the highest unlocked level is itself completed, for example 5 and 5, the chat or chest
  // after level 5 is the place to stand.
  const int previous = notYetCompleted ? highestUnlocked - 1 : highestUnlocked;
  MapNarrative& narrative = MapNarrative::current();
  for (const auto& holder : {narrative.narrativeChatForLevel(previous, map), narrative.mapChestForLevel(previous, map)}) {
    // A seen chat or chest is passed over only while a level is still to be played; with none
    // left, it is chosen even if seen.
    if (!holder || (notYetCompleted && holder->seen)) continue;
    const NarrativeMapButton* button = buttonForNarrative(holder->levelNumber);
    return button ? button->gameObject() : nullptr;
  }
  return levelButton();
}

MapSection* MapController::activeSectionWithIndex(int sectionIndex) const {
  for (const auto& entry : activeSections) {
    if (MapSection* section = entry.get(); section && section->sectionIndex == sectionIndex) return section;
  }
  return nullptr;
}

MapSection* MapController::activeSectionWithLevel(int levelNumber) const {
  for (const auto& entry : activeSections) {
    if (MapSection* section = entry.get(); section && section->sectionContainsLevel(levelNumber)) return section;
  }
  return nullptr;
}

// Returns a position in activeSections, not a section's own sectionIndex. When sections 3 and 4
// are active, a level in section 4 gives 1.
int MapController::activeSectionIndexForLevel(int levelNumber) const {
  for (std::size_t i = 0; i < activeSections.size(); ++i) {
    if (const MapSection* section = activeSections[i].get(); section && section->sectionContainsLevel(levelNumber))
      return static_cast<int>(i);
  }
  KDebug::LogGreen("NO ACTIVE SECTIONS FOUND " + std::to_string(levelNumber));
  return -1;
}

// Searches the whole list, loaded or not. A result of -1 may go to reloadMapAtIndex, which falls
// back to the first section.
int MapController::sectionIndexForLevel(int levelNumber) const {
  for (std::size_t i = 0; i < sections.size(); ++i) {
    if (sections[i].sectionContainsLevel(levelNumber)) return static_cast<int>(i);
  }
  KDebug::LogGreen("NO SECTIONS FOUND " + std::to_string(levelNumber));
  return -1;
}

void MapController::UpdateActiveLevelButtons() {
  for (const auto& entry : activeSections) {
    if (MapSection* section = entry.get()) section->updateButtonDisplay();
  }
}

// Switches from the main map to an event map. The event's section is kept from one visit to the
// next and rebuilt only when its name differs from the template's. A call in event mode is
// ignored.
void MapController::loadEventMap(const std::shared_ptr<const MapSectionRecord>& eventMapTemplate) {
  if (!eventMapTemplate) {
    KDebug::LogError(std::string(kLog) + "loadEventMap() was called with a null eventMapTemplate");
    return;
  }
  if (inEventMode) return;
  inEventMode = true;
  if (MapScrollInput* input = scrollInput.get()) input->stopCoasting();
  // The main map sections go into the pool, so that they need not be built again after the event.
  takeOffLoadedSections();
  setScrollParentX(0.0f);
  // Lasts until activateEventMap returns. The pause inside reloadMapAtIndex saves and restores the
  // off state set here, so dragging comes back only at the end.
  DragPause pause(scrollInput.get());
  MapSection* kept = eventMapSection.get();
  if (kept == nullptr || kept->gameObject()->name() != eventMapTemplate->name) {
    if (kept) destroyImmediate(kept->gameObject());
    MapSection* section = buildSection(*eventMapTemplate);
    eventMapSection = Ref<MapSection>(section);
    section->bootstrap();
  }
  activateEventMap();
}

// Puts the kept event section on show, either as the last step of the boot or by opening the map
// panel.
void MapController::activateEventMap() {
  MapSection* section = eventMapSection.get();
  if (section == nullptr) return;
  inEventMode = true;
  setScrollEdges(*section, *section);
  // Assigned at each activation, since a kept section can be shown again under another event's id.
  if (const auto eventId = MapEvents::current().currentEventId()) section->mapID = *eventId;
  if (!addSectionToRight(0)) return;
  post(kSectionsUpdated);
  // The reload takes the section off and adds it again, which also centres the button to press
  // next.
  reloadMapAtIndex(0, [this] {
    // Level 0 is the opening chat; its button shows only when the event names such a chat.
    if (NarrativeMapButton* opening = buttonForNarrative(0))
      opening->gameObject()->setActive(MapEvents::current().currentEventNamesStartNarrative());
    dragDidUpdate();
    // During the boot the final boot step opens the first screen itself.
    if (bootComplete) {
      invokeBootComplete();
      return;
    }
    MenuController::showUI("MapPanel");
  });
}

// Leaves event mode before loading, so that the lookups use the main map; the event section itself
// is kept for a later visit.
void MapController::unloadEventMap() {
  if (!inEventMode) return;
  inEventMode = false;
  initialSectionLoad();
}

// Also true while the event section is built but parked, as it goes by name and not by
// inEventMode.
bool MapController::isEventMapLoaded(const std::string& eventMapToLoadName) const {
  const MapSection* section = eventMapSection.get();
  return section != nullptr && section->gameObject()->name() == eventMapToLoadName;
}

void MapController::enableMapScrolling(bool allowScroll) {
  MapController* map = instance();
  if (MapScrollInput* input = map ? map->scrollInput.get() : nullptr) input->doLookForInput = allowScroll;
}

// Shows or hides the map. Showing it also measures the width again, refreshes the buttons and
// makes the audio choice start over.
void MapController::enableMap(bool doEnable) {
  if (isEnabled_ == doEnable) return;
  isEnabled_ = doEnable;
  if (GameObject* map = mapObject.get()) {
    map->setActive(doEnable);
    map->transform()->setLocalPosition({0, 0, 0});
  }
  if (!doEnable) return;
  if (hasBooted) {
    // Measured after the map was made active. The width also decides in dragDidUpdate which
    // sections stay and which neighbours are needed.
    screenWidth = visibleWidth();
    if (RectTransform* rect = mapRect.get()) rect->setSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, screenWidth);
  }
  UpdateActiveLevelButtons();
  // Any position is infinitely far from this one, so audio is chosen without a scroll. The time
  // set below still holds it back for kAudioInterval after the map is shown.
  lastMapScrollPosition = -std::numeric_limits<float>::infinity();
  lastMapScrollPositionTime = Time::time();
}

// Keeps the last known width when there is no canvas; otherwise the layout is brought up to date
// before it is read.
float MapController::visibleWidth() const {
  GameObject* map = mapObject.get();
  Canvas* canvas = map ? map->getComponent<Canvas>() : nullptr;
  if (canvas == nullptr) return screenWidth;
  canvas->updateLayout();
  return canvas->rectTransform()->rect().width;
}

void MapController::update() {
  if (!hasBooted || !isEnabled_) return;
  chooseMapAudio();
  pollNavigation();
}

void MapController::pollNavigation() {
  ControllerSystem* controllers = ControllerSystem::current();
  if (controllers == nullptr) return;
  // While the interface has picked a button, the arrows move its pick instead.
  if (const InputSystem* input = InputSystem::current(); input && input->currentSelectedGameObject()) return;
  const auto stepped = [&](const char* name) {
    const InputAction* action = controllers->input().action(name);
    // Counts repeats too, so that holding the control keeps the avatar stepping.
    return action != nullptr && (action->wasPressedThisFrame() || action->wasRepeatedThisFrame());
  };
  if (stepped("Navigate Right")) navigateToRight();
  if (stepped("Navigate Left")) navigateToLeft();
}

// Finds where the avatar stands: the position of its section in activeSections, and its button's
// entry in that section's navigation list. Fails when it stands nowhere, when another panel is on
// top or when the section is not active. An entry of -1 with a true result means the button is not
// in the list.
bool MapController::navigationPosition(int& sectionIndex, int& entry) const {
  const MapAvatar* avatar = MapAvatar::instance();
  const GameObject* standing = avatar ? avatar->lastLevelButton.get() : nullptr;
  if (standing == nullptr || !MapAvatar::mapScreenIsOnTop()) return false;
  int level = -1;
  if (const LevelButton* button = standing->getComponent<LevelButton>()) {
    level = button->levelNumber;
  } else if (const NarrativeMapButton* narrative = standing->getComponent<NarrativeMapButton>()) {
    level = narrative->unlockAfterLevel;
  } else {
    KDebug::LogError(std::string(kLog) + "Somehow got a button that is neither a LevelButton or a NarrativeMapButton: " +
                     standing->name());
  }
  // Level 0 is the opening chat, which is looked for in the first active section.
  sectionIndex = level == 0 ? (activeSections.empty() ? -1 : 0) : activeSectionIndexForLevel(level);
  if (sectionIndex < 0) return false;
  const MapSection* section = activeSections[static_cast<std::size_t>(sectionIndex)].get();
  const auto& list = section->mapLevels->mapButtonNavigationIndex;
  if (list.empty())
    KDebug::LogError(std::string(kLog) + "No items are in the map button navigation index for map section " +
                     section->gameObject()->name());
  // Buttons are matched by object name; if a name occurs twice, the last entry counts.
  entry = -1;
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (const GameObject* button = list[i].button.get(); button && button->name() == standing->name())
      entry = static_cast<int>(i);
  }
  return true;
}

// Moves the avatar one button on, crossing into the next active section after the last entry. An
// unlisted button has entry -1, so the step goes to the first button of its own section.
void MapController::navigateToRight() {
  int sectionIndex = 0;
  int entry = 0;
  if (!navigationPosition(sectionIndex, entry)) return;
  MapSection* section = activeSections[static_cast<std::size_t>(sectionIndex)].get();
  const int count = static_cast<int>(section->mapLevels->mapButtonNavigationIndex.size());
  if (entry + 1 < count) {
    if (GameObject* next = section->mapLevels->mapButtonNavigationIndex[static_cast<std::size_t>(entry + 1)].button.get())
      moveToNextButton(*section, *next);
    return;
  }
  // With entries 0 to 4, a step from 4 ends up here. The next section must already be active, as
  // navigation loads none.
  if (sectionIndex + 1 >= static_cast<int>(activeSections.size())) return;
  MapSection* following = activeSections[static_cast<std::size_t>(sectionIndex + 1)].get();
  if (isComingSoon(*following) || following->mapLevels->mapButtonNavigationIndex.empty()) return;
  if (GameObject* next = following->mapLevels->mapButtonNavigationIndex.front().button.get())
    moveToNextButton(*following, *next);
}

// Mirror of navigateToRight: before the first entry comes the last button of the previous section.
// An unlisted button gives no place to step back from, so it stops here.
void MapController::navigateToLeft() {
  int sectionIndex = 0;
  int entry = 0;
  if (!navigationPosition(sectionIndex, entry) || entry < 0) return;
  MapSection* section = activeSections[static_cast<std::size_t>(sectionIndex)].get();
  if (entry > 0) {
    if (GameObject* next = section->mapLevels->mapButtonNavigationIndex[static_cast<std::size_t>(entry - 1)].button.get())
      moveToNextButton(*section, *next);
    return;
  }
  if (sectionIndex == 0) return;
  MapSection* previous = activeSections[static_cast<std::size_t>(sectionIndex - 1)].get();
  if (isComingSoon(*previous) || previous->mapLevels->mapButtonNavigationIndex.empty()) return;
  if (GameObject* next = previous->mapLevels->mapButtonNavigationIndex.back().button.get())
    moveToNextButton(*previous, *next);
}

// Turns a navigation entry into a move of the avatar. The entry is a bare object, so its name
// decides which list to search, and the match there supplies the typed button or the level number.
void MapController::moveToNextButton(MapSection& thisSection, GameObject& nextButton) {
  MapAvatar* avatar = MapAvatar::instance();
  if (avatar == nullptr || !thisSection.mapLevels) return;
  const std::string& name = nextButton.name();
  const LevelButtonController& buttons = *thisSection.mapLevels;
  const auto named = [&name](const std::vector<Ref<NarrativeMapButton>>& list) -> NarrativeMapButton* {
    for (const auto& entry : list) {
      if (NarrativeMapButton* button = entry.get(); button && button->gameObject()->name() == name) return button;
    }
    return nullptr;
  };
  // The names have to contain these texts; any other name is searched for among the level buttons.
  if (name.find("MapChest") != std::string::npos) {
    avatar->moveToNarrativeButton(named(buttons.mapChestButtons));
  } else if (name.find("MapNarrative") != std::string::npos) {
    avatar->moveToNarrativeButton(named(buttons.narrativeButtons));
  } else {
    for (const auto& entry : buttons.buttons) {
      if (const LevelButton* button = entry.get(); button && button->gameObject()->name() == name)
        avatar->moveToLevel(button->levelNumber);
    }
  }
}

// Picks music and ambience for the place the map is scrolled to. It is called on each update while
// the map is shown, so the time and distance limits keep the search over the buttons rare.
void MapController::chooseMapAudio() {
  const Transform* parent = mapScrollParent.get();
  if (parent == nullptr) return;
  const float x = parent->localPosition().x;
  const double now = Time::time();
  if (now - lastMapScrollPositionTime < kAudioInterval || std::fabs(x - lastMapScrollPosition) < kAudioScroll) return;
  bool played = false;
  // An event without sounds of its own changes nothing; the level buttons are not searched for it.
  if (inEventMode && MapEvents::current().currentEventId()) {
    if (const auto sounds = MapEvents::current().currentEventSounds()) {
      playMapAudio(sounds->music, sounds->ambient);
      played = true;
    }
  } else {
    const LevelButton* closest = nullptr;
    float closestDistance = std::numeric_limits<float>::infinity();
    for (const auto& entry : activeSections) {
      const MapSection* section = entry.get();
      if (section == nullptr || !section->mapLevels) continue;
      for (const auto& button : section->mapLevels->buttons) {
        if (!button) continue;
        // The map moves under a fixed view, so the button nearest to x 0 decides whose world is
        // heard: of buttons at -300 and 120, the second.
        const float distance = std::fabs(button->transform()->position().x);
        if (distance < closestDistance) {
          closestDistance = distance;
          closest = button.get();
        }
      }
    }
    if (closest && closest->world()) {
      playMapAudio(closest->world()->musicSoundEvent, closest->world()->ambientSoundEvent);
      played = true;
    }
  }
  // The position and time are stored only after a choice was made, so a map without a usable
  // button is tried again on the next update.
  if (!played) return;
  lastMapScrollPosition = x;
  lastMapScrollPositionTime = now;
}

// Music and ambience have separate settings, with false as the fallback for both.
void MapController::playMapAudio(const std::string& music, const std::string& ambient) {
  EnvironmentController& configuration = EnvironmentController::instance();
  PlayfieldSound& sound = PlayfieldSound::current();
  sound.crossfadeMusic(configuration.boolForKey("play world music on map", false) ? music : std::string());
  if (configuration.boolForKey("play world ambient on map", false)) {
    sound.playAmbient(ambient);
  } else {
    sound.stopAmbient();
  }
}

// The award takes over the completion, so nothing may be done with it here afterwards.
void MapController::showWorldCompleted(const WorldMeta& theWorld, std::function<void()> completion) {
  WorldSelfieAward::current().awardSelfie(theWorld.worldID, std::move(completion));
}

}  // namespace carom
