/*
 * Checks how stickers are defined, looked up without regard to case, unlocked and kept over a
 * restart. Unlocks go in through either the StickerBook or EventStickers, and both lead to the
 * same stored list, which observers may read while they are being notified. The last test loads
 * the real event configuration to make sure its sticker has a picture file.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/rewards/StickerBook.h"
#include "engine/notifications/NotificationServer.h"
#include "meta/events/EventStickers.h"
#include "meta/events/StickerMeta.h"
#include "meta/events/TimedEventMeta.h"
#include "platform/files/Files.h"
#include "tests/meta/events/EventsTestScene.h"

namespace carom {
namespace {

class EventStickersTest : public EventsTestScene {
 protected:
  // Kite is defined twice on purpose: three lines leave two stickers, with the later kite last.
  // Tests that need a restart call this a second time.
  void bootStickers() {
    bootWith("defineSticker\tkite\tsticker_kite\ndefineSticker\tacorn\tsticker_acorn\n"
             "defineSticker\tkite\tsticker_kite_gold\n");
  }
  EventStickers& stickers() { return events->stickers(); }
  bool logged(const std::string& text) { return game.log().contains(text); }
};

TEST_F(EventStickersTest, ARedefinedStickerMovesToTheEndWithItsNewPicture) {
  bootStickers();
  const auto all = stickers().allStickers();
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0]->stickerId, "acorn");
  EXPECT_EQ(all[1]->stickerSvgName, "sticker_kite_gold");
  EXPECT_EQ(stickers().getSticker("KITE"), all[1]);
  EXPECT_EQ(stickers().getSticker(""), nullptr);
  EXPECT_TRUE(StickerBook::current().isSticker("Acorn"));
  EXPECT_FALSE(StickerBook::current().isSticker("pinecone"));
}

TEST_F(EventStickersTest, WhoHearsOfAnUnlockAlreadyCountsTheNewSticker) {
  bootStickers();
  std::vector<std::pair<int, bool>> heard;
  // The observer reads the stickers from inside the notification, so the unlock has to be recorded
  // before it is posted. The single entry in heard also shows that one unlock posts once.
  NotificationServer::instance().addObserver(watcher, EventStickers::kUnlockedNotification,
                                             NotificationServer::SimpleAction([&] {
                                               heard.emplace_back(stickers().unlockedStickersCount(),
                                                                  stickers().isStickerUnlocked("kite"));
                                             }));
  // The unlock goes through the book, yet the stickers' own count and notification have to follow.
  StickerBook::current().unlockSticker("kite");
  EXPECT_EQ(heard, (std::vector<std::pair<int, bool>>{{1, true}}));
  EXPECT_TRUE(stickers().isStickerUnlocked("KITE"));
}

TEST_F(EventStickersTest, AStickerHeldInAnyCaseIsNotUnlockedTwice) {
  bootStickers();
  stickers().unlockSticker("kite");
  // A sticker made by hand with another spelling of the id has to match the held one. The count
  // stays at one, and the log repeats the id as it was passed in.
  const StickerMeta otherCase("Kite", "sticker_kite");
  stickers().unlockSticker(&otherCase);
  EXPECT_EQ(stickers().unlockedStickersCount(), 1);
  EXPECT_TRUE(logged("[EventsController] Tried to unlock a sticker that is already unlocked. Sticker Id: Kite"));
}

TEST_F(EventStickersTest, UnlockedStickersSurviveARestart) {
  bootStickers();
  stickers().unlockSticker("acorn");
  stickers().unlockSticker("kite");
  bootStickers();
  EXPECT_EQ(stickers().unlockedStickersCount(), 2);
  EXPECT_TRUE(stickers().isStickerUnlocked("acorn"));
  // The stored list keeps the order of unlocking, which here differs from the order of definition
  // only by chance of neither being sorted on load.
  EXPECT_EQ(events->unlockedStickers, (std::vector<std::string>{"acorn", "kite"}));
}

TEST_F(EventStickersTest, TheShippedFairsChestAwardsItsStickerWithItsPicture) {
  bootEvents();
  std::string lines = Files::readText(std::filesystem::path(CAROM_ASSETS) / "config/levels.txt").value_or("");
  // Everything up to and including the section marker is cut away; the nine characters are the
  // eight of "::events" and its newline.
  lines.erase(0, lines.find("::events\n") + 9);
  run(lines);
  // The lines are run by hand after bootEvents, so the boot has to be finished explicitly before
  // the events are looked up.
  events->bootstrapComplete();
  const auto fair = events->timedEventMetaWithId("springfair01");
  ASSERT_NE(fair, nullptr);
  EXPECT_EQ(fair->otherRewards, "coins:250 sticker:springkite");
  const auto kite = stickers().getSticker("springkite");
  ASSERT_NE(kite, nullptr);
  // The picture name in the configuration must lead to an existing file, which ties the text file
  // and the art folder together.
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(CAROM_ASSETS) / "art/events" / (kite->stickerSvgName + ".svg")));
}

}  // namespace
}  // namespace carom
