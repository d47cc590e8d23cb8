#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/Component.h"
#include "ui/audio/SoundEvent.h"

namespace carom {

class AudioSourceController;

// The game's sound content: the authored events and compound events, looked up by key without
// regard to case once buildMaps() has run.
class SoundLibrary : public Component {
 public:
  std::vector<SoundEvent> soundEvents;
  std::vector<CompoundSoundEvent> compoundSoundEvents;

  // Every event under its lower-cased key (a later duplicate replaces an earlier one), every
  // compound event likewise, and each compound event's loop and random sounds as events of their own.
  void buildMaps();

  // None for an unknown key.
  const SoundEvent* eventForKey(std::string_view key) const;
  const CompoundSoundEvent* compoundEventForKey(std::string_view key) const;
  bool eventExists(std::string_view key) const { return eventForKey(key) != nullptr; }
  // A search of the authored list by exact key.
  bool eventExistsSlow(std::string_view key) const;
  // The position in the authored list; -1 when missing.
  int getEventIndex(std::string_view key) const;
  // Plays the event of that key on the source; nothing for an empty key, a missing source or event.
  void playKeyedSoundEventOnSource(std::string_view key, AudioSourceController* source) const;

 private:
  std::unordered_map<std::string, const SoundEvent*> eventMap_;
  std::unordered_map<std::string, const CompoundSoundEvent*> compoundMap_;
};

}  // namespace carom
