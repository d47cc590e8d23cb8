/*
 * Draws each play's variation for a sound event: a uniform number over 0..1 is put through the
 * pitch, volume or pan curve. heldPitches() walks the same range in fixed steps instead, to list
 * every pitch step found there.
 */
#include "ui/audio/SoundEvent.h"

#include <algorithm>

#include "engine/random/CosmeticRandom.h"
#include "platform/audio/PitchedStartCache.h"

namespace carom {

float SoundEvent::pitchValue() const { return pitch.evaluate(CosmeticRandom::range(0.0f, 1.0f)); }
std::vector<float> SoundEvent::heldPitches() const {
  // Draws run over 0..1; this many points fall several to a step even on a steep curve.
  constexpr int kPoints = 4096;
  std::vector<float> held;
  held.reserve(kPoints + 1);
  // Both ends are included: i of 0, 2048 and 4096 samples the curve at 0, 0.5 and 1.
  for (int i = 0; i <= kPoints; ++i)
    held.push_back(PitchedStartCache::heldPitch(pitch.evaluate(static_cast<float>(i) / kPoints)));
  std::sort(held.begin(), held.end());
  // unique() drops only neighbouring repeats, hence the sort; a constant curve shrinks from 4097
  // entries to one.
  held.erase(std::unique(held.begin(), held.end()), held.end());
  return held;
}

float SoundEvent::volumeValue() const { return volume.evaluate(CosmeticRandom::range(0.0f, 1.0f)); }
float SoundEvent::panValue() const { return pan.evaluate(CosmeticRandom::range(0.0f, 1.0f)); }

std::shared_ptr<const AudioClip> SoundEvent::clip() const {
  if (clipList.empty()) return nullptr;
  if (clipList.size() == 1) return clipList.front();
  return clipList[static_cast<std::size_t>(CosmeticRandom::index(static_cast<int>(clipList.size())))];
}

// Equal keys at both ends keep the value the same wherever the draw falls.
AnimationCurve SoundEvent::constant(float value) { return AnimationCurve({{0.0f, value}, {1.0f, value}}); }

SoundEvent SoundEvent::named(std::string key) {
  SoundEvent event;
  event.eventKey = std::move(key);
  return event;
}

void CompoundSoundEvent::drawCountdown() {
  eventCountdown = CosmeticRandom::range(minimumTimeDelay, maximumTimeDelay);
}

}  // namespace carom
