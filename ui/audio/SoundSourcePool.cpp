/*
 * Hands out voices from effectSources and answers what is playing on them. nextController() first
 * looks for an idle voice from currentIndex on, and only when there is none does it stop a busy
 * one. The choice rests on each voice's CurrentKey, whose lower-case prefix marks music and
 * ambience.
 */
#include "ui/audio/SoundSourcePool.h"

#include <limits>
#include <string>

#include "engine/logging/KDebug.h"
#include "engine/text/AsciiCase.h"
#include "ui/audio/AudioSourceController.h"

namespace carom {

bool SoundSourcePool::isMusicKey(std::string_view lowerKey) { return lowerKey.starts_with("music_"); }

bool SoundSourcePool::isCullable(std::string_view lowerKey) {
  return !isMusicKey(lowerKey) && !(lowerKey.starts_with("ambient_") && lowerKey.ends_with("loop"));
}

AudioSourceController* SoundSourcePool::nextController(bool soundIsOn) {
  const int count = static_cast<int>(effectSources.size());
  if (count == 0) {
    KDebug::LogError(
        "[SoundController] We're somehow asking for the next controller before we've actually created any "
        "controllers. WAT?");
    return nullptr;
  }
  // Goes once round the pool from currentIndex: with 4 voices and currentIndex 3 it visits 3, 0,
  // 1, 2.
  for (int i = currentIndex; i < currentIndex + count; ++i) {
    const int position = i % count;
    AudioSourceController* source = effectSources[static_cast<std::size_t>(position)].get();
    if (source == nullptr) {
      KDebug::LogError("[SoundController] controllers has a null entry at index: " + std::to_string(position));
      continue;
    }
    // A voice holding a music key is passed over even when it is not playing, so this search does
    // not give it to an effect.
    if (!source->isPlaying() && !isMusicKey(source->CurrentKey)) {
      source->SoundIsOn = soundIsOn;
      currentIndex = (position + 1) % count;
      return source;
    }
  }
  AudioSourceController* oldest = nullptr;
  for (const auto& entry : effectSources) {
    AudioSourceController* source = entry.get();
    // The voices left here are playing or hold music, and isCullable() rules music out, so the
    // lowest StartTime picks the longest-running voice that may be cut.
    if (source != nullptr && isCullable(source->CurrentKey) && (oldest == nullptr || source->StartTime < oldest->StartTime)) {
      oldest = source;
    }
  }
  // With nothing cullable the first voice is taken whatever it holds, music and ambience loops
  // included.
  if (oldest == nullptr) oldest = effectSources.front().get();
  if (oldest == nullptr) {
    KDebug::LogError("[SoundController] Failed to find any valid AudioSourceControllers");
    return nullptr;
  }
  // Stopped before it is handed over. currentIndex stays put, since only the idle search moves it.
  oldest->stopSource();
  oldest->SoundIsOn = soundIsOn;
  return oldest;
}

int SoundSourcePool::playingCount(std::string_view key) const {
  int playing = 0;
  for (const auto& entry : effectSources) {
    const AudioSourceController* source = entry.get();
    // The key first: most voices play something else, and asking the mixer costs more.
    if (source != nullptr && AsciiCase::equal(source->CurrentKey, key) && source->isPlaying()) ++playing;
  }
  return playing;
}

// Case counts here, unlike in playingCount(), so the prefix has to be lower-cased already. An
// empty prefix matches whatever is playing.
bool SoundSourcePool::anyPlayingWithPrefix(std::string_view lowerPrefix) const {
  for (const auto& entry : effectSources) {
    const AudioSourceController* source = entry.get();
    if (source != nullptr && source->isPlaying() && source->CurrentKey.starts_with(lowerPrefix)) return true;
  }
  return false;
}

}  // namespace carom
