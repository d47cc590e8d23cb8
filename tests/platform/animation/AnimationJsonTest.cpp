/*
 * Feeds JSON text to AnimationJson and checks what comes back: a filled clip or controller, or a
 * null pointer with a line in the log. The broken samples are read under a Log::Capture, because
 * the reader reports trouble by logging and not by throwing. The last test reads the animation
 * assets themselves, so a data file the reader rejects fails here.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/animation/AnimationJson.h"
#include "platform/log/Log.h"

namespace carom {
namespace {

TEST(AnimationJson, ReadsClipsWithStepsAndEventArguments) {
  // A key lists time, value and then optional tangents; the string "inf" stands for an infinite
  // one, which JSON numbers cannot express.
  const auto clip = AnimationJson::readClip(R"({"name": "Blink", "length": 2, "loop": true,
      "curves": [{"path": "eye", "property": "active", "keys": [[0, 1, 0, "inf"], [1, 0]]}],
      "events": [{"time": 0.5, "function": "blink", "argument": 3}, {"time": 1, "function": "done"}]})");
  ASSERT_NE(clip, nullptr);
  EXPECT_TRUE(clip->loop);
  ASSERT_EQ(clip->curves.size(), 1u);
  EXPECT_EQ(clip->curves[0].path, "eye");
  EXPECT_FLOAT_EQ(clip->curves[0].curve.evaluate(0.9f), 1.0f);
  EXPECT_TRUE(std::isinf(clip->curves[0].curve.keys()[0].outTangent));
  ASSERT_EQ(clip->events.size(), 2u);
  // A numeric argument must be stored as float, since any_cast throws on any other type, int
  // included.
  EXPECT_FLOAT_EQ(std::any_cast<float>(clip->events[0].argument), 3.0f);
  EXPECT_FALSE(clip->events[1].argument.has_value());
}

TEST(AnimationJson, MalformedTextIsALogLineAndNoResult) {
  const char* broken[] = {
      "{",
      R"({"length": 1})",
      R"({"name": "a", "curves": [{"property": "x", "keys": [[0]]}]})",
      R"({"name": "a", "curves": [{"property": "x", "keys": [[0, "lots"]]}]})",
      R"({"name": "a", "events": [{"time": 0, "function": "f", "argument": [1]}]})",
  };
  for (const char* text : broken) {
    // A fresh capture for each text keeps one sample's log line from passing for the next one's.
    Log::Capture log;
    EXPECT_EQ(AnimationJson::readClip(text), nullptr) << text;
    EXPECT_TRUE(log.contains("[AnimationJson] unreadable clip")) << text;
  }
  Log::Capture log;
  EXPECT_EQ(AnimationJson::readController(R"({"layers": [{"name": "L", "states": [{"name": "S", "clip": "Nope"}]}]})"),
            nullptr);
  EXPECT_EQ(AnimationJson::readController(R"({"parameters": [{"name": "p", "type": "colour"}], "layers": []})"),
            nullptr);
  EXPECT_TRUE(log.contains("names a missing clip"));
  EXPECT_TRUE(log.contains("unknown parameter type \"colour\""));
}

TEST(AnimationJson, EveryControllerInTheAssetsReads) {
  int read = 0;
  for (const auto& entry : std::filesystem::directory_iterator(CAROM_ASSETS "/animation")) {
    std::ifstream in(entry.path());
    std::ostringstream text;
    text << in.rdbuf();
    const auto controller = AnimationJson::readController(text.str());
    ASSERT_NE(controller, nullptr) << entry.path();
    EXPECT_FALSE(controller->layers.empty()) << entry.path();
    ++read;
  }
  // Without this an empty folder would pass, as the loop would check nothing.
  EXPECT_GT(read, 0);
}

}  // namespace
}  // namespace carom
