/*
 * Plays the chats on the map from button to chat screen and back, using the shipped chats. A test
 * sets progress, shows the map, completes one more level and calls UpdateActiveLevelButtons so
 * that the buttons catch up. Pressing the chat button opens the panel, tapThrough reads it to its
 * end, and closing it unlocks the next level or, at a world's end, awards the selfie. Frames are
 * stepped after each press because opening and closing take time.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "meta/map/LevelButton.h"
#include "meta/map/LevelButtonController.h"
#include "meta/map/MapSection.h"
#include "meta/map/NarrativeMapButton.h"
#include "meta/map/NarrativeMapRozazer.h"
#include "meta/map/WorldSelfieAward.h"
#include "ui/animation/SimpleAnimator.h"
#include "meta/narrative/NarrativeChatHolder.h"
#include "meta/narrative/NarrativeChatList.h"
#include "meta/narrative/NarrativeChatPanel.h"
#include "platform/core/Transform.h"
#include "ui/animation/Vibrate.h"
#include "tests/meta/map/MapAvatarScene.h"

namespace carom {
namespace {

// The shipped map with the shipped chats and the chat screen.
class NarrativeMapButtonTest : public MapAvatarScene {
 protected:
  void SetUp() override {
    MapAvatarScene::SetUp();
    std::string error;
    const auto shipped = NarrativeChatList::fromJson(
        Files::readText(std::filesystem::path(CAROM_ASSETS) / "AssetBundles/asset-proxy-narrative-chats/chats.json").value_or(""),
        error);
    ASSERT_TRUE(shipped) << error;
    narrative->addChats(*shipped, false);
    panel = chatPanel;
  }

  // Searches just the active sections, so a level far from the view gives null even if it has a
  // chat; callers check before use.
  NarrativeMapButton* chatAfter(int level) {
    for (const auto& section : map->activeSections) {
      for (const auto& entry : section->mapLevels->narrativeButtons) {
        if (entry->unlockAfterLevel == level) return entry.get();
      }
    }
    return nullptr;
  }
  // Taps the chat screen until it closes (at most `taps` taps).
  void tapThrough(int taps = 20) {
    // Stops as soon as the panel has closed. Running out of taps is not reported, so a test that
    // depends on the closing checks the panel itself.
    for (int i = 0; i < taps && MenuController::panelIsShowing(NarrativeChatPanel::kPanelName); ++i) {
      panel->panelWasTapped();
      game.step(2);
    }
    game.step(30);
  }

  NarrativeChatPanel* panel = nullptr;
};

TEST_F(NarrativeMapButtonTest, AChatButtonOpensWhenItsLevelIsDoneAndItsChatOpensTheNextLevel) {
  completeLevelsUpTo(3);
  showMap();
  NarrativeMapButton* chat = chatAfter(4);
  ASSERT_NE(chat, nullptr);
  EXPECT_FALSE(chat->buttonIcon->activeSelf()) << "greyed while level 4 is not completed";

  completeLevelsUpTo(4);
  // Completing a level here does not go through the map, so its buttons are refreshed by hand.
  map->UpdateActiveLevelButtons();
  EXPECT_TRUE(chat->buttonIcon->activeSelf());
  EXPECT_FALSE(catalogue->levelIsUnlocked(5, std::nullopt));
  EXPECT_EQ(map->buttonForHighestUnlockedLevel(), chat->gameObject()) << "the unread chat is next";
  Transform* picture = chat->highlightAnimator->target.get();
  // The resting place comes from the animator, since the picture may already be off it while it
  // shakes.
  const Vector2 base = chat->highlightAnimator->baseLocalPosition;
  const Vector3 still{base.x, base.y, 0.0f};
  game.step(5);
  EXPECT_NE(picture->localPosition(), still) << "an unread chat shakes";

  chat->levelButtonWasPressed();
  game.step(30);
  ASSERT_TRUE(MenuController::panelIsShowing(NarrativeChatPanel::kPanelName));
  tapThrough();
  EXPECT_FALSE(MenuController::panelIsShowing(NarrativeChatPanel::kPanelName));
  EXPECT_TRUE(catalogue->levelIsUnlocked(5, std::nullopt));
  EXPECT_EQ(map->buttonForHighestUnlockedLevel(), map->buttonForLevel(5)->gameObject());
  game.step(5);
  EXPECT_EQ(picture->localPosition(), still) << "a read chat keeps still";

  // Builds the catalogue anew and configures it in the same order as the fixture, so what it knows
  // about the chat comes from saved progress.
  catalogue = restart();
  run(Files::readText(std::filesystem::path(CAROM_ASSETS) / "config/levels.txt").value_or(""));
  catalogue->bootstrapDidComplete();
  EXPECT_TRUE(catalogue->levelIsUnlocked(5, std::nullopt)) << "the chat stays seen";
  chat->levelButtonWasPressed();
  game.step(30);
  EXPECT_EQ(panel->chatMessages.size(), 5u) << "seen before: whole at once with the selfie";
  // One tap is enough: a chat seen before has its five messages up at once, while a first reading
  // takes several taps.
  tapThrough(1);
  EXPECT_FALSE(MenuController::panelIsShowing(NarrativeChatPanel::kPanelName));
}

TEST_F(NarrativeMapButtonTest, TheCompanionWaitsAtTheWorldsLastChatUntilTheAvatarSetsOffForIt) {
  completeLevelsUpTo(19);
  showMap();
  ASSERT_NE(chatAfter(20), nullptr);
  const NarrativeMapRozazer* companion = findObjectOfType<NarrativeMapRozazer>();
  ASSERT_NE(companion, nullptr);
  Transform* holder = companion->rozazerParent.get();
  EXPECT_EQ(holder->parent(), chatAfter(20)->transform());
  EXPECT_EQ(chatAfter(20)->transform()->child(0), holder) << "drawn behind the button";
  EXPECT_TRUE(holder->gameObject()->activeSelf());

  completeLevelsUpTo(20);
  map->UpdateActiveLevelButtons();
  MapAvatar* avatar = MapAvatar::instance();
  // Places the avatar at level 20 first, so the next call has a way to go: the unread chat after
  // that level is the highest target.
  avatar->moveToLevel(20);
  avatar->moveToHighestLevel();
  // Checked before a frame is stepped: the switch from idling to being carried off belongs to the
  // start of the walk, not to the arrival.
  EXPECT_TRUE(companion->kidnapAnim->animationIsPlaying()) << "carried off as the avatar sets off";
  EXPECT_FALSE(companion->idleAnim->animationIsPlaying());
  game.step(120);
  EXPECT_FALSE(holder->gameObject()->activeSelf()) << "gone once the avatar stands at the chat";
}

TEST_F(NarrativeMapButtonTest, TheChatAtAWorldsEndAwardsItsSelfieBeforeTheMapComesBack) {
  struct CountingAward : WorldSelfieAward {
    void awardSelfie(const std::string& worldID, std::function<void()> completion) override {
      awarded.push_back(worldID);
      // The completion is passed on to the base class, because whoever asked for the award waits
      // for it before going on.
      WorldSelfieAward::awardSelfie(worldID, std::move(completion));
    }
    std::vector<std::string> awarded;
  } award;
  // Declared after the award, so it is destroyed first and the installed award is not left
  // dangling.
  const SlotHandle awardSlot = WorldSelfieAward::install(award);
  completeLevelsUpTo(19);
  showMap();
  completeLevelsUpTo(20);
  map->UpdateActiveLevelButtons();
  NarrativeMapButton* chat = chatAfter(20);
  ASSERT_NE(chat, nullptr);
  chat->levelButtonWasPressed();
  game.step(30);
  tapThrough();
  EXPECT_EQ(award.awarded, std::vector<std::string>{"world_meadow"});
  EXPECT_TRUE(catalogue->worldIsCompleted("world_meadow"));

  // The chat can be read again, but the list of awards must stay at one entry.
  chat->levelButtonWasPressed();
  game.step(30);
  tapThrough();
  EXPECT_EQ(award.awarded.size(), 1u) << "a world completes once";
}

}  // namespace
}  // namespace carom
