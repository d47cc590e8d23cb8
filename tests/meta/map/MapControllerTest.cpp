#include <gtest/gtest.h>

#include "meta/map/LevelButton.h"
#include "meta/map/MapSectionTemplate.h"
#include "meta/map/NarrativeMapButton.h"
#include "platform/core/Transform.h"
#include "playfield/director/services/PlayfieldSound.h"
#include "tests/meta/map/MapTestScene.h"

namespace carom {
namespace {

class MapControllerTest : public MapTestScene {};

TEST_F(MapControllerTest, BootLoadsTheSectionOfTheHighestUnlockedLevelAndItsNeighboursThenCompletesOnce) {
  struct Case {
    int completed;
    int highestSection;
  };
  watch(MapController::kSectionsReloaded);
  // The centred level is one above the completed count: 0 gives level 1 in section 0, 34 gives
  // level 35 in section 3, and 59 gives level 60 in section 5.
  for (const Case c : {Case{0, 0}, Case{34, 3}, Case{59, 5}}) {
    SCOPED_TRACE(c.completed);
    completeLevelsUpTo(c.completed);
    // The counter runs on across rounds, so it is set back before each boot.
    posts[MapController::kSectionsReloaded] = 0;
    bootMap();
    EXPECT_EQ(bootCompletions, 1);
    EXPECT_EQ(posts[MapController::kSectionsReloaded], 1);
    EXPECT_FALSE(map->isEnabled());
    ASSERT_NE(map->activeSectionWithIndex(c.highestSection), nullptr);
    // The level's button stands at the view's centre, its neighbours abut it.
    const LevelButton* button = map->buttonForLevel(c.completed + 1);
    ASSERT_NE(button, nullptr);
    EXPECT_NEAR(button->transform()->position().x, 0.0f, 0.5f);
    for (std::size_t i = 1; i < map->activeSections.size(); ++i) {
      EXPECT_EQ(map->activeSections[i]->sectionIndex, map->activeSections[i - 1]->sectionIndex + 1);
      EXPECT_NEAR(map->activeSections[i]->leftEdgeX(), map->activeSections[i - 1]->rightEdgeX(), 0.01f);
    }
    // Both objects go at once rather than at the end of a frame, so the next round does not find
    // the old map by name.
    destroyImmediate(map->gameObject());
    destroyImmediate(GameObject::find("Map"));
    map = nullptr;
    bootCompletions = 0;
  }
}

TEST_F(MapControllerTest, SectionsPastTheReleaseCapAreDroppedAndTheComingSoonSectionFollowsTheLastKeptOne) {
  // Sections end at levels 10, 20 and 30. The third would run past 25, so it is dropped whole, and
  // the coming-soon section takes index 2 and level 21.
  setKey("max level number in release", "25");
  watch(MapController::kComingSoonDidSpawn);
  bootMap();
  ASSERT_EQ(map->sections.size(), 2u);
  EXPECT_EQ(map->sections.back().endLevel, 20);
  // The second round shows that the section spawns and is announced again after it was scrolled
  // away.
  for (int round = 1; round <= 2; ++round) {
    ASSERT_TRUE(dragUntil(-200.0f, [&] { return map->activeSectionWithIndex(2) != nullptr; }));
    const MapSection* comingSoon = map->activeSectionWithIndex(2);
    EXPECT_NE(comingSoon->gameObject()->name().find("Map_ComingSoon"), std::string::npos);
    EXPECT_EQ(comingSoon->startLevel, 21);
    EXPECT_EQ(comingSoon->endLevel, 21);
    // Nothing follows it, up to its very end.
    ASSERT_TRUE(dragUntil(-50.0f, [&] { return comingSoon->rightEdgeX() < 0.0f; }));
    EXPECT_EQ(map->activeSections.back().get(), comingSoon);
    EXPECT_EQ(posts[MapController::kComingSoonDidSpawn], round);
    ASSERT_TRUE(dragUntil(400.0f, [&] { return map->activeSectionWithIndex(2) == nullptr; }));
  }
}

TEST_F(MapControllerTest, ScrollingToTheComingSoonSectionAndBackTenTimesReusesThePooledSections) {
  bootMap();
  game.step(1);
  std::vector<std::size_t> counts;
  for (int round = 0; round < 10; ++round) {
    // Sections 0 to 5 hold the levels, so index 6 is the coming-soon section at the far end.
    ASSERT_TRUE(dragUntil(-150.0f, [&] { return map->activeSectionWithIndex(6) != nullptr; }));
    ASSERT_TRUE(dragUntil(150.0f, [&] { return map->activeSections.front()->sectionIndex == 0 &&
                                               map->activeSections.front()->leftEdgeX() > -100.0f; }));
    game.step(1);
    // Counted at the same place in each round, so a section built anew instead of taken from the
    // pool would show as growth.
    counts.push_back(liveObjects());
    EXPECT_LE(map->activeSections.size(), 4u);
    EXPECT_LE(map->pooledSections.size(), 7u);
  }
  // The first round is the yardstick, since the pool may still be filling while it runs.
  for (std::size_t round = 1; round < counts.size(); ++round) EXPECT_EQ(counts[round], counts[0]) << round;
}

TEST_F(MapControllerTest, AReloadIsToldBeforeTheNeighboursItBringsAndEdgesOnTheBoundCount) {
  // Level 40 stands at its section's right end: centring it brings the next section in.
  completeLevelsUpTo(39);
  std::vector<std::string> told;
  // Both names go into one list, as separate counters would not show which came first.
  for (const char* name : {MapController::kSectionsReloaded, MapController::kSectionsUpdated}) {
    NotificationServer::instance().addObserver(watcher, name,
                                               NotificationServer::SimpleAction([&told, name] { told.push_back(name); }));
  }
  bootMap();
  ASSERT_GE(told.size(), 2u);
  EXPECT_EQ(told[0], MapController::kSectionsReloaded);
  EXPECT_EQ(told[1], MapController::kSectionsUpdated);
  ASSERT_GE(map->activeSections.size(), 2u) << "the neighbours come after";

  // An edge exactly half a screen and the buffer from the centre already asks for its neighbour.
  ASSERT_NE(map->activeSectionWithLevel(40), nullptr);
  const MapSection& section = *map->activeSectionWithLevel(40);
  const float left = section.leftEdgeX();
  const float right = section.rightEdgeX();
  ASSERT_LT(left, 0.0f);
  ASSERT_GT(right, 0.0f);
  // Half the first argument plus the second is the reach from the centre. With a left edge at
  // -400, a width of 800 reaches exactly 400 and asks for the neighbour, while 799 reaches 399.5
  // and does not.
  EXPECT_TRUE(section.needsSectionToLeft(-2.0f * left, 0.0f));
  EXPECT_FALSE(section.needsSectionToLeft(-2.0f * left - 1.0f, 0.0f));
  EXPECT_TRUE(section.needsSectionToRight(2.0f * right, 0.0f));
  EXPECT_FALSE(section.needsSectionToRight(2.0f * right - 1.0f, 0.0f));
}

TEST_F(MapControllerTest, ADragThatLeavesNoSectionReloadsAroundTheHighestUnlockedLevel) {
  completeLevelsUpTo(14);
  bootMap();
  // One drag this long carries every loaded section out of range, leaving none to grow neighbours
  // from. The reload that follows must not count as a second boot.
  map->scrollInput->dragBy(-20000.0f);
  EXPECT_EQ(bootCompletions, 1);
  ASSERT_NE(map->activeSectionWithLevel(15), nullptr);
  EXPECT_NEAR(map->buttonForLevel(15)->transform()->position().x, 0.0f, 0.5f);
}

TEST_F(MapControllerTest, ScrollToLevelIndexReloadsForAnUnloadedLevelAndScrollsStraightToALoadedOne) {
  bootMap();
  map->enableMap(true);
  watch(MapController::kSectionsReloaded);
  // True once no centring is under way; the limit of 120 frames turns a scroll that never ends
  // into a failure.
  const auto centred = [&] { return !map->scrollInput->IsCenteringObject(); };
  map->scrollToLevelIndex(3, false, false);
  ASSERT_TRUE(game.stepUntil(centred, 120));
  EXPECT_EQ(posts[MapController::kSectionsReloaded], 0);
  EXPECT_NEAR(map->buttonForLevel(3)->transform()->position().x, 0.0f, 0.5f);
  // Level 45 lies in section 4, far from the sections loaded around level 1, so getting there
  // takes exactly one reload.
  map->scrollToLevelIndex(45, true, true);
  ASSERT_TRUE(game.stepUntil(centred, 120));
  EXPECT_EQ(posts[MapController::kSectionsReloaded], 1);
  ASSERT_NE(map->buttonForLevel(45), nullptr);
  EXPECT_NEAR(map->buttonForLevel(45)->transform()->position().x, 0.0f, 0.5f);

  // Level 61 is past the last shipped level, and the answer is -1 with a log line.
  EXPECT_EQ(map->sectionIndexForLevel(61), -1);
  EXPECT_TRUE(game.log().contains("NO SECTIONS FOUND 61"));
}

// Stands in for the narrative controller: one chat after a main-map level.
class OneChat : public MapNarrative {
 public:
  std::optional<Holder> narrativeChatForLevel(int level, const std::optional<std::string>& mapID) override {
    // No map ID means the main map, so a question about an event map or any other level finds no
    // chat.
    if (mapID || level != after) return std::nullopt;
    return Holder{after, seen};
  }
  // Without chests, only the chat can come before the next level.
  std::optional<Holder> mapChestForLevel(int, const std::optional<std::string>&) override { return std::nullopt; }
  int after = 4;
  bool seen = false;
};

TEST_F(MapControllerTest, TheNextButtonIsTheUnseenChatBeforeTheHighestLevelElseThatLevel) {
  OneChat chat;
  // Declared after the chat so that it is destroyed first, while the installed object still
  // exists.
  SlotHandle chatSlot = MapNarrative::install(chat);
  bootMap();
  EXPECT_EQ(map->buttonForHighestUnlockedLevel()->name(), "LevelButton-[1]");
  completeLevelsUpTo(4);
  EXPECT_EQ(map->buttonForHighestUnlockedLevel()->name(), "MapNarrative-[4]");
  // Nothing is refreshed after this change, so the next button has to be worked out anew on each
  // call.
  chat.seen = true;
  EXPECT_EQ(map->buttonForHighestUnlockedLevel()->name(), "LevelButton-[5]");
}

// Stands in for the events controller: a current map event whose map may be missing.
class OneMapEvent : public MapEvents {
 public:
  std::optional<std::string> currentEventId() override { return current ? std::optional<std::string>("springfair") : std::nullopt; }
  bool currentEventIsAvailableToPlay() override { return current; }
  bool loadEventMapSection() override {
    ++loads;
    // False reports that there is no event map to show, and the boot then has to fall back to the
    // main map.
    if (!templateExists) return false;
    MapController* map = MapController::instance();
    const auto loaded = AssetProxy("map-event-springfair", "Map_Event_SpringFair").LoadAsset<MapSectionTemplate>(true);
    // An event map already loaded under this name is only shown again, which keeps its section
    // object.
    if (map->isEventMapLoaded(loaded->record->name)) {
      map->activateEventMap();
    } else {
      map->loadEventMap(loaded->record);
    }
    return true;
  }
  // The missing-map test reads this flag to see that the controller gave the event up.
  void unloadActiveEvent() override { current = false; }
  bool currentEventNamesStartNarrative() override { return false; }
  bool current = true;
  bool templateExists = true;
  int loads = 0;
};

TEST_F(MapControllerTest, ABootInAMapEventShowsTheEventMapAndCompletesOnceWithoutOpeningTheMapScreen) {
  OneMapEvent event;
  SlotHandle eventSlot = MapEvents::install(event);
  bootMap();
  EXPECT_EQ(bootCompletions, 1);
  ASSERT_EQ(map->activeSections.size(), 1u);
  EXPECT_EQ(map->activeSections.front().get(), map->eventMapSection.get());
  EXPECT_EQ(map->mapID(), std::optional<std::string>("springfair"));
  EXPECT_EQ(map->currentMapSectionMapID(), std::optional<std::string>("springfair"));
  EXPECT_FALSE(map->buttonForNarrative(0)->gameObject()->activeSelf());
  EXPECT_FALSE(game.log().contains("MapPanel"));

  // Leaving reloads the main map around its own level; coming back reuses the kept section.
  const MapSection* kept = map->eventMapSection.get();
  // Cleared before the unload, so the reload of the main map finds no current event.
  event.current = false;
  map->unloadEventMap();
  EXPECT_EQ(map->mapID(), std::nullopt);
  EXPECT_NE(map->activeSectionWithLevel(1), nullptr);
  EXPECT_EQ(map->activeSectionWithLevel(1)->mapID, "main");
  event.current = true;
  event.loadEventMapSection();
  // The same pointer as before shows that the section was kept and not built again.
  EXPECT_EQ(map->eventMapSection.get(), kept);
  EXPECT_EQ(map->activeSections.size(), 1u);
}

TEST_F(MapControllerTest, AMissingEventMapOrFirstSectionStillCompletesTheBoot) {
  {
    SCOPED_TRACE("event map missing");
    OneMapEvent event;
    event.templateExists = false;
    SlotHandle eventSlot = MapEvents::install(event);
    bootMap();
    EXPECT_EQ(bootCompletions, 1);
    EXPECT_FALSE(event.current);
    EXPECT_NE(map->activeSectionWithLevel(1), nullptr);
    // Let go before the map is torn down, so neither that nor the boots further down reach this
    // event.
    eventSlot.reset();
    destroyImmediate(map->gameObject());
    destroyImmediate(GameObject::find("Map"));
    map = nullptr;
    bootCompletions = 0;
  }
  {
    SCOPED_TRACE("the highest level's section missing");
    completeLevelsUpTo(24);
    buildMap();
    // Level 25 is the highest unlocked and lies in section 2, the one made missing. The map is
    // built apart from the boot so that its list can be changed in between.
    map->sections[2].theSection = AssetProxy("map-missing", "Map_Missing");
    bootMap();
    EXPECT_EQ(bootCompletions, 1);
    EXPECT_TRUE(game.log().contains("[MapController] Failed to load map section at index: 2"));
    EXPECT_NE(map->activeSectionWithIndex(0), nullptr);
    destroyImmediate(map->gameObject());
    destroyImmediate(GameObject::find("Map"));
    map = nullptr;
    bootCompletions = 0;
  }
  {
    SCOPED_TRACE("nothing loads");
    buildMap();
    for (auto& entry : map->sections) entry.theSection = AssetProxy("map-missing", "Map_Missing");
    // The coming-soon section goes missing too, so nothing is left to fall back on, and the boot
    // must still report completion.
    map->comingSoonSection = AssetProxy("map-missing", "Map_Missing");
    bootMap();
    EXPECT_EQ(bootCompletions, 1);
    EXPECT_TRUE(map->activeSections.empty());
    EXPECT_TRUE(game.log().contains("No map section could be loaded"));
  }
}

// Records the music the map asks for.
class MusicRecorder : public PlayfieldSound {
 public:
  void crossfadeMusic(std::string_view key) override { music.emplace_back(key); }
  void playAmbient(std::string_view key) override { ambient.emplace_back(key); }
  // A stop is recorded like a key, so its place among the ambient calls can be checked.
  void stopAmbient() override { ambient.emplace_back("stop"); }
  std::vector<std::string> music, ambient;
};

TEST_F(MapControllerTest, TheMapPicksTheWorldMusicAtMostEveryHalfSecondAfterAScrollOfThreeUnits) {
  MusicRecorder sound;
  SlotHandle soundSlot = PlayfieldSound::install(sound);
  setKey("play world music on map", "true");
  completeLevelsUpTo(19);
  bootMap();
  map->enableMap(true);
  game.step(20);  // a third of a second: too soon
  EXPECT_TRUE(sound.music.empty());
  // 20 and 15 frames make 35, just past the half second of 30 frames.
  game.step(15);
  ASSERT_EQ(sound.music, std::vector<std::string>{"music_meadow"});
  EXPECT_EQ(sound.ambient, std::vector<std::string>{"stop"});

  map->scrollInput->dragBy(-2.0f);
  // A whole second passes, so only the short distance can be what keeps the music from being
  // chosen again.
  game.step(60);
  EXPECT_EQ(sound.music.size(), 1u);  // two units are not enough
  map->scrollInput->dragBy(-300.0f);  // level 21 comes closest to the centre
  game.step(1);
  EXPECT_EQ(sound.music.back(), "music_harbour");

  // Enabling a shown map again resets nothing.
  const double chosenAt = map->lastMapScrollPositionTime;
  map->enableMap(true);
  EXPECT_EQ(map->lastMapScrollPositionTime, chosenAt);
  soundSlot.reset();
}

}  // namespace
}  // namespace carom
