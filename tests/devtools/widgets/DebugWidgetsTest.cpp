/*
 * Covers small developer widgets and the debug log upload. The spinner tests set its fill directly
 * and then tap or advance it, so no frame timing is involved. The colour test works on a single
 * pixel. The logger tests override the developer build flag, which is global, and send to a
 * loopback server or expect no request at all.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

#include "devtools/panels/DeveloperBuild.h"
#include "devtools/widgets/SpinningFilledImage.h"
#include "devtools/widgets/WebDebugLogger.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "platform/core/PlatformRandom.h"
#include "platform/net/HttpClient.h"
#include "platform/net/HttpRequest.h"
#include "platform/render/ColorblindSimulation.h"
#include "platform/render/PixelBuffer.h"
#include "tests/support/backend/LoopbackBackend.h"

namespace carom {
namespace {

TEST(SpinningFilledImageTest, EachGoodTapNarrowsTheWindowAndReversesTheSpin) {
  // A fixed seed keeps the random speed factor the same from run to run; the checks below still
  // accept its whole range, 0.87 to 1.13.
  PlatformRandom::seed(7);
  GameObject* object = GameObject::create("Spinner");
  auto* spinner = object->addComponent<SpinningFilledImage>();
  spinner->fillAmount = 0.05f;
  spinner->tryTap();
  EXPECT_EQ(spinner->count, 1);
  EXPECT_FLOAT_EQ(spinner->width, 0.1f - 0.0025f);
  EXPECT_EQ(spinner->direction, -1.0f);
  EXPECT_GE(spinner->randomFactor, 0.87f);
  EXPECT_LE(spinner->randomFactor, 1.13f);
  // The window is now 0.0975 wide, so 0.09 is still a hit and narrows it to 0.095; the later tap
  // at 0.096 then misses by 0.001.
  spinner->fillAmount = 0.09f;
  spinner->tryTap();
  EXPECT_EQ(spinner->count, 2);
  EXPECT_FLOAT_EQ(spinner->width, 0.1f - 2 * 0.0025f);
  EXPECT_EQ(spinner->direction, 1.0f);
  // Outside the narrowed window a tap is bad and changes nothing.
  spinner->fillAmount = 0.096f;
  spinner->tryTap();
  EXPECT_EQ(spinner->count, 2);
  EXPECT_EQ(spinner->direction, 1.0f);
  destroyImmediate(object);
}

TEST(SpinningFilledImageTest, TheFillWrapsIntoItsTurn) {
  GameObject* object = GameObject::create("Spinner");
  auto* spinner = object->addComponent<SpinningFilledImage>();
  const struct {
    float start;
    float direction;
    float seconds;
    float expected;
  } cases[] = {{0.9f, 1.0f, 0.2f, 0.1f}, {0.5f, 1.0f, 0.5f, 1.0f}, {0.1f, -1.0f, 0.3f, 0.8f}, {0.1f, -1.0f, 0.1f, 1.0f}};
  // The fill stays above 0 and up to 1: 0.9 + 0.2 wraps to 0.1 and 0.1 - 0.3 to 0.8, while landing
  // exactly on 0 reads as a full 1.0 and 1.0 itself is kept.
  for (const auto& c : cases) {
    spinner->fillAmount = c.start;
    spinner->direction = c.direction;
    spinner->randomFactor = 1.0f;
    spinner->advance(c.seconds);
    EXPECT_NEAR(spinner->fillAmount, c.expected, 1e-5f) << c.start << " by " << c.direction * c.seconds;
  }
  destroyImmediate(object);
}

TEST(ColorblindSimulationTest, NormalVisionLeavesTheFrameAndTheOthersMixIt) {
  PixelBuffer frame{1, 1, {255, 0, 0, 200}};
  ColorblindSimulation::apply(VisionType::normal, frame);
  EXPECT_EQ(frame.at(0, 0), 0xFF0000C8u);
  ColorblindSimulation::apply(VisionType::protanopia, frame);
  EXPECT_GT(frame.rgba[1], 100) << "red reads partly green";
  EXPECT_EQ(frame.rgba[3], 200) << "alpha stays";
}

class WebDebugLoggerTest : public ::testing::Test {
 protected:
  // Clearing the override here also covers a test that a failed ASSERT ends early; otherwise the
  // flag would leak into later tests.
  ~WebDebugLoggerTest() override { DeveloperBuild::setForTests(std::nullopt); }
};

TEST_F(WebDebugLoggerTest, UploadsUtf8LogsToOurBackend) {
  LoopbackBackend backend;
  ASSERT_TRUE(backend.start());
  DeveloperBuild::setForTests(true);
  const nlohmann::json log = {{"log", "Уровень 3 — 完成"}};
  // The last argument of dump turns off ASCII escaping, so the Cyrillic text and the dash travel
  // as raw UTF-8 bytes.
  const auto request = WebDebugLogger::sendLog(backend.url() + "/debug/log", log.dump(-1, ' ', false));
  ASSERT_TRUE(request);
  HttpClient::shared().finish(*request);
  ASSERT_EQ(request->responseCode(), 200) << request->text();
  const std::string id = nlohmann::json::parse(request->text()).value("requestId", "");
  const std::optional<std::string> stored = backend.store().supportUpload(id);
  ASSERT_TRUE(stored) << id;
  EXPECT_EQ(nlohmann::json::parse(*stored), log);
}

TEST_F(WebDebugLoggerTest, SendsNothingFromAReleaseBuildOrInTheClearToAnotherHost) {
  DeveloperBuild::setForTests(false);
  EXPECT_FALSE(WebDebugLogger::sendLog("http://127.0.0.1:1/debug/log", "{}"));
  DeveloperBuild::setForTests(true);
  // In a developer build plain HTTP to a remote host is still refused, and so is a scheme other
  // than HTTP.
  EXPECT_FALSE(WebDebugLogger::sendLog("http://example.com/debug/log", "{}"));
  EXPECT_FALSE(WebDebugLogger::sendLog("file:///etc/passwd", "{}"));
}

TEST_F(WebDebugLoggerTest, BlanksLinesThatMayHoldASecret) {
  // The whole line is replaced, not just the value, and capitals do not hide "Password". The
  // result ends in a newline even though the input has none.
  EXPECT_EQ(WebDebugLogger::redacted("level 3 won\n[Backend] session token abc\nPassword=x\nbye"),
            "level 3 won\n[redacted]\n[redacted]\nbye\n");
}

}  // namespace
}  // namespace carom
