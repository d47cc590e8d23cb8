#include <gtest/gtest.h>

#include <algorithm>

#include "platform/audio/PitchedStartCache.h"
#include "ui/audio/SoundEvent.h"

namespace carom {
namespace {

// Every pitch a play can draw from the event's curve falls on one of the steps it names, and it
// names no step twice: preparing those leaves no start of the event to resample in play.
TEST(SoundEventPitches, TheHeldPitchesCoverEveryDrawOfTheCurve) {
  struct Case {
    const char* name;
    AnimationCurve curve;
  };
  const Case cases[] = {
      {"constant", SoundEvent::constant(1.0f)},
      {"a hit's spread", AnimationCurve({{0.0f, 0.94f}, {1.0f, 1.06f}})},
      {"two octaves", AnimationCurve({{0.0f, 0.5f}, {1.0f, 2.0f}})},
      {"up and down", AnimationCurve({{0.0f, 1.0f}, {0.5f, 1.3f}, {1.0f, 0.8f}})},
  };
  for (const Case& c : cases) {
    SoundEvent event = SoundEvent::named(c.name);
    event.pitch = c.curve;
    const std::vector<float> held = event.heldPitches();
    EXPECT_TRUE(std::is_sorted(held.begin(), held.end())) << c.name;
    EXPECT_EQ(std::adjacent_find(held.begin(), held.end()), held.end()) << c.name;
    for (int i = 0; i <= 100000; ++i) {
      const float step = PitchedStartCache::heldPitch(c.curve.evaluate(static_cast<float>(i) / 100000.0f));
      ASSERT_TRUE(std::binary_search(held.begin(), held.end(), step)) << c.name << " at " << i;
    }
  }
  EXPECT_EQ(SoundEvent::named("plain").heldPitches(), std::vector<float>{1.0f});
}

}  // namespace
}  // namespace carom
