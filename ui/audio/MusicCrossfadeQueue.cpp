/*
 * Plays music from a queue of lower-case keys whose front entry is the one being started or faded
 * in. crossfadeToMusic() appends a key and, for a first entry, schedules process(), which starts a
 * new voice and fades the old one out. The end of that fade calls advance(), which pops the front
 * and processes the next key. process() does nothing until activate() has run.
 */
#include "ui/audio/MusicCrossfadeQueue.h"

#include "engine/logging/KDebug.h"
#include "engine/scheduling/AnimationHelper.h"
#include "engine/text/AsciiCase.h"
#include "platform/audio/AudioSystem.h"
#include "ui/audio/AudioSourceController.h"
#include "ui/audio/SoundController.h"
#include "ui/audio/SoundLibrary.h"

namespace carom {

void MusicCrossfadeQueue::crossfadeToMusic(std::string_view key, float delay) {
  currentMusicTrack_ = std::string(key);
  // Before activation a newer request replaces the waiting one: asking for A and then B leaves
  // only B.
  if (!active_) queue_.clear();
  const AudioSourceController* playing = musicController_.get();
  if (playing != nullptr && AsciiCase::equal(playing->CurrentKey, key)) {
    queue_.clear();
    return;
  }
  queue_.push_back(AsciiCase::toLower(key));
  renderAhead(queue_.back());
  // A longer queue already has a run pending or a fade under way, and advance() will reach the new
  // key.
  if (queue_.size() == 1) AnimationHelper::playAfterDelay(&sound_, delay, [this] { process(); });
}

void MusicCrossfadeQueue::renderAhead(const std::string& lowerKey) const {
  AudioSystem* audio = AudioSystem::current();
  const SoundLibrary* library = sound_.library();
  const SoundEvent* event = library != nullptr ? library->eventForKey(lowerKey) : nullptr;
  if (audio == nullptr || event == nullptr) return;
  for (const auto& clip : event->clipList) audio->sounds().renderSoon(clip);
}

void MusicCrossfadeQueue::activate() { active_ = true; }

void MusicCrossfadeQueue::advance() {
  if (!queue_.empty()) queue_.pop_front();
  process();
}

void MusicCrossfadeQueue::process() {
  if (!active_ || queue_.empty()) return;
  const std::string head = queue_.front();
  AudioSourceController* old = musicController_.get();
  if (old != nullptr && old->CurrentKey == head) {
    queue_.clear();
    return;
  }
  const SoundLibrary* library = sound_.library();
  if (library == nullptr) return;
  const SoundEvent* event = library->eventForKey(head);
  // A key without clips means silence: the current track fades out with no successor, or, with no
  // track, the request is skipped.
  if (event == nullptr || event->clipList.empty()) {
    if (old == nullptr) {
      advance();
    } else {
      musicController_ = {};
      fadeOutCurrentThenAdvance(old);
    }
    return;
  }
  AudioSourceController* next = sound_.takeSource();
  if (next == nullptr) {
    KDebug::LogError("[SoundController] cant find controller for crossfade");
    return;
  }
  // takeSource() hands the pool the sound switch, so the voice's flag is set here from the music
  // switch.
  next->SoundIsOn = sound_.musicSwitch();
  if (old == nullptr) {
    musicController_ = Ref<AudioSourceController>(next);
    next->playEvent(*event, sound_.musicSwitch() ? 1.0f : 0.0f, nullptr);
    advance();
    return;
  }
  next->playEvent(*event, 0.0f, nullptr);
  if (sound_.musicSwitch()) next->fadeToFullVolume(sound_.crossfadeTime);
  // Set before the old fade ends, so musicController() names the incoming track throughout the
  // crossfade.
  musicController_ = Ref<AudioSourceController>(next);
  fadeOutCurrentThenAdvance(old);
}

void MusicCrossfadeQueue::fadeOutCurrentThenAdvance(AudioSourceController* old) {
  Ref<AudioSourceController> fading(old);
  old->fadeTo(0.0f, sound_.crossfadeTime, [this, fading] {
    if (AudioSourceController* source = fading.get()) {
      source->stopSource();
      source->setCurrentKey("");
    }
    advance();
  });
}

}  // namespace carom
