/*
 * Checks the text and geometry that captures and layout reports rely on. Indexes are formatted,
 * reports go to JSON and back, rectangles are fitted to an aspect, and small frames are resized.
 * Each test builds its own input and shares no state.
 */
#include <gtest/gtest.h>

#include "devtools/screencap/AutotestScreenCapture.h"
#include "devtools/screencap/LayoutReport.h"
#include "platform/capture/FrameCapture.h"

namespace carom {
namespace {

TEST(ScreenCaptureNamesTest, IndexesKeepOneDecimalAndFiveCharacters) {
  const struct {
    float index;
    const char* text;
  } cases[] = {{0.5f, "000.5"}, {1.0f, "001.0"}, {12.0f, "012.0"}, {123.0f, "123.0"}, {1.5f, "001.5"}};
  for (const auto& c : cases) EXPECT_EQ(AutotestScreenCapture::indexText(c.index), c.text) << c.index;
}

TEST(LayoutReportTest, ReportsReadBackAsWritten) {
  ShownText label;
  label.object = "UI Root/Card/Title";
  label.text = "Grüße \"quoted\"";
  label.rect = {10, 20, 300, 40};
  // The ink runs from x 12 to 342, past the frame's right edge at 320, in line with insideFrame
  // being false.
  label.ink = {12, 22, 330, 36};
  label.frame = Rect{0, 0, 320, 200};
  label.insideFrame = false;
  const std::optional<std::vector<ShownText>> back = LayoutReport::fromJson(LayoutReport::toJson({label}));
  ASSERT_TRUE(back);
  ASSERT_EQ(back->size(), 1u);
  EXPECT_EQ((*back)[0].text, label.text);
  EXPECT_EQ((*back)[0].ink, label.ink);
  EXPECT_EQ((*back)[0].frame, label.frame);
  EXPECT_TRUE((*back)[0].cutOff());
  EXPECT_FALSE(LayoutReport::fromJson("{\"texts\": [{\"rect\": [1, 2]}]}"));
  EXPECT_FALSE(LayoutReport::fromJson("not json"));
}

TEST(LayoutReportTest, ArtThatKeepsItsAspectShowsCentredInItsRectangle) {
  // Height limits the fit: the width is 900 * 900 / 1300 = 623.08, and half of the remaining
  // 276.92 is the left margin of 138.46.
  const Rect tall = LayoutReport::fittedInside({0, 0, 900, 900}, 900.0f / 1300.0f);
  EXPECT_NEAR(tall.x, 138.46f, 0.01f);
  EXPECT_NEAR(tall.width, 623.08f, 0.01f);
  EXPECT_EQ(tall.height, 900.0f);
  EXPECT_EQ(LayoutReport::fittedInside({0, 0, 100, 400}, 1.0f), (Rect{0, 150, 100, 100}));
}

TEST(FrameCaptureResizeTest, EachPixelAveragesTheSourcePixelsItCovers) {
  PixelBuffer frame;
  frame.width = 2;
  frame.height = 2;
  frame.rgba = {0, 0, 0, 255, 200, 100, 0, 255, 100, 0, 0, 255, 100, 0, 40, 255};
  const PixelBuffer one = FrameCapture::resized(frame, 1, 1);
  ASSERT_EQ(one.width, 1);
  // Red is (0 + 200 + 100 + 100) / 4 = 100 (0x64), green 100 / 4 = 25 (0x19), blue 40 / 4 = 10
  // (0x0A); red sits in the highest byte.
  EXPECT_EQ(one.at(0, 0), 0x64190AFFu);
  EXPECT_TRUE(FrameCapture::resized(frame, 0, 1).empty());
  EXPECT_EQ(FrameCapture::resized(frame, 4, 4).at(3, 0), frame.at(1, 0));
}

}  // namespace
}  // namespace carom
