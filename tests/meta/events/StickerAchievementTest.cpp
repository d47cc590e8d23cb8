/*
 * Checks that unlocking an event sticker moves a sticker-counting achievement forward without any
 * further call from the test. The events controller boots first, then the achievements, and the
 * two meet only when the sticker is unlocked.
 */
#include <gtest/gtest.h>

#include "economy/achievements/AchievementController.h"
#include "economy/achievements/AchievementHandler.h"
#include "economy/achievements/AchievementHandlerTemplates.h"
#include "engine/commands/Command.h"
#include "meta/events/EventStickers.h"
#include "tests/meta/events/EventsTestScene.h"

namespace carom {
namespace {

class StickerAchievementTest : public EventsTestScene {};

TEST_F(StickerAchievementTest, UnlockingAStickerCompletesACollectOneStickerAchievementAtOnce) {
  bootWith("defineSticker\tkite\tsticker_kite\ndefineSticker\tlantern\tsticker_lantern\n");
  auto* achievements = GameObject::create("AchievementController")->addComponent<AchievementController>();
  // The handler templates are added before the boot, and the achievement is defined between its
  // two steps.
  AchievementHandlerTemplates::addTo(*achievements);
  achievements->bootstrap();
  achievements->defineAchievement(Command(
      "defineAchievement\tstickers1\tTitle\tach_flavor_blocks\tCollect <1> sticker\tach_badge_blocks\tCountStickers\t1"
      "\tcoins:10\tnone\t1\t3\tGpgs_s\tSteam_s",
      true, true, true));
  achievements->bootstrapDidComplete();
  AchievementHandler* handler = achievements->handlerWithID("stickers1");
  ASSERT_NE(handler, nullptr);
  // Two stickers are defined but none is unlocked yet; the target is 1, so a single unlock is
  // enough.
  EXPECT_FALSE(handler->needsToBeCollected());
  events->stickers().unlockSticker("lantern");
  EXPECT_EQ(handler->count(), 1);
  EXPECT_TRUE(handler->needsToBeCollected());
}

}  // namespace
}  // namespace carom
