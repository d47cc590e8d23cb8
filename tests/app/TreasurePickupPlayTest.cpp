/*
 * Play tests that drop a treasure in a running level and check what its pickup changes: the aim
 * path and the character's outfit, or the bomb count and the extra life. Each test boots into a
 * level through PlayableGame and waits until the aim accepts a drag before it acts. The collecting
 * helper drops the treasure and steps the game until the caller's condition holds. The aiming
 * helper leaves the pointer down so the path can be counted, which means the test has to release
 * it afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "economy/hearts/LifeController.h"
#include "levels/kinds/BlockTreasureType.h"
#include "platform/core/Objects.h"
#include "platform/input/InputSystem.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/RenderSystem.h"
#include "playfield/aim/BallPathNode.h"
#include "playfield/aim/DottedArrowPointer.h"
#include "playfield/aim/DragInput.h"
#include "playfield/character/CharacterAnimator.h"
#include "playfield/treasures/TreasureDropper.h"
#include "tests/app/PlayableGame.h"

namespace carom {
namespace {

class TreasurePickupPlayTest : public PlayableGame {
 protected:
  // Drops the treasure over the launcher and lets it fall to the lower edge.
  bool collect(BlockTreasureType treasure, const std::function<bool()>& collected) {
    // With no dropper the result is false, so the caller's ASSERT_TRUE ends the test before a null
    // pointer is followed.
    TreasureDropper* dropper = TreasureDropper::instance();
    if (dropper == nullptr) return false;
    dropper->dropTreasure(treasure, nullptr, 0.0f, false);
    return stepSeconds(collected, 10);
  }

  // Segments of the aim path on show, from the root down the chain.
  static int segmentsShown(const DottedArrowPointer& pointer) {
    int shown = 0;
    for (const BallPathNode* node = pointer.megascopeRootNode.get(); node != nullptr; node = node->nextNode.get()) {
      // The count stops at the first node whose line is missing or switched off, so a lit line
      // further down the chain would not be counted.
      if (!node->theLine || !node->theLine->enabled()) break;
      ++shown;
    }
    return shown;
  }

  // Pulls back and holds, as a player aiming along (dx, dy): a shallow shot banks off the walls.
  void holdAim(float dx, float dy) {
    const float length = std::hypot(dx, dy);
    const Vector2 press = screenOf({0.0f, 0.0f, 0.0f});
    // The press is at the world origin and the pull ends 6 units from (0, 1), opposite to the aim.
    // For (-1, 0.5) the length is about 1.118, so the pull ends near (5.37, -1.68). The direction
    // must not be (0, 0), which would divide by zero.
    const Vector2 pull = screenOf({-6.0f * dx / length, 1.0f - 6.0f * dy / length, 0.0f});
    InputSystem& input = *InputSystem::current();
    input.injectPointerDown(press);
    test.step();
    for (int i = 1; i <= 6; ++i) {
      input.injectPointerMove(press + (pull - press) * (static_cast<float>(i) / 6.0f));
      test.step();
    }
    test.step(2);
  }
};

TEST_F(TreasurePickupPlayTest, AMegascopeTurnsOnBounceVisionAndTheCharacterPutsOnSunglasses) {
  ASSERT_TRUE(bootIntoLevel());
  ASSERT_TRUE(stepSeconds([] { return DragInput::isActiveAndWaitingForDragInput(); }, 30));
  PlaytimeOverseer& director = *PlaytimeOverseer::instance();
  DottedArrowPointer* pointer = findObjectOfType<DottedArrowPointer>(true);
  ASSERT_NE(pointer, nullptr);
  ASSERT_NE(director.characterAnimator(), nullptr);
  EXPECT_FALSE(director.hasBounceVision());

  holdAim(-1.0f, 0.5f);
  EXPECT_EQ(segmentsShown(*pointer), 1) << "without bounce vision only the first segment shows";
  InputSystem::current()->injectPointerUp(screenOf({0.0f, 0.0f, 0.0f}));
  test.step(2);
  ASSERT_TRUE(stepSeconds([] { return DragInput::isActiveAndWaitingForDragInput(); }, 60));

  ASSERT_TRUE(collect(BlockTreasureType::megaScope, [&] { return director.hasBounceVision(); }));
  EXPECT_TRUE(director.characterAnimator()->isWearing(CharacterOutfit::Sunglasses));
  ASSERT_TRUE(stepSeconds([] { return DragInput::isActiveAndWaitingForDragInput(); }, 30));
  holdAim(-1.0f, 0.5f);
  // The aim is the same as before the pickup, so the step from 1 segment to 5 comes from bounce
  // vision and not from another angle.
  EXPECT_EQ(segmentsShown(*pointer), 5);
  std::filesystem::create_directories(CAROM_SCREENSHOT_FOLDER);
  RenderSystem::current()->saveCapture(std::filesystem::path(CAROM_SCREENSHOT_FOLDER) / "bounce-vision.png");

  // A new level takes it away again.
  InputSystem::current()->injectPointerUp(screenOf({0.0f, 0.0f, 0.0f}));
  director.forceLevelEnd();
  test.step(kFramesPerSecond);
  MapPanel::forceStartLevel(2, "", "main");
  EXPECT_FALSE(director.hasBounceVision());
  EXPECT_FALSE(director.characterAnimator()->isWearing(CharacterOutfit::Sunglasses));
}

TEST_F(TreasurePickupPlayTest, BombAndExtraLifeTreasuresReachTheEconomy) {
  ASSERT_TRUE(bootIntoLevel());
  ASSERT_TRUE(stepSeconds([] { return DragInput::isActiveAndWaitingForDragInput(); }, 30));
  PlaytimeOverseer& director = *PlaytimeOverseer::instance();
  const PowerupMeta* bomb = PowerupController::instance()->getPowerup("bomb");
  ASSERT_NE(bomb, nullptr);
  // The player may already own bombs, so the pickup is measured against this count. The pointer is
  // read again on each check below.
  const int bombsBefore = bomb->currentCount;
  ASSERT_NE(LifeController::instance(), nullptr);
  EXPECT_EQ(LifeController::instance()->extraLife(), 0);

  ASSERT_TRUE(collect(BlockTreasureType::bomb, [&] { return bomb->currentCount == bombsBefore + 1; }));
  EXPECT_TRUE(director.interludes().hasQueuedCallout()) << "the bomb's introduction is queued";
  ASSERT_TRUE(collect(BlockTreasureType::extra_life, [] { return LifeController::instance()->extraLife() == 1; }));
}

}  // namespace
}  // namespace carom
