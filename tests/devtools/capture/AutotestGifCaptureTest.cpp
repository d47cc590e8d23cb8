/*
 * Boots AutotestGifCapture in a headless game and checks what it leaves on disk: numbered folders
 * of PNG frames with an error.txt, started by a logged error or by forceCapture. The fixture turns
 * time into colour: play gives frame n a red of n, and framesOf reads those reds back to tell when
 * each picture was taken. A write goes on over later frames, so the game has to be stepped after a
 * trigger before the folders are read. Configuration keys, log level and developer build outlive a
 * test, so the fixture's destructor undoes them.
 */
#include <SDL_image.h>
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "devtools/capture/AutotestGifCapture.h"
#include "devtools/panels/DeveloperBuild.h"
#include "engine/config/EnvironmentController.h"
#include "engine/logging/KDebug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "platform/log/Log.h"
#include "platform/render/RenderSystem.h"
#include "tests/support/TestGame.h"

namespace carom {
namespace {

namespace fs = std::filesystem;

// Halves and quarters of this size are whole numbers: 0.5 gives 20 by 12 and 0.25 gives 10 by 6.
constexpr int kWidth = 40;
constexpr int kHeight = 24;
// The keys that boot sets. The destructor removes them through this list, so a key added to boot
// belongs here too.
const char* const kKeys[] = {"autoTestingGifEnabled", "autoTestingGifFps", "autoTestingGifSeconds",
                             "autoTestingGifResPercent"};

// Gives an empty string for a file that cannot be opened, so a missing file fails a comparison
// with text instead of stopping the test.
std::string readText(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The red channel at the image's centre; nothing when the file is no PNG.
std::optional<int> centreRed(const fs::path& path) {
  SDL_Surface* image = IMG_Load(path.c_str());
  if (image == nullptr) return std::nullopt;
  // RGBA32 puts the bytes in the order red, green, blue, alpha on either byte order, so the first
  // byte of a pixel is its red whatever format the PNG was loaded in.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(image, SDL_PIXELFORMAT_RGBA32, 0);
  const auto* pixels = static_cast<const std::uint8_t*>(rgba->pixels);
  // Rows are pitch bytes apart, which can be more than four times the width. For 40 by 24 this
  // reads byte 12 * pitch + 80.
  const int red = pixels[(rgba->h / 2) * rgba->pitch + (rgba->w / 2) * 4];
  SDL_FreeSurface(rgba);
  SDL_FreeSurface(image);
  return red;
}

// A headless game stepped at 20 frames a second whose empty screen shows a red that rises by one
// each frame, so every stored frame tells when it was taken. A developer build, where the
// configuration key counts.
class AutotestGifCaptureTest : public ::testing::Test {
 protected:
  AutotestGifCaptureTest()
      : render(game.game().addSystem<RenderSystem>(
            RenderSurfaceOptions{.headless = true, .width = kWidth, .height = kHeight})) {
    KDebug::SetLogLevel(KDebug::LogLevel::All);
    DeveloperBuild::setForTests(true);
  }
  ~AutotestGifCaptureTest() override {
    DeveloperBuild::setForTests(std::nullopt);
    KDebug::SetLogLevel(KDebug::LogLevel::None);
    for (const char* key : kKeys) EnvironmentController::instance().addEnvironmentValueForKey(std::nullopt, key);
  }

  // The keys go in before bootstrapDidComplete, which is called by hand here and acts on them. An
  // omitted resolution leaves its key alone, so a value from an earlier boot in the same test
  // still holds. The component belongs to its game object, and the returned pointer dies with it.
  AutotestGifCapture* boot(const char* fps, const char* seconds, std::optional<const char*> resolution = {},
                           const char* enabled = "yes") {
    EnvironmentController& config = EnvironmentController::instance();
    config.addEnvironmentValueForKey(enabled, "autoTestingGifEnabled");
    config.addEnvironmentValueForKey(fps, "autoTestingGifFps");
    config.addEnvironmentValueForKey(seconds, "autoTestingGifSeconds");
    if (resolution) config.addEnvironmentValueForKey(*resolution, "autoTestingGifResPercent");
    auto* capture = GameObject::create("AutotestGifCapture")->addComponent<AutotestGifCapture>();
    capture->bootstrapDidComplete();
    return capture;
  }

  // The counter rises before the step, so the first frame has red 1, and it carries on across
  // calls. A red of n / 255 can be stored as the byte n up to 255; the longest test here stops at
  // 95.
  void play(int frames) {
    for (int i = 0; i < frames; ++i) {
      ++shown;
      render.clearColor = Rgba{static_cast<float>(shown) / 255.0f, 0.0f, 0.0f, 1.0f};
      game.step();
    }
  }

  fs::path root() const { return game.dataFolder() / "GifCapture"; }
  std::vector<std::string> folders() const {
    std::vector<std::string> names;
    if (!fs::exists(root())) return names;
    for (const auto& entry : fs::directory_iterator(root())) {
      if (entry.is_directory()) names.push_back(entry.path().filename().string());
    }
    // Directory iteration has no set order. Names padded with zeros to three digits sort as their
    // numbers do.
    std::sort(names.begin(), names.end());
    return names;
  }
  // The frames of a folder read back, in their numbers' order; stops at the first missing number.
  std::vector<int> framesOf(const std::string& folder) const {
    std::vector<int> reds;
    // A missing or unreadable picture ends the loop, so a folder that does not exist gives an
    // empty list.
    for (int i = 0;; ++i) {
      const std::optional<int> red = centreRed(root() / folder / fmt::format("{:03d}.png", i));
      if (!red) return reds;
      reds.push_back(*red);
    }
  }

  // Has to stand before render, because members are built in this order and render is bound to a
  // system added to this game.
  TestGame game{0.05};
  RenderSystem& render;
  int shown = 0;
};

// The ring holds fps times seconds, rounded down: 10 * 2.25 = 22.5 keeps 22, and 0 fps keeps none.
// A resolution of 0.5 or 0.25 scales the 40 by 24 screen and leaves a flip.txt; without one, or at
// 0 or -1, frames keep the full size and there is no marker.
TEST_F(AutotestGifCaptureTest, TheConfigurationSizesTheRingAndItsFrames) {
  struct Case {
    const char* fps;
    const char* seconds;
    std::optional<const char*> resolution;
    int ring;
    int width;
    int height;
    bool flipMarker;
  };
  for (const Case& c :
       {Case{"10", "3", {}, 30, kWidth, kHeight, false}, Case{"10", "2.25", "-1", 22, kWidth, kHeight, false},
        Case{"10", "3", "0", 30, kWidth, kHeight, false}, Case{"4", "2", "0.5", 8, 20, 12, true},
        Case{"0", "3", "0.25", 0, 10, 6, true}}) {
    AutotestGifCapture* capture = boot(c.fps, c.seconds, c.resolution);
    SCOPED_TRACE(std::string(c.fps) + " fps, " + c.seconds + " s");
    EXPECT_TRUE(capture->doCapture);
    EXPECT_EQ(capture->capturesToKeep, c.ring);
    EXPECT_EQ(capture->frameWidth(), c.width);
    EXPECT_EQ(capture->frameHeight(), c.height);
    EXPECT_EQ(readText(root() / "fps.txt"), c.fps);
    EXPECT_EQ(fs::exists(root() / "flip.txt"), c.flipMarker);
    // Removes this case's capture at once, so that the next boot does not run beside it.
    destroyImmediate(capture->gameObject());
  }
  EXPECT_FLOAT_EQ(boot("10", "1")->delayBetweenCaptures, 0.1f);
}

TEST_F(AutotestGifCaptureTest, StaysOffAndRemovesItselfUnlessTheConfigurationTurnsItOn) {
  fs::create_directories(root() / "007");
  AutotestGifCapture* capture = boot("10", "3", {}, "no");
  EXPECT_TRUE(game.log().contains("GIF CAPTURE SHOULD BOOT:False"));
  play(2);
  EXPECT_EQ(findObjectOfType<AutotestGifCapture>(true), nullptr);
  (void)capture;
  // Nothing was touched: an earlier run's captures stay.
  EXPECT_TRUE(fs::exists(root() / "007"));
}

TEST_F(AutotestGifCaptureTest, AnErrorWritesTheLastFramesOldestFirstWithItsTextAndTheStack) {
  fs::create_directories(root() / "005");
  boot("10", "1");
  EXPECT_TRUE(game.log().contains("GIF CAPTURE SHOULD BOOT:True"));
  EXPECT_FALSE(fs::exists(root() / "005")) << "a boot clears the last run's captures";
  // Sixty frames are 3 seconds, three times what the ring holds, so early frames have been
  // replaced and the errors come after red 60.
  play(60);
  // Two errors in one frame make one folder.
  Log::error("first failure");
  Log::error("second failure");
  play(10);
  ASSERT_EQ(folders(), std::vector<std::string>{"000"});
  const std::string error = readText(root() / "000" / "error.txt");
  // A backward search from position 0 can match only there, so this checks how the text starts.
  EXPECT_EQ(error.rfind("first failure\n", 0), 0u) << error;
  EXPECT_GT(error.size(), std::string("first failure\n").size()) << "the stack follows the text";

  const std::vector<int> frames = framesOf("000");
  ASSERT_EQ(frames.size(), 10u) << "a full ring of one second at 10 frames a second";
  for (std::size_t i = 1; i < frames.size(); ++i) EXPECT_GT(frames[i], frames[i - 1]) << "frame " << i;
  // The newest frame was taken after the trigger; the oldest one to one and a half seconds before.
  EXPECT_GE(frames.back(), 61);
  // Reds count steps, and 0.1 seconds is 2 steps of 0.05, so ten frames have nine gaps of 2, which
  // is 18. The upper limit of 30 steps is 1.5 seconds.
  EXPECT_GE(frames.back() - frames.front(), 18);
  EXPECT_LE(frames.back() - frames.front(), 30);

  // An error while a folder is being written starts nothing; the next one afterwards does.
  play(4);
  Log::error("third failure");
  // After one frame the write of 001 is still going on, so the next error falls inside it. Ten
  // frames later it is over, and the fourth failure gets 002.
  play(1);
  Log::error("while writing");
  play(10);
  Log::error("fourth failure");
  play(10);
  EXPECT_EQ(folders(), (std::vector<std::string>{"000", "001", "002"}));
  EXPECT_EQ(readText(root() / "001" / "error.txt").rfind("third failure\n", 0), 0u);
  EXPECT_EQ(readText(root() / "002" / "error.txt").rfind("fourth failure\n", 0), 0u);
}

TEST_F(AutotestGifCaptureTest, AForcedWriteWithAnEmptyRingLeavesOnlyTheTextEndingScriptedTester) {
  // At 0 frames a second the ring has no room, so the write has only its text to store.
  AutotestGifCapture* capture = boot("0", "3");
  play(20);
  capture->forceCapture("TEST FAILED: broken");
  // A second trigger while writing is ignored.
  capture->forceCapture("TEST FAILED: again");
  play(5);
  ASSERT_EQ(folders(), std::vector<std::string>{"000"});
  EXPECT_EQ(readText(root() / "000" / "error.txt"), "TEST FAILED: broken\nscripted tester");
  EXPECT_TRUE(framesOf("000").empty());
  EXPECT_EQ(capture->totalFramesCaptured(), 0);
}

TEST_F(AutotestGifCaptureTest, AFolderThatCannotBeMadeIsLoggedAndTheNextFailureIsWrittenAgain) {
  AutotestGifCapture* capture = boot("10", "1");
  play(20);
  // A file where the capture folder should be.
  fs::remove_all(root());
  std::ofstream(root()) << "in the way";
  capture->forceCapture("lost");
  play(5);
  EXPECT_TRUE(game.log().contains("[AutotestGifCapture] could not make"));
  // A failed write has to end as well, or the next trigger would count as one made during a write
  // and be ignored.
  EXPECT_FALSE(capture->doingCopy);

  fs::remove(root());
  play(5);
  capture->forceCapture("kept");
  play(5);
  // The lost write used up no number, so the first folder that can be made is 000.
  ASSERT_EQ(folders(), std::vector<std::string>{"000"});
  EXPECT_EQ(readText(root() / "000" / "error.txt"), "kept\nscripted tester");
  EXPECT_FALSE(framesOf("000").empty());
}

}  // namespace
}  // namespace carom
