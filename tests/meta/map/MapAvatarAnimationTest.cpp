/*
 * Checks that the map avatar's animation follows the notifications posted about it. Each test
 * posts a notification or calls the component, steps the game, and reads the animator's current
 * state by name. The controller is loaded from the game's assets, so the expected names must match
 * the states in that file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/notifications/NotificationServer.h"
#include "meta/map/MapAvatar.h"
#include "meta/map/MapAvatarAnimation.h"
#include "platform/animation/AnimationJson.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "tests/support/TestGame.h"

namespace carom {
namespace {

// The avatar's own animator and clips, as the map builds them.
class MapAvatarAnimationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameObject* stand = GameObject::create("Stand");
    GameObject::create("Body", stand->transform());
    animator = stand->addComponent<Animator>();
    animator->setController(AnimationJson::loadController(std::filesystem::path(CAROM_ASSETS) / "animation/map_avatar.json"));
    // Stops here if the controller did not load, since the state checks would mean nothing without
    // it.
    ASSERT_TRUE(animator->isInitialized());
    animation = stand->addComponent<MapAvatarAnimation>();
    animation->avatarAnimator = Ref<Animator>(animator);
    // Lists a clip name for five states. Idle has an empty name, and `shock` is left out, which
    // the last check of the notification test relies on.
    animation->frames = {{MapAvatarState::idle, ""},
                         {MapAvatarState::walking, "mapAvatar_Walk"},
                         {MapAvatarState::stars, "mapAvatar_Stars"},
                         {MapAvatarState::celebrate, "mapAvatar_Celebrate"},
                         {MapAvatarState::waveHello, "mapAvatar_Wave"}};
  }
  std::string state() {
    // A change takes effect as the game runs, so a few steps pass before the state is read.
    game.step(6);
    return animator->getCurrentAnimatorStateInfo(0).name;
  }

  TestGame game;
  Animator* animator = nullptr;
  MapAvatarAnimation* animation = nullptr;
};

TEST_F(MapAvatarAnimationTest, TheAvatarsNotificationsPickItsAnimation) {
  const std::pair<const char*, const char*> cases[] = {{MapAvatar::kIsMoving, "mapAvatar_Walk"},
                                                       {MapAvatar::kHasStopped, "mapAvatar_Idle"},
                                                       {MapAvatar::kCelebrating, "mapAvatar_Celebrate"},
                                                       {"MapButtonWasPressed", "mapAvatar_Idle"},
                                                       {"MapThreeStarsAwarded", "mapAvatar_Stars"}};
  // The cases share one animator, so each starts from the state the one before it left. That makes
  // "MapButtonWasPressed" a real change, from celebrating back to idle.
  for (const auto& [note, expected] : cases) {
    NotificationServer::instance().postNotification(note);
    EXPECT_EQ(state(), expected) << note;
  }
  NotificationServer::instance().postNotification(MapAvatarAnimation::kChangeState, MapAvatarState::walking);
  EXPECT_EQ(state(), "mapAvatar_Walk");
  // Switching off and on must leave the component observing again. The avatar is walking at this
  // point, so reaching idle proves that the next notification was heard.
  animation->gameObject()->setActive(false);
  animation->gameObject()->setActive(true);
  NotificationServer::instance().postNotification(MapAvatar::kHasStopped);
  EXPECT_EQ(state(), "mapAvatar_Idle") << "observing again after being enabled again, once";
  NotificationServer::instance().postNotification(MapAvatarAnimation::kChangeState, MapAvatarState::shock);
  EXPECT_EQ(state(), "mapAvatar_Idle") << "a state without a clip changes nothing";
}

TEST_F(MapAvatarAnimationTest, TheAvatarWavesOnlyWhenTheDrawPassesItsChance) {
  // A draw between 0 and 1 cannot go above 1, so no wave is possible, and any draw is above -1, so
  // the wave is certain. The test needs no fixed seed this way.
  animation->chanceToWave = 1.0f;
  animation->randomChanceToWave();
  EXPECT_EQ(state(), "mapAvatar_Idle");
  animation->chanceToWave = -1.0f;
  animation->randomChanceToWave();
  EXPECT_EQ(state(), "mapAvatar_Wave");
}

}  // namespace
}  // namespace carom
