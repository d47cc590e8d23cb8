#include "ui/audio/SoundEvent.h"

#include "engine/random/CosmeticRandom.h"

namespace carom {

float SoundEvent::pitchValue() const { return pitch.evaluate(CosmeticRandom::range(0.0f, 1.0f)); }
float SoundEvent::volumeValue() const { return volume.evaluate(CosmeticRandom::range(0.0f, 1.0f)); }
float SoundEvent::panValue() const { return pan.evaluate(CosmeticRandom::range(0.0f, 1.0f)); }

std::shared_ptr<const AudioClip> SoundEvent::clip() const {
  if (clipList.empty()) return nullptr;
  if (clipList.size() == 1) return clipList.front();
  return clipList[static_cast<std::size_t>(CosmeticRandom::index(static_cast<int>(clipList.size())))];
}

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
