#include "platform/audio/PitchedStartRenderer.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace carom {
namespace {

using Samples = std::vector<std::int16_t>;

std::shared_ptr<const AudioClip> longRamp() {
  Samples ramp(20000);
  for (std::size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<std::int16_t>(i % 30000);
  return std::make_shared<const AudioClip>("ramp", 1, std::move(ramp));
}

// Many starts in flight at once, some finished before the worker could reach them: each holds
// exactly what a render on the spot would give.
TEST(PitchedStartRenderer, EveryStartHoldsWhatARenderOnTheSpotGives) {
  const auto clip = longRamp();
  struct Start {
    int startFrame;
    float pitch;
    bool loop;
  };
  const Start starts[] = {{0, 1.3f, false}, {500, 0.7f, true}, {19999, 2.0f, false}, {0, 0.05f, false},
                          {100, 8.0f, true}};
  PitchedStartRenderer renderer;
  std::vector<std::shared_ptr<PitchedStart>> submitted;
  for (int round = 0; round < 4; ++round) {
    for (const Start& s : starts) submitted.push_back(renderer.submit(clip, s.startFrame, s.pitch, s.loop));
  }
  // A start its source gave up on before the worker reached it costs nothing and breaks nothing.
  renderer.submit(clip, 0, 1.5f, false);
  for (std::size_t i = 0; i < submitted.size(); ++i) {
    const Start& s = starts[i % std::size(starts)];
    renderer.finish(*submitted[i]);
    RenderedSamples expected;
    StereoResampler::render(*clip, s.startFrame, s.pitch, s.loop, expected);
    EXPECT_EQ(Samples(submitted[i]->samples().begin(), submitted[i]->samples().end()),
              Samples(expected.begin(), expected.end()))
        << "from " << s.startFrame << " at " << s.pitch;
  }
}

}  // namespace
}  // namespace carom
