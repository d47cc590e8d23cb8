/*
 * Sets up sound tests in two stages: the constructor makes the game, the audio system and a
 * controller that isn't bootstrapped yet, and boot() starts that controller and, by default, gives
 * it the library. A test can therefore store preferences before the controller reads them, or look
 * at it without a library. After that, seconds() moves the clock in whole frames and loudness()
 * measures what the voices produce.
 */
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "engine/boot/BootCompletion.h"
#include "engine/logging/KDebug.h"
#include "engine/scheduling/AnimationHelper.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"
#include "tests/support/TestGame.h"
#include "ui/audio/AudioSourceController.h"
#include "ui/audio/SoundController.h"
#include "ui/audio/SoundLibrary.h"

namespace carom {

// A sound controller booted on a virtual output whose clock moves with the frames, with a small
// library of tones: effects "hit", "boom", "vo_line", the loop "hum", music "music_a" and "music_b"
// and the ambience "ambient_x" and "ambient_y".
class SoundFixture : public ::testing::Test {
 protected:
  static constexpr double kFrame = 0.05;

  SoundFixture() : test(kFrame), audio(test.game().addSystem<AudioSystem>(true, AudioDevice::Output::Virtual)) {
    KDebug::SetLogLevel(KDebug::LogLevel::All);
    GameObject::create("AnimationHelper")->addComponent<AnimationHelper>();
    sound = GameObject::create("SoundController")->addComponent<SoundController>();
    // An empty proxy takes the place of the controller's library template, so the library comes
    // from boot() and a controller booted without one has none.
    sound->soundLibraryTemplate = AssetProxy();
  }

  // A sine wave with a peak of 0.5, the figure that the loudness thresholds in the tests lean on.
  // The length in samples is cut to a whole number.
  static std::shared_ptr<const AudioClip> tone(std::string name, float seconds, float hertz = 440.0f) {
    std::vector<float> samples(static_cast<std::size_t>(seconds * AudioClip::kSampleRate));
    for (std::size_t i = 0; i < samples.size(); ++i) {
      samples[i] = 0.5f * std::sin(2.0f * std::numbers::pi_v<float> * hertz * static_cast<float>(i) /
                                   static_cast<float>(AudioClip::kSampleRate));
    }
    return AudioClip::fromSamples(std::move(name), samples);
  }

  static SoundEvent event(std::string key, float seconds, bool loops = false) {
    SoundEvent made = SoundEvent::named(std::move(key));
    // The key was moved into the event a line earlier, so the clip's name is read back from there.
    made.clipList.push_back(tone(made.eventKey, seconds));
    made.loops = loops;
    return made;
  }

  // May be called again after boot(false); the controller is then bootstrapped twice and receives
  // its library the second time.
  void boot(bool withLibrary = true) {
    sound->bootstrap(BootCompletion("SoundController", [] {}));
    if (!withLibrary) return;
    auto* library = GameObject::create("SoundLibrary")->addComponent<SoundLibrary>();
    // "Boom" is stored with a capital while the tests ask for "boom", so those plays also depend
    // on lookups ignoring case.
    library->soundEvents = {event("hit", 0.5f),          event("Boom", 2.0f),          event("vo_line", 0.5f),
                            event("hum", 1.0f, true),     event("music_a", 4.0f, true), event("music_b", 4.0f, true),
                            event("ambient_drone_loop", 1.0f, true)};
    for (const char* key : {"ambient_x", "ambient_y"}) {
      CompoundSoundEvent compound;
      compound.eventKey = key;
      compound.backgroundLoop = event(std::string(key) + "_loop", 1.0f, true);
      library->compoundSoundEvents.push_back(compound);
    }
    sound->useLibrary(library);
  }

  // Rounds instead of cutting: 0.6 / 0.05 comes out just under 12 in floating point, and a plain
  // cast would step 11 frames.
  void seconds(double time) { test.step(static_cast<int>(std::lround(time / kFrame))); }

  // The loudest sample of the next tenth of a second as the pool sounds now.
  float loudness() {
    float peak = 0.0f;
    for (float sample : audio.device().mix(AudioClip::kSampleRate / 10)) peak = std::max(peak, std::abs(sample));
    return peak;
  }

  // Has to stay declared ahead of audio. Members are initialized in the order of declaration, and
  // audio is bound to a system added to this game.
  TestGame test;
  AudioSystem& audio;
  SoundController* sound = nullptr;
};

}  // namespace carom
