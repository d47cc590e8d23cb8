/*
 * Tracks running loops by lower-cased id, pairing each voice with the key it held when it was
 * added. That key decides later whether the voice still belongs to its loop.
 */
#include "ui/audio/SoundLoopRegistry.h"

#include "engine/text/AsciiCase.h"
#include "ui/audio/AudioSourceController.h"

namespace carom {
namespace {

constexpr std::size_t kLoopRoom = 32;

}  // namespace

bool SoundLoopRegistry::Loop::holdsItsEvent() const {
  const AudioSourceController* voice = source.get();
  return voice != nullptr && voice->CurrentKey == lowerKey;
}

// The source must not be null and must already hold the loop's event, since its CurrentKey is read
// here. An id already present is overwritten, and its former voice is not stopped.
void SoundLoopRegistry::add(std::string_view loopId, AudioSourceController* source) {
  if (loops_.empty()) loops_.reserve(kLoopRoom);
  loops_[AsciiCase::toLower(loopId)] = Loop{Ref<AudioSourceController>(source), source->CurrentKey};
}

bool SoundLoopRegistry::contains(std::string_view loopId) const { return find(loopId) != nullptr; }

const SoundLoopRegistry::Loop* SoundLoopRegistry::find(std::string_view loopId) const {
  const auto found = loops_.find(AsciiCase::toLower(loopId));
  return found == loops_.end() ? nullptr : &found->second;
}

bool SoundLoopRegistry::stop(std::string_view loopId) {
  const auto found = loops_.find(AsciiCase::toLower(loopId));
  if (found == loops_.end()) return false;
  // A voice that has moved on to another key plays on; the id is erased and the result is true all
  // the same.
  if (found->second.holdsItsEvent()) found->second.source->stopSource();
  loops_.erase(found);
  return true;
}

// The visitor must not call add() or stop(), as either can invalidate the iteration.
void SoundLoopRegistry::forEach(const std::function<void(const std::string&, const Loop&)>& visit) const {
  for (const auto& [id, loop] : loops_) visit(id, loop);
}

}  // namespace carom
