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

Samples played(const PitchedStartCache::HeldStart& start) { return Samples(start.data(), start.data() + start.count); }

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
  for (const Start& s : starts) first.push_back(cache.render(s.clip, s.startFrame, s.pitch, s.loop).samples);
  for (std::size_t i = 0; i < std::size(starts); ++i) {
    const Start& s = starts[i];
    RenderedSamples expected;
    StereoResampler::render(*s.clip, s.startFrame, PitchedStartCache::heldPitch(s.pitch), s.loop, expected);
    const auto again = cache.render(s.clip, s.startFrame, s.pitch, s.loop);
    EXPECT_EQ(again.samples, first[i]) << "start " << i << " is held";
    EXPECT_EQ(played(again), Samples(expected.begin(), expected.end())) << "start " << i;
    for (std::size_t j = 0; j < i; ++j) EXPECT_NE(first[j], first[i]) << "starts " << j << " and " << i;
  }
}

// A loop started anywhere is one turn of the same held loop joined at the start: at the clip's own
// speed exactly the clip rotated to begin there, at another speed the turn from the clip's start
// rotated to the frame the start reaches at that speed.
TEST(PitchedStartCache, StartsOfALoopAnywhereShareOneHeldTurn) {
  const auto clip = ramp("loop", 2000);
  PitchedStartCache cache;
  const float slower = 0.8f;
  const float held = PitchedStartCache::heldPitch(slower);
  RenderedSamples turn;
  StereoResampler::render(*clip, 0, held, true, turn);
  const auto shared = cache.render(clip, 0, slower, true).samples;
  for (const int startFrame : {0, 1, 777, 1999, 5000}) {
    RenderedSamples rotated;
    StereoResampler::render(*clip, startFrame, 1.0f, true, rotated);
    EXPECT_EQ(played(cache.render(clip, startFrame, 1.0f, true)), Samples(rotated.begin(), rotated.end()))
        << startFrame;

    const auto start = cache.render(clip, startFrame, slower, true);
    EXPECT_EQ(start.samples, shared) << startFrame;
    const std::size_t frames = turn.size() / 2;
    const auto joined = static_cast<std::size_t>(std::llround(std::min(startFrame, 1999) / held)) % frames;
    Samples expected(turn.begin() + static_cast<std::ptrdiff_t>(2 * joined), turn.end());
    expected.insert(expected.end(), turn.begin(), turn.begin() + static_cast<std::ptrdiff_t>(2 * joined));
    EXPECT_EQ(played(start), expected) << startFrame;
  }
  EXPECT_NE(cache.render(clip, 5, 1.0f, false).samples, cache.render(clip, 6, 1.0f, false).samples)
      << "a start that does not loop is its own";

  // A loop too long to hold twice over plays its turn joined at the start, uncached.
  const auto song = ramp("song", PitchedStartCache::kMaxBytes / 8);
  RenderedSamples rotated;
  StereoResampler::render(*song, 4321, 1.0f, true, rotated);
  const auto once = cache.render(song, 4321, 1.0f, true);
  EXPECT_EQ(played(once), Samples(rotated.begin(), rotated.end()));
  EXPECT_NE(cache.render(song, 4321, 1.0f, true).samples, once.samples);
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
  const auto first = cache.render(clip, 0, 1.0301f, false).samples;
  EXPECT_EQ(cache.render(clip, 0, 1.0302f, false).samples, first) << "the same step";
  EXPECT_NE(cache.render(clip, 0, 1.0301f * std::exp2(PitchedStartCache::kPitchStepCents / 1200.0f), false).samples,
            first)
      << "the next step";
}

TEST(PitchedStartCache, TheLeastRecentlyUsedStartGoesFirstAndHugeStartsAreNotHeld) {
  const auto clip = ramp("ramp", 100);
  PitchedStartCache cache;
  const auto kept = cache.render(clip, 0, 0.5f, false).samples;
  const auto dropped = cache.render(clip, 0, 0.6f, false).samples;
  for (std::size_t i = 2; i < PitchedStartCache::kMaxStarts; ++i) {
    cache.render(clip, 0, std::exp2(static_cast<float>(i) * PitchedStartCache::kPitchStepCents / 1200.0f), false);
  }
  EXPECT_EQ(cache.render(clip, 0, 0.5f, false).samples, kept) << "used again, so the most recent";
  cache.render(clip, 0, 0.4f, false);
  EXPECT_EQ(cache.render(clip, 0, 0.5f, false).samples, kept);
  EXPECT_NE(cache.render(clip, 0, 0.6f, false).samples, dropped) << "the least recent went for the newest";

  // A long clip slowed down would fill the cache alone: it plays, uncached.
  const auto song = ramp("song", PitchedStartCache::kMaxBytes / 4);
  const auto slow = cache.render(song, 0, 0.9f, false).samples;
  EXPECT_NE(cache.render(song, 0, 0.9f, false).samples, slow);
  EXPECT_EQ(cache.render(clip, 0, 0.5f, false).samples, kept) << "and pushed nothing out";
}

}  // namespace
}  // namespace carom
