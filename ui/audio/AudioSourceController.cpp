/*
 * Plays one sound at a time on a platform source it owns and moves its volume over time. playEvent
 * loads the source with values drawn from the event and keeps the drawn volume in VolumeAtFull.
 * Fades, ducks and their returns go through tweenVolume, which tracks one running fade in fade_.
 * Without an audio system mySource_ stays null, and the queries then return 0 or false.
 */
#include "ui/audio/AudioSourceController.h"

#include "engine/logging/KDebug.h"
#include "engine/random/CosmeticRandom.h"
#include "engine/scheduling/AnimationHelper.h"
#include "engine/text/AsciiCase.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "ui/audio/SoundEvent.h"

namespace carom {

// Defined here because the header only forward-declares AudioSource, and destroying the unique_ptr
// needs the full type.
AudioSourceController::AudioSourceController() = default;
AudioSourceController::~AudioSourceController() = default;

void AudioSourceController::awake() {
  AudioSystem* audio = AudioSystem::current();
  if (audio == nullptr) {
    KDebug::LogError("[AudioSourceController] " + name() + " has no audio source: no audio system runs");
    return;
  }
  mySource_ = std::make_unique<AudioSource>(audio->device());
}

void AudioSourceController::playEvent(const SoundEvent& event, float volumeFactor, Transform* placement) {
  auto clip = event.clip();
  if (!clip || !mySource_) return;
  VolumeAtFull = event.volumeValue();
  const float pitch = event.pitchValue();
  const float pan = event.panValue();
  Transform* at = placement != nullptr ? placement : transform()->parent();
  if (at != nullptr) transform()->setPosition(at->position());
  AudioSystem* audio = AudioSystem::current();
  // Stopping first keeps the previous clip from sounding with the new pitch and pan.
  mySource_->stop();
  mySource_->setPitch(pitch);
  mySource_->setPan(pan);
  mySource_->setClip(std::move(clip));
  mySource_->setLoop(event.loops);
  // With a drawn volume of 0.8 and a factor of 0.5 the source plays at 0.4, while fadeToFullVolume
  // and unDuck still aim for 0.8.
  mySource_->setVolume(VolumeAtFull * volumeFactor);
  mySource_->setGroup(audio != nullptr && !event.mixingGroup.empty() ? audio->mixer().group(event.mixingGroup) : nullptr);
  mySource_->setTime(0.0f);
  setCurrentKey(event.eventKey);
  // With sound off the source is loaded but idle and StartTime keeps its earlier value;
  // restartSource doesn't check this flag.
  if (!SoundIsOn) return;
  if (event.startAtRandomTime) mySource_->setTime(CosmeticRandom::range(0.0f, mySource_->clipLength()));
  mySource_->play();
  StartTime = Time::time();
}

void AudioSourceController::setCurrentKey(std::string_view key, bool alreadyLowerCase) {
  // A caller that passes alreadyLowerCase must have lowered the key itself, as it is then stored
  // unchanged.
  CurrentKey = alreadyLowerCase ? std::string(key) : AsciiCase::toLower(key);
}

void AudioSourceController::tweenVolume(float from, float to, float seconds, Done done) {
  // The old fade must end first, or both would keep writing the volume; the replaced fade's done
  // does not run.
  if (fade_) stopRoutine(*fade_);
  fade_.reset();
  const auto handle = AnimationHelper::lerpMe(
      this, seconds, [this, from, to](float t) { setVolume(AnimationHelper::lerpNoClamp(from, to, t)); },
      [this, to, done = std::move(done)] {
        setVolume(to);
        if (done) done();
      });
  // Without a handle fade_ stays empty, so the next tween has nothing to stop.
  if (handle) fade_ = *handle;
}

void AudioSourceController::fadeTo(float finalVolume, float seconds, Done done) {
  // Starting from the present volume lets a new fade take over midway without a jump.
  tweenVolume(volume(), finalVolume, seconds, std::move(done));
}

void AudioSourceController::fadeToFullVolume(float seconds, Done done) { fadeTo(VolumeAtFull, seconds, std::move(done)); }

void AudioSourceController::duckToVolume(float finalVolume, float seconds, Done done) {
  // From where the voice is now: a voice already faded out must not blip up to full first.
  if (isPlaying()) tweenVolume(volume(), finalVolume, seconds, std::move(done));
}

void AudioSourceController::unDuck(float seconds, Done done) {
  if (isPlaying()) tweenVolume(volume(), VolumeAtFull, seconds, std::move(done));
}

bool AudioSourceController::isPlaying() const { return mySource_ && mySource_->isPlaying(); }

void AudioSourceController::stopSource() {
  if (mySource_) mySource_->stop();
}

void AudioSourceController::restartSource() {
  if (!mySource_) return;
  mySource_->play();
  StartTime = Time::time();
}

float AudioSourceController::clipLength() const { return mySource_ ? mySource_->clipLength() : 0.0f; }
float AudioSourceController::volume() const { return mySource_ ? mySource_->volume() : 0.0f; }

void AudioSourceController::setVolume(float volume) {
  if (mySource_) mySource_->setVolume(volume);
}

}  // namespace carom
