#include "platform/audio/PitchedStartCache.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace carom {
namespace {

using Samples = std::vector<std::int16_t>;

std::shared_ptr<const AudioClip> ramp(const char* name, std::size_t frames) {
  Samples samples(frames);
  for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<std::int16_t>(i % 30000);
  return std::make_shared<const AudioClip>(name, 1, std::move(samples));
}

// Each start, fresh or held, sounds exactly as a render on the spot at its held pitch; one played
// again the same way is the very same buffer, and any difference in clip, start, pitch or loop is
// another start.
TEST(PitchedStartCache, AStartPlayedAgainTheSameWayIsNotRenderedAgain) {
  const auto clip = ramp("ramp", 2000);
  const auto other = ramp("other", 2000);
  PitchedStartCache cache;
  struct Start {
    std::shared_ptr<const AudioClip> clip;
    int startFrame;
    float pitch;
    bool loop;
  };
  const Start starts[] = {{clip, 0, 1.3f, false}, {clip, 0, 1.5f, false}, {clip, 7, 1.3f, false},
                          {clip, 0, 1.3f, true},  {other, 0, 1.3f, false}, {clip, 0, 1.0f, false}};
  std::vector<std::shared_ptr<const RenderedSamples>> first;
  for (const Start& s : starts) first.push_back(cache.render(s.clip, s.startFrame, s.pitch, s.loop));
  for (std::size_t i = 0; i < std::size(starts); ++i) {
    const Start& s = starts[i];
    RenderedSamples expected;
    StereoResampler::render(*s.clip, s.startFrame, PitchedStartCache::heldPitch(s.pitch), s.loop, expected);
    const auto again = cache.render(s.clip, s.startFrame, s.pitch, s.loop);
    EXPECT_EQ(again, first[i]) << "start " << i << " is held";
    EXPECT_EQ(Samples(again->begin(), again->end()), Samples(expected.begin(), expected.end())) << "start " << i;
    for (std::size_t j = 0; j < i; ++j) EXPECT_NE(first[j], first[i]) << "starts " << j << " and " << i;
  }
}

// A volley's random pitches fall on steps closer than an ear tells apart, yet as many as the range
// spans, so the hits still vary; the clip's own speed stays exact.
TEST(PitchedStartCache, RandomPitchesShareStepsAFewCentsApart) {
  const auto cents = [](float from, float to) { return 1200.0f * std::log2(to / from); };
  EXPECT_EQ(PitchedStartCache::heldPitch(1.0f), 1.0f);
  std::set<float> steps;
  for (int i = 0; i <= 1200; ++i) {
    const float drawn = 0.94f + 0.0001f * static_cast<float>(i);
    const float held = PitchedStartCache::heldPitch(drawn);
    ASSERT_LE(std::abs(cents(drawn, held)), PitchedStartCache::kPitchStepCents / 2 + 0.01f) << drawn;
    steps.insert(held);
  }
  const float span = cents(0.94f, 1.06f);
  EXPECT_GE(steps.size(), static_cast<std::size_t>(span / PitchedStartCache::kPitchStepCents));
  EXPECT_LE(steps.size(), static_cast<std::size_t>(span / PitchedStartCache::kPitchStepCents) + 2);

  const auto clip = ramp("ramp", 2000);
  PitchedStartCache cache;
  const auto first = cache.render(clip, 0, 1.0301f, false);
  EXPECT_EQ(cache.render(clip, 0, 1.0302f, false), first) << "the same step";
  EXPECT_NE(cache.render(clip, 0, 1.0301f * std::exp2(PitchedStartCache::kPitchStepCents / 1200.0f), false), first)
      << "the next step";
}

TEST(PitchedStartCache, TheLeastRecentlyUsedStartGoesFirstAndHugeStartsAreNotHeld) {
  const auto clip = ramp("ramp", 100);
  PitchedStartCache cache;
  const auto kept = cache.render(clip, 0, 0.5f, false);
  const auto dropped = cache.render(clip, 0, 0.6f, false);
  for (std::size_t i = 2; i < PitchedStartCache::kMaxStarts; ++i) {
    cache.render(clip, 0, std::exp2(static_cast<float>(i) * PitchedStartCache::kPitchStepCents / 1200.0f), false);
  }
  EXPECT_EQ(cache.render(clip, 0, 0.5f, false), kept) << "used again, so the most recent";
  cache.render(clip, 0, 0.4f, false);
  EXPECT_EQ(cache.render(clip, 0, 0.5f, false), kept);
  EXPECT_NE(cache.render(clip, 0, 0.6f, false), dropped) << "the least recent went for the newest";

  // A long clip slowed down would fill the cache alone: it plays, uncached.
  const auto song = ramp("song", PitchedStartCache::kMaxBytes / 4);
  const auto slow = cache.render(song, 0, 0.9f, false);
  EXPECT_NE(cache.render(song, 0, 0.9f, false), slow);
  EXPECT_EQ(cache.render(clip, 0, 0.5f, false), kept) << "and pushed nothing out";
}

}  // namespace
}  // namespace carom
