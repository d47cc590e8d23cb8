/*
 * Answers key lookups from two hash maps that point into the authored vectors. buildMaps() fills
 * them, and eventForKey() and compoundEventForKey() lower-case the key they are given to match.
 * Because the maps hold raw pointers, buildMaps() has to run again after either vector is changed.
 * getEventIndex() and eventExistsSlow() scan the vector instead, so they do not depend on the
 * maps.
 */
#include "ui/audio/SoundLibrary.h"

#include "engine/text/AsciiCase.h"
#include "ui/audio/AudioSourceController.h"

namespace carom {
namespace {

constexpr std::size_t kEventRoom = 64;
constexpr std::size_t kCompoundRoom = 32;

}  // namespace

void SoundLibrary::buildMaps() {
  eventMap_.clear();
  compoundMap_.clear();
  eventMap_.reserve(kEventRoom);
  compoundMap_.reserve(kCompoundRoom);
  for (const SoundEvent& event : soundEvents) eventMap_[AsciiCase::toLower(event.eventKey)] = &event;
  for (const CompoundSoundEvent& compound : compoundSoundEvents) {
    compoundMap_[AsciiCase::toLower(compound.eventKey)] = &compound;
    // Runs after the plain events, so a compound's loop or random sound replaces a plain event of
    // the same lower-cased key.
    if (compound.hasBackgroundLoop()) eventMap_[AsciiCase::toLower(compound.backgroundLoop.eventKey)] = &compound.backgroundLoop;
    if (compound.hasRandomEvents()) eventMap_[AsciiCase::toLower(compound.randomEvents.eventKey)] = &compound.randomEvents;
  }
}

const SoundEvent* SoundLibrary::eventForKey(std::string_view key) const {
  const auto found = eventMap_.find(AsciiCase::toLower(key));
  return found == eventMap_.end() ? nullptr : found->second;
}

const CompoundSoundEvent* SoundLibrary::compoundEventForKey(std::string_view key) const {
  const auto found = compoundMap_.find(AsciiCase::toLower(key));
  return found == compoundMap_.end() ? nullptr : found->second;
}

bool SoundLibrary::eventExistsSlow(std::string_view key) const { return getEventIndex(key) >= 0; }

int SoundLibrary::getEventIndex(std::string_view key) const {
  for (std::size_t i = 0; i < soundEvents.size(); ++i) {
    // Case counts here: "Hit" does not find "hit", though eventForKey() would.
    if (soundEvents[i].eventKey == key) return static_cast<int>(i);
  }
  return -1;
}

void SoundLibrary::playKeyedSoundEventOnSource(std::string_view key, AudioSourceController* source) const {
  if (key.empty() || source == nullptr) return;
  if (const SoundEvent* event = eventForKey(key)) source->playEvent(*event, 1.0f, nullptr);
}

}  // namespace carom
