/*
 * Follows a sound from JSON text to samples: SoundRecipe parses the text or logs why it refuses
 * it, SoundSynth turns a recipe into floats, and SoundBank loads a folder of recipes as clips that
 * render on first use or ahead on a worker. The synth tests render at 1000 samples a second, so a
 * sample index reads as milliseconds. The tests of early rendering compare against a second bank
 * that is never told to render in the background, which holds both routes to the same samples.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "platform/audio/AudioClip.h"
#include "platform/audio/SoundBank.h"
#include "platform/audio/SoundRecipe.h"
#include "platform/audio/SoundSynth.h"
#include "platform/log/Log.h"

namespace carom {
namespace {

TEST(SoundRecipe, NoteNames) {
  const std::pair<const char*, float> cases[] = {
      {"A4", 440.0f}, {"C4", 261.63f}, {"F#3", 185.0f}, {"Bb2", 116.54f}, {"a5", 880.0f}};
  for (const auto& [name, hz] : cases) {
    ASSERT_TRUE(SoundRecipe::noteFrequency(name).has_value()) << name;
    EXPECT_NEAR(*SoundRecipe::noteFrequency(name), hz, 0.05f) << name;
  }
  // A name needs its octave, so "A" and "A#" fail, and nothing may follow that one digit, so "A44"
  // fails too.
  for (const char* bad : {"", "H4", "A", "A#", "A44", "C#x"}) EXPECT_FALSE(SoundRecipe::noteFrequency(bad)) << bad;
}

TEST(SoundRecipe, BrokenRecipesAreLoggedAndRefused) {
  const std::pair<const char*, const char*> cases[] = {
      {"{", "parse error"},
      {R"({"voices": []})", "no voices"},
      {R"({"voices": [{"waveform": "organ", "notes": []}]})", "unknown waveform \"organ\""},
      {R"({"voices": [{"notes": [{"pitch": "Q9"}]}]})", "bad pitch"},
      {R"({"voices": [{"notes": [{"pitch": 440, "length": -1}]}]})", "bad length"},
      {R"({"loop": true, "voices": [{"notes": []}]})", "a loop needs a length"},
  };
  for (const auto& [json, why] : cases) {
    // The capture is made anew for each case, so a message logged for one recipe cannot satisfy
    // the check of the next.
    Log::Capture log;
    EXPECT_FALSE(SoundRecipe::parse(json, "broken").has_value()) << json;
    EXPECT_TRUE(log.contains("[SoundRecipe] broken: ")) << json;
    EXPECT_TRUE(log.contains(why)) << json;
  }
}

TEST(SoundSynth, RendersNotesWithTempoReleaseAndHeadroom) {
  // Note times count in beats but the release counts in seconds: 0.25 read as beats would be 125
  // samples and would end the sound at 1125.
  const auto recipe = SoundRecipe::parse(R"({"tempo": 120, "voices": [{"waveform": "square", "volume": 3,
      "envelope": {"attack": 0, "decay": 0, "sustain": 1, "release": 0.25},
      "notes": [{"at": 1, "pitch": "A4", "length": 1}]}]})",
                                         "tone");
  ASSERT_TRUE(recipe);
  const std::vector<float> samples = SoundSynth::render(*recipe, 1000);
  // Beat 1 at 120 bpm is 0.5 s; one beat long, then a 0.25 s release.
  ASSERT_EQ(samples.size(), 1250u);
  EXPECT_EQ(samples[499], 0.0f);
  EXPECT_NEAR(*std::max_element(samples.begin(), samples.end()), 0.9f, 1e-5f) << "loud voices are scaled down";
  EXPECT_EQ(samples, SoundSynth::render(*recipe, 1000)) << "deterministic";
}

TEST(SoundSynth, LoopTailsWrapToTheStart) {
  const auto recipe = SoundRecipe::parse(R"({"length": 1, "loop": true, "voices": [{"envelope": {"release": 0.5},
      "notes": [{"at": 0.75, "pitch": 100, "length": 0.25}]}]})",
                                         "loop");
  ASSERT_TRUE(recipe);
  const std::vector<float> samples = SoundSynth::render(*recipe, 1000);
  ASSERT_EQ(samples.size(), 1000u);
  float head = 0.0f;
  // The note itself only begins at sample 750 and its release covers 500 samples from the end, so
  // sound in the first 400 can only be the wrapped tail.
  for (int i = 0; i < 400; ++i) head = std::max(head, std::abs(samples[i]));
  EXPECT_GT(head, 0.01f) << "the release past the end sounds at the start of the loop";
}

TEST(SoundBank, EveryShippedRecipeBecomesAClip) {
  const std::filesystem::path folder = std::filesystem::path(CAROM_ASSETS) / "sounds";
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) files += entry.path().extension() == ".json";
  Log::Capture log;
  SoundBank bank;
  EXPECT_EQ(bank.loadFolder(folder), files);
  EXPECT_TRUE(log.entries().empty());
  for (const auto& [name, clip] : bank.clips()) {
    EXPECT_GT(clip->length(), 0.02f) << name;
    // The frame count comes from the recipe before anything is rendered, so this holds the promise
    // against what the render really delivers.
    const auto promised = static_cast<std::size_t>(clip->frameCount());
    EXPECT_EQ(clip->samples().size(), promised * static_cast<std::size_t>(clip->channels())) << name;
  }
  ASSERT_TRUE(bank.clip("music_loop"));
  // The expected length is 16 beats at 92 a minute, about 10.43 seconds.
  EXPECT_NEAR(bank.clip("music_loop")->length(), 16.0f * 60.0f / 92.0f, 1e-3f);
  EXPECT_EQ(bank.clip("no_such_sound"), nullptr);
}

TEST(AudioClip, ASynthesisedClipKnowsItsLengthBeforeItRendersAndRendersOnce) {
  int renders = 0;
  const auto clip = AudioClip::rendered("late", 441, [&renders] {
    ++renders;
    return std::vector<float>(441, 0.5f);
  });
  EXPECT_FLOAT_EQ(clip->length(), 0.01f);
  EXPECT_EQ(renders, 0) << "asking the length renders nothing";
  // This call is the one that triggers the render; the later samples() and prepare() must find it
  // done, which keeps the count at 1.
  ASSERT_EQ(clip->samples().size(), 441u) << "mono: one sample a frame";
  EXPECT_EQ(clip->samples().front(), 16384);
  clip->prepare();
  EXPECT_EQ(renders, 1);
}

TEST(SoundBank, RenderingAheadGivesTheSameSamplesAndStopsWithTheBank) {
  const std::filesystem::path folder = std::filesystem::path(CAROM_ASSETS) / "sounds";
  SoundBank lazy;
  lazy.loadFolder(folder);
  std::shared_ptr<const AudioClip> kept;
  {
    SoundBank ahead;
    ahead.loadFolder(folder);
    ahead.renderInBackground();
    kept = ahead.clip("ambient_meadow_bed");
    // The costliest sound rendered ahead, asked for while the worker may be rendering it: one
    // render, shared.
    EXPECT_EQ(kept->samples(), lazy.clip("ambient_meadow_bed")->samples());
    EXPECT_EQ(ahead.clip("coin")->samples(), lazy.clip("coin")->samples());
  }
  // Declared last, this bank is destroyed first at the end of the test, possibly while its worker
  // is still busy, and that must neither hang nor crash.
  SoundBank leftEarly;
  leftEarly.loadFolder(folder);
  leftEarly.renderInBackground();
  EXPECT_GT(kept->length(), 3.0f) << "a clip outlives its bank";
}

TEST(SoundBank, LongSoundsRenderAheadOnlyWhenAskedForAndSoundTheSame) {
  const std::filesystem::path folder = std::filesystem::path(CAROM_ASSETS) / "sounds";
  SoundBank lazy;
  lazy.loadFolder(folder);
  SoundBank bank;
  bank.loadFolder(folder);
  bank.renderInBackground();
  bank.waitForRendering();
  for (const auto& [name, clip] : bank.clips()) {
    // Asking for the samples here would render the clip on the spot and hide what the worker left
    // undone, so only the flag and the length are read.
    EXPECT_EQ(clip->isRendered(), clip->length() < SoundBank::kLongSound) << name;
  }
  const auto track = bank.clip("music_meadow");
  ASSERT_TRUE(track);
  bank.renderSoon(track);
  bank.waitForRendering();
  EXPECT_TRUE(track->isRendered()) << "rendered on the worker";
  EXPECT_EQ(track->samples(), lazy.clip("music_meadow")->samples());
}

}  // namespace
}  // namespace carom
