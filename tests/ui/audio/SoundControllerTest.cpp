/*
 * Checks the sound controller's rules for effects, music, loops, ambience, adverts and stored
 * switches by playing events and then reading the voices they were given. Time moves with the
 * frames that seconds() steps, so a fade can be examined partway and again after its end. A test
 * calls boot() before it plays, and music also needs activateMusicEventQueue() before a request
 * gets a voice. Voices are shared and reused, so a pointer alone doesn't tell which event a voice
 * carries; its CurrentKey does.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "platform/core/Objects.h"
#include "platform/device/Preferences.h"
#include "tests/ui/audio/SoundFixture.h"

namespace carom {
namespace {

using SoundController_ = SoundFixture;

TEST_F(SoundController_, RefusesEveryPlayBeforeTheLibraryForAnEmptyKeyAndDuringAnAdvert) {
  boot(false);
  EXPECT_EQ(sound->effectSources().size(), 10u);
  EXPECT_EQ(SoundController::playSoundEvent("hit"), nullptr) << "no library yet";
  // Bootstraps the same controller a second time and now gives it the library, so the refusals
  // that follow have causes other than a missing library.
  boot();
  EXPECT_EQ(SoundController::playSoundEvent(""), nullptr);
  EXPECT_EQ(SoundController::playSoundEvent("missing"), nullptr);
  // An unknown key is noted in a set of its own besides being refused.
  EXPECT_EQ(sound->keysWithoutSound().count("missing"), 1u);
  sound->turnDownVolumeForAd();
  EXPECT_EQ(SoundController::playSoundEvent("hit"), nullptr);
  sound->turnUpVolumeAfterAd();
  EXPECT_NE(SoundController::playSoundEvent("HIT"), nullptr) << "keys ignore case";
}

TEST_F(SoundController_, AFourthPlayOfOneKeyWaitsUntilOneOfTheThreeEnds) {
  boot();
  for (int i = 0; i < 3; ++i) ASSERT_NE(SoundController::playSoundEvent("hit"), nullptr);
  EXPECT_EQ(SoundController::playSoundEvent("hit"), nullptr);
  EXPECT_EQ(sound->eventPlayingCount("HIT"), 3);
  seconds(0.6);  // the half-second clips have ended
  EXPECT_EQ(sound->eventPlayingCount("hit"), 0);
  EXPECT_NE(SoundController::playSoundEvent("hit"), nullptr);
}

TEST_F(SoundController_, AFullPoolCutsTheOldestEffectButNeverMusicOrAmbienceLoops) {
  boot();
  // Lets one key fill all ten voices. At the default limit of three, the fourth "boom" would
  // return null.
  sound->maxConcurrentPlaysPerEvent = 10;
  std::vector<AudioSourceController*> voices;
  for (int i = 0; i < 10; ++i) {
    voices.push_back(SoundController::playSoundEvent("boom"));
    // One frame between plays gives each voice its own start time, so "earliest" has one answer.
    // The ten plays span 0.5 s, and the clip lasts 2 s, so the first voice is still sounding when
    // the eleventh play arrives.
    seconds(0.05);
  }
  AudioSourceController* cut = SoundController::playSoundEvent("hit");
  EXPECT_EQ(cut, voices.front()) << "the one started earliest";
  EXPECT_EQ(cut->CurrentKey, "hit");

  for (AudioSourceController* voice : voices) voice->stopSource();
  // Fills the pool with music on odd turns and an ambience loop on even ones. No ordinary effect
  // is left to cut, and the play is then expected to get the first voice of the pool.
  for (int i = 0; i < 10; ++i) {
    AudioSourceController* voice = sound->takeSource();
    voice->playEvent(*sound->library()->eventForKey(i % 2 ? "music_a" : "ambient_drone_loop"), 1.0f, nullptr);
  }
  EXPECT_EQ(SoundController::playSoundEvent("hit"), sound->effectSources().front().get());
}

TEST_F(SoundController_, AVoiceLineWaitsForTheOneBeforeIt) {
  boot();
  ASSERT_NE(SoundController::playSoundEvent("vo_line"), nullptr);
  // Two plays of one key stay below the general limit of three, so this refusal comes from the
  // separate rule for voice lines. The different case shows that the rule ignores case too.
  EXPECT_EQ(SoundController::playSoundEvent("VO_line"), nullptr);
  seconds(0.6);
  EXPECT_NE(SoundController::playSoundEvent("vo_line"), nullptr);
}

TEST_F(SoundController_, MusicWaitsForTheQueueThenCrossfadesOverOneSecond) {
  boot();
  sound->crossfadeToMusic("music_a", 0.0f);
  sound->crossfadeToMusic("music_b", 0.0f);
  EXPECT_EQ(sound->musicController(), nullptr) << "nothing plays before the queue is active";
  // Activation plays the kept request at once: the voice is there before another frame is stepped.
  sound->activateMusicEventQueue();
  ASSERT_NE(sound->musicController(), nullptr);
  AudioSourceController* first = sound->musicController();
  EXPECT_EQ(first->CurrentKey, "music_b") << "only the latest request was kept";
  EXPECT_FLOAT_EQ(first->volume(), 1.0f) << "the first track starts without a crossfade";

  sound->crossfadeToMusic("music_a", 0.0f);
  // The controller already points to the incoming track here, while the outgoing one keeps its own
  // voice until the fade ends. A crossfade therefore needs two voices at a time.
  AudioSourceController* second = sound->musicController();
  ASSERT_NE(second, first);
  seconds(0.5);
  EXPECT_GT(first->volume(), 0.0f);
  EXPECT_LT(first->volume(), 1.0f);
  EXPECT_GT(second->volume(), 0.0f);
  // Brings the total to 1.1 s, one tenth past the end of the one-second fade.
  seconds(0.6);
  EXPECT_FALSE(first->isPlaying());
  EXPECT_EQ(first->CurrentKey, "") << "the old track's voice is released";
  EXPECT_FLOAT_EQ(second->volume(), 1.0f);
  EXPECT_EQ(sound->getCurrentMusicEventKey(), "music_a");
}

TEST_F(SoundController_, ATrackAskedForIsRenderedOnTheWorkerBeforeItPlays) {
  boot();
  // Written by the render function on another thread and read here after waitForRendering(), which
  // keeps the two accesses apart.
  std::thread::id renderedOn;
  // One second of a constant 0.25, so at full volume the mix peaks above the 0.2 asked for at the
  // end.
  const auto track = AudioClip::rendered("music_c", AudioClip::kSampleRate, [&renderedOn] {
    renderedOn = std::this_thread::get_id();
    return std::vector<float>(AudioClip::kSampleRate, 0.25f);
  });
  SoundEvent music = SoundEvent::named("music_c");
  music.clipList.push_back(track);
  SoundLibrary* library = findObjectOfType<SoundLibrary>();
  ASSERT_NE(library, nullptr);
  library->soundEvents.push_back(music);
  // The library is handed over again after the new event is in its list, the same order that
  // boot() follows.
  sound->useLibrary(library);
  sound->activateMusicEventQueue();

  // The one-second delay leaves time to render before the track is due. No frame is stepped before
  // the wait, so the request itself has to start the rendering.
  sound->crossfadeToMusic("music_c", 1.0f);
  audio.sounds().waitForRendering();
  ASSERT_TRUE(track->isRendered());
  EXPECT_NE(renderedOn, std::this_thread::get_id()) << "the main thread never waits for it";
  seconds(1.1);
  EXPECT_EQ(sound->getCurrentMusicEventKey(), "music_c");
  EXPECT_GT(loudness(), 0.2f);
}

TEST_F(SoundController_, AskingForTheTrackThatPlaysCancelsAQueuedChange) {
  boot();
  sound->activateMusicEventQueue();
  sound->crossfadeToMusic("music_a", 0.0f);
  sound->crossfadeToMusic("music_b", 0.5f);
  // The queued change to "music_b" is due after 0.5 s. Asking for the playing track has to drop
  // it, or "music_b" would be current by the end of the full second stepped below.
  sound->crossfadeToMusic("music_a", 0.0f);
  seconds(1.0);
  EXPECT_EQ(sound->getCurrentMusicEventKey(), "music_a");
  EXPECT_TRUE(sound->musicQueue().queue().empty());
}

TEST_F(SoundController_, MusicOffSetsATrackUpSilentlyAndTurningItOnFadesItIn) {
  boot();
  sound->turnMusicOff();
  sound->activateMusicEventQueue();
  sound->crossfadeToMusic("music_a", 0.0f);
  AudioSourceController* music = sound->musicController();
  ASSERT_NE(music, nullptr);
  EXPECT_FALSE(music->isPlaying());
  // The fallback of -1 differs from both stored values, so a switch that was never written fails
  // the check instead of passing as off.
  EXPECT_EQ(Preferences::device().getInt(SoundController::kMusicPreference, -1), 0);
  sound->turnMusicOn();
  EXPECT_EQ(Preferences::device().getInt(SoundController::kMusicPreference, -1), 1);
  EXPECT_TRUE(music->isPlaying());
  seconds(0.5);
  EXPECT_GT(music->volume(), 0.0f);
  EXPECT_LT(music->volume(), 1.0f);
  seconds(0.6);
  EXPECT_FLOAT_EQ(music->volume(), 1.0f);
}

TEST_F(SoundController_, SwitchesPersistAndAreReadAtTheNextBoot) {
  // Stored before boot() because the switches are read during the bootstrap; a value written
  // afterwards would come too late for this check.
  Preferences::device().setInt(SoundController::kSoundPreference, 0);
  boot();
  EXPECT_FALSE(SoundController::isSoundOn());
  EXPECT_TRUE(SoundController::isMusicOn());
  // With sound switched off, a play still returns a voice, unlike the null of a refused play.
  // Callers can't take a non-null result as proof that something is heard.
  AudioSourceController* silent = SoundController::playSoundEvent("hit");
  ASSERT_NE(silent, nullptr);
  EXPECT_FALSE(silent->isPlaying()) << "set up, but silent";
  SoundController::toggleSound();
  EXPECT_EQ(Preferences::device().getInt(SoundController::kSoundPreference, -1), 1);
  EXPECT_TRUE(SoundController::playSoundEvent("hit")->isPlaying());
}

TEST_F(SoundController_, AnAdvertDucksEveryVoiceAndOnlyMusicThePlayerKeptOnComesBack) {
  boot();
  sound->activateMusicEventQueue();
  sound->crossfadeToMusic("music_a", 0.0f);
  AudioSourceController* music = sound->musicController();
  AudioSourceController* effect = SoundController::playSoundEvent("boom");
  sound->turnDownVolumeForAd();
  // Halfway through the 0.2 s duck. The next 0.15 s passes its end, and the 2 s clip outlasts the
  // whole test, so a zero volume comes from the duck and not from a finished clip.
  seconds(0.1);
  EXPECT_GT(effect->volume(), 0.0f);
  seconds(0.15);
  EXPECT_FLOAT_EQ(effect->volume(), 0.0f) << "ducked over 0.2 s";
  EXPECT_FLOAT_EQ(music->volume(), 0.0f);
  // Switched off while the advert shows, so the return has to go by the switch as it is then, not
  // by what was playing when the advert began.
  sound->turnMusicOff();
  sound->turnUpVolumeAfterAd();
  seconds(0.15);
  EXPECT_FLOAT_EQ(effect->volume(), 1.0f) << "back over 0.1 s";
  EXPECT_FLOAT_EQ(music->volume(), 0.0f) << "the player switched music off meanwhile";
  sound->turnUpVolumeAfterAd();  // no advert showing: nothing happens
  seconds(0.15);
  EXPECT_FLOAT_EQ(music->volume(), 0.0f);
}

TEST_F(SoundController_, DuckingAVoiceAlreadyFadedOutDoesNotBlipItUp) {
  boot();
  AudioSourceController* effect = SoundController::playSoundEvent("boom");
  effect->setVolume(0.0f);
  sound->turnDownVolumeForAd();
  // A linear duck that started from full volume would put the voice at 0.75 after this first 0.05
  // s frame of 0.2 s. It has to start from the voice's own volume, here zero.
  test.step();
  EXPECT_FLOAT_EQ(effect->volume(), 0.0f);
}

TEST_F(SoundController_, ALoopWhoseVoiceWasTakenLeavesThatVoiceAloneAndReplaysItsOwnEvent) {
  boot();
  // With sound off the loop gets a voice but stays silent, and its id "engine" stays tied to the
  // event "hum". Silent voices can be taken again, which the next steps rely on.
  sound->turnSoundOff();
  AudioSourceController* loopVoice = SoundController::playLoopingEvent("hum", "engine");
  ASSERT_NE(loopVoice, nullptr);
  for (int i = 0; i < 10; ++i) sound->takeSource()->setCurrentKey("hit");  // every voice reused silently
  EXPECT_EQ(loopVoice->CurrentKey, "hit");
  // Switching on must notice that the remembered voice now carries "hit" and start "hum" on a
  // voice again, instead of waking whatever the old one holds.
  sound->turnSoundOn();
  AudioSourceController* replayed = sound->loopSource("engine");
  ASSERT_NE(replayed, nullptr);
  EXPECT_EQ(replayed->CurrentKey, "hum");
  EXPECT_TRUE(replayed->isPlaying());

  loopVoice = replayed;
  AudioSourceController* other = SoundController::playSoundEvent("boom");
  // Changes only the key and leaves the voice playing. The stop has to compare keys before it
  // acts, and it forgets the loop's id even when the voice is no longer its own.
  loopVoice->setCurrentKey("boom");  // as if the voice went to another event
  SoundController::stopLoopingEvent("engine");
  EXPECT_TRUE(other->isPlaying()) << "stopping the loop stops only its own event";
  EXPECT_EQ(sound->loopSource("engine"), nullptr);
}

TEST_F(SoundController_, ChangingAmbienceStopsTheOldLoopAndTheSameKeyDoesNothing) {
  boot();
  sound->changeToAmbientEvent("ambient_x");
  // A compound event's background loop is found under the loop's own key, which the fixture forms
  // by adding "_loop" to the ambience key.
  AudioSourceController* first = sound->loopSource("ambient_x_loop");
  ASSERT_NE(first, nullptr);
  sound->changeToAmbientEvent("ambient_x");
  EXPECT_EQ(sound->loopSource("ambient_x_loop"), first);
  EXPECT_TRUE(first->isPlaying());
  sound->changeToAmbientEvent("ambient_y");
  EXPECT_FALSE(first->isPlaying());
  EXPECT_NE(sound->loopSource("ambient_y_loop"), nullptr);
  EXPECT_EQ(sound->currentAmbientEventKey(), "ambient_y");
  sound->stopAmbient();
  EXPECT_EQ(sound->loopSource("ambient_y_loop"), nullptr);
}

TEST_F(SoundController_, EachPlayDrawsItsPitchVolumeAndPanFromTheEventsCurves) {
  boot();
  // Never added to the library: the overload taking a pointer plays an event directly. Constant
  // curves make each draw predictable.
  SoundEvent tuned = event("tuned", 0.5f);
  tuned.pitch = SoundEvent::constant(1.5f);
  tuned.volume = SoundEvent::constant(0.4f);
  tuned.pan = SoundEvent::constant(-1.0f);
  AudioSourceController* voice = SoundController::playSoundEvent(&tuned);
  ASSERT_NE(voice, nullptr);
  // Refers to an entry in the device's list, so it is read in full before the next play can add to
  // that list.
  const PlayedSound& played = audio.device().played().back();
  EXPECT_FLOAT_EQ(played.pitch, 1.5f);
  EXPECT_FLOAT_EQ(played.volume, 0.4f);
  EXPECT_FLOAT_EQ(played.pan, -1.0f);
  EXPECT_FLOAT_EQ(voice->VolumeAtFull, 0.4f);
  // At pitch 1.5 the clip lasts 0.5 / 1.5, about 0.33 s, so it is over after 0.4 s.
  seconds(0.4);
  EXPECT_FALSE(voice->isPlaying()) << "half a second played half as fast again";
  float right = 0.0f;
  SoundController::playSoundEvent(&tuned);
  const std::vector<float> mix = audio.device().mix(1000);
  // Samples alternate left and right, so the odd positions starting at 1 are the right channel.
  for (std::size_t i = 1; i < mix.size(); i += 2) right = std::max(right, std::abs(mix[i]));
  EXPECT_EQ(right, 0.0f) << "panned hard left";
}

TEST_F(SoundController_, TheMixIsHeardWhereEventsPlayAndSilentWhereSoundIsOff) {
  boot();
  EXPECT_EQ(loudness(), 0.0f);
  SoundController::playSoundEvent("boom");
  // The tone peaks at 0.5, which leaves room above 0.3. The checks after it cover both a voice
  // already playing and a new play once sound is off.
  EXPECT_GT(loudness(), 0.3f);
  sound->turnSoundOff();
  EXPECT_EQ(loudness(), 0.0f);
  SoundController::playSoundEvent("boom");
  EXPECT_EQ(loudness(), 0.0f);
}

}  // namespace
}  // namespace carom
