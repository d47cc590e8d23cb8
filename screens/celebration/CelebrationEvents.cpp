/*
 * Maps an effect key to a kind of shower and starts it with a seed hashed from the key. The
 * returned handle is a copy of the key.
 */
#include "screens/celebration/CelebrationEvents.h"

#include <cstdint>

#include "engine/logging/KDebug.h"
#include "screens/celebration/CelebrationShower.h"

namespace carom {

std::optional<std::string> CelebrationEvents::playEventInUI(std::string_view key, CelebrationShower* target) {
  if (!target) return std::nullopt;
  CelebrationShower::Kind kind;
  if (key == "UI_Confetti_Single") {
    kind = CelebrationShower::Kind::singleConfetti;
  } else if (key == "UI_Confetti") {
    kind = CelebrationShower::Kind::loopingConfetti;
  } else if (key == "UI_LoopingFireworks") {
    kind = CelebrationShower::Kind::fireworks;
  } else {
    KDebug::LogWarning("[CelebrationEvents] No effect named '" + std::string(key) + "'");
    return std::nullopt;
  }
  // The key seeds the draw, so each effect looks the same every time it plays.
  std::uint32_t seed = 2166136261u;
  // 32-bit FNV-1a hash; the cast keeps a negative char from sign-extending into the upper bits,
  // and the product wraps modulo 2^32.
  for (const char c : key) seed = (seed ^ static_cast<unsigned char>(c)) * 16777619u;
  target->play(kind, seed);
  return std::string(key);
}

void CelebrationEvents::stopLoopingParticles(const std::optional<std::string>& handle, CelebrationShower* target) {
  // The handle's text is not compared: holding one is enough to stop whatever the target is
  // playing.
  if (handle && target) target->stop();
}

}  // namespace carom
