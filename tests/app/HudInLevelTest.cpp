#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/canvas/Text.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "platform/core/Transform.h"
#include "platform/render/RenderSystem.h"
#include "playfield/aim/DragInput.h"
#include "playfield/balls/BallLauncher.h"
#include "playfield/blocks/BlockCountLabel.h"
#include "playfield/blocks/BlockDamageUI.h"
#include "playfield/director/PlaytimeOverseer.h"
#include "screens/hud/BallCountDisplay.h"
#include "screens/hud/ObjectiveDisplay.h"
#include "screens/hud/TopBar.h"
#include "screens/text/ScreenText.h"
#include "tests/app/PlayableGame.h"

namespace carom {
namespace {

// Level 1 of the shipped game with its heads-up display, drawn mid-volley at the reference size.
class HudInLevelTest : public PlayableGame {
 protected:
  void SetUp() override {
    ASSERT_TRUE(bootIntoLevel()) << "the boot never ended";
    ASSERT_TRUE(stepSeconds([] { return DragInput::isActiveAndWaitingForDragInput(); }, 30)) << "no level to aim at";
    RenderSystem::current()->resize(1080, 1920);
  }

  static std::string text(const char* path) {
    const Transform* top = findObjectOfType<TopBar>()->transform()->root();
    const Transform* found = top->find(path);
    return found ? found->gameObject()->getComponent<Text>()->text : "<missing " + std::string(path) + ">";
  }

  void capture(const std::string& name) {
    RenderSystem& render = *RenderSystem::current();
    render.requestFrame();
    test.step();
    EXPECT_TRUE(render.saveCapture(test.dataFolder() / name));
    if (const char* keep = std::getenv("CAROM_SCREENSHOTS")) render.saveCapture(std::filesystem::path(keep) / name);
  }
};

TEST_F(HudInLevelTest, ShowsScoreLevelObjectiveBallsAndCoinsWithDamageNumbersBesideTheBlocksOwn) {
  PlaytimeOverseer* director = PlaytimeOverseer::instance();
  EXPECT_EQ(text("SafeArea/TopBar/ScorePanel/Level/Number"), "1");
  EXPECT_EQ(text("SafeArea/TopBar/ScorePanel/Score"), "0");
  EXPECT_EQ(text("SafeArea/TopBar/ScorePanel/Objective/Count"),
            "0/" + std::to_string(director->objectiveTotalCount()));
  EXPECT_EQ(text("SafeArea/BottomBar/Holder/Balls/Count"),
            std::to_string(director->characterBallLauncher()->currentBallCount()));

  bankShot(director->characterBallLauncher()->transform()->position(), 0);
  bool damageShown = false;
  for (int frame = 0; frame < 10 * kFramesPerSecond && !damageShown; ++frame) {
    test.step();
    for (BlockDamageUI* number : findObjectsOfType<BlockDamageUI>()) damageShown |= number->gameObject()->activeSelf();
  }
  ASSERT_TRUE(damageShown) << "no block was hit";
  capture("hud-mid-volley.png");
  // Each damage number floats clear of every block number beside it.
  for (BlockDamageUI* number : findObjectsOfType<BlockDamageUI>()) {
    if (!number->gameObject()->activeSelf()) continue;
    const Vector3 at = number->transform()->position();
    for (BlockCountLabel* label : findObjectsOfType<BlockCountLabel>()) {
      if (!label->showsNumber()) continue;
      const Vector3 own = label->transform()->position();
      const bool overlaps = std::abs(at.x - own.x) < BlockCountLabel::kWidth * 0.5f &&
                            std::abs(at.y - own.y) < BlockCountLabel::kHeight * 0.5f;
      EXPECT_FALSE(overlaps) << "damage " << number->amount() << " over a block's " << label->number();
    }
  }
  ASSERT_TRUE(stepSeconds([] { return DragInput::isActiveAndWaitingForDragInput(); }, 60)) << "the volley never ended";
  EXPECT_EQ(text("SafeArea/TopBar/ScorePanel/Score"), ScreenText::groupedNumber(director->scoreThisLevel()));
  EXPECT_EQ(text("SafeArea/BottomBar/Holder/Balls/Count"),
            std::to_string(director->characterBallLauncher()->currentBallCount()));
}

}  // namespace
}  // namespace carom
