/*
 * Pushes frames into a FrameRing and reads them back through oldestFirst. Each test frame carries
 * its number in the red channel, so a list of reds shows which frames survived and in what order.
 * The second test checks how a larger frame is scaled down to its slot and that malformed frames
 * are not counted.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/capture/FrameRing.h"

namespace carom {
namespace {

PixelBuffer filled(int width, int height, std::uint8_t red) {
  PixelBuffer frame;
  frame.width = width;
  frame.height = height;
  frame.rgba.assign(static_cast<std::size_t>(width) * height * 4, 255);
  for (std::size_t i = 0; i < frame.rgba.size(); i += 4) frame.rgba[i] = red;
  return frame;
}

// One pixel is enough to identify a frame, since filled gives every pixel the same red.
std::vector<int> redsOldestFirst(const FrameRing& ring) {
  std::vector<int> reds;
  for (const PixelBuffer* frame : ring.oldestFirst()) reds.push_back(frame->rgba[0]);
  return reds;
}

TEST(FrameRing, GivesTheLastFramesOldestFirstBeforeAndAfterItWrapsAround) {
  struct Case {
    int slots;
    int framesKept;
    std::vector<int> expected;
  };
  // With 3 slots and 7 frames, frames 1 to 4 are overwritten and 5, 6, 7 remain. A ring without
  // slots keeps nothing and its total stays 0.
  for (const Case& c : {Case{3, 2, {1, 2}}, Case{3, 3, {1, 2, 3}}, Case{3, 7, {5, 6, 7}}, Case{0, 4, {}}}) {
    FrameRing ring(c.slots, 4, 2);
    for (int i = 1; i <= c.framesKept; ++i) ring.keep(filled(4, 2, static_cast<std::uint8_t>(i)));
    EXPECT_EQ(redsOldestFirst(ring), c.expected) << c.slots << " slots, " << c.framesKept << " kept";
    EXPECT_EQ(ring.totalKept(), c.slots > 0 ? c.framesKept : 0);
  }
}

TEST(FrameRing, ShrinksEachFrameToItsSlotByAveragingAndRefusesABrokenFrame) {
  FrameRing ring(2, 1, 1);
  PixelBuffer frame = filled(2, 2, 0);
  // Reds 0, 100, 200, 100 average to 100.
  frame.rgba[4] = 100;
  frame.rgba[8] = 200;
  frame.rgba[12] = 100;
  ring.keep(frame);
  ASSERT_EQ(ring.oldestFirst().size(), 1u);
  const PixelBuffer& kept = *ring.oldestFirst()[0];
  EXPECT_EQ(kept.width, 1);
  EXPECT_EQ(kept.height, 1);
  // Red 100 is 0x64 in the top byte; the other channels were 255 in all four pixels and average to
  // 255.
  EXPECT_EQ(kept.at(0, 0), 0x64FFFFFFu);

  // Three bytes cannot fill the 16 that a 2 by 2 frame needs.
  PixelBuffer broken = filled(2, 2, 9);
  broken.rgba.resize(3);
  ring.keep(broken);
  ring.keep(PixelBuffer{});
  EXPECT_EQ(ring.totalKept(), 1);
}

}  // namespace
}  // namespace carom
