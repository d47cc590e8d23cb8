/*
 * Reads sound libraries from JSON text against the clips in the content folder and checks that a
 * broken part costs no more than itself. Reading fills the library's lists and logs what it drops;
 * buildMaps() has to follow before events are looked up by key. The first test uses small faulty
 * texts, the second the shipped library, which must read without a single complaint.
 */
#include <gtest/gtest.h>

#include "engine/assets/AssetProxy.h"
#include "engine/assets/TextAsset.h"
#include "engine/logging/KDebug.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/SoundBank.h"
#include "platform/files/Files.h"
#include "tests/support/TestGame.h"
#include "ui/audio/SoundLibrary.h"
#include "ui/audio/SoundLibraryReader.h"

namespace carom {
namespace {

TEST(SoundLibraryReader, KeepsWhatReadsAndLogsEachBrokenEntryOrUnknownClip) {
  TestGame game;
  KDebug::SetLogLevel(KDebug::LogLevel::All);
  SoundBank clips;
  // The text below names clips from this folder, so without them the later checks would fail for
  // the wrong reason.
  ASSERT_GT(clips.loadFolder(Files::contentFolder() / "sounds"), 0);
  SoundLibrary library;
  // Each event tests another kind of damage: one unknown clip beside a good one, a word where a
  // flag belongs, and a word where a curve belongs. Only the second costs the whole event.
  SoundLibraryReader::read(R"({"events": [
      {"key": "Tap", "clips": ["button_tap", "no_such_clip"], "pitch": [0.9, 1.1], "volume": 0.5},
      {"key": "Broken", "loops": "often"},
      {"key": "Drift", "clips": ["coin"], "pan": "left"}],
    "compoundEvents": [{"key": "ambient_test", "backgroundLoop": {"clips": ["music_loop"], "loops": true}}]})",
                           clips, library);
  library.buildMaps();
  const SoundEvent* tap = library.eventForKey("TAP");
  ASSERT_NE(tap, nullptr);
  EXPECT_EQ(tap->clipList.size(), 1u);
  // The pair 0.9 and 1.1 becomes a curve between them, with 1.0 in the middle. A single number
  // becomes a constant, so the volume is 0.5 wherever it is evaluated.
  EXPECT_FLOAT_EQ(tap->pitch.evaluate(0.5f), 1.0f);
  EXPECT_FLOAT_EQ(tap->volume.evaluate(0.9f), 0.5f);
  EXPECT_TRUE(game.log().contains("no_such_clip"));
  EXPECT_FALSE(library.eventExists("Broken"));
  EXPECT_TRUE(game.log().contains("[SoundLibrary] Skipped event"));
  ASSERT_NE(library.eventForKey("drift"), nullptr);
  EXPECT_FLOAT_EQ(library.eventForKey("drift")->pan.evaluate(0.3f), 0.0f) << "a bad curve falls back";
  EXPECT_TRUE(library.eventExists("ambient_test_BackgroundLoop")) << "a compound event's loop is an event of its own";
  EXPECT_NE(library.compoundEventForKey("AMBIENT_TEST"), nullptr);
  // Third in the text but second in the list: the skipped event leaves no gap, so indexes count
  // only the events that were kept.
  EXPECT_EQ(library.getEventIndex("Drift"), 1);
  EXPECT_FALSE(library.eventExistsSlow("drift")) << "the slow search is exact";

  SoundLibrary empty;
  SoundLibraryReader::read("not json", clips, empty);
  EXPECT_TRUE(empty.soundEvents.empty());
  EXPECT_TRUE(game.log().contains("[SoundLibrary] The sound library is not a JSON object"));
}

TEST(SoundLibraryReader, TheShippedLibraryNamesOnlySoundsThatExist) {
  TestGame game;
  // With all levels logged, the missing "[SoundLibrary]" line below can't be the result of a
  // filter.
  KDebug::SetLogLevel(KDebug::LogLevel::All);
  SoundBank clips;
  clips.loadFolder(Files::contentFolder() / "sounds");
  const auto asset = AssetProxy("sound-library", "sound library").LoadAsset<TextAsset>(false);
  ASSERT_TRUE(asset);
  SoundLibrary library;
  SoundLibraryReader::read(asset->text, clips, library);
  EXPECT_GT(library.soundEvents.size(), 100u);
  EXPECT_EQ(library.compoundSoundEvents.size(), 3u);
  EXPECT_FALSE(game.log().contains("[SoundLibrary]")) << "every entry reads and every clip exists";
  for (const auto& [name, clip] : clips.clips()) EXPECT_GT(clip->frameCount(), 0) << name << " renders";
}

}  // namespace
}  // namespace carom
