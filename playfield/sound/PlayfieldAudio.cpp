/*
 * Passes sound requests from two interfaces, PlayfieldSound and SoundLoops, on to SoundController.
 * awake registers this object for both and gives BallSounds its callbacks; onDestroy takes them
 * back. Calls that need the controller's instance check for it first, so without one they do
 * nothing or report false or 0.
 */
#include "playfield/sound/PlayfieldAudio.h"

#include "ui/audio/AudioSourceController.h"
#include "ui/audio/SoundController.h"

namespace carom {
namespace {

// How long the level's music takes to change.
constexpr float kMusicChangeDelay = 1.0f;

}  // namespace

void PlayfieldAudio::awake() {
  soundSlot_ = PlayfieldSound::install(*this);
  // These three callbacks capture nothing and go straight to SoundController; only setLoops hands
  // out a pointer to this object, which must be withdrawn before it dies.
  BallSounds::setPlayer([](const std::string& key) { SoundController::playSoundEvent(key); });
  BallSounds::setPreparer([](const std::string& key) { SoundController::prepareEvent(key); });
  BallSounds::setCatalogue([](const std::string& key) { return SoundController::soundEventExists(key); });
  BallSounds::setLoops(this);
}

void PlayfieldAudio::onDestroy() {
  soundSlot_.reset();
  // Clears the shared BallSounds hooks only while the loops still belong to this object, so a
  // later PlayfieldAudio that has taken over keeps its own.
  if (BallSounds::loops() == this) {
    BallSounds::setPlayer({});
    BallSounds::setPreparer({});
    BallSounds::setCatalogue({});
    BallSounds::setLoops(nullptr);
  }
}

void PlayfieldAudio::playSoundEvent(std::string_view key) { SoundController::playSoundEvent(key); }
bool PlayfieldAudio::isLoopingEvent(std::string_view key) { return SoundController::isSoundEventLooping(key); }

void PlayfieldAudio::playLoop(std::string_view key, std::string_view loopId) {
  SoundController::playLoopingEvent(key, loopId);
}

void PlayfieldAudio::stopLoop(std::string_view loopId) { SoundController::stopLoopingEvent(loopId); }

void PlayfieldAudio::crossfadeMusic(std::string_view key) {
  if (SoundController* sound = SoundController::instance()) sound->crossfadeToMusic(key, kMusicChangeDelay);
}

void PlayfieldAudio::playAmbient(std::string_view key) {
  if (SoundController* sound = SoundController::instance()) sound->changeToAmbientEvent(key);
}

void PlayfieldAudio::stopAmbient() {
  if (SoundController* sound = SoundController::instance()) sound->stopAmbient();
}

void PlayfieldAudio::activateMusicEventQueue() {
  if (SoundController* sound = SoundController::instance()) sound->activateMusicEventQueue();
}

// The event key doubles as the loop id, so the loop methods below can find the loop by key alone.
void PlayfieldAudio::playLooping(const std::string& eventKey) { SoundController::playLoopingEvent(eventKey, eventKey); }
void PlayfieldAudio::stopLooping(const std::string& eventKey) { SoundController::stopLoopingEvent(eventKey); }

bool PlayfieldAudio::isLooping(const std::string& eventKey) const {
  const SoundController* sound = SoundController::instance();
  return sound != nullptr && sound->loopSource(eventKey) != nullptr;
}

// 0 also stands for no controller or no source for the key, so it does not prove that a loop is
// silent; isLooping tells the cases apart.
float PlayfieldAudio::volume(const std::string& eventKey) const {
  const SoundController* sound = SoundController::instance();
  const AudioSourceController* source = sound != nullptr ? sound->loopSource(eventKey) : nullptr;
  return source != nullptr ? source->volume() : 0.0f;
}

// Without a source for the key the value is dropped, not stored for a later loop.
void PlayfieldAudio::setVolume(const std::string& eventKey, float volume) {
  const SoundController* sound = SoundController::instance();
  if (AudioSourceController* source = sound != nullptr ? sound->loopSource(eventKey) : nullptr) source->setVolume(volume);
}

float PlayfieldAudio::volumeAtFull(const std::string& eventKey) const {
  const SoundController* sound = SoundController::instance();
  const AudioSourceController* source = sound != nullptr ? sound->loopSource(eventKey) : nullptr;
  return source != nullptr ? source->VolumeAtFull : 0.0f;
}

}  // namespace carom
