/*
 * Checks how a lesson points at something on screen: anchors are looked up by id, a follower
 * glides to an anchor and stays on it, and a finger taps there. The finger moves through the
 * follower, and the follower also takes over the presses of the anchor's button. Positions and
 * taps change as the game steps, so the tests step the game before they look at them.
 */
#include <gtest/gtest.h>

#include "platform/canvas/Button.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "screens/tutorials/FingerPointer.h"
#include "screens/tutorials/TargetAnchor.h"
#include "screens/tutorials/TargetFollower.h"
#include "tests/support/TestGame.h"

namespace carom {
namespace {

// Seconds of game time for one step, so game.step(7) lets 0.7 seconds pass.
constexpr double kStep = 0.1;

class TutorialPointersTest : public ::testing::Test {
 protected:
  TutorialPointersTest() : game(kStep) {
    GameObject* shopObject = GameObject::create("ShopButton");
    shopObject->transform()->setPosition({10.0f, 20.0f, 0.0f});
    shopButton = shopObject->addComponent<Button>();
    shop = shopObject->addComponent<TargetAnchor>();
    shop->anchorID = "Shop";
    // A follower stands at the anchor's position plus this offset: (10, 20) and (0, -2) give (10,
    // 18).
    shop->offset = {0.0f, -2.0f, 0.0f};
    shopButton->onClick().connect([this] { ++shopOpened; });
    follower = GameObject::create("Follower")->addComponent<TargetFollower>();
    // Far from the anchor and from the origin, so a parked follower cannot be mistaken for one
    // that is on target or never moved.
    follower->parkingSpace = {-100.0f, -100.0f, 0.0f};
  }

  TestGame game;
  Button* shopButton = nullptr;
  TargetAnchor* shop = nullptr;
  TargetFollower* follower = nullptr;
  int shopOpened = 0;
};

TEST_F(TutorialPointersTest, AnAnchorIsFoundByItsIdIgnoringCaseAndAnUnknownIdFindsNothing) {
  EXPECT_EQ(TargetFollower::findTarget("SHOP"), shop);
  EXPECT_TRUE(TargetFollower::targetIsAvailable("shop"));
  EXPECT_EQ(TargetFollower::targetButtonWithID("shop"), shopButton);
  TargetFollower::enableTargetButton("shop", false);
  EXPECT_FALSE(shopButton->interactable);
  EXPECT_FALSE(TargetFollower::targetIsAvailable("map"));
  EXPECT_EQ(TargetFollower::targetButtonWithID("map"), nullptr);
  // An id without an anchor leaves the follower with no target, and the next step sends it to its
  // parking space.
  follower->findAndTarget("map");
  game.step();
  EXPECT_EQ(follower->transform()->position(), (Vector3{-100.0f, -100.0f, 0.0f})) << "parked";
}

TEST_F(TutorialPointersTest, TheFollowerGlidesEasedToTheAnchorThenStandsOnItAsItMovesAndParksWhenLetGo) {
  int arrivals = 0;
  follower->moveToTarget(shop, 1.0f, [&arrivals] { ++arrivals; });
  // From the origin to (10, 18) on an ease in and out: slow at first, fast in the middle.
  game.step(3);
  // An even glide would have covered about 0.3 of the way after 0.3 of its 1 second, so staying
  // under 0.25 shows the slow start.
  EXPECT_LT(follower->transform()->position().x / 10.0f, 0.25f);
  game.step(4);
  EXPECT_GT(follower->transform()->position().x / 10.0f, 0.6f);
  EXPECT_EQ(arrivals, 0);
  // Thirteen steps in all make 1.3 seconds, past the end of the glide. The arrival callback must
  // have run once and not again on the steps after it.
  game.step(6);
  EXPECT_EQ(arrivals, 1);
  EXPECT_EQ(follower->transform()->position(), (Vector3{10.0f, 18.0f, 0.0f})) << "on the anchor plus its offset";
  shop->transform()->setPosition({30.0f, 20.0f, 0.0f});
  game.step();
  EXPECT_EQ(follower->transform()->position(), (Vector3{30.0f, 18.0f, 0.0f}));
  follower->untarget(false);
  game.step();
  EXPECT_EQ(follower->transform()->position(), (Vector3{-100.0f, -100.0f, 0.0f})) << "parked whatever the argument";
}

TEST_F(TutorialPointersTest, ATargetedButtonsPressesGoOnlyToTheLessonAndItsOwnListenersStayRemoved) {
  follower->target(shop);
  int reported = 0;
  // Replaces the button's listeners with the lesson's, so a target has to be set first. Letting go
  // removes the lesson's listener but does not bring back the shop's.
  follower->notifiyWhenTargetPressed([&reported] { ++reported; });
  shopButton->onClick().emit();
  EXPECT_EQ(reported, 1);
  EXPECT_EQ(shopOpened, 0) << "the button's own listener is removed";
  follower->untarget(true);
  shopButton->onClick().emit();
  EXPECT_EQ(reported, 1) << "an untargeted anchor runs nothing";
  EXPECT_EQ(shopOpened, 0);
}

TEST_F(TutorialPointersTest, TheFingerTapsDownAndUpOnItsAnchorUntilItGoesAway) {
  GameObject* fingerObject = GameObject::create("Finger");
  auto* finger = fingerObject->addComponent<FingerPointer>();
  GameObject* up = GameObject::create("Up", fingerObject->transform());
  GameObject* down = GameObject::create("Down", fingerObject->transform());
  finger->fingerUp = {Ref<GameObject>(up)};
  finger->fingerDown = {Ref<GameObject>(down)};
  finger->follower = Ref<TargetFollower>(follower);
  int pressed = 0;
  finger->moveTo("shop", 0.5f, [&pressed] { ++pressed; });
  EXPECT_TRUE(up->activeSelf());
  // The glide lasts 0.5 seconds and 0.7 pass here. Tapping begins only on arrival; until then the
  // raised finger is shown.
  game.step(7);
  ASSERT_TRUE(finger->isTapping());
  EXPECT_TRUE(down->activeSelf());
  EXPECT_FALSE(up->activeSelf());
  // One second is enough to outlast one phase of the tap but not to complete the next, so the two
  // images are seen swapping each time.
  game.step(10);
  EXPECT_TRUE(up->activeSelf()) << "up after downTime";
  game.step(10);
  EXPECT_TRUE(down->activeSelf()) << "and down again";
  shopButton->onClick().emit();
  EXPECT_EQ(pressed, 1);
  // Leaving ends the tapping with the finger raised and also releases the follower, which parks on
  // the next step.
  finger->goAway();
  game.step();
  EXPECT_FALSE(finger->isTapping());
  EXPECT_TRUE(up->activeSelf());
  EXPECT_EQ(follower->transform()->position(), (Vector3{-100.0f, -100.0f, 0.0f}));
}

}  // namespace
}  // namespace carom
