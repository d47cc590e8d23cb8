/*
 * Drives a path revealer over a small hand-built section and counts which dots end up switched on.
 * The fixture builds the section inactive, so a test can still change it before activation makes
 * the revealer collect its dots. From then on showDots sets a starting state, post sends one of
 * the avatar's notifications with a button as payload, and shownDots reads the outcome. That
 * outcome depends on the button's level against the section's range and on the dot its face
 * covers.
 */
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "engine/notifications/NotificationServer.h"
#include "meta/map/LevelButton.h"
#include "meta/map/MapAvatar.h"
#include "meta/map/MapPathRevealer.h"
#include "meta/map/MapSection.h"
#include "meta/map/NarrativeMapButton.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/RectTransform.h"
#include "platform/log/Log.h"
#include "tests/levels/LevelTestScene.h"

namespace carom {
namespace {

constexpr float kDotSpacing = 40.0f;

// A section of levels 1 to 10 with a row of dots 40 units apart, a level button standing over the
// sixth dot and a chat button after level 10.
class MapPathRevealerTest : public LevelTestScene {
 protected:
  void SetUp() override {
    LevelTestScene::SetUp();
    catalogue = bootCatalogue();
    GameObject* root = RectTransform::create("Map_Test", nullptr)->gameObject();
    // Kept inactive while it is put together: the revealer collects its dots when enabled, so a
    // test activates the section once everything is in place.
    root->setActive(false);
    section = root->addComponent<MapSection>();
    section->startLevel = 1;
    section->endLevel = 10;
    RectTransform* dots = RectTransform::create("PathSVGParent", root->transform());
    for (int i = 0; i < 8; ++i) {
      RectTransform* dot = RectTransform::create("PathDot", dots->transform());
      dot->sizeDelta = {20, 20};
      dot->setAnchoredPosition({static_cast<float>(i) * kDotSpacing, 0});
      dot->gameObject()->addComponent<Image>();
    }
    revealer = dots->gameObject()->addComponent<MapPathRevealer>();
    revealer->Setup(section);
    level = button("LevelButton-[3]", 5)->gameObject()->addComponent<LevelButton>();
    level->levelNumber = 3;
    chat = button("MapNarrative-[10]", 20)->gameObject()->addComponent<NarrativeMapButton>();
    chat->unlockAfterLevel = 10;
  }

  // A button whose face, its first child, covers the dot at that index.
  RectTransform* button(const char* name, int overDot) {
    RectTransform* root = RectTransform::create(name, section->transform());
    root->setAnchoredPosition({static_cast<float>(overDot) * kDotSpacing, 0});
    // The 30-unit face over 20-unit dots that stand 40 apart reaches one dot and stays clear of
    // its neighbours.
    RectTransform::create("Face", root->transform())->sizeDelta = {30, 30};
    return root;
  }

  // Gives 0 for an empty node list too, so a test that expects 0 should first check that the nodes
  // were collected.
  int shownDots() const {
    int shown = 0;
    for (const auto& dot : revealer->nodes) shown += dot->gameObject()->activeSelf() ? 1 : 0;
    return shown;
  }
  void showDots(int count) {
    for (std::size_t i = 0; i < revealer->nodes.size(); ++i)
      revealer->nodes[i]->gameObject()->setActive(static_cast<int>(i) < count);
  }
  static void post(const char* name, GameObject* button) {
    // std::any gives its content back only under the exact type stored, so a Ref goes in rather
    // than the raw pointer.
    NotificationServer::instance().postNotification(name, std::any(Ref<GameObject>(button)));
  }

  LevelController* catalogue = nullptr;
  MapSection* section = nullptr;
  MapPathRevealer* revealer = nullptr;
  LevelButton* level = nullptr;
  NarrativeMapButton* chat = nullptr;
};

TEST_F(MapPathRevealerTest, TheFirstEnableHidesTheDotsOfASectionAheadAndShowsThoseOfOneBehind) {
  section->gameObject()->setActive(true);
  ASSERT_EQ(revealer->nodes.size(), 8u);
  EXPECT_EQ(shownDots(), 0);

  section->gameObject()->setActive(false);
  // Emptied so that the count of 8 below can only come from dots collected again by the second
  // enable.
  revealer->nodes.clear();
  section->endLevel = 0;
  section->gameObject()->setActive(true);
  EXPECT_EQ(shownDots(), 8);
}

TEST_F(MapPathRevealerTest, WalkingFiveDotsOnRevealsThemAnEighthOfASecondApart) {
  section->gameObject()->setActive(true);
  showDots(1);
  revealer->isFirstActivation = false;
  post(MapAvatar::kMoveTowardsLevelButton, level->gameObject());
  // Frames of 1/60 s: the reveals fall due at 0, 0.125, 0.25, 0.375 and 0.5 s.
  const std::vector<std::pair<int, int>> shownAfterFrames{{0, 2}, {7, 2}, {8, 3}, {15, 4}, {23, 5}, {30, 6}, {60, 6}};
  // The table holds frames since the post, so each pass steps the difference, such as 15 - 8 = 7.
  // A reveal due at 0.125 s is 7.5 frames away and shows in frame 8; 0.375 s is 22.5 frames and
  // shows in frame 23.
  int stepped = 0;
  for (const auto& [frames, shown] : shownAfterFrames) {
    game.step(frames - stepped);
    stepped = frames;
    EXPECT_EQ(shownDots(), shown) << "after " << frames << " frames";
  }
}

TEST_F(MapPathRevealerTest, ArrivingShowsAtOnceAndASingleHiddenDotUnderTheButtonStaysHidden) {
  section->gameObject()->setActive(true);
  showDots(1);
  post(MapAvatar::kAtLevelButton, level->gameObject());
  EXPECT_EQ(shownDots(), 6);
  // Five dots leave just the sixth, under the button, hidden, and a gap of one is not filled. The
  // arrival above started from one dot and did fill up to and including the sixth.
  showDots(5);
  post(MapAvatar::kAtLevelButton, level->gameObject());
  EXPECT_EQ(shownDots(), 5);
}

TEST_F(MapPathRevealerTest, AChatAfterTheLastLevelShowsEveryDotAndAButtonBeforeTheSectionHidesThem) {
  section->gameObject()->setActive(true);
  // The chat unlocks after level 10 and so counts as level 11, past the section's end.
  post(MapAvatar::kAtLevelButton, chat->gameObject());
  EXPECT_EQ(shownDots(), 8);
  section->startLevel = 5;
  post(MapAvatar::kAtLevelButton, level->gameObject());
  EXPECT_EQ(shownDots(), 0);
}

TEST_F(MapPathRevealerTest, WithoutASectionTheRevealerSaysSoAndListensToNothing) {
  revealer->mapSection = Ref<MapSection>();
  Log::Capture log;
  section->gameObject()->setActive(true);
  EXPECT_TRUE(log.contains("[MapPathRevealer] No map section for the path PathSVGParent"));
  EXPECT_TRUE(revealer->nodes.empty());
  // A chat counts as the level after the one that unlocks it, 10 + 1; an object that is neither
  // kind of button gives -1.
  EXPECT_EQ(MapPathRevealer::GetLevelNumberFromMapObject(chat->gameObject()), 11);
  EXPECT_EQ(MapPathRevealer::GetLevelNumberFromMapObject(section->gameObject()), -1);
}

}  // namespace
}  // namespace carom
