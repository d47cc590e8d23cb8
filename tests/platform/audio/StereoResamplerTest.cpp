/*
 * Renders small clips at chosen start frames, speeds and loop settings and compares the
 * interleaved left and right samples. The inputs are simple enough to work out each expected
 * output by hand.
 */
#include "platform/audio/StereoResampler.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace carom {
namespace {

using Samples = std::vector<std::int16_t>;

TEST(StereoResampler, MonoClipsSpreadOverBothChannelsAtEverySpeed) {
  const auto ramp = std::make_shared<const AudioClip>("ramp", 1, Samples{0, 100, 200, 300});
  struct Case {
    int startFrame;
    float pitch;
    bool loop;
    Samples expected;
  };
  // Output frame n reads the clip at startFrame + n * pitch and blends the two neighbours: from 3
  // at 0.5 with a loop, position 3.5 lies between 300 and the wrapped 0, giving 150. Without a
  // loop the last frame has no neighbour to blend with, so 300 is repeated.
  const Case cases[] = {
      {0, 1.0f, false, {0, 0, 100, 100, 200, 200, 300, 300}},
      {2, 1.0f, false, {200, 200, 300, 300}},
      {2, 1.0f, true, {200, 200, 300, 300, 0, 0, 100, 100}},
      {0, 2.0f, false, {0, 0, 200, 200}},
      {0, 0.5f, false, {0, 0, 50, 50, 100, 100, 150, 150, 200, 200, 250, 250, 300, 300, 300, 300}},
      {3, 0.5f, true, {300, 300, 150, 150, 0, 0, 50, 50, 100, 100, 150, 150, 200, 200, 250, 250}},
      {0, 1.5f, false, {0, 0, 150, 150, 300, 300}},
      {1, 3.0f, true, {100, 100, 0, 0}},
  };
  for (const Case& c : cases) {
    RenderedSamples out;
    StereoResampler::render(*ramp, c.startFrame, c.pitch, c.loop, out);
    EXPECT_EQ(Samples(out.begin(), out.end()), c.expected) << "from " << c.startFrame << " at " << c.pitch << (c.loop ? " looping" : "");
  }
}

TEST(StereoResampler, StereoClipsKeepTheirChannelsApart) {
  // The right channel is the negative of the left in every frame, and blending keeps that: at half
  // speed the second frame is 25 and -25. A sample taken from the wrong channel would break the
  // symmetry.
  const auto clip = std::make_shared<const AudioClip>("pair", 2, Samples{10, -10, 20, -20, 30, -30});
  for (float pitch : {1.0f, 0.5f}) {
    RenderedSamples out;
    StereoResampler::render(*clip, 1, pitch, false, out);
    ASSERT_FALSE(out.empty());
    EXPECT_EQ(out[0], 20);
    EXPECT_EQ(out[1], -20);
    for (std::size_t i = 0; i + 1 < out.size(); i += 2) EXPECT_EQ(out[i], -out[i + 1]) << "frame " << i / 2;
  }
}

}  // namespace
}  // namespace carom
